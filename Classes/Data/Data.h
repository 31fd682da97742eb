#pragma once
// The progress store: everything the player owns and has achieved, the sound settings, and the
// values screens hand to each other. The saved part lives in "data.sav" in the writable
// directory and is rewritten in full whenever a screen changes it.
// The members are defined by concern: Data.cpp (the singleton), DataSave.cpp (the file),
// DataProgress.cpp (ranges, stars, an unprocessed loss), DataSound.cpp, DataScore.cpp,
// DataPurchase.cpp (the store) and DataDebugJson.cpp (the dump).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <json/value.h>

#include "App/HostMethods.h"
#include "engine/Node.h"

#include "Data/SaveFile.h"

// The battle field's counters that the score, star and medal formulas read.
struct BattleCounters {
    int baseScore = 0;
    int throwCount = 0;
    int hitCount = 0;
    int hitTakenCount = 0;
    int hurdleHitCount = 0;
    int playSeconds = 0;
};

// The screen that started the current store purchase; the dump shows these ints.
enum class PurchaseOrigin { None = 0, ShopPanel = 3, PurchaseDialog = 7 };

// What a delivered store purchase refreshes: the node that runs the short delay, and the refresh.
struct PurchaseRefresh {
    engine::Node* node = nullptr;
    std::function<void()> refresh;
};

class Data : public engine::Node {
public:
    using Stars = std::array<std::array<int, 10>, 3>;
    using PurchaseRefreshFinder = std::function<PurchaseRefresh()>;

    static constexpr const char* kSaveName = "data.sav";
    // A broken save is kept as "data.sav.<UTC time>.bad", each under its own name.
    static constexpr const char* kBrokenSavePrefix = "data.sav.";
    static constexpr const char* kBrokenSaveSuffix = ".bad";
    // The host method told of each save that fails, so that it can tell the player.
    static constexpr const char* kSaveFailedMethod = HostMethods::kOnSaveFailed.name;
    // The store item whose delivery credits one medal for each of its count.
    static constexpr int kMedalsByCountItem = 5;

    // Created on first use; the table store must exist already.
    static Data* getInstance();
    static void destroyInstance();
    ~Data() override;

    // False when the file could not be written: then the log says why, saveFailures counts it
    // and the host hears of it; the values in memory stay.
    bool saveData();
    void loadData();
    // No men left and the loss never processed (the battle was left before it was decided):
    // three men, and unless the campaign is finished, back to the reached location's first
    // stage with its stars cleared. True when there was such a loss; not saved here.
    bool takeUnprocessedLoss();

    // Settings; each is saved at once.
    void setSnd(bool on);
    void setMsc(bool on);
    void setVib(bool on);

    // Playback that honours the settings.
    void playEffect(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    void vibrate(long long milliseconds);
    void sndPreloading();
    void bgmPreloading();
    static void playSndReady();
    static void playSndGo();
    static void playSndFullPower();
    // The application going to the background and coming back: music resumes only if it is on.
    void enterBackground();
    void enterForeground();

    int getStar(int location, int stage) const;
    int getStageOrder(int location, int stage) const;

    // Battle evaluation, from the counters of the battle that just ended.
    void setBattleCounterSource(std::function<BattleCounters()> source);
    int getCalcTotalScore() const;
    int getCalcBestScore() const;
    int getCalcStar() const;
    int getCalcMedal() const;
    int getCalcTotalScore(const BattleCounters& counters) const;
    int getCalcBestScore(const BattleCounters& counters) const;
    int getCalcStar(const BattleCounters& counters) const;
    int getCalcMedal(const BattleCounters& counters) const;

    // Store items.
    long long getItemUID(int itemNo) const;
    int getItemNo(long long productId) const;
    void purchaseResult(long long productId, int count);
    // The shop registers how to find the screen of each origin; the finder is asked at delivery
    // time and may return no node.
    void setPurchaseRefreshFinder(PurchaseOrigin origin, PurchaseRefreshFinder finder);

    // a + b, held at the int range: owned counts never wrap.
    static int addSaturated(int a, long long b);

    // Every field under its own name, for the headless host's dump.
    Json::Value toDebugJson() const;

    // Saved.
    uint8_t prologueSeen = 0;
    uint8_t helpSeen = 0;
    uint8_t soundOn = 1;
    uint8_t musicOn = 1;
    uint8_t vibrationOn = 1;
    int reachedLocation = 1;
    int clearedStages = 0;
    int hpLevel = 0;
    int powLevel = 0;
    int regenTimeLevel = 0;
    int regenCntLevel = 0;
    int manCount = 0;
    int ballCount = 0;
    int antiHurdleCount = 0;
    int fullPowerCount = 0;
    int medals = 0;
    Stars stars{};

    // Not saved: rebuilt at every launch.
    PurchaseOrigin purchaseOrigin = PurchaseOrigin::None;
    int fullPowerActive = 0;
    int selectedLocation = 1;
    int selectedStage = 0;
    int battleLost = 0;
    int clearedStagesBeforeLoss = 0;
    Stars starsBeforeLoss{};
    uint8_t skipBallPopup = 0;
    uint8_t allCleared = 0;
    uint8_t progressAdvanced = 0;
    uint8_t startAfterHelp = 0;
    // Saves that failed in this run, and why the last one did.
    int saveFailures = 0;
    std::string lastSaveError;

private:
    Data();

    SaveFile::Block toBlock() const;
    void fromBlock(const SaveFile::Block& block);
    // Brings every saved value into its range; true when something had to change.
    bool clampSaved();
    // Holds the owned counts to what the game has room for; true when one had to change.
    bool clampOwned();
    void keepBrokenSave(const std::string& reason);
    // The first 169 bytes of the save file, or why there are none.
    std::optional<SaveFile::Block> readSave(std::string& problem) const;
    std::optional<int> findItemNo(long long productId) const;
    int deliveredItemNo(long long productId) const;
    // Adds a delivery's medals up to the cap and logs what the cap took.
    void creditDeliveredMedals(long long productId, long long credit);

    std::function<BattleCounters()> counterSource_;
    std::map<PurchaseOrigin, PurchaseRefreshFinder> refreshFinders_;

    static Data* m_inst;
};
