// tb_sound: synthesises one of the game's sounds and encodes it by the output's extension
// (.ogg Ogg Vorbis, .mp3 MP3). Usage: tb_sound NAME OUT.ogg|OUT.mp3, or tb_sound --list
#include "Mp3Writer.h"
#include "OggVorbisWriter.h"
#include "SoundLibrary.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr float kVorbisQuality = 0.3f;
constexpr int kMp3Kbps = 64;

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& name : audio::SoundLibrary::names()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: tb_sound NAME OUT.ogg|OUT.mp3 | tb_sound --list\n");
        return 2;
    }
    const std::string name = argv[1];
    const std::filesystem::path out = argv[2];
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
        ok = audio::Mp3Writer(kMp3Kbps).write(*track, out.string());
    else
        std::fprintf(stderr, "sound: unknown format '%s'\n", extension.c_str());
    return ok ? 0 : 1;
}
