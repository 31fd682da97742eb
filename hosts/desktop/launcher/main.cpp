// tissueball: starts the game's desktop program, which lives in a module beside this program in
// a build directory, or in ../lib/tissueball where the game is installed. When this program is
// copied somewhere alone, it says so, where the system's loader would only name a library.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kModule = "tissueball-desktop.so";
constexpr const char* kEntry = "tb_desktop_main";
constexpr int kExitNotInstalled = 2;

using DesktopMain = int (*)(int, char**);

fs::path programDir() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path(".") : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path dir = programDir();
    const std::vector<fs::path> places = {dir / kModule, (dir / "../lib/tissueball" / kModule).lexically_normal()};
    for (const fs::path& place : places) {
        std::error_code error;
        if (!fs::is_regular_file(place, error)) continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto run = module ? reinterpret_cast<DesktopMain>(dlsym(module, kEntry)) : nullptr;
        if (!run) {
            std::fprintf(stderr, "tissueball: the game at %s cannot be started (%s); install it again\n",
                         place.c_str(), dlerror());
            return kExitNotInstalled;
        }
        return run(argc, argv);  // the module stays loaded until the program ends
    }
    std::fprintf(stderr,
                 "tissueball: the rest of the game is not beside this program (looked for %s in %s and %s). "
                 "Start the game where it is installed, or install all of it: cmake --install BUILD --prefix DIR "
                 "(see README)\n",
                 kModule, places[0].parent_path().c_str(), places[1].parent_path().c_str());
    return kExitNotInstalled;
}
