// The progress store as the headless host's dump shows it.
#include "Data/Data.h"

namespace {

// Keeps the shape of the store: an outer array with one row per location, each row holding that
// location's stages in order. Both indexes are zero-based, so location 2, stage 5 is found at
// [1][4].
Json::Value starsJson(const Data::Stars& stars) {
    Json::Value locations(Json::arrayValue);
    for (const auto& location : stars) {
        Json::Value row(Json::arrayValue);
        for (const int star : location) {
            row.append(star);
        }
        locations.append(row);
    }
    return locations;
}

}  // namespace

// Reads the live fields and changes nothing, so a dump can be taken at any moment. The registered
// callbacks have no JSON form and are left out.
Json::Value Data::toDebugJson() const {
    Json::Value data(Json::objectValue);
    // A uint8_t promotes to int here, so the flags appear as the numbers 0 and 1, not as false and
    // true.
    data["prologueSeen"] = prologueSeen;
    data["helpSeen"] = helpSeen;
    data["soundOn"] = soundOn;
    data["musicOn"] = musicOn;
    data["vibrationOn"] = vibrationOn;
    data["reachedLocation"] = reachedLocation;
    data["clearedStages"] = clearedStages;
    data["hpLevel"] = hpLevel;
    data["powLevel"] = powLevel;
    data["regenTimeLevel"] = regenTimeLevel;
    data["regenCntLevel"] = regenCntLevel;
    data["manCount"] = manCount;
    data["ballCount"] = ballCount;
    data["antiHurdleCount"] = antiHurdleCount;
    data["fullPowerCount"] = fullPowerCount;
    data["medals"] = medals;
    data["stars"] = starsJson(stars);
    // A scoped enum does not convert by itself; the cast shows PurchaseDialog as 7.
    data["purchaseOrigin"] = static_cast<int>(purchaseOrigin);
    data["fullPowerActive"] = fullPowerActive;
    data["selectedLocation"] = selectedLocation;
    data["selectedStage"] = selectedStage;
    data["battleLost"] = battleLost;
    data["clearedStagesBeforeLoss"] = clearedStagesBeforeLoss;
    data["starsBeforeLoss"] = starsJson(starsBeforeLoss);
    data["skipBallPopup"] = skipBallPopup;
    data["allCleared"] = allCleared;
    data["progressAdvanced"] = progressAdvanced;
    data["startAfterHelp"] = startAfterHelp;
    data["saveFailures"] = saveFailures;
    data["lastSaveError"] = lastSaveError;
    return data;
}
