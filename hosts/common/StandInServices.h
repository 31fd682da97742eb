#pragma once
// The phone application's services, stood in for by a host without them. The start-up service
// finishes half a second after the game asks (or when a script says so). The store is one of:
// none (a release sells nothing: a purchase and the free-medal store get a message saying so),
// the stand-in (every purchase succeeds and is delivered a second later, one of it) or the
// script's (a purchase waits for the script's delivery). The present box gives the daily present
// when the host keeps its day, else it only logs a line, as the banner does. A save that fails is
// handed to the host to tell the player (the game logs it itself).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "FixedStep.h"
#include "FrameTimers.h"
#include "HostMethodTable.h"
#include "PlayerMessage.h"

namespace host {

class StandInServices {
public:
    enum class Store { None, StandIn, Scripted };
    enum class StartUp { HalfASecond, Scripted };

    struct Settings {
        int marketCode = 0;
        Store store = Store::None;
        StartUp startUp = StartUp::HalfASecond;
    };
    // Where the host keeps the day of the last daily present, and what day it is now.
    struct PresentDays {
        std::function<std::string()> recorded;                // empty: none kept
        std::function<bool(const std::string& day)> keep;     // false (logged by the host) when it cannot
        std::function<std::string()> today;                   // the local date, "YYYY-MM-DD"
    };
    struct Hooks {
        std::function<void(const std::string& command)> record;  // each host event as a script command
        std::function<void(const PlayerMessage& message)> tell;  // from inside a frame: show it after
        std::function<void()> saveFailed;
    };

    // The game's entries the services call: the library's, unless a test stands in for them.
    struct GameEntries {
        std::function<void(int64_t productId, int count)> itemProvided;
        std::function<void()> startUpComplete;
        std::function<int64_t()> presentProduct;
        static GameEntries library();
    };

    // The host's own timings, in frames.
    static constexpr int kStartupServiceFrames = kFramesPerSecond / 2;
    static constexpr int kStoreDeliveryFrames = kFramesPerSecond;

    static const PlayerMessage kNoStore;
    static const PlayerMessage kPresentGiven;
    static const PlayerMessage kPresentTaken;

    // Registers every host method the game calls with `methods`.
    StandInServices(HostMethodTable& methods, const Settings& settings, Hooks hooks,
                    std::optional<PresentDays> present = std::nullopt, GameEntries game = GameEntries::library());
    StandInServices(const StandInServices&) = delete;
    StandInServices& operator=(const StandInServices&) = delete;

    // One frame has run: the deliveries due are made.
    void tick() { timers_.tick(); }

private:
    void startUp();
    void purchase(int64_t productId, bool flag);
    void freeMedalStore();
    void giftBox();
    void givePresent(int64_t product);
    // A host event: recorded, then handed to the game.
    void deliver(int64_t productId, int count);
    void tell(const PlayerMessage& message) const;

    const Settings settings_;
    const Hooks hooks_;
    const std::optional<PresentDays> present_;
    const GameEntries game_;
    FrameTimers timers_;
};

}  // namespace host
