// The stand-in services every host plays the phone application with: when the start-up service
// finishes, when and what the store delivers, what the player is told, and the daily present;
// all through the game's own host calls, frame by frame.
#include "StandInServices.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "App/HostMethods.h"
#include "DailyPresent.h"
#include "engine/HostCalls.h"

using host::StandInServices;
using Store = StandInServices::Store;
using StartUp = StandInServices::StartUp;

namespace {

// The fixture's presentProduct answers with this id, and the present-box test builds its expected
// "item" and "deliver" lines from it.
constexpr int64_t kPresentProduct = 2287;

// What reached the game and the host's hooks, by the frame it came in.
struct Heard {
    // Counted by frames() just before each tick, so the first tick is frame 1. Something heard
    // outside a tick is stamped with the last frame that ran, 0 before the first.
    long frame = 0;
    std::vector<std::string> game;      // "startup-complete @30", "item 2266x1 @60"
    std::vector<std::string> recorded;  // the recording's commands, "deliver 2266 1 @60"
    std::vector<std::string> told;      // the English line of each message
};

// Holds one StandInServices, built by start(), with its hooks and game entries turned into text
// lines in heard. A test calls start() first, then makes host calls and lets frames() pass, and
// compares whole lists, so a repeated or early arrival fails as well as a missing one.
class StandInServicesTest : public ::testing::Test {
protected:
    // gtest runs this before the fixture's members are destroyed, so the registered calls go while
    // methods and services still exist.
    void TearDown() override { engine::HostCalls::getInstance().clear(); }  // they point into the table

    // Has to come before frames(), which ticks the services made here. Without withPresent no
    // PresentDays is handed over, and the gift box then has nowhere to keep its day.
    StandInServices& start(Store store, StartUp startUp = StartUp::HalfASecond, bool withPresent = false) {
        StandInServices::Settings settings;
        settings.marketCode = 4;
        settings.store = store;
        settings.startUp = startUp;
        StandInServices::Hooks hooks;
        // Runs at the moment of the command, so at() stamps the frame in which the command was
        // recorded.
        hooks.record = [this](const std::string& command) { heard.recorded.push_back(at(command)); };
        hooks.tell = [this](const host::PlayerMessage& message) { heard.told.push_back(message.english); };
        hooks.saveFailed = [this] { ++saveFailures; };
        StandInServices::GameEntries game;
        // One line for each call, with the count inside it: 100 medals in one call read "x100",
        // while a hundred calls would make a hundred lines.
        game.itemProvided = [this](int64_t product, int count) {
            heard.game.push_back(at("item " + std::to_string(product) + "x" + std::to_string(count)));
        };
        game.startUpComplete = [this] { heard.game.push_back(at("startup-complete")); };
        game.presentProduct = [] { return kPresentProduct; };
        std::optional<StandInServices::PresentDays> present;
        if (withPresent) {
            // The three callbacks read the kept day, keep a new one (answering true) and tell
            // today's date. They go through this, so a test can change today between two host
            // calls without building the services again.
            present = StandInServices::PresentDays{[this] { return keptDay; },
                                                   [this](const std::string& day) {
                                                       keptDay = day;
                                                       return true;
                                                   },
                                                   [this] { return today; }};
        }
        services.emplace(methods, settings, std::move(hooks), present, std::move(game));
        return *services;
    }
    std::string at(const std::string& what) const { return what + " @" + std::to_string(heard.frame); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Raised before the tick, so what a tick causes carries that tick's own number.
            ++heard.frame;
            services->tick();
        }
    }
    // As the game calls them.
    static void purchase(int64_t product, bool flag) {
        // The flag travels as the integer 1 or 0, which is how the log shows it: "(flag 1)".
        HostMethods::call(HostMethods::kPurchase, {product, flag ? 1 : 0});
    }

    // Declared before services, so it is destroyed after them; the services are built on this
    // table.
    host::HostMethodTable methods;
    std::optional<StandInServices> services;
    Heard heard;
    int saveFailures = 0;
    // Empty until a present is given, which DailyPresent takes as no present yet.
    std::string keptDay;
    std::string today = "2027-01-01";
};

}  // namespace

// Asked after frame 5 and finished 30 frames later, at 5 + 30 = 35. The run goes on to frame 205,
// so a second completion would show up in the list.
TEST_F(StandInServicesTest, TheStartUpServiceFinishesHalfASecondAfterItIsAskedOnce) {
    start(Store::StandIn);
    frames(5);
    HostMethods::call(HostMethods::kStartQorAPI);
    frames(200);
    EXPECT_EQ(heard.game, (std::vector<std::string>{"startup-complete @35"}));
    EXPECT_EQ(heard.recorded, (std::vector<std::string>{"startup-complete @35"})) << "recorded at the frame it came";
}

// A second is 60 frames: bought at frame 0 arrives at 60, bought at frame 10 arrives at 70. Both
// are under way at once from frame 10 to 60, so each purchase needs its own countdown.
TEST_F(StandInServicesTest, TheStandInStoreDeliversEachPurchaseOnceASecondLaterAsOneCount) {
    start(Store::StandIn);
    // The capture has to start before the first purchase for its log line to be caught, and
    // GetCapturedStderr ends it.
    testing::internal::CaptureStderr();
    purchase(2266, false);
    frames(10);
    purchase(2270, true);
    frames(300);
    const std::string log = testing::internal::GetCapturedStderr();
    // The flag changes neither the count nor the delay; it differs between the two purchases and
    // shows only in the log.
    EXPECT_EQ(heard.game, (std::vector<std::string>{"item 2266x1 @60", "item 2270x1 @70"}));
    EXPECT_EQ(heard.recorded, (std::vector<std::string>{"deliver 2266 1 @60", "deliver 2270 1 @70"}));
    EXPECT_NE(log.find("host: purchase of product 2266 (flag 0); delivering it in a second\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("host: purchase of product 2270 (flag 1); delivering it in a second\n"), std::string::npos)
        << log;
    EXPECT_TRUE(heard.told.empty());
}

// No store (a release): nothing is delivered, however long the game waits, and the player is told,
// for a medal pack and for the free-medal store alike.
TEST_F(StandInServicesTest, WithoutAStoreNothingIsDeliveredAndThePlayerIsTold) {
    // The start-up service is never asked in this test, so its half-second mode adds nothing to
    // heard.game.
    start(Store::None);
    testing::internal::CaptureStderr();
    purchase(2266, false);
    HostMethods::call(HostMethods::kStartQorStore);
    frames(600);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(heard.game.empty());
    EXPECT_TRUE(heard.recorded.empty());
    // Two copies of the same line, one for the purchase and one for the free-medal store.
    EXPECT_EQ(heard.told, (std::vector<std::string>(2, StandInServices::kNoStore.english)));
    EXPECT_NE(log.find("host: no store here; product 2266 is not bought\n"), std::string::npos) << log;
    EXPECT_NE(log.find("host: no free-medal store here\n"), std::string::npos) << log;
}

// The headless host: the script delivers a purchase and completes the start-up service itself.
TEST_F(StandInServicesTest, TheScriptsStoreAndStartUpWaitForTheScript) {
    start(Store::Scripted, StartUp::Scripted);
    HostMethods::call(HostMethods::kStartQorAPI);
    purchase(2266, false);
    HostMethods::call(HostMethods::kStartQorStore);
    // Far beyond the 30 and 60 frames after which the other modes would have answered by
    // themselves.
    frames(600);
    EXPECT_TRUE(heard.game.empty());
    EXPECT_TRUE(heard.recorded.empty());
    // Unlike Store::None, this mode leaves the player without a message.
    EXPECT_TRUE(heard.told.empty());
}

TEST_F(StandInServicesTest, QueriesAnswerAndAFailedSaveReachesTheHost) {
    start(Store::StandIn);
    // In these four queries the second argument differs from the expected answer, so a call that
    // merely handed it back would fail.
    EXPECT_EQ(HostMethods::askInt(HostMethods::kGetMarketCode, -1), 4);
    EXPECT_FALSE(HostMethods::askBool(HostMethods::kIsLastestVersion, true));
    EXPECT_FALSE(HostMethods::askBool(HostMethods::kIsExistPromotionReward, true));
    EXPECT_EQ(HostMethods::askInt(HostMethods::kGetCountOfGift, -1), 0);
    // No frame passes here: the hook has to run inside the host call itself, not at the next tick.
    HostMethods::call(HostMethods::kOnSaveFailed);
    HostMethods::call(HostMethods::kOnSaveFailed);
    EXPECT_EQ(saveFailures, 2) << "each one: the host decides how often it tells the player";
}

// Every host method the game calls is answered in every mode, and nothing else is taken.
TEST_F(StandInServicesTest, EveryModeAnswersEveryHostMethodTheGameCalls) {
    // Three stores, each with and without a present, make six set-ups, each with a table of its
    // own.
    for (const Store store : {Store::None, Store::StandIn, Store::Scripted}) {
        for (const bool present : {false, true}) {
            host::HostMethodTable table;
            StandInServices::Settings settings;
            settings.store = store;
            // Empty hooks and an empty PresentDays are enough, since only the registration is
            // looked at and no host method is called.
            const StandInServices one(table, settings, {},
                                      present ? std::optional(StandInServices::PresentDays{}) : std::nullopt);
            std::string missing;
            // Joined into one string so that a failure names the unanswered methods instead of
            // only counting them.
            for (const HostMethod& method : table.missing()) missing += std::string(method.name) + method.signature + " ";
            EXPECT_EQ(missing, "") << "store " << static_cast<int>(store) << ", present " << present;
            // Has to happen before the end of the pass, where this pass's table is destroyed while
            // the registered calls would still point into it.
            engine::HostCalls::getInstance().clear();
        }
    }
}

TEST(HostMethodTableTest, AMethodTheGameDoesNotCallIsRefused) {
    host::HostMethodTable table;
    testing::internal::CaptureStderr();
    // Name and signature together identify a method, so the known name alone is not enough.
    EXPECT_FALSE(table.addConstant({"getMarketCode", "()J"}, 3)) << "a known name with another signature";
    EXPECT_FALSE(table.addVoid({"startGiftbox", "()V"}, {}));
    EXPECT_TRUE(table.addConstant(HostMethods::kGetMarketCode, 3));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("host: the game calls no host method getMarketCode()J; not registered"), std::string::npos)
        << log;
    // A refused method must not reach HostCalls either, where the game would find it.
    EXPECT_FALSE(engine::HostCalls::getInstance().hasMethod("getMarketCode", "()J"));
    EXPECT_FALSE(engine::HostCalls::getInstance().hasMethod("startGiftbox", "()V"));
    EXPECT_EQ(HostMethods::askInt(HostMethods::kGetMarketCode, 0), 3);
    // Only the one accepted method counts as answered; the two refused ones change nothing.
    EXPECT_EQ(table.missing().size(), HostMethods::kAll.size() - 1);
    // This test has no fixture to clear the calls, so it does so while its table still exists.
    engine::HostCalls::getInstance().clear();
}

// The present box: one present of 100 medals a day, credited as the store's medals, its day kept
// before it is given; the same day again is told it is taken.
TEST_F(StandInServicesTest, ThePresentBoxGivesOnePresentADay) {
    // The present does not depend on the store: it arrives even with Store::None.
    start(Store::None, StartUp::HalfASecond, true);
    frames(3);
    HostMethods::call(HostMethods::kStartGiftBox);
    // Checked before another frame runs: the day is kept within the host call, while the medals
    // come with the next tick, frame 4.
    EXPECT_EQ(keptDay, "2027-01-01");
    frames(10);
    // Frame 13 of the same day: a message, but no item and no "deliver" line.
    HostMethods::call(HostMethods::kStartGiftBox);
    frames(100);
    // The third call comes after frame 113 on a new day, so its present arrives at 114.
    today = "2027-01-02";
    HostMethods::call(HostMethods::kStartGiftBox);
    frames(5);
    const std::string product = std::to_string(kPresentProduct);
    EXPECT_EQ(heard.game, (std::vector<std::string>{"item " + product + "x100 @4", "item " + product + "x100 @114"}));
    EXPECT_EQ(heard.recorded,
              (std::vector<std::string>{"deliver " + product + " 100 @4", "deliver " + product + " 100 @114"}));
    EXPECT_EQ(heard.told, (std::vector<std::string>{StandInServices::kPresentGiven.english,
                                                    StandInServices::kPresentTaken.english,
                                                    StandInServices::kPresentGiven.english}));
    EXPECT_EQ(keptDay, "2027-01-02");
}

TEST_F(StandInServicesTest, WithoutAPlaceForItsDayThePresentBoxOnlyLogs) {
    // Started without PresentDays, so the box cannot tell one day from the next and gives nothing,
    // though there is a store.
    start(Store::StandIn);
    testing::internal::CaptureStderr();
    HostMethods::call(HostMethods::kStartGiftBox);
    HostMethods::call(HostMethods::kStartBanner);
    frames(100);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(heard.game.empty());
    EXPECT_NE(log.find("host: the gift box would open here\n"), std::string::npos) << log;
    EXPECT_NE(log.find("host: the banner's page would open here\n"), std::string::npos) << log;
}

TEST(DailyPresentTest, OnePresentACalendarDay) {
    struct Case {
        const char* recorded;
        const char* today;
        bool give;
        const char* note;  // part of the log line; "" none
    };
    // An unreadable record does not cost the player the present, while a readable record later
    // than today does hold it back. Both leave a note for the log.
    for (const Case& c : {
             Case{"", "2027-01-01", true, ""},                           // the first ever
             Case{"2027-01-01", "2027-01-01", false, ""},                // the same day
             Case{"2027-01-01", "2027-01-02", true, ""},                 // the next day
             Case{"2026-12-31", "2027-01-01", true, ""},                 // over the new year
             Case{"2027-01-09", "2027-01-10", true, ""},                 // a day of two digits
             Case{"2027-01-01", "2027-03-15", true, ""},                 // weeks away
             Case{"2027-01-05", "2027-01-04", false, "is behind"},       // the clock set back
             Case{"2027-01-05", "2026-06-01", false, "is behind"},       // set back by months
             Case{"yesterday", "2027-01-01", true, "not a date"},        // a broken record
             Case{"2027-13-01", "2027-01-01", true, "not a date"},
             Case{"2027-1-1", "2027-01-01", true, "not a date"},
             Case{"2027-01-01x", "2027-01-01", true, "not a date"},
             Case{"2027-01-00", "2027-01-01", true, "not a date"},
         }) {
        const host::DailyPresent::Decision decision = host::DailyPresent::decide(c.recorded, c.today);
        EXPECT_EQ(decision.give, c.give) << c.recorded << " then " << c.today;
        // An empty note needs its own check, because searching for an empty string succeeds in any
        // text.
        if (c.note[0] == '\0') {
            EXPECT_EQ(decision.note, "") << c.recorded << " then " << c.today;
        } else {
            EXPECT_NE(decision.note.find(c.note), std::string::npos) << decision.note;
        }
    }
}

TEST(DailyPresentTest, TheDayIsTheLocalDate) {
    // 2027-01-01 23:30 UTC is already the 2nd in Seoul and still the 1st in New York.
    const std::time_t lateOnNewYearsDay = 1798846200;
    const char* const zone = std::getenv("TZ");
    // Copied because the setenv calls below may overwrite or move the text getenv points to.
    const std::string kept = zone ? zone : "";
    // In these zone strings the sign is reversed: KST-9 is nine hours ahead of UTC, so 23:30
    // becomes 08:30 on the 2nd, and EST5 is five hours behind, 18:30 on the 1st.
    const std::pair<const char*, const char*> cases[] = {
        {"UTC0", "2027-01-01"}, {"KST-9", "2027-01-02"}, {"EST5", "2027-01-01"}};  // no zone files needed
    for (const auto& [name, day] : cases) {
        setenv("TZ", name, 1);
        // Makes the C library read TZ again after the change.
        tzset();
        EXPECT_EQ(host::DailyPresent::localDay(lateOnNewYearsDay), day) << name;
    }
    // An unset TZ must be unset again, since an empty one means UTC rather than the system's zone.
    // The pointer is only tested for null here; the text comes from the copy.
    if (zone) setenv("TZ", kept.c_str(), 1);
    else unsetenv("TZ");
    // Applies the restored zone for the tests that follow in the same process.
    tzset();
}
