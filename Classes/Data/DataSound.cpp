// The sound settings, and playback that honours them.
#include "Data/Data.h"

#include "App/HostMethods.h"
#include "engine/Audio.h"

namespace {

// The size must match the list: a longer list does not compile, and a shorter one leaves null
// pointers that sndPreloading would pass on.
constexpr std::array<const char*, 26> kEffects{
    "snd/anti_hurdle.ogg",    "snd/btn_enter.ogg",    "snd/btn_ok.ogg",       "snd/change_scene.ogg",
    "snd/die.ogg",            "snd/fullpower.ogg",    "snd/go.ogg",           "snd/heart_beat.ogg",
    "snd/hit.ogg",            "snd/hurdle_fire.ogg",  "snd/hurdle_hit.ogg",   "snd/hurdle_stun.ogg",
    "snd/hurdle_tumble.ogg",  "snd/lose01.ogg",       "snd/lose02.ogg",       "snd/popup_enter.ogg",
    "snd/power_gage.ogg",     "snd/ready.ogg",        "snd/regenball_gain.ogg", "snd/regenball_gen.ogg",
    "snd/regenball_hit.ogg",  "snd/result_medal.ogg", "snd/result_star.ogg",  "snd/throw.ogg",
    "snd/win01.ogg",          "snd/win02.ogg",
};
constexpr std::array<const char*, 5> kMusic{
    "snd/prologue.mp3", "snd/normal.mp3", "snd/leaf.mp3", "snd/cactus.mp3", "snd/snowman.mp3",
};

}  // namespace

void Data::setSnd(bool on) {
    // Set before saveData so that the save sees the new value.
    soundOn = on ? 1 : 0;
    saveData();
    // playEffect only holds back new effects, so those already sounding have to be stopped here.
    if (soundOn != 1) {
        engine::Audio::getInstance().stopAllEffects();
    }
}

void Data::setMsc(bool on) {
    musicOn = on ? 1 : 0;
    saveData();
    engine::Audio& audio = engine::Audio::getInstance();
    if (musicOn != 1) {
        // Paused rather than stopped, which keeps the track there for the other branch to bring
        // back.
        audio.pauseBackgroundMusic();
    } else {
        // Rewinding first makes the music start from its beginning instead of from where it was
        // paused.
        audio.rewindBackgroundMusic();
        audio.resumeBackgroundMusic();
    }
}

void Data::setVib(bool on) {
    vibrationOn = on ? 1 : 0;
    saveData();
}

void Data::playEffect(const std::string& path) {
    // The setting is checked at each call, so callers can ask for an effect without looking at it
    // themselves.
    if (soundOn == 1) {
        engine::Audio::getInstance().playEffect(path);
    }
}

// The track always starts, so that turning music on later resumes it.
void Data::playBackgroundMusic(const std::string& path, bool loop) {
    engine::Audio& audio = engine::Audio::getInstance();
    audio.playBackgroundMusic(path, loop);
    // Pausing has to follow the start, since starting the track would otherwise make it heard with
    // music off.
    if (musicOn != 1) {
        audio.pauseBackgroundMusic();
    }
}

void Data::vibrate(long long milliseconds) {
    if (vibrationOn == 1) {
        HostMethods::call(HostMethods::kVibrate, {static_cast<int64_t>(milliseconds)});
    }
}

// Loads whatever the setting says, so effects are ready if sound is turned on later.
void Data::sndPreloading() {
    for (const char* effect : kEffects) {
        engine::Audio::getInstance().preloadEffect(effect);
    }
}

void Data::bgmPreloading() {
    for (const char* track : kMusic) {
        engine::Audio::getInstance().preloadBackgroundMusic(track);
    }
}

// These three go through playEffect, so the sound setting applies to them as well.
void Data::playSndReady() { getInstance()->playEffect("snd/ready.ogg"); }
void Data::playSndGo() { getInstance()->playEffect("snd/go.ogg"); }
void Data::playSndFullPower() { getInstance()->playEffect("snd/fullpower.ogg"); }

void Data::enterBackground() {
    // Leaves musicOn alone, which is how enterForeground can tell whether the music should come
    // back.
    engine::Audio::getInstance().pauseBackgroundMusic();
}

void Data::enterForeground() {
    // Music the player has turned off stays paused on return.
    if (musicOn != 0) {
        engine::Audio::getInstance().resumeBackgroundMusic();
    }
}
