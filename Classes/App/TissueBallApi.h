/* The game library's C entries: what a host calls. Our hosts (desktop, web, headless) and the
 * phone application's JNI glue go through these. All calls must come from the thread that runs
 * the frames, except tb_native_on_item_provide and tb_native_on_qor_api_complete, which may come
 * from any thread (they are queued onto the next frame). The host methods the game calls back
 * are listed, by name and signature, in HostMethods.h. */
#ifndef TISSUEBALL_API_H
#define TISSUEBALL_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TB_API __attribute__((visibility("default")))

/* A host static method: receives its arguments widened to 64 bits, returns its result (0 for void). */
typedef int64_t (*tb_host_method_fn)(void* user, const int64_t* args, int argc);
typedef void (*tb_log_fn)(void* user, const char* line);

/* Library load: keeps the VM handle for host calls; returns the JNI version 1.4 (0x00010004). */
TB_API int tb_on_load(void* java_vm);

/* Set-up before the first tb_native_init. */
TB_API void tb_set_resource_dir(const char* dir);
TB_API void tb_set_writable_dir(const char* dir);
/* The SDL_Renderer the game draws with. To switch to a new renderer, hand it over and call
 * tb_native_init again while the old one still exists: its pictures are dropped from it then. */
TB_API void tb_set_renderer(void* sdl_renderer);
TB_API void tb_set_random_seed(long seed);                /* replaces the launch-time seed */
/* The language of every word the game shows, "ko" (the default) or "en": its texts, and its
 * pictures with words. 0 for any other code, which changes nothing. Before tb_native_init. */
TB_API int tb_set_language(const char* code);
TB_API void tb_register_host_method(const char* name, const char* signature, tb_host_method_fn fn, void* user);
TB_API void tb_set_log_handler(tb_log_fn fn, void* user);
/* For a host that downloads the resources while the game runs: fn answers non-zero once a part of
 * them has arrived: "prologue" (its pictures and sounds), "title" (the title's and the menus'
 * pictures) or "game" (all the rest). The screen before each waits on it: the logo for the
 * prologue (or the title), the prologue's last page for the title, the title's loading mark
 * for the rest. NULL (the default): all are there. */
typedef int (*tb_arrived_fn)(void* user, const char* part);
TB_API void tb_set_resources_arrived_check(tb_arrived_fn fn, void* user);
/* The host replaced a resource file (the real picture where a stand-in of the same size was):
 * a picture made from it is read again at its next draw. */
TB_API void tb_reread_resource(const char* path);

/* Renderer initialisation: the first call launches the game; later calls only restore graphics. */
TB_API void tb_native_init(int width, int height);
/* Host events. */
TB_API void tb_native_on_item_provide(int64_t product_id, int count);
TB_API void tb_native_on_qor_api_complete(void);
/* The store product a host's own gift of medals is delivered as (through tb_native_on_item_provide):
 * each of its count credits one medal. 0 before launch. */
TB_API int64_t tb_present_product_id(void);

/* The engine's own entries: one frame (dt in seconds; draw non-zero to render it), touches in
 * surface pixels with the origin top left, the back key, the application's lifecycle. */
TB_API void tb_frame(float dt, int draw);
TB_API void tb_touch_began(int id, float x, float y);
TB_API void tb_touch_moved(int id, float x, float y);
TB_API void tb_touch_ended(int id, float x, float y);
TB_API void tb_touch_cancelled(int id, float x, float y);
/* The phases of a touch, and the kinds of input an observer sees (the touch phases and the back key). */
typedef enum tb_touch_phase {
    TB_TOUCH_BEGAN = 0,
    TB_TOUCH_MOVED = 1,
    TB_TOUCH_ENDED = 2,
    TB_TOUCH_CANCELLED = 3,
    TB_INPUT_BACK_KEY = 4
} tb_touch_phase;
/* A touch in design points (960x640, origin bottom left), as a recorded session holds them; the
 * phase is one of TB_TOUCH_BEGAN ... TB_TOUCH_CANCELLED. */
TB_API void tb_touch(int phase, int id, float x, float y);
/* Sees every touch (in design points) and back key the game is given, by a host or the built-in
 * player, before it is dispatched: kind a touch phase, or TB_INPUT_BACK_KEY. NULL stops it. */
typedef void (*tb_input_fn)(void* user, int kind, int id, float x, float y);
TB_API void tb_set_input_observer(tb_input_fn fn, void* user);
TB_API void tb_back_key(void);
TB_API void tb_on_pause(void);
TB_API void tb_on_resume(void);
TB_API void tb_resize(int width, int height);
TB_API double tb_animation_interval(void);
TB_API int tb_is_ending(void);                             /* the game asked to end the application */
/* 1 while a battle is on screen (its field the running scene, not behind the pause, a shop or
 * the result): a host keeps the screen awake then. */
TB_API int tb_battle_running(void);
TB_API void tb_shutdown(void);

/* Inspection and driving, for the headless host and tools. Strings are freed with tb_free. */
TB_API char* tb_dump_state(void);                          /* one line of JSON */
TB_API char* tb_dump_tree(void);                           /* the running scene's node tree as JSON */
TB_API int tb_screenshot(const char* png_path);           /* draws the current frame into a PNG */
/* 1 when the battle is set up; 0 when there is no such stage or the tables cannot give it (logged) */
TB_API int tb_enter_battle(int location, int stage);
TB_API int tb_autoplay_step(void);                         /* the player: one decision; 0 when no battle runs */
/* Who tb_autoplay_step plays as: "built-in" (the default) or a level of the human-like player
 * ("practised", "beginner"). 0 for an unknown name, which changes nothing. */
TB_API int tb_autoplay_set_level(const char* name);
TB_API void tb_free(char* text);

#ifdef __cplusplus
}
#endif

#endif
