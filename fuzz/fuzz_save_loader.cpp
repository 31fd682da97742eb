// Any bytes as the save file: loading must not crash, every value must end up in its range, a file
// too short to be a save must leave a fresh 169-byte one behind, and a longer one (read as its first
// 169 bytes) stays as it is until the next save.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Data/DB.h"
#include "Data/Data.h"
#include "Data/TableRanges.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

std::string writableDir;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

void checkRanges(const Data& data) {
    for (const uint8_t flag : {data.prologueSeen, data.helpSeen, data.soundOn, data.musicOn, data.vibrationOn}) {
        require(flag <= 1);
    }
    require(inRange(data.reachedLocation, 1, 4));
    require(inRange(data.clearedStages, 0, 10));
    require(inRange(data.manCount, 1, limits::kMaxMen) && inRange(data.ballCount, 0, limits::kMaxBalls) &&
            inRange(data.antiHurdleCount, 0, limits::kMaxItems) && inRange(data.fullPowerCount, 0, limits::kMaxItems) &&
            inRange(data.medals, 0, limits::kMaxMedals));
    const DB* db = DB::getInstance();
    require(DB::find(db->upgradeHp, data.hpLevel) && DB::find(db->upgradePow, data.powLevel) &&
            DB::find(db->upgradeRegenTime, data.regenTimeLevel) && DB::find(db->upgradeRegenCnt, data.regenCntLevel));
    for (const auto& location : data.stars) {
        for (const int star : location) {
            require(inRange(star, 0, 3));
        }
    }
}

// The formulas take any counters without overflowing.
void evaluate(const Data& data, const uint8_t* bytes, std::size_t size) {
    std::array<int32_t, 6> values{};
    std::memcpy(values.data(), bytes, std::min(size, sizeof values));
    const BattleCounters counters{values[0], values[1], values[2], values[3], values[4], values[5]};
    const int stars = data.getCalcStar(counters);
    require(inRange(stars, 0, 3));
    data.getCalcMedal(counters);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::getInstance().setEcho(false);
    char pattern[] = "/tmp/tb-fuzz-save-XXXXXX";
    require(mkdtemp(pattern) != nullptr);
    writableDir = pattern;
    engine::FileUtils::getInstance().setWritablePath(writableDir);
    engine::FileUtils::getInstance().setResourceRoot(std::string(TB_SOURCE_DIR) + "/Resources");
    require(!DB::getInstance()->upgradeHp.empty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    const std::string save = writableDir + "/data.sav";
    std::FILE* file = std::fopen(save.c_str(), "wb");
    require(file != nullptr);
    std::fwrite(bytes, 1, size, file);
    std::fclose(file);

    Data::destroyInstance();
    Data* data = Data::getInstance();
    data->loadData();
    checkRanges(*data);
    evaluate(*data, bytes, size);

    struct stat info {};
    require(::stat(save.c_str(), &info) == 0 &&
            static_cast<std::size_t>(info.st_size) == std::max<std::size_t>(size, 169));
    // Broken inputs are kept beside the save, each under its own name: clear them.
    for (const auto& entry : std::filesystem::directory_iterator(writableDir)) {
        if (entry.path().filename() != "data.sav") std::filesystem::remove(entry.path());
    }
    engine::Log::getInstance().takeLines();
    return 0;
}
