/*
 * Goes through tables that are already loaded and gathers a line of text for each rule of a
 * playable campaign they break, carrying on after most problems so that one run reports many. A
 * Checker holds the tables and the growing list; it takes the starting values, the obstacles, each
 * stage, and then the rules that span stages and the shop. Small geometry helpers decide on which
 * side of a sloping line an area lies, and the stage check hands its spawn areas on to the check
 * of placed obstacles. Overlong strings are looked for in the raw file instead.
 */
#include "Data/CampaignCheck.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include <json/reader.h>

#include "Data/DB.h"

namespace {

constexpr float kFieldWidth = 960.0f;
constexpr float kLowestEnemyY = 540.0f;
constexpr float kPlayerLeft = 190.0f;
constexpr float kPlayerRight = 925.0f;
constexpr float kEnemyLeft = 35.0f;
constexpr float kPatrolJitter = 30.0f;

// The line between the teams rises from y 74 at x 0 to y 573 at x 960, passing 323.5 in the
// middle. The player's side has the smaller y, the enemies' side the larger, and each keeps 30
// clear of the line.
float limitY(float x) { return 74.0f + 499.0f * x / 960.0f; }

struct Box {
    float x, y, w, h;
};

// Looks for a gap on either axis. Boxes that just touch count as overlapping: with one ending at x
// 10 and another starting at x 10 there is no gap.
bool overlap(const Box& a, const Box& b) {
    return !(a.x + a.w < b.x || b.x + b.w < a.x || b.y + b.h < a.y || a.y + a.h < b.y);
}

std::string stageName(int location, int stage) {
    return std::to_string(location) + "-" + std::to_string(stage);
}

// The whole area lies where the player's men may stand.
bool onPlayerSide(const Box& area) {
    // As the line rises with x, the corner at the left edge and the largest y is the one nearest
    // to it, and testing that corner settles the whole area. At x 190 the line is at about 172.8,
    // so y + h may reach about 142.8.
    return area.x >= kPlayerLeft && area.x + area.w <= kPlayerRight && area.y >= 0 && area.w > 0 && area.h > 0 &&
           area.y + area.h <= limitY(area.x) - 30;
}

bool onEnemySide(const Box& area) {
    // The mirror case: the corner at the right edge and the smallest y is nearest to the line.
    // With a right edge at x 300 the line is at about 229.9, so y must be at least about 259.9.
    return area.x >= kEnemyLeft && area.x + area.w <= kPlayerRight && area.y + area.h <= kLowestEnemyY &&
           area.y >= limitY(area.x + area.w) + 30;
}

// A point an enemy walks to, with room for the random wobble around it.
bool walkableByEnemy(float x, float y) {
    // The wobble comes on top of the usual 30, so at x 300 a point needs a y of at least about
    // 289.9.
    return x >= kEnemyLeft && x <= kPlayerRight && y >= limitY(x) + 30 + kPatrolJitter && y <= kLowestEnemyY;
}

// A dragged man's feet can touch the box somewhere on the player's side.
bool reachableByPlayer(const Box& box) {
    // Tries foot boxes 54 wide and 30 high, centred on x, in steps of 5. Neighbouring boxes
    // overlap, so a thin obstacle is not missed between two steps.
    for (float x = kPlayerLeft; x <= kPlayerRight; x += 5.0f) {
        for (float y = 0.0f; y <= limitY(x) - 30; y += 5.0f) {
            if (overlap({x - 27, y, 54, 30}, box)) {
                return true;
            }
        }
    }
    return false;
}

// Keeps a reference to the tables, so they must outlive it. The list of problems is not cleared,
// so a second run() on one Checker would report everything twice.
class Checker {
public:
    explicit Checker(const DB& db) : db_(db) {}

    std::vector<std::string> run() {
        checkInit();
        checkHurdles();
        for (int location = 1; location <= DB::kLocations; ++location) {
            for (int stage = 1; stage <= DB::kStages; ++stage) {
                checkStage(location, stage);
            }
        }
        checkDifficulty();
        // The four ladders have different record types; the pointer to member tells the shared
        // template where each keeps its price.
        checkLadder("upgrade_hp", db_.upgradeHp, &DB_UpgradeHp::NEED_MEDAL);
        checkLadder("upgrade_pow", db_.upgradePow, &DB_UpgradePow::NEED_MEDAL);
        checkLadder("upgrade_regen_time", db_.upgradeRegenTime, &DB_UpgradeRegenTime::NEED_MEDAL);
        checkLadder("upgrade_regen_cnt", db_.upgradeRegenCnt, &DB_UpgradeRegenCnt::NEED_MEDAL);
        checkPacks("buy_ball", db_.buyBall);
        checkPacks("buy_man", db_.buyMan);
        checkPacks("buy_antihurdle", db_.buyAntiHurdle);
        checkPacks("buy_fullpower", db_.buyFullPower);
        if (db_.buyMedal.size() < 5) {
            problem("buy_medal has fewer than five packs");
        }
        return problems_;
    }

private:
    void problem(const std::string& what) { problems_.push_back(what); }

    void checkInit() {
        // Must leave here, because front() of an empty table is undefined.
        if (db_.inits.empty()) {
            problem("init has no record");
            return;
        }
        const DB_Init& init = *db_.inits.front();
        if (!DB::find(db_.upgradeHp, init.HP_LV) || !DB::find(db_.upgradePow, init.POW_LV) ||
            !DB::find(db_.upgradeRegenTime, init.REGENTIME_LV) || !DB::find(db_.upgradeRegenCnt, init.REGENCNT_LV)) {
            problem("init starts on a level its ladder lacks");
        }
        if (init.MAN_CNT < 1 || init.BALL_CNT < 1 || init.MEDAL_CNT < 0 || init.ANTIHURDLE_CNT < 0 ||
            init.FULLPOWER_CNT < 0) {
            problem("init starts without men or balls");
        }
    }

    void checkHurdles() {
        for (int location = 1; location <= DB::kLocations; ++location) {
            std::set<int> reactions;
            for (const auto& [uid, hurdle] : db_.hurdles) {
                if (hurdle->LOCATION_NO == location) {
                    reactions.insert(tableCode(hurdle->REACTION));
                }
            }
            // Compares whole sets, so a reaction outside 0 to 5 fails here as well as a missing
            // one, and a reaction used by several obstacles counts once.
            if (reactions != std::set<int>{0, 1, 2, 3, 4, 5}) {
                problem("location " + std::to_string(location) + " lacks some of the six obstacle reactions");
            }
        }
        for (const auto& [uid, hurdle] : db_.hurdles) {
            const std::string name = "obstacle " + std::to_string(uid);
            if (const int reaction = tableCode(hurdle->REACTION); reaction < 0 || reaction > 5) {
                problem(name + " has reaction " + std::to_string(reaction));
            }
            if (hurdle->NAME[0] == '\0' || hurdle->DESC[0] == '\0' || hurdle->PNG[0] == '\0') {
                problem(name + " lacks its name, description or picture");
            }
            // Listed on the help pages at the stage where it first appears.
            if (firstAppearance(uid) != std::pair{hurdle->LOCATION_NO, hurdle->STAGE_NO}) {
                problem(name + " is not listed where it first appears");
            }
        }
    }

    std::pair<int, int> firstAppearance(int uid) const {
        for (int location = 1; location <= DB::kLocations; ++location) {
            for (int stage = 1; stage <= DB::kStages; ++stage) {
                for (const auto& placed : db_.getStageHurdles(location, stage)) {
                    if (placed->HURDLE_UID == uid) {
                        return {location, stage};
                    }
                }
            }
        }
        // Stages count from 1, so this pair is no stage: an obstacle that is placed nowhere but
        // listed at a stage is reported.
        return {0, 0};
    }

    void checkStage(int location, int stage) {
        const std::string name = "stage " + stageName(location, stage);
        const DB_StageEnemy* enemy = db_.getStageEnemy(location, stage);
        // A missing record does not end the check; the spawn areas and obstacles of the stage are
        // still looked at.
        if (enemy == nullptr) {
            problem(name + " has no enemy record");
        } else {
            checkEnemyRecord(name, *enemy);
        }

        std::vector<Box> spawnAreas;
        int players = 0;
        int enemies = 0;
        for (const auto& spawn : db_.stageSpawns) {
            if (spawn->LOCATION_NO != location || spawn->STAGE_NO != stage) {
                continue;
            }
            const Box area{spawn->SX, spawn->SY, spawn->SW, spawn->SH};
            spawnAreas.push_back(area);
            // Zero marks the player's men. Any other value counts as an enemy, and checkAI()
            // reports the values that are no known kind.
            if (spawn->AI_TYPE == 0) {
                ++players;
                if (!onPlayerSide(area)) {
                    problem(name + " has a player spawn area off the player's side");
                }
            } else {
                ++enemies;
                if (!onEnemySide(area)) {
                    problem(name + " has an enemy spawn area off the enemies' side");
                }
                checkAI(name, *spawn);
            }
        }
        if (players == 0 || enemies == 0) {
            problem(name + " lacks spawn areas for one of the teams");
        }

        int regenAreas = 0;
        for (const auto& area : db_.stageRegenAreas) {
            if (area->LOCATION_NO == location && area->STAGE_NO == stage) {
                ++regenAreas;
                if (!onPlayerSide({area->SX, area->SY, area->SW, area->SH})) {
                    problem(name + " has a regeneration area off the player's side");
                }
            }
        }
        if (regenAreas == 0) {
            problem(name + " has no regeneration area");
        }
        // Comes after the loop over the spawns because it needs the areas of both teams.
        checkPlacedHurdles(name, location, stage, spawnAreas);
    }

    void checkEnemyRecord(const std::string& name, const DB_StageEnemy& enemy) {
        if (enemy.INIT_ENEMY_NO < 1 || enemy.INIT_ENEMY_NO > enemy.MAX_ENEMY_NO || enemy.HP < 1 || enemy.POW < 1 ||
            enemy.INTERVAL <= 0.0f) {
            problem(name + " has an unplayable enemy team");
        }
        // The goal has to lie within the number of enemies there are: with MAX_ENEMY_NO 10 a goal
        // of 12 could not be reached.
        if (enemy.MODE == 1 && (enemy.GOAL_ENEMY_NO < 1 || enemy.GOAL_ENEMY_NO > enemy.MAX_ENEMY_NO ||
                                enemy.REMAIN_TIME <= 0.0f)) {
            problem(name + " has a time attack that cannot be won");
        }
        // The clock shows whole seconds: a fraction would run under "0초" for its last part.
        if (enemy.REMAIN_TIME != std::floor(enemy.REMAIN_TIME)) {
            problem(name + " has a time limit that is not a whole number of seconds");
        }
    }

    void checkAI(const std::string& name, const DB_StageSpawn& spawn) {
        const std::string what = name + " enemy AI " + std::to_string(spawn.AI_TYPE) + "/" + std::to_string(spawn.AI_UID);
        // AI_TYPE chooses the table and AI_UID the record in it; where a record holds positions,
        // those must lie on the enemies' side too.
        switch (spawn.AI_TYPE) {
        case 1:
            if (!DB::find(db_.aiRandom, spawn.AI_UID)) problem(what + " names no record");
            break;
        case 2:
            if (const DB_AIBoundary* box = DB::find(db_.aiBoundary, spawn.AI_UID)) {
                if (!onEnemySide({box->SX, box->SY, box->SW, box->SH})) problem(what + " has its box off the enemies' side");
            } else {
                problem(what + " names no record");
            }
            break;
        case 3:
            if (const DB_AIPatrol* patrol = DB::find(db_.aiPatrol, spawn.AI_UID)) {
                // Testing the two ends is enough for a straight walk: the allowed region is
                // bounded by straight lines and has no dents, so the way between two points inside
                // it stays inside.
                if (!walkableByEnemy(patrol->START_X, patrol->START_Y) || !walkableByEnemy(patrol->END_X, patrol->END_Y))
                    problem(what + " walks off the enemies' side");
            } else {
                problem(what + " names no record");
            }
            break;
        case 4:
            if (const DB_AIHideNSeek* hider = DB::find(db_.aiHideNSeek, spawn.AI_UID)) {
                if (!walkableByEnemy(hider->HIDE_X, hider->HIDE_Y) || !walkableByEnemy(hider->SHOW_X, hider->SHOW_Y))
                    problem(what + " walks off the enemies' side");
            } else {
                problem(what + " names no record");
            }
            break;
        default:
            problem(what + " is no AI kind");
        }
    }

    void checkPlacedHurdles(const std::string& name, int location, int stage, const std::vector<Box>& spawnAreas) {
        for (const auto& placed : db_.getStageHurdles(location, stage)) {
            const DB_Hurdle* hurdle = DB::find(db_.hurdles, placed->HURDLE_UID);
            const std::string what = name + " obstacle " + std::to_string(placed->HURDLE_UID);
            if (hurdle == nullptr) {
                problem(what + " names no record");
                continue;
            }
            if (placed->SX < 0 || placed->SY < 0 || placed->SX >= kFieldWidth || placed->SY >= kLowestEnemyY) {
                problem(what + " is off the field");
            }
            // The collision boxes are kept relative to the place of the obstacle: SX 500 with
            // MAN_CX -20 and MAN_CW 40 spans x 480 to 520. The first box is for men, the second
            // for balls.
            const Box boxes[] = {{placed->SX + hurdle->MAN_CX, placed->SY + hurdle->MAN_CY, hurdle->MAN_CW, hurdle->MAN_CH},
                                 {placed->SX + hurdle->BALL_CX, placed->SY + hurdle->BALL_CY, hurdle->BALL_CW,
                                  hurdle->BALL_CH}};
            const bool blocksBalls = boxes[1].w > 0 && boxes[1].h > 0;
            // Stopping balls is enough to make an obstacle count wherever it stands; one that
            // stops just men must be where the player can drag a man onto it.
            if (!blocksBalls && !(boxes[0].w > 0 && boxes[0].h > 0 && reachableByPlayer(boxes[0]))) {
                problem(what + " is out of everyone's way");
            }
            for (const Box& box : boxes) {
                // A box without size stands for none. It must be skipped, since overlap() would
                // still find its corner inside an area.
                if (box.w <= 0 || box.h <= 0) {
                    continue;
                }
                for (const Box& area : spawnAreas) {
                    if (overlap(box, area)) {
                        problem(what + " covers a spawn area");
                    }
                }
            }
        }
    }

    // How hard a stage is comes from many tables at once and is measured by the balance report; what
    // the tables alone must keep is that within a location a normal stage never has fewer enemies.
    void checkDifficulty() {
        for (int location = 1; location <= DB::kLocations; ++location) {
            const DB_StageEnemy* previous = nullptr;
            for (int stage = 1; stage <= DB::kStages; ++stage) {
                const DB_StageEnemy* enemy = db_.getStageEnemy(location, stage);
                // Time attacks and stages without a record are passed over and do not become the
                // one to compare with. With 8 enemies, then a time attack, then 7, the 7 is held
                // against the 8 and reported; equal numbers pass.
                if (enemy == nullptr || enemy->MODE == 1) {
                    continue;
                }
                if (previous != nullptr && enemy->MAX_ENEMY_NO < previous->MAX_ENEMY_NO) {
                    problem("stage " + stageName(location, stage) + " has fewer enemies than the stage before it");
                }
                previous = enemy;
            }
        }
    }

    // Relies on the dictionary giving its keys in rising order, and wants levels from 1 on without
    // a gap. With keys 1, 2 and 4 the third step expects 3, reports it and stops, as later keys
    // would be off as well.
    template <class Record>
    void checkLadder(const std::string& name, const DB::Dictionary<Record>& ladder, int Record::*price) {
        if (ladder.size() < 2) {
            problem(name + " has no levels to buy");
        }
        int level = 0;
        int lastPrice = 0;
        for (const auto& [key, record] : ladder) {
            if (key != ++level) {
                problem(name + " skips level " + std::to_string(level));
                return;
            }
            // The first level has nothing before it and may be free; from the second on the price
            // must rise, so prices of 0, 50 and 50 are reported at level 3.
            if (level > 1 && (*record).*price <= lastPrice) {
                problem(name + " level " + std::to_string(level) + " is not dearer than the one before");
            }
            lastPrice = (*record).*price;
        }
    }

    template <class Record>
    void checkPacks(const std::string& name, const DB::Table<Record>& packs) {
        if (packs.size() < 4) {
            problem(name + " has fewer than four packs");
        }
        // Each pack with less than one item or a price below one medal gives a line of its own.
        for (const auto& pack : packs) {
            if (pack->NUM < 1 || pack->NEED_MEDAL < 1) {
                problem(name + " has an empty or free pack");
            }
        }
    }

    const DB& db_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CampaignCheck::problems(const DB& db) {
    return Checker(db).run();
}

// Reads the file itself, because a string in a loaded record has already been cut to its field.
std::vector<std::string> CampaignCheck::longStrings(const std::string& hurdleFile) {
    std::ifstream in(hurdleFile, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Json::Value root;
    std::vector<std::string> found;
    // A missing file reads as empty text, which fails to parse and is reported the same way. The
    // last argument tells the parser not to collect comments.
    if (!Json::Reader().parse(text, root, false) || !root.isArray()) {
        return {hurdleFile + " does not parse"};
    }
    for (const Json::Value& element : root) {
        for (const auto& [key, width] : {std::pair{"NAME", sizeof DB_Hurdle::NAME}, std::pair{"DESC", sizeof DB_Hurdle::DESC},
                                         std::pair{"PNG", sizeof DB_Hurdle::PNG}}) {
            // Lengths are in bytes and one byte goes to the closing zero, hence >=: a 50-byte
            // field takes 49, and a Hangul syllable uses three of them. A missing key or a value
            // of another type is reported as well.
            if (!element[key].isString() || element[key].asString().size() >= width) {
                found.push_back(std::string(key) + " of obstacle " + element["UID"].toStyledString() + " does not fit");
            }
        }
    }
    return found;
}
