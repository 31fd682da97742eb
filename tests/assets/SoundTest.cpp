// The built sounds: effects are Ogg Vorbis, music is MP3, each loads with SDL_mixer (dummy audio
// driver) and has the length its use needs.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/AssetFiles.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

// The audio device is opened once for the whole suite and shared by its tests, which free the
// chunks and music they load themselves.
class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The driver is chosen when the audio subsystem starts, so this must come first. The last
        // argument, 0, leaves a driver already set in the environment in place.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // Mix_QuerySpec returns 0 when no device is open. The result is kept so that the teardown
        // closes the device only if this suite opened it.
        openedHere_ = Mix_QuerySpec(&frequency, &format, &channels) == 0;
        if (openedHere_) {
            ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    }
    static void TearDownTestSuite() {
        // The mixer uses the audio subsystem, so it is closed before that is shut down.
        if (openedHere_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Seconds of a decoded effect at the mixer's output format.
    static double seconds(const Mix_Chunk& chunk) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Mix_LoadWAV converts to the output format, so alen counts bytes of that format. At 22050
        // Hz, stereo, 16 bits, a frame is 2 * 2 = 4 bytes and a second 88200, so 44100 bytes last
        // 0.5 s. The format is queried because a device that was already open may use another.
        const int bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(format) / 8);
        return static_cast<double>(chunk.alen) / (bytesPerFrame * frequency);
    }

    static inline bool openedHere_ = false;
};

// Reads the whole file and cuts it. A file shorter than `n` gives a shorter string and no error.
std::string head(const fs::path& path, size_t n) { return readFile(path).substr(0, n); }

TEST_F(Sounds, EffectsAreShortOggVorbis) {
    const auto effects = filesUnder(resourcesDir() / "snd", {".ogg"});
    ASSERT_FALSE(effects.empty());
    for (const fs::path& file : effects) {
        // In an Ogg Vorbis file the codec's name follows the first page header closely, well
        // within 64 bytes.
        const std::string start = head(file, 64);
        EXPECT_EQ(start.substr(0, 4), "OggS") << file.filename();
        EXPECT_NE(start.find("vorbis"), std::string::npos) << file.filename() << " is Ogg but not Vorbis";
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        ASSERT_NE(chunk, nullptr) << file.filename() << ": " << Mix_GetError();
        // Measured before the chunk is freed. The length checks come after, so a failing one leaks
        // nothing.
        const double length = seconds(*chunk);
        Mix_FreeChunk(chunk);
        EXPECT_GT(length, 0.05) << file.filename();
        EXPECT_LT(length, 2.0) << file.filename() << ": effects are short one-shots";
    }
}

TEST_F(Sounds, MusicIsMp3LoopsOfTwentyToFortySeconds) {
    const auto tracks = filesUnder(resourcesDir() / "snd", {".mp3"});
    ASSERT_FALSE(tracks.empty());
    for (const fs::path& file : tracks) {
        const std::string start = head(file, 3);
        // Stops here on a shorter file, since the lines below index into `start`.
        ASSERT_EQ(start.size(), 3u) << file.filename();
        const auto b0 = static_cast<unsigned char>(start[0]);
        const auto b1 = static_cast<unsigned char>(start[1]);
        // An MPEG frame begins with eleven set bits: a full 0xff, then the top three bits of the
        // next byte. The bytes are taken as unsigned because a signed char of 0xff would compare
        // as -1. Files that open with a tag start with "ID3" instead.
        const bool frameSync = b0 == 0xff && (b1 & 0xe0) == 0xe0;
        EXPECT_TRUE(frameSync || start == "ID3") << file.filename() << " is not MPEG audio";
        Mix_Music* music = Mix_LoadMUS(file.string().c_str());
        ASSERT_NE(music, nullptr) << file.filename() << ": " << Mix_GetError();
        // A duration that cannot be found comes back negative and so fails the lower bound.
        const double length = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        EXPECT_GE(length, 20.0) << file.filename();
        EXPECT_LE(length, 40.0) << file.filename();
    }
}

}  // namespace
}  // namespace assets
