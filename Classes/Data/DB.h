#pragma once
// The table store: every balance table of the game, loaded once at launch from the files under
// dat/ (a file of the same name in the writable directory takes precedence) and read-only after.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

#include "Data/DB_AIBoundary.h"
#include "Data/DB_AIHideNSeek.h"
#include "Data/DB_AIPatrol.h"
#include "Data/DB_AIRandom.h"
#include "Data/DB_BuyAntiHurdle.h"
#include "Data/DB_BuyBall.h"
#include "Data/DB_BuyFullPower.h"
#include "Data/DB_BuyMan.h"
#include "Data/DB_BuyMedal.h"
#include "Data/DB_Hurdle.h"
#include "Data/DB_Init.h"
#include "Data/DB_Item.h"
#include "Data/DB_StageEnemy.h"
#include "Data/DB_StageHurdle.h"
#include "Data/DB_StageRegenArea.h"
#include "Data/DB_StageSpawn.h"
#include "Data/DB_UpgradeHp.h"
#include "Data/DB_UpgradePow.h"
#include "Data/DB_UpgradeRegenCnt.h"
#include "Data/DB_UpgradeRegenTime.h"

class DB : public engine::Node {
public:
    template <class Record>
    using Table = std::vector<engine::RefPtr<Record>>;
    template <class Record>
    using Dictionary = std::map<int, engine::RefPtr<Record>>;

    static constexpr int kLocations = 3;
    static constexpr int kStages = 10;

    // Created (and every table loaded) on first use.
    static DB* getInstance();
    // Releases every table; the next getInstance() loads them afresh.
    static void destroyInstance();
    ~DB() override;

    // The record under key, or null.
    template <class Record>
    static const Record* find(const Dictionary<Record>& dictionary, int key) {
        const auto found = dictionary.find(key);
        return found == dictionary.end() ? nullptr : found->second.get();
    }
    // The obstacles of a stage (1-based); an empty list outside the campaign.
    const Table<DB_StageHurdle>& getStageHurdles(int location, int stage) const;
    // The first enemy record of a stage (1-based), or null.
    const DB_StageEnemy* getStageEnemy(int location, int stage) const;

    void initItem();
    void loadInit();
    void loadHurdle();
    void loadAIRandom();
    void loadAIBoundary();
    void loadAIPatrol();
    void loadAIHideNSeek();
    void loadStageHurdle(int location0, int stage0);
    void loadStageEnemy();
    void loadStageRegenArea();
    void loadStageSpawn();
    void loadUpgradeHp();
    void loadUpgradePow();
    void loadUpgradeRegenTime();
    void loadUpgradeRegenCnt();
    void loadBuyMedal();
    void loadBuyBall();
    void loadBuyMan();
    void loadBuyAntiHurdle();
    void loadBuyFullPower();

    Table<DB_Init> inits;
    Dictionary<DB_Hurdle> hurdles;
    Dictionary<DB_AIRandom> aiRandom;
    Dictionary<DB_AIBoundary> aiBoundary;
    Dictionary<DB_AIPatrol> aiPatrol;
    Dictionary<DB_AIHideNSeek> aiHideNSeek;
    std::array<std::array<Table<DB_StageHurdle>, kStages>, kLocations> stageHurdles;
    Table<DB_StageEnemy> stageEnemies;
    Table<DB_StageRegenArea> stageRegenAreas;
    Table<DB_StageSpawn> stageSpawns;
    Dictionary<DB_UpgradeHp> upgradeHp;
    Dictionary<DB_UpgradePow> upgradePow;
    Dictionary<DB_UpgradeRegenTime> upgradeRegenTime;
    Dictionary<DB_UpgradeRegenCnt> upgradeRegenCnt;
    Table<DB_BuyMedal> buyMedal;
    Table<DB_BuyBall> buyBall;
    Table<DB_BuyMan> buyMan;
    Table<DB_BuyAntiHurdle> buyAntiHurdle;
    Table<DB_BuyFullPower> buyFullPower;
    Table<DB_Item> items;

private:
    DB();

    static DB* m_inst;
};
