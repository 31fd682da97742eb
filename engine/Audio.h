#pragma once
// Sound effects and background music on SDL_mixer (vibration is a host call of the game's). Every
// call is also recorded, so the headless host can report what was played; with no audio device
// the calls are still recorded.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class Audio {
public:
    struct MusicState {
        std::string track;
        bool playing = false;
        bool paused = false;
    };

    static Audio& getInstance();
    ~Audio();

    // Opens the audio device; false (and sound stays silent) when there is none.
    bool open();
    bool isOpen() const { return open_; }
    void end();  // shutdown: stops everything and frees every sound

    // Paths are resource-relative ("snd/hit.ogg") or absolute.
    bool preloadEffect(const std::string& path);
    int playEffect(const std::string& path);
    void stopAllEffects();
    bool isEffectLoaded(const std::string& path) const { return effects_.count(path) != 0; }

    bool preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return music_.playing && !music_.paused; }
    const MusicState& musicState() const { return music_; }

    std::vector<std::string> takePlayedEffects();

private:
    Mix_Chunk* loadEffect(const std::string& path);
    _Mix_Music* loadMusic(const std::string& path);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> effects_;
    std::map<std::string, _Mix_Music*> tracks_;
    std::map<std::string, std::vector<uint8_t>> trackFiles_;  // what each track streams from
    MusicState music_;
    bool musicLoops_ = false;
    std::vector<std::string> played_;
};

}  // namespace engine
