// tb_sound: synthesises one of the game's sounds and encodes it by the output's extension
// (.ogg Ogg Vorbis, .mp3 MP3). Usage: tb_sound [--kbps N] NAME OUT.ogg|OUT.mp3, or tb_sound --list
// (--kbps sets the MP3 bit rate: the web page takes its music smaller than the desktop does).
#include "Mp3Writer.h"
#include "OggVorbisWriter.h"
#include "SoundLibrary.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr float kVorbisQuality = 0.3f;
constexpr int kMp3Kbps = 64;

// A bit rate LAME takes for mono at our sample rate (MPEG-2 layer III), or 0.
int parseKbps(std::string_view text) {
    int kbps = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kbps);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return kbps >= 8 && kbps <= 160 ? kbps : 0;
}

int usage() {
    std::fprintf(stderr, "usage: tb_sound [--kbps N] NAME OUT.ogg|OUT.mp3 | tb_sound --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const auto& name : audio::SoundLibrary::names()) std::printf("%s\n", name.c_str());
        return 0;
    }
    int kbps = kMp3Kbps;
    if (args.size() == 4 && args[0] == "--kbps") {
        kbps = parseKbps(args[1]);
        if (kbps == 0) {
            std::fprintf(stderr, "sound: bad bit rate '%s' (8 to 160 kbit/s)\n", args[1].c_str());
            return 2;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) return usage();
    const std::string& name = args[0];
    const std::filesystem::path out = args[1];
    const auto track = audio::SoundLibrary::render(name);
    if (!track) {
        std::fprintf(stderr, "sound: no sound named '%s'\n", name.c_str());
        return 1;
    }
    const std::string extension = out.extension().string();
    bool ok = false;
    if (extension == ".ogg")
        ok = audio::OggVorbisWriter(kVorbisQuality).write(*track, out.string());
    else if (extension == ".mp3")
        ok = audio::Mp3Writer(kbps).write(*track, out.string());
    else
        std::fprintf(stderr, "sound: unknown format '%s'\n", extension.c_str());
    return ok ? 0 : 1;
}
