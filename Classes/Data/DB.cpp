/*
 * Builds the single table store: the constructor works out the store products for the host's
 * market, then reads each dat/ file into a list or a map keyed by id. A loader picks the file,
 * TableLoader::parse hands over its records, and an accept check can leave a record out before it
 * is stored. Catalogues are read ahead of the tables that refer to them, since those checks look
 * into maps already filled. A table that cannot be read stays empty while the others still load,
 * so users must cope with empty tables.
 */
#include "Data/DB.h"

#include <cstdio>
#include <string>
#include <utility>

#include "App/HostMethods.h"
#include "Common/CommonUtil.h"
#include "Data/TableLoader.h"
#include "Data/TableReader.h"
#include "engine/FileUtils.h"

DB* DB::m_inst = nullptr;

namespace {

// A record that every record passes.
template <class Record>
bool anyRecord(const Record&, TableReader&) {
    return true;
}

// The table file name as the writable directory holds it (its last path component).
std::string baseName(const std::string& name) {
    // "dat/init.dat" becomes "init.dat", so the writable copies lie directly in the writable
    // directory, without a dat/ folder.
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The writable directory's copy of a table when it is a file the game can take, else the
// packaged one; path says which was read.
engine::FileContents readTableFile(const std::string& name, std::string& path) {
    using engine::FileUtils;
    path = CommonUtil::getPathFromRelativePath(baseName(name));
    engine::FileContents contents = FileUtils::readRegularFile(path, limits::kMaxTableBytes);
    if (contents.bytes) return contents;
    // A missing copy is the normal case and passes silently; one that exists but cannot be taken
    // is reported before the packaged table is tried.
    if (!contents.missing()) TableReader(path).problem(contents.problem + "; the packaged table is used");
    // From here path holds the table's plain name, not the full path that is read; loadTable()
    // uses it in its messages.
    path = name;
    return FileUtils::readRegularFile(FileUtils::getInstance().fullPathForFilename(name), limits::kMaxTableBytes);
}

// Reads every record of one table file, in file order, and hands each that accept takes to store.
template <class Record, class Store, class Accept>
void loadTable(const std::string& name, Store&& store, Accept&& accept) {
    std::string path;
    const engine::FileContents contents = readTableFile(name, path);
    if (!contents.bytes || contents.bytes->empty()) {
        // An empty file is reported in the same words as a missing one; any other failure gives
        // its own reason.
        const std::string why = contents.missing() || contents.bytes ? "missing or empty" : contents.problem;
        TableReader(path).problem(why + "; the table stays empty");
        return;
    }
    std::string text(contents.bytes->begin(), contents.bytes->end());
    TableLoader::parse<Record>(path, text, store, accept);
}

template <class Record, class Accept = bool (*)(const Record&, TableReader&)>
void loadArray(const std::string& name, DB::Table<Record>& table, Accept&& accept = anyRecord<Record>) {
    // Records are appended, so running the same list loader twice would hold each of them twice.
    loadTable<Record>(name, [&](engine::RefPtr<Record> record) { table.push_back(std::move(record)); }, accept);
}

// A later record with the same key replaces an earlier one.
template <class Record>
void loadDictionary(const std::string& name, DB::Dictionary<Record>& dictionary, int Record::*key) {
    loadTable<Record>(
        name,
        [&](engine::RefPtr<Record> record) {
            // The key is read before the move, after which record may no longer point at anything.
            const int id = (*record).*key;
            dictionary[id] = std::move(record);
        },
        anyRecord<Record>);
}

// A reference to a record of a catalogue that has none under that id leaves its record out.
template <class Record>
bool refersToRecord(const DB::Dictionary<Record>& catalogue, const char* catalogueFile, const char* key, int id,
                    TableReader& reader) {
    // The catalogue must be loaded by now: against an empty one every reference fails and its
    // record is left out.
    if (catalogue.count(id) != 0) return true;
    reader.skipRecord(key, std::to_string(id) + " names no record of " + catalogueFile);
    return false;
}

struct MarketProducts {
    int marketCode;
    std::array<int64_t, 6> productIds;
};

// The position in a row is the item number: product 2263 in market 2 is item 2. The medal amounts
// in Data.cpp go by that number, so reordering a row changes what a purchase credits.
constexpr std::array<MarketProducts, 3> kMarketProducts{{
    {2, {2261, 2262, 2263, 2264, 2265, 2286}},
    {4, {2271, 2272, 2273, 2274, 2275, 2288}},
    {5, {2276, 2277, 2278, 2279, 2280, 2289}},
}};
constexpr std::array<int64_t, 6> kDefaultProducts{2266, 2267, 2268, 2269, 2270, 2287};

}  // namespace

DB* DB::getInstance() {
    if (m_inst == nullptr) {
        // The pointer is set only after the constructor returns, so a loader that called
        // getInstance() would start building another store.
        m_inst = new DB();
    }
    return m_inst;
}

void DB::destroyInstance() {
    if (m_inst != nullptr) {
        // The pointer is not cleared here but by the destructor, when the object really goes.
        m_inst->release();
    }
}

// The order matters in two places: hurdles before the stage hurdles, and the four AI catalogues
// before the spawns, because the later tables are checked against the earlier ones.
DB::DB() {
    initItem();
    loadInit();
    loadHurdle();
    loadAIRandom();
    loadAIBoundary();
    loadAIPatrol();
    loadAIHideNSeek();
    for (int location0 = 0; location0 < kLocations; ++location0) {
        for (int stage0 = 0; stage0 < kStages; ++stage0) {
            loadStageHurdle(location0, stage0);
        }
    }
    loadStageEnemy();
    loadStageRegenArea();
    loadStageSpawn();
    loadUpgradeHp();
    loadUpgradePow();
    loadUpgradeRegenTime();
    loadUpgradeRegenCnt();
    loadBuyMedal();
    loadBuyBall();
    loadBuyMan();
    loadBuyAntiHurdle();
    loadBuyFullPower();
}

DB::~DB() {
    // Leaves the pointer alone unless it refers to this very object.
    if (m_inst == this) {
        m_inst = nullptr;
    }
}

const DB::Table<DB_StageHurdle>& DB::getStageHurdles(int location, int stage) const {
    // Gives the out-of-range case an empty table that outlives the call, as the result is a
    // reference.
    static const Table<DB_StageHurdle> kNone;
    if (location < 1 || location > kLocations || stage < 1 || stage > kStages) {
        return kNone;
    }
    return stageHurdles[location - 1][stage - 1];
}

const DB_StageEnemy* DB::getStageEnemy(int location, int stage) const {
    // Searches in file order, so when a stage has several records the later ones are never
    // returned here.
    for (const auto& record : stageEnemies) {
        if (record->LOCATION_NO == location && record->STAGE_NO == stage) {
            return record.get();
        }
    }
    return nullptr;
}

void DB::initItem() {
    const int marketCode = HostMethods::askInt(HostMethods::kGetMarketCode, 0);
    // A market code without a row of its own, such as 0, keeps the default products.
    const std::array<int64_t, 6>* productIds = &kDefaultProducts;
    for (const MarketProducts& market : kMarketProducts) {
        if (market.marketCode == marketCode) {
            productIds = &market.productIds;
        }
    }
    // Clearing first lets this be called again without doubling the items, unlike the list
    // loaders.
    items.clear();
    for (std::size_t itemNo = 0; itemNo < productIds->size(); ++itemNo) {
        items.push_back(TableLoader::adopt(new DB_Item(static_cast<int>(itemNo), (*productIds)[itemNo], 1)));
    }
}

void DB::loadInit() { loadArray("dat/init.dat", inits); }
void DB::loadHurdle() { loadDictionary("dat/hurdle.dat", hurdles, &DB_Hurdle::UID); }
void DB::loadAIRandom() { loadDictionary("dat/ai_random.dat", aiRandom, &DB_AIRandom::UID); }
void DB::loadAIBoundary() { loadDictionary("dat/ai_boundary.dat", aiBoundary, &DB_AIBoundary::UID); }
void DB::loadAIPatrol() { loadDictionary("dat/ai_patrol.dat", aiPatrol, &DB_AIPatrol::UID); }
void DB::loadAIHideNSeek() { loadDictionary("dat/ai_hidenseek.dat", aiHideNSeek, &DB_AIHideNSeek::UID); }

// Indexes count from 0 but file names from 1, so (2, 9) reads dat/stage_hurdle_3_10.dat. Indexes
// outside the arrays load nothing.
void DB::loadStageHurdle(int location0, int stage0) {
    if (location0 < 0 || location0 >= kLocations || stage0 < 0 || stage0 >= kStages) {
        return;
    }
    char name[64];
    std::snprintf(name, sizeof name, "dat/stage_hurdle_%d_%d.dat", location0 + 1, stage0 + 1);
    // Drops placements whose obstacle is not in the catalogue, so the stored ones can be looked up
    // by HURDLE_UID.
    loadArray(name, stageHurdles[location0][stage0], [this](const DB_StageHurdle& placed, TableReader& reader) {
        return refersToRecord(hurdles, "dat/hurdle.dat", "HURDLE_UID", placed.HURDLE_UID, reader);
    });
}

void DB::loadStageEnemy() { loadArray("dat/stage_enemy.dat", stageEnemies); }
void DB::loadStageRegenArea() { loadArray("dat/stage_regen_area.dat", stageRegenAreas); }
void DB::loadStageSpawn() {
    loadArray("dat/stage_spawn.dat", stageSpawns, [this](const DB_StageSpawn& spawn, TableReader& reader) {
        // An AI_UID is looked up only in the catalogue of its own kind: type 3 with id 7 needs
        // record 7 in dat/ai_patrol.dat, whatever the other AI files hold.
        switch (spawn.AI_TYPE) {
            case 1: return refersToRecord(aiRandom, "dat/ai_random.dat", "AI_UID", spawn.AI_UID, reader);
            case 2: return refersToRecord(aiBoundary, "dat/ai_boundary.dat", "AI_UID", spawn.AI_UID, reader);
            case 3: return refersToRecord(aiPatrol, "dat/ai_patrol.dat", "AI_UID", spawn.AI_UID, reader);
            case 4: return refersToRecord(aiHideNSeek, "dat/ai_hidenseek.dat", "AI_UID", spawn.AI_UID, reader);
            default: return true;  // the player's men follow no record
        }
    });
}
// The upgrade tables are keyed by level, which lets clampLevel() in Data.cpp find the nearest
// level that exists.
void DB::loadUpgradeHp() { loadDictionary("dat/upgrade_hp.dat", upgradeHp, &DB_UpgradeHp::HP_LV); }
void DB::loadUpgradePow() { loadDictionary("dat/upgrade_pow.dat", upgradePow, &DB_UpgradePow::POW_LV); }
void DB::loadUpgradeRegenTime() {
    loadDictionary("dat/upgrade_regen_time.dat", upgradeRegenTime, &DB_UpgradeRegenTime::REGENTIME_LV);
}
void DB::loadUpgradeRegenCnt() {
    loadDictionary("dat/upgrade_regen_cnt.dat", upgradeRegenCnt, &DB_UpgradeRegenCnt::REGENCNT_LV);
}
void DB::loadBuyMedal() { loadArray("dat/buy_medal.dat", buyMedal); }
void DB::loadBuyBall() { loadArray("dat/buy_ball.dat", buyBall); }
void DB::loadBuyMan() { loadArray("dat/buy_man.dat", buyMan); }
void DB::loadBuyAntiHurdle() { loadArray("dat/buy_antihurdle.dat", buyAntiHurdle); }
void DB::loadBuyFullPower() { loadArray("dat/buy_fullpower.dat", buyFullPower); }
