// tissueball-web: the game in a browser page (see page/index.html).
#include <emscripten.h>
#include <emscripten/html5.h>

#include "HostLog.h"
#include "WebHost.h"
#include "WebOptions.h"

namespace {

WebHost* theHost = nullptr;  // the page's one game, alive as long as the page

// The page shows why the game is not running.
EM_JS(void, web_launch_failed, (), { Module.tbFailed("The game could not start in this browser."); });

void frame(void* host) { static_cast<WebHost*>(host)->frame(); }

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* host) {
    // At once, not at the next frame: a hidden page gets no more frames to pause in.
    static_cast<WebHost*>(host)->setHidden(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL touchCancelled(int, const EmscriptenTouchEvent* event, void* host) {
    for (int i = 0; i < event->numTouches; ++i) {
        if (event->touches[i].isChanged) static_cast<WebHost*>(host)->fingerCancelled(event->touches[i].identifier);
    }
    return EM_FALSE;
}

}  // namespace

// The history's back (a phone's back gesture), from the page.
extern "C" EMSCRIPTEN_KEEPALIVE void web_back_key() {
    if (theHost) theHost->backKey();
}

// Another tab of the page takes the game (page/tabs.js).
extern "C" EMSCRIPTEN_KEEPALIVE void web_stop() {
    if (theHost) theHost->stop();
}

int main(int argc, char** argv) {
    // The page passes location.search as the one argument.
    const WebOptions options = parseWebQuery(argc > 1 ? argv[1] : "");
    static WebHost host(options);
    if (!host.launch()) {
        host::logLine("tissueball: the game cannot start in this browser");
        web_launch_failed();
        return 1;
    }
    theHost = &host;
    emscripten_set_visibilitychange_callback(&host, EM_FALSE, visibilityChanged);
    // After SDL's own handler on the canvas, which reports a cancelled finger as lifted.
    emscripten_set_touchcancel_callback("#canvas", &host, EM_FALSE, touchCancelled);
    emscripten_set_main_loop_arg(frame, &host, 0, EM_FALSE);  // 0: on the display's callbacks
    return 0;
}
