/*
 * Holds the player's progress, settings and stock, and moves them between memory and a save block
 * of fixed layout. Starting values come from the table store, a readable save replaces them, and
 * both pass through the same clamps. Scores, stars and medals of a battle are worked out from a
 * set of counters without changing any state. A store delivery adds medals, saves, and then
 * refreshes the screen registered for the purchase's origin. The sound, music and vibration
 * switches save on each change and gate what is played or sent to the host.
 */
#include "Data/Data.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <utility>

#include <sys/stat.h>

#include "App/HostMethods.h"
#include "Common/CommonUtil.h"
#include "Data/DB.h"
#include "Data/TableRanges.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Log.h"

Data* Data::m_inst = nullptr;

namespace {

// Save file layout: five flags, then unaligned little-endian ints.
constexpr std::size_t kFlagsOffset = 0;
// Each int takes four bytes, so the offsets run 5, 9, 13 and so on from the end of the flags.
// toBlock() and fromBlock() share them; moving one makes existing saves read wrongly.
constexpr std::size_t kReachedLocationOffset = 5;
constexpr std::size_t kClearedStagesOffset = 9;
constexpr std::size_t kHpLevelOffset = 13;
constexpr std::size_t kPowLevelOffset = 17;
constexpr std::size_t kRegenTimeLevelOffset = 21;
constexpr std::size_t kRegenCntLevelOffset = 25;
constexpr std::size_t kManCountOffset = 29;
constexpr std::size_t kBallCountOffset = 33;
constexpr std::size_t kAntiHurdleCountOffset = 37;
constexpr std::size_t kFullPowerCountOffset = 41;
constexpr std::size_t kMedalsOffset = 45;
// Stars fill the rest, location by location. A block of 169 bytes leaves (169 - 49) / 4 = 30 of
// them, and stage 3 of location 2 lies at 49 + 4 * 12 = 97.
constexpr std::size_t kStarsOffset = 49;

constexpr int kLastLocation = 4;  // reached once the campaign's last stage is won
constexpr int kMenAfterLoss = 3;
constexpr int kMaxStars = 3;

// Medals credited per store item number; item 5 credits its count itself.
constexpr std::array<int, 5> kMedalsPerItem{100, 300, 525, 1100, 1800};
constexpr int kCountItem = Data::kMedalsByCountItem;

// The size must match the list: too large a number would leave null pointers at the end for
// sndPreloading() to pass on.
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

// Clamps value into [low, high]; true when it had to change.
bool clampInto(int& value, int low, int high) {
    // std::clamp needs low to be no greater than high.
    const int clamped = std::clamp(value, low, high);
    const bool changed = clamped != value;
    value = clamped;
    return changed;
}

bool clampFlag(uint8_t& flag) {
    // Several methods compare a switch with exactly 1, so a stored byte such as 7 has to become 1
    // to count as on.
    const bool changed = flag > 1;
    if (changed) {
        flag = 1;
    }
    return changed;
}

// A level becomes a key its ladder has: the nearest one at or below it, or the first.
template <class Record>
bool clampLevel(int& level, const DB::Dictionary<Record>& ladder) {
    // With an empty ladder, as when its table could not be read, there is nothing to measure
    // against and the level stays as it is.
    if (ladder.empty() || ladder.count(level) != 0) {
        return false;
    }
    // With levels 1, 2 and 5, a level of 4 finds 5 above it and steps back to 2; 9 finds the end
    // and steps back to 5; 0 has nothing below and becomes 1.
    auto above = ladder.upper_bound(level);
    level = above == ladder.begin() ? above->first : std::prev(above)->first;
    return true;
}

// Scores use single precision throughout, truncated toward zero.
int bonus(int baseScore, float factor) {
    // A base of 250 with factor 0.03 gives 7, not 8. Each bonus is cut off on its own before the
    // sum is taken.
    return static_cast<int>(static_cast<float>(baseScore) * factor);
}

float accuracyFactor(const BattleCounters& counters) {
    // Without a throw there is no accuracy to divide for, and no bonus.
    if (counters.throwCount == 0) {
        return 0.0f;
    }
    // Whole percent, rounded down: 17 hits in 24 throws make 70 and earn nothing, so the first
    // step needs a full 71. The wide type keeps the multiplication by 100 from overflowing.
    const long long accuracy = static_cast<long long>(counters.hitCount) * 100 / counters.throwCount;
    if (accuracy <= 70) return 0.0f;
    if (accuracy <= 80) return 0.03f;
    if (accuracy <= 90) return 0.05f;
    if (accuracy <= 95) return 0.08f;
    return 0.1f;
}

float timeFactor(int playSeconds) {
    // The limits are inclusive: 40 seconds still earn the full factor, 41 the half one.
    if (playSeconds <= 40) return 0.1f;
    if (playSeconds <= 90) return 0.05f;
    return 0.0f;
}

// Obstacle run-ins and hits taken share one scale: the fewer, the better.
float fewerIsBetterFactor(int count) {
    // One to three earn 0.05, four to seven 0.03, and eight or more nothing.
    if (count <= 0) return 0.1f;
    if (count <= 3) return 0.05f;
    if (count <= 7) return 0.03f;
    return 0.0f;
}

}  // namespace

Data* Data::getInstance() {
    if (m_inst == nullptr) {
        m_inst = new Data();
    }
    return m_inst;
}

void Data::destroyInstance() {
    if (m_inst != nullptr) {
        m_inst->release();
    }
}

Data::Data() {
    // Asking for the store here loads the tables if that has not happened yet; both the starting
    // values and the level ladders come from it.
    const DB* db = DB::getInstance();
    if (!db->inits.empty()) {
        // Only the first record counts. Without one the members keep the values they were declared
        // with.
        const DB_Init& init = *db->inits.front();
        hpLevel = init.HP_LV;
        powLevel = init.POW_LV;
        regenTimeLevel = init.REGENTIME_LV;
        regenCntLevel = init.REGENCNT_LV;
        manCount = init.MAN_CNT;
        ballCount = init.BALL_CNT;
        antiHurdleCount = init.ANTIHURDLE_CNT;
        fullPowerCount = init.FULLPOWER_CNT;
        medals = init.MEDAL_CNT;
    }
    // Starting values go through the same check as a save, so a level that init.dat names but its
    // ladder lacks is moved to one that exists.
    if (clampSaved()) {
        engine::log("dat/init.dat: starting values out of range; brought into range");
    }
    selectedLocation = reachedLocation;
    selectedStage = clearedStages;
}

Data::~Data() {
    if (m_inst == this) {
        m_inst = nullptr;
    }
}

// Writes the values as they are, without checks; saveData() brings the stock into range first. Any
// field added here needs its counterpart in fromBlock().
SaveFile::Block Data::toBlock() const {
    SaveFile::Block block{};
    block[kFlagsOffset + 0] = prologueSeen;
    block[kFlagsOffset + 1] = helpSeen;
    block[kFlagsOffset + 2] = soundOn;
    block[kFlagsOffset + 3] = musicOn;
    block[kFlagsOffset + 4] = vibrationOn;
    SaveFile::putInt(block, kReachedLocationOffset, reachedLocation);
    SaveFile::putInt(block, kClearedStagesOffset, clearedStages);
    SaveFile::putInt(block, kHpLevelOffset, hpLevel);
    SaveFile::putInt(block, kPowLevelOffset, powLevel);
    SaveFile::putInt(block, kRegenTimeLevelOffset, regenTimeLevel);
    SaveFile::putInt(block, kRegenCntLevelOffset, regenCntLevel);
    SaveFile::putInt(block, kManCountOffset, manCount);
    SaveFile::putInt(block, kBallCountOffset, ballCount);
    SaveFile::putInt(block, kAntiHurdleCountOffset, antiHurdleCount);
    SaveFile::putInt(block, kFullPowerCountOffset, fullPowerCount);
    SaveFile::putInt(block, kMedalsOffset, medals);
    std::size_t offset = kStarsOffset;
    // The nesting order, location outside and stage inside, sets each star's place in the file and
    // must match fromBlock().
    for (const auto& location : stars) {
        for (const int star : location) {
            SaveFile::putInt(block, offset, star);
            offset += 4;
        }
    }
    return block;
}

// Takes over whatever the block holds, so clampSaved() has to run before these values are used as
// indexes or table keys.
void Data::fromBlock(const SaveFile::Block& block) {
    prologueSeen = block[kFlagsOffset + 0];
    helpSeen = block[kFlagsOffset + 1];
    soundOn = block[kFlagsOffset + 2];
    musicOn = block[kFlagsOffset + 3];
    vibrationOn = block[kFlagsOffset + 4];
    reachedLocation = SaveFile::getInt(block, kReachedLocationOffset);
    clearedStages = SaveFile::getInt(block, kClearedStagesOffset);
    hpLevel = SaveFile::getInt(block, kHpLevelOffset);
    powLevel = SaveFile::getInt(block, kPowLevelOffset);
    regenTimeLevel = SaveFile::getInt(block, kRegenTimeLevelOffset);
    regenCntLevel = SaveFile::getInt(block, kRegenCntLevelOffset);
    manCount = SaveFile::getInt(block, kManCountOffset);
    ballCount = SaveFile::getInt(block, kBallCountOffset);
    antiHurdleCount = SaveFile::getInt(block, kAntiHurdleCountOffset);
    fullPowerCount = SaveFile::getInt(block, kFullPowerCountOffset);
    medals = SaveFile::getInt(block, kMedalsOffset);
    std::size_t offset = kStarsOffset;
    for (auto& location : stars) {
        for (int& star : location) {
            star = SaveFile::getInt(block, offset);
            offset += 4;
        }
    }
}

bool Data::clampSaved() {
    bool changed = false;
    for (uint8_t* flag : {&prologueSeen, &helpSeen, &soundOn, &musicOn, &vibrationOn}) {
        // The |= form runs every clamp; a short-circuiting || would stop correcting after the
        // first change.
        changed |= clampFlag(*flag);
    }
    changed |= clampInto(reachedLocation, 1, kLastLocation);
    changed |= clampInto(clearedStages, 0, DB::kStages);
    // Past the last location nothing is left to clear.
    if (reachedLocation == kLastLocation) {
        // Forces the count to 0 at location 4. loadData() depends on this to recognise a finished
        // campaign from that location.
        changed |= clampInto(clearedStages, 0, 0);
    }
    const DB* db = DB::getInstance();
    changed |= clampLevel(hpLevel, db->upgradeHp);
    changed |= clampLevel(powLevel, db->upgradePow);
    changed |= clampLevel(regenTimeLevel, db->upgradeRegenTime);
    changed |= clampLevel(regenCntLevel, db->upgradeRegenCnt);
    changed |= clampOwned();
    for (auto& location : stars) {
        for (int& star : location) {
            changed |= clampInto(star, 0, kMaxStars);
        }
    }
    return changed;
}

// Kept apart from clampSaved() because saveData() needs just this part: it limits men, balls,
// items and medals without touching levels or stars.
bool Data::clampOwned() {
    bool changed = false;
    changed |= clampInto(manCount, 0, limits::kMaxMen);
    changed |= clampInto(ballCount, 0, limits::kMaxBalls);
    changed |= clampInto(antiHurdleCount, 0, limits::kMaxItems);
    changed |= clampInto(fullPowerCount, 0, limits::kMaxItems);
    changed |= clampInto(medals, 0, limits::kMaxMedals);
    return changed;
}

// On failure the values in memory stay as they are, the count and reason are recorded, and the
// host is told. A later call simply tries again with the whole state.
bool Data::saveData() {
    clampOwned();  // a pack or a store delivery never holds more than the game shows
    std::string error;
    if (SaveFile::write(CommonUtil::getPathFromRelativePath(kSaveName), toBlock(), {}, &error)) {
        return true;
    }
    ++saveFailures;
    lastSaveError = error;
    engine::log("%s: could not save (%s); the progress since the last save is kept only while the game runs",
                kSaveName, error.c_str());
    HostMethods::call(HostMethods::kOnSaveFailed);
    return false;
}

namespace {

// "data.sav.20261225-004012.bad", or with "-2", "-3" ... when that name is taken.
std::string freeBrokenSaveName() {
    // The UTC stamp is only as fine as one second, so two names made within the same second need
    // the counter below.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    for (int copy = 1;; ++copy) {
        char suffix[16] = "";
        if (copy > 1) std::snprintf(suffix, sizeof suffix, "-%d", copy);
        const std::string name = std::string(Data::kBrokenSavePrefix) + stamp + suffix + Data::kBrokenSaveSuffix;
        if (!CommonUtil::isPrivateFileExist(name)) return name;
    }
}

}  // namespace

// Renaming moves the unreadable file out of the way, so it has to happen before loadData() writes
// a fresh save under the same name.
void Data::keepBrokenSave(const std::string& reason) {
    const std::string path = CommonUtil::getPathFromRelativePath(kSaveName);
    const std::string name = freeBrokenSaveName();
    if (std::rename(path.c_str(), CommonUtil::getPathFromRelativePath(name).c_str()) == 0) {
        engine::log("%s: %s; kept as %s, starting from the defaults", kSaveName, reason.c_str(), name.c_str());
    } else {
        engine::log("%s: %s; could not keep it as %s (%s), starting from the defaults", kSaveName, reason.c_str(),
                    name.c_str(), std::strerror(errno));
    }
}

std::optional<SaveFile::Block> Data::readSave(std::string& problem) const {
    uint64_t size = 0;
    std::optional<SaveFile::Block> block = SaveFile::read(CommonUtil::getPathFromRelativePath(kSaveName), problem, size);
    // A longer file is still accepted, with a note in the log; the bytes beyond the block are
    // ignored.
    if (block && size > SaveFile::kSize) {
        engine::log("%s: %llu bytes; reading its first 169", kSaveName, static_cast<unsigned long long>(size));
    }
    return block;
}

void Data::loadData() {
    if (!CommonUtil::isPrivateFileExist(kSaveName)) {
        // With no save yet, the starting values already in the members become the first one.
        saveData();
        return;
    }
    std::string problem;
    const std::optional<SaveFile::Block> block = readSave(problem);
    if (!block) {
        // fromBlock() has not run at this point, so the save written next holds the values from
        // before the failed read.
        keepBrokenSave(problem);
        saveData();
        return;
    }
    fromBlock(*block);
    // Corrections stay in memory here; they reach the file with the next saveData().
    if (clampSaved()) {
        engine::log("%s: values out of range; brought into range", kSaveName);
    }

    selectedLocation = reachedLocation;
    selectedStage = clearedStages;
    // A finished campaign has two forms: location 3 with all ten stages cleared, or location 4
    // with none. This must be set before takeUnprocessedLoss(), which reads it.
    allCleared = (reachedLocation == 3 && clearedStages == 10) || (reachedLocation == 4 && clearedStages == 0);
    takeUnprocessedLoss();
}

bool Data::takeUnprocessedLoss() {
    // Out of men with the loss never processed: back to the start of the reached location.
    if (manCount >= 1) return false;
    manCount = kMenAfterLoss;
    // A finished campaign keeps its progress and gets only the men. For loadData() this also keeps
    // the index valid: location 4 always counts as finished there, so the index stays between 0
    // and 2.
    if (allCleared != 1) {
        clearedStages = 0;
        stars[reachedLocation - 1].fill(0);
    }
    return true;
}

void Data::setSnd(bool on) {
    soundOn = on ? 1 : 0;
    saveData();
    // The check in playEffect() blocks only new effects, so those already sounding are stopped
    // here.
    if (soundOn != 1) {
        engine::Audio::getInstance().stopAllEffects();
    }
}

void Data::setMsc(bool on) {
    musicOn = on ? 1 : 0;
    saveData();
    engine::Audio& audio = engine::Audio::getInstance();
    if (musicOn != 1) {
        audio.pauseBackgroundMusic();
    } else {
        // Turning music on starts the current track from its beginning instead of where it was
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
    if (soundOn == 1) {
        engine::Audio::getInstance().playEffect(path);
    }
}

// The track always starts, so that turning music on later resumes it.
void Data::playBackgroundMusic(const std::string& path, bool loop) {
    engine::Audio& audio = engine::Audio::getInstance();
    audio.playBackgroundMusic(path, loop);
    if (musicOn != 1) {
        audio.pauseBackgroundMusic();
    }
}

void Data::vibrate(long long milliseconds) {
    if (vibrationOn == 1) {
        HostMethods::call(HostMethods::kVibrate, {static_cast<int64_t>(milliseconds)});
    }
}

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

void Data::playSndReady() { getInstance()->playEffect("snd/ready.ogg"); }
void Data::playSndGo() { getInstance()->playEffect("snd/go.ogg"); }
void Data::playSndFullPower() { getInstance()->playEffect("snd/fullpower.ogg"); }

void Data::enterBackground() {
    engine::Audio::getInstance().pauseBackgroundMusic();
}

void Data::enterForeground() {
    // With music off the track stays paused, as playBackgroundMusic() and setMsc() left it.
    if (musicOn != 0) {
        engine::Audio::getInstance().resumeBackgroundMusic();
    }
}

int Data::getStar(int location, int stage) const {
    // Both numbers count from 1; anything outside the campaign, location 4 included, has no star.
    if (location < 1 || location > DB::kLocations || stage < 1 || stage > DB::kStages) {
        return 0;
    }
    return stars[location - 1][stage - 1];
}

int Data::getStageOrder(int location, int stage) const {
    // Numbers the stages in one row with ten per location: (1, 1) gives 1, (2, 3) gives 13 and (3,
    // 10) gives 30.
    return location * 10 + stage - 10;
}

void Data::setBattleCounterSource(std::function<BattleCounters()> source) {
    counterSource_ = std::move(source);
}

// Calling an empty std::function would throw, so without a source these four work on default
// counters.
int Data::getCalcTotalScore() const { return getCalcTotalScore(counterSource_ ? counterSource_() : BattleCounters{}); }
int Data::getCalcBestScore() const { return getCalcBestScore(counterSource_ ? counterSource_() : BattleCounters{}); }
int Data::getCalcStar() const { return getCalcStar(counterSource_ ? counterSource_() : BattleCounters{}); }
int Data::getCalcMedal() const { return getCalcMedal(counterSource_ ? counterSource_() : BattleCounters{}); }

// Base 1000 with 9 hits in 10 throws (50), 60 seconds (50), no obstacle run-ins (100) and 2 hits
// taken (50) gives 1250. The sum is kept in a wide type and limited to the int range at the end.
int Data::getCalcTotalScore(const BattleCounters& counters) const {
    const int base = counters.baseScore;
    long long total = base;
    total += bonus(base, accuracyFactor(counters));
    total += bonus(base, timeFactor(counters.playSeconds));
    total += bonus(base, fewerIsBetterFactor(counters.hurdleHitCount));
    total += bonus(base, fewerIsBetterFactor(counters.hitTakenCount));
    return addSaturated(0, total);
}

// The score of a flawless battle: the base plus four top bonuses. Each is cut off before
// multiplying, just as in the total, so such a battle reaches exactly 100 percent. Raising a top
// factor above means changing 0.1 here too.
int Data::getCalcBestScore(const BattleCounters& counters) const {
    return addSaturated(counters.baseScore, 4LL * bonus(counters.baseScore, 0.1f));
}

int Data::getCalcStar(const BattleCounters& counters) const {
    if (battleLost == 1) {
        return 0;
    }
    const int best = getCalcBestScore(counters);
    if (best <= 0) {
        return 3;  // nothing to measure against: a won battle is a full win
    }
    // For a total of 1250 against a best of 1400 this is 89, rounded down, and so two stars. A
    // battle without any bonus, 1000 of 1400, comes to 71 and still earns one.
    const long long percent = static_cast<long long>(getCalcTotalScore(counters)) * 100 / best;
    if (percent >= 90) return 3;
    if (percent >= 80) return 2;
    return 1;
}

// Pays 3 percent of the total, raised by the stars: 1250 with two stars gives 1250 * 0.03 * 1.1 =
// 41.25, so 41 medals. A lost battle has 0 stars and is paid at the plain rate.
int Data::getCalcMedal(const BattleCounters& counters) const {
    const int starCount = getCalcStar(counters);
    const float factor = starCount == 3 ? 1.2f : starCount == 2 ? 1.1f : 1.0f;
    const float medalsWon = static_cast<float>(getCalcTotalScore(counters)) * 0.03f * factor;
    return static_cast<int>(medalsWon);
}

long long Data::getItemUID(int itemNo) const {
    for (const auto& item : DB::getInstance()->items) {
        if (item->itemNo == itemNo) {
            return item->productId;
        }
    }
    // An item number that the table lacks gives 0 as its product id.
    return 0;
}

// Keeps an unknown product apart from item 0, which getItemNo() cannot do as it returns 0 for
// both.
std::optional<int> Data::findItemNo(long long productId) const {
    for (const auto& item : DB::getInstance()->items) {
        if (item->productId == productId) {
            return item->itemNo;
        }
    }
    return std::nullopt;
}

int Data::getItemNo(long long productId) const {
    return findItemNo(productId).value_or(0);
}

int Data::addSaturated(int a, long long b) {
    // Limiting b first keeps the wide sum itself from overflowing; the second clamp brings the
    // result into int range, so INT_MAX plus 1 stays INT_MAX.
    const long long sum = static_cast<long long>(a) + std::clamp<long long>(b, INT_MIN, INT_MAX);
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// The host has taken the player's money for whatever it reports, so a product this market does
// not list still credits: as item 0, the cheapest pack.
int Data::deliveredItemNo(long long productId) const {
    const std::optional<int> itemNo = findItemNo(productId);
    if (itemNo) return *itemNo;
    engine::log("store delivery of unknown product %lld: credited as item 0", productId);
    return 0;
}

void Data::creditDeliveredMedals(long long productId, long long credit) {
    // Summed in a wide type because a large count can exceed an int before the cap is applied.
    const long long total = static_cast<long long>(medals) + credit;
    if (total <= limits::kMaxMedals) {
        medals = static_cast<int>(total);
        return;
    }
    // Only the part above the cap is lost: 40 medals below it, a credit of 100 fills the 40 and
    // logs 60.
    engine::log("store delivery of product %lld: %lld medals over the cap of %d, not credited", productId,
                total - limits::kMaxMedals, limits::kMaxMedals);
    medals = limits::kMaxMedals;
}

// Takes a delivery from product id to medals: with the default products, 2268 is item 2, so a
// count of 2 credits 525 * 2 = 1050. The medals are saved before any screen is looked for, so a
// delivery counts even when nothing can be refreshed.
void Data::purchaseResult(long long productId, int count) {
    if (count <= 0) {
        engine::log("store delivery of product %lld with count %d credits nothing", productId, count);
        return;
    }
    const int itemNo = deliveredItemNo(productId);
    // Guards the index into kMedalsPerItem below, should the product table ever hold more items
    // than there are amounts.
    if (itemNo < 0 || itemNo > kCountItem) {
        engine::log("store delivery of product %lld: item %d has no medal amount; credits nothing", productId,
                    itemNo);
        return;
    }
    // For the count item the count is itself the number of medals, so 250 credits 250. The wide
    // type keeps the multiplication from overflowing.
    const long long perCount = itemNo == kCountItem ? 1 : kMedalsPerItem[static_cast<std::size_t>(itemNo)];
    creditDeliveredMedals(productId, perCount * count);
    saveData();

    const auto finder = refreshFinders_.find(purchaseOrigin);
    // An origin may have no finder or an empty one, and calling an empty std::function would
    // throw.
    if (finder == refreshFinders_.end() || !finder->second) {
        return;
    }
    // The finder is asked only now, so it can answer with the node that exists at delivery time,
    // or with null when there is none.
    const PurchaseRefresh target = finder->second();
    if (target.node != nullptr && target.refresh) {
        // The refresh runs as an action of the target node a tenth of a second later, not inside
        // this call.
        target.node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f), engine::CallFunc::create(target.refresh)}));
    }
}

void Data::setPurchaseRefreshFinder(int origin, PurchaseRefreshFinder finder) {
    // One finder per origin: a new one replaces the old, and an empty one turns the refresh off.
    refreshFinders_[origin] = std::move(finder);
}
