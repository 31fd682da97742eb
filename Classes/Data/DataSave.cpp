// The save file: the fields' places in the block, writing it, and reading it back at launch.
#include "Data/Data.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "App/HostMethods.h"
#include "Common/CommonUtil.h"
#include "engine/Log.h"

namespace {

// Save file layout: five flags, then unaligned little-endian ints.
constexpr std::size_t kFlagsOffset = 0;
// Each int takes four bytes, so the offsets step by 4 from here. Moving one would make existing
// saves read back as different values.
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
// Thirty ints, location by location: 49 + 30 * 4 = 169, the end of the block. Location 2, stage 3
// lies at 49 + 12 * 4 = 97.
constexpr std::size_t kStarsOffset = 49;

}  // namespace

// The mirror of fromBlock: a field added to one needs the same offset and the same order in the
// other.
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
    for (const auto& location : stars) {
        for (const int star : location) {
            SaveFile::putInt(block, offset, star);
            offset += 4;
        }
    }
    return block;
}

// Copies the stored values unchecked: a flag may come back as 200 or a level as negative. The
// caller has to run clampSaved before anything relies on them.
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

// Writes the whole state, not a difference, so the next save that succeeds also carries whatever a
// failed one left out. The owned counts are clamped in the members themselves before toBlock,
// which keeps memory and file in agreement.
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
    // Called after the counter and the error text are set, so both already describe this failure.
    HostMethods::call(HostMethods::kOnSaveFailed);
    return false;
}

namespace {

// "data.sav.20261225-004012.bad", or with "-2", "-3" ... when that name is taken.
std::string freeBrokenSaveName() {
    // The stamp is in whole seconds, so two broken saves within one second would get the same
    // name. The loop tries names until one is free, because a rename onto an existing file would
    // replace the earlier copy.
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

// Moves the file instead of copying it, which leaves the save's own name free for the fresh one
// that loadData writes next. A failed rename is only logged, and the launch goes on.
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
    // A file longer than the block is still accepted: the extra bytes are logged and ignored.
    // Failures come back as an empty result with the reason in problem.
    if (block && size > SaveFile::kSize) {
        engine::log("%s: %llu bytes; reading its first 169", kSaveName, static_cast<unsigned long long>(size));
    }
    return block;
}

// Ends in one of three ways: no file, so the current values are written as the first save; an
// unreadable file, which is set aside and replaced; or a good one, which is decoded, clamped and
// then used to derive the unsaved fields.
void Data::loadData() {
    if (!CommonUtil::isPrivateFileExist(kSaveName)) {
        saveData();
        return;
    }
    std::string problem;
    const std::optional<SaveFile::Block> block = readSave(problem);
    if (!block) {
        // Must come before saveData, which would otherwise write over the broken file before it is
        // set aside.
        keepBrokenSave(problem);
        saveData();
        return;
    }
    fromBlock(*block);
    // Has to run before the lines below, which trust the ranges. A stored location 4 with 7
    // cleared stages becomes 4 with 0, which then counts as all cleared. The corrected values
    // reach the file with the next save.
    if (clampSaved()) {
        engine::log("%s: values out of range; brought into range", kSaveName);
    }

    selectedLocation = reachedLocation;
    selectedStage = clearedStages;
    // The finished campaign has two forms: location 3 with all 10 stages cleared, or location 4
    // with none. It is worked out before takeUnprocessedLoss, which reads it and, when it is set,
    // leaves the stars alone; location 4 has no row in stars to clear.
    allCleared = (reachedLocation == 3 && clearedStages == 10) || (reachedLocation == 4 && clearedStages == 0);
    // A stored count of -2 men was clamped to 0 above and becomes 3 here.
    takeUnprocessedLoss();
}
