/*
 * Plays effects and music through SDL_mixer, keeping every loaded sound under the path it was
 * asked for by. The preload and play calls share the loaders loadEffect and loadMusic, which look
 * in the cache first and read the file only while the device is open. Play calls note the request
 * before they try to make sound, so the record stands when the device is closed or a file fails to
 * load. end() empties the caches, and a later open() starts with none.
 */
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The decoder a track's name asks for: the mixer cannot tell every MP3 frame header from its bytes.
Mix_MusicType musicTypeOf(const std::string& path) {
    const auto endsWith = [&path](const char* ending) {
        const std::string suffix(ending);
        // The size test comes first because the subtraction is unsigned: for "mp3", 3 - 4 would
        // wrap round. The match is case-sensitive, so "a.MP3" falls through to MUS_NONE.
        return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (endsWith(".mp3")) return MUS_MP3;
    if (endsWith(".ogg")) return MUS_OGG;
    return MUS_NONE;  // told from its bytes
}

// Bounds the record when nobody collects it: the 10001st effect pushes out the oldest.
constexpr std::size_t kMaxRecordedEffects = 10000;

}  // namespace

Audio& Audio::getInstance() {
    static Audio instance;
    return instance;
}

Audio::~Audio() { end(); }

bool Audio::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); sound stays silent", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the mixer (%s); sound stays silent", Mix_GetError());
        // Undoes the subsystem start above, so that a later open() begins afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // At most 16 effects sound together; with all channels busy, playEffect returns -1.
    Mix_AllocateChannels(16);
    open_ = true;
    return true;
}

void Audio::end() {
    if (!open_) return;
    // Playback halts before anything is freed, and the sounds are freed before the mixer closes.
    // The track files go after the music objects, which stream from them.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    for (auto& [path, music] : tracks_) Mix_FreeMusic(music);
    effects_.clear();
    tracks_.clear();
    trackFiles_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    music_ = {};
}

Mix_Chunk* Audio::loadEffect(const std::string& path) {
    // Entries are added only while open and end() clears them, so a hit is always a live chunk.
    // Failures are not remembered: the next call tries the file again.
    if (const auto it = effects_.find(path); it != effects_.end()) return it->second;
    if (!open_) return nullptr;
    const FileContents file = FileUtils::readRegularFile(FileUtils::getInstance().fullPathForFilename(path),
                                                         FileUtils::kMaxResourceBytes);
    if (!file.bytes) {
        log("audio: cannot load effect %s (%s)", path.c_str(), file.problem.c_str());
        return nullptr;
    }
    // The effect is decoded whole here, so the file's bytes may go when this function returns. The
    // final 1 makes the mixer close the SDL_RWops.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.bytes->data(), static_cast<int>(file.bytes->size())), 1);
    if (!chunk) {
        log("audio: cannot load effect %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    effects_[path] = chunk;
    return chunk;
}

_Mix_Music* Audio::loadMusic(const std::string& path) {
    if (const auto it = tracks_.find(path); it != tracks_.end()) return it->second;
    if (!open_) return nullptr;
    // Music streams as it plays: its whole file is kept for as long as the track.
    std::string problem;
    auto bytes = FileUtils::getInstance().getFileData(FileUtils::getInstance().fullPathForFilename(path),
                                                      FileUtils::kMaxResourceBytes, &problem);
    if (!bytes) {
        log("audio: cannot load music %s (%s)", path.c_str(), problem.c_str());
        return nullptr;
    }
    // The bytes must be in the map before the mixer gets their address. Map entries do not move
    // when others are added, so the pointer holds until the entry is erased.
    const std::vector<uint8_t>& kept = trackFiles_.insert_or_assign(path, std::move(*bytes)).first->second;
    Mix_Music* music =
        Mix_LoadMUSType_RW(SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size())), musicTypeOf(path), 1);
    if (!music) {
        log("audio: cannot load music %s (%s)", path.c_str(), Mix_GetError());
        trackFiles_.erase(path);
        return nullptr;
    }
    tracks_[path] = music;
    return music;
}

bool Audio::preloadEffect(const std::string& path) { return loadEffect(path) != nullptr; }

int Audio::playEffect(const std::string& path) {
    if (played_.size() >= kMaxRecordedEffects) played_.erase(played_.begin());
    played_.push_back(path);
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk) return -1;
    // Any free channel will do, and 0 means no repeats: the effect sounds once.
    return Mix_PlayChannel(-1, chunk, 0);
}

void Audio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

bool Audio::preloadBackgroundMusic(const std::string& path) { return loadMusic(path) != nullptr; }

void Audio::playBackgroundMusic(const std::string& path, bool loop) {
    music_.track = path;
    music_.playing = true;
    music_.paused = false;
    musicLoops_ = loop;
    // For music the count is of plays: -1 repeats without end, 1 plays once.
    if (Mix_Music* music = loadMusic(path)) Mix_PlayMusic(music, loop ? -1 : 1);
}

void Audio::stopBackgroundMusic() {
    music_.playing = false;
    music_.paused = false;
    if (open_) Mix_HaltMusic();
}

void Audio::pauseBackgroundMusic() {
    // Pausing needs a started track, so paused is never true while playing is false.
    if (!music_.playing) return;
    music_.paused = true;
    if (open_) Mix_PauseMusic();
}

void Audio::resumeBackgroundMusic() {
    if (!music_.playing) return;
    music_.paused = false;
    if (open_) Mix_ResumeMusic();
}

void Audio::rewindBackgroundMusic() {
    if (!music_.playing) return;
    music_.paused = false;
    // Starts the track again from its beginning, with the looping it was last played with.
    if (Mix_Music* music = loadMusic(music_.track)) Mix_PlayMusic(music, musicLoops_ ? -1 : 1);
}

std::vector<std::string> Audio::takePlayedEffects() {
    // The swap leaves the record empty, so each effect is handed out only once.
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}

}  // namespace engine
