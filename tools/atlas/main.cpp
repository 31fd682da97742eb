// tb_atlas: packs frame pictures into one atlas picture and its property list.
// Usage: tb_atlas [--no-trim] OUT.png OUT.plist FRAME.png...
// Each frame is named after its file ("pc_walk_01.png").
#include "AtlasPacker.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPadding = 2;  // keeps filtered neighbours from bleeding into each other

int usage() {
    std::fprintf(stderr, "usage: tb_atlas [--no-trim] OUT.png OUT.plist FRAME.png...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool trim = true;
    if (!args.empty() && args.front() == "--no-trim") {
        trim = false;
        args.erase(args.begin());
    }
    if (args.size() < 3) return usage();
    const std::filesystem::path outPng = args[0];
    const std::filesystem::path outPlist = args[1];

    tools::AtlasPacker packer(kPadding, trim);
    for (size_t i = 2; i < args.size(); ++i) {
        auto picture = tools::PngImage::load(args[i]);
        if (!picture) return 1;
        packer.add(std::filesystem::path(args[i]).filename().string(), std::move(*picture));
    }
    if (!packer.pack()) return 1;
    if (!packer.compose().save(outPng.string())) return 1;

    std::ofstream plist(outPlist, std::ios::binary);
    plist << packer.plist(outPng.filename().string());
    if (!plist) {
        std::fprintf(stderr, "atlas: cannot write %s\n", outPlist.string().c_str());
        return 1;
    }
    return 0;
}
