/*
 * Turns a sound's name into a freshly synthesised track, using one constant table that both lookup
 * and listing read. render() walks the table and calls the matching maker, so the work is done on
 * demand at each call and nothing is cached here. names() copies out the same entries in table
 * order, so each name it lists is one render() accepts.
 */
#include "SoundLibrary.h"

#include "MusicTracks.h"
#include "SoundEffects.h"

#include <utility>

namespace audio {

namespace {

using Maker = Track (*)();

// Names must be unique: the search stops at the first match, so a second entry of the same name
// would be listed but not rendered.
constexpr std::pair<const char*, Maker> kSounds[] = {
    {"anti_hurdle", effects::antiHurdle},
    {"btn_enter", effects::buttonEnter},
    {"btn_ok", effects::buttonOk},
    {"change_scene", effects::changeScene},
    {"die", effects::die},
    {"fullpower", effects::fullPower},
    {"go", effects::go},
    {"heart_beat", effects::heartBeat},
    {"hit", effects::hit},
    {"hurdle_fire", effects::hurdleFire},
    {"hurdle_hit", effects::hurdleHit},
    {"hurdle_stun", effects::hurdleStun},
    {"hurdle_tumble", effects::hurdleTumble},
    {"lose01", effects::lose01},
    {"lose02", effects::lose02},
    {"popup_enter", effects::popupEnter},
    {"power_gage", effects::powerGage},
    {"ready", effects::ready},
    {"regenball_gain", effects::regenBallGain},
    {"regenball_gen", effects::regenBallGen},
    {"regenball_hit", effects::regenBallHit},
    {"result_medal", effects::resultMedal},
    {"result_star", effects::resultStar},
    {"throw", effects::throwBall},
    {"win01", effects::win01},
    {"win02", effects::win02},
    {"prologue", music::prologue},
    {"normal", music::menu},
    {"leaf", music::forest},
    {"cactus", music::cactus},
    {"snowman", music::snowman},
};

}  // namespace

std::optional<Track> SoundLibrary::render(const std::string& name) {
    for (const auto& [soundName, make] : kSounds)
        if (name == soundName) return make();
    // An empty optional lets a caller tell an unknown name from a silent track.
    return std::nullopt;
}

std::vector<std::string> SoundLibrary::names() {
    std::vector<std::string> list;
    for (const auto& entry : kSounds) list.emplace_back(entry.first);
    return list;
}

}  // namespace audio
