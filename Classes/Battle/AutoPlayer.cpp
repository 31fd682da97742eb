#include "Battle/AutoPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/Hurdle.h"
#include "Battle/ObjLayer.h"
#include "Battle/PlayerFinger.h"
#include "Battle/RegenBall.h"
#include "Battle/TissueBall.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "engine/Director.h"

using namespace engine;

namespace {

// How a person plays: a brisk drag, a moment to see a ball coming, a moment between throws.
constexpr float kDragSpeed = 12.0f;  // points a frame
constexpr int kSightFrames = 10;     // a ball is noticed once it has flown this long
constexpr int kGapFrames = 18;       // between letting go and the next touch
constexpr int kFewBalls = 20;        // with fewer left every pick-up in reach is worth fetching
constexpr float kNearPickup = 120.0f;  // with more, only those close by
constexpr float kAimError = 40.0f;   // a throw misjudged by up to this many points each way
constexpr int kHorizon = 64;             // frames of enemy movement foreseen
constexpr float kDodgeMargin = 6.0f;     // points kept between a man's body and a ball
constexpr float kSureMargin = 10.0f;     // a throw meeting the body this far inside goes at once
constexpr int kThreatFrames = 50;        // a ball due within this long makes its target the man to move
constexpr int kFlightsTried = 160;       // places to throw from whose flight is checked for obstacles, best first
constexpr int kReplanFrames = 3;         // the goal is worked out again this often
constexpr int kOutgrownCheckFrames = 10;
constexpr int kPickupLifeFrames = 300;   // 5 s
constexpr float kBodyWidth = 70.0f;
constexpr float kBodyHeight = 100.0f;
// Where on an enemy's body a throw may be aimed (fractions of his box from the middle of his feet),
// and what aiming off the middle of the body costs, in frames.
struct AimPoint {
    float across;
    float up;
    float cost;
};
constexpr AimPoint kAimPoints[] = {{0.0f, 0.5f, 0.0f}, {0.0f, 0.25f, 4.0f}, {0.0f, 0.75f, 4.0f}, {-0.25f, 0.5f, 4.0f},
                                   {0.25f, 0.5f, 4.0f}, {0.0f, 0.1f, 8.0f}};

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The same test as the field's: edges count as inside.
bool inside(const Rect& box, Vec2 point) {
    const float half = box.width / 2.0f;
    const float middle = box.x + half;
    return !(point.x < middle - half || point.x > middle + half || point.y < box.y || point.y > box.y + box.height);
}

float marginInside(const Rect& box, Vec2 point) {
    return std::min({point.x - box.x, box.x + box.width - point.x, point.y - box.y, box.y + box.height - point.y});
}

Rect widened(const Rect& box, float by) { return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by}; }

// The frame of a flight at which an obstacle ends it (that frame still hits first), or its length.
std::size_t flightEnd(const std::vector<AutoPlayer::FlightPoint>& path, const ObjLayer& field, Size ballSize) {
    for (std::size_t k = 0; k < path.size(); ++k) {
        for (const auto& hurdle : field.hurdles) {
            if (hurdle->meetsBalls() && hurdle->meetsBallAt(path[k].at, ballSize)) return k + 1;
        }
    }
    return path.size();
}

// Where an enemy will stand over the next frames, by the rules his AI walks by.
class WalkForecast {
public:
    static std::vector<Vec2> of(const DeliveryMan& man) {
        std::vector<Vec2> at{man.getPosition()};
        at.reserve(kHorizon + 1);
        if (man.state == DeliveryMan::Move && man.spawnRecord) {
            const DB* db = DB::getInstance();
            switch (man.spawnRecord->AI_TYPE) {
                case 1:
                    if (const auto* r = DB::find(db->aiRandom, man.spawnRecord->AI_UID)) wander(man, r->MOVE_D, nullptr, at);
                    break;
                case 2:
                    if (const auto* r = DB::find(db->aiBoundary, man.spawnRecord->AI_UID)) {
                        const Rect box{r->SX, r->SY, r->SW, r->SH};
                        wander(man, r->MOVE_D, &box, at);
                    }
                    break;
                case 3:
                    if (const auto* r = DB::find(db->aiPatrol, man.spawnRecord->AI_UID)) {
                        walkBetween(man, r->MOVE_D, {r->START_X, r->START_Y}, {r->END_X, r->END_Y}, false, at);
                    }
                    break;
                case 4:
                    if (const auto* r = DB::find(db->aiHideNSeek, man.spawnRecord->AI_UID)) {
                        walkBetween(man, r->MOVE_D, {r->HIDE_X, r->HIDE_Y}, {r->SHOW_X, r->SHOW_Y}, true, at);
                    }
                    break;
                default:
                    break;
            }
        }
        while (static_cast<int>(at.size()) <= kHorizon) at.push_back(at.back());
        return at;
    }

private:
    static void wander(const DeliveryMan& man, float speed, const Rect* box, std::vector<Vec2>& at) {
        Vec2 p = man.getPosition();
        float heading = man.heading;
        int timer = man.aiTimer;
        while (static_cast<int>(at.size()) <= kHorizon) {
            const Vec2 next = ObjLayer::wanderStep(p, heading, speed);
            p = box ? ObjLayer::keepWandererInBox(next, *box) : ObjLayer::keepWandererInField(next);
            at.push_back(p);
            if (timer == 0) return;  // he stands after this step
            timer = std::max(0, timer - 1);
        }
    }

    // Patrol walks from one end to the other and back; hide-and-seek steps out and back to hide.
    static void walkBetween(const DeliveryMan& man, float speed, Vec2 first, Vec2 second, bool stopsAtFirst,
                            std::vector<Vec2>& at) {
        Vec2 p = man.getPosition();
        bool towardFirst = man.heading == -1.0f;
        const float scale = man.getScale();
        while (static_cast<int>(at.size()) <= kHorizon) {
            const Vec2 target = towardFirst ? first : second;
            const float d = distance(p, target);
            if (d > 0.0f) p = {p.x + speed * (target.x - p.x) / d, p.y + speed * (target.y - p.y) / d};
            at.push_back(p);
            if (inside(AutoPlayer::bodyBox(p, scale), target)) {
                if (towardFirst && stopsAtFirst) return;
                towardFirst = !towardFirst;
            }
        }
    }
};

// A hider comes out to his lookout; the others can be aimed at where they are.
Vec2 lureOf(const DeliveryMan& man) {
    if (man.spawnRecord && man.spawnRecord->AI_TYPE == 4) {
        if (const auto* r = DB::find(DB::getInstance()->aiHideNSeek, man.spawnRecord->AI_UID)) return {r->SHOW_X, r->SHOW_Y};
    }
    return man.getPosition();
}

}  // namespace

// What the player sees this frame.
struct AutoPlayer::Look {
    struct Enemy {
        const DeliveryMan* man;
        float scale;
        std::vector<Vec2> at;  // at[k]: where he stands after k more frames
        bool doomed;           // balls already on their way will finish him
        Vec2 lure;             // where he will show himself: a hider's lookout, else where he is
    };
    struct Pickup {
        Vec2 at;
        int framesLeft;
    };

    const ObjLayer* field = nullptr;
    const Data* data = nullptr;
    bool fullPower = false;
    bool immune = false;
    long long nowMs = 0;
    std::vector<Enemy> enemies;
    std::vector<std::vector<FlightPoint>> threats;  // balls on their way down the field, as far as they go
    std::vector<Pickup> pickups;
    Size ballSize{40.0f, 40.0f};
};

// ---- Flight ----

std::vector<AutoPlayer::FlightPoint> AutoPlayer::flight(Vec2 at, int power, int remaining, int direction,
                                                        bool fullPower) {
    std::vector<FlightPoint> path;
    path.reserve(static_cast<std::size_t>(std::max(remaining + 1, 0)));
    const float p = static_cast<float>(power);
    for (int r = remaining; r >= 0; --r) {
        const float left = static_cast<float>(r);
        const float dx = direction == 1 ? ObjLayer::getUserBallX(left, p) : ObjLayer::getEnemyBallX(left, p);
        const float dy = direction == 1 ? ObjLayer::getUserBallY(left, p) : ObjLayer::getEnemyBallY(left, p);
        at = {at.x + dx, at.y + dy};
        path.push_back({at, ObjLayer::ballCanHit(r, power, fullPower)});
    }
    return path;
}

int AutoPlayer::powerOfHold(long long heldMs, bool fullPower) { return ObjLayer::powerOfHold(heldMs, fullPower); }

int AutoPlayer::holdFrames(int power) { return (std::max(power, 0) * 96 + 99) / 100; }

Rect AutoPlayer::bodyBox(Vec2 feet, float scale) {
    const float width = kBodyWidth * scale;
    return {feet.x - width / 2.0f, feet.y, width, kBodyHeight * scale};
}

// ---- The frame ----

bool AutoPlayer::step() { return PlayerFinger::step(*this); }

bool AutoPlayer::playBattle(GameScene& game) {
    finger_.uncovered();
    ObjLayer* field = game.objLayer;
    if (!field->isGoProcRunning()) {
        // The opening, or the second before the result: a charge let go now would only waste a ball.
        if (game.getInputLock()) forgetBattle();
        return true;
    }
    Look look;
    look.field = field;
    look.data = Data::getInstance();
    look.fullPower = look.data->fullPowerActive != 0;
    look.immune = look.data->antiHurdleCount > 0;
    look.nowMs = ObjLayer::nowMs();
    for (const auto& ball : field->balls) {
        ballSize_ = ball->getContentSize();
        break;
    }
    look.ballSize = ballSize_;

    for (const auto& man : field->enemyMen) {
        if (Player::inPlay(*man)) {
            look.enemies.push_back({man.get(), man->getScale(), WalkForecast::of(*man), false, lureOf(*man)});
        }
    }
    // Balls already thrown: who they will finish off, and which will come down on the player's men.
    std::vector<int> damage(look.enemies.size(), 0);
    for (const auto& ball : field->balls) {
        if (ball->state != TissueBall::Flying) continue;
        auto path = flight(ball->getPosition(), ball->power, ball->remaining, ball->direction, look.fullPower);
        if (!ball->bounced) path.resize(flightEnd(path, *field, look.ballSize));
        if (ball->direction == -1) {
            if (ball->power - ball->remaining >= kSightFrames) look.threats.push_back(std::move(path));
            continue;
        }
        for (std::size_t k = 0; k < path.size(); ++k) {
            if (!path[k].canHit) continue;
            bool hit = false;
            for (std::size_t e = look.enemies.size(); e-- > 0;) {
                auto& enemy = look.enemies[e];
                if (!inside(bodyBox(enemy.at[std::min<std::size_t>(k, kHorizon)], enemy.scale), path[k].at)) continue;
                damage[e] += field->userPow;
                enemy.doomed = damage[e] >= enemy.man->hp;
                hit = true;
                break;
            }
            if (hit) break;
        }
    }
    // Pick-ups last 5 s from their appearance; remember when each was first seen.
    const uint64_t frame = Director::getInstance()->getFrameCount();
    std::map<const void*, uint64_t> seen;
    for (const auto& pickup : field->regenBalls) {
        const auto known = pickupsSeen_.find(pickup.get());
        const uint64_t first = known == pickupsSeen_.end() ? frame : known->second;
        seen[pickup.get()] = first;
        if (pickup->state == RegenBall::Available) {
            look.pickups.push_back({pickup->getPosition(), kPickupLifeFrames - static_cast<int>(frame - first)});
        }
    }
    pickupsSeen_ = std::move(seen);

    if (!finger_.isDown()) {
        touchAMan(look);
        return true;
    }
    DeliveryMan* man = field->selectedMan;
    if (!man || man != held_) {
        // Hit, stunned or knocked over: the field let him go.
        if (mayLift(*field)) liftFinger();
        return true;
    }
    if (releaseIn_ >= 0) {
        // Decided: a person lets go a moment late now and then.
        if (releaseIn_ > 0 && field->heldBall) {
            --releaseIn_;
            return true;
        }
        releaseIn_ = -1;
        liftFinger();
        return true;
    }
    const bool letGo = field->heldBall
                           ? shouldRelease(look, man) || (++framesCharging_ % kOutgrownCheckFrames == 0 && chargeOutgrown(look, man))
                           : look.data->ballCount >= 1;
    if (letGo) {
        // A throw; or balls picked up, and the next touch starts a charge.
        releaseIn_ = field->heldBall ? lateFrames() : 0;
        if (releaseIn_ == 0) {
            releaseIn_ = -1;
            liftFinger();
        }
        return true;
    }
    steerHeldMan(look, man);
    return true;
}

// Over the battle: the player never pauses; a shop scene he opened by mistake is closed again.
bool AutoPlayer::answerInterruption() {
    if (finger_.answerCover()) {
        held_ = nullptr;
        framesUp_ = 0;
    }
    return true;
}

int AutoPlayer::lateFrames() {
    static constexpr int kLate[] = {0, 0, 1, 1, 2};
    return kLate[std::uniform_int_distribution<int>(0, 4)(random_)];
}

void AutoPlayer::forgetBattle() {
    releaseIn_ = -1;
    liftFinger();
    pickupsSeen_.clear();
    framesUp_ = kGapFrames;
}

// ---- The finger ----

void AutoPlayer::pressFinger(Vec2 at) {
    planAge_ = 0;
    framesCharging_ = 0;
    finger_.press(at);
}

void AutoPlayer::moveFinger(Vec2 at) { finger_.move(at); }

void AutoPlayer::liftFinger() {
    if (!finger_.isDown()) return;
    held_ = nullptr;
    framesUp_ = 0;
    finger_.lift();
}

// Letting go of a man who is not charging, with no balls left, would open the out-of-balls popup.
bool AutoPlayer::mayLift(const ObjLayer& field) const {
    return !field.selectedMan || field.heldBall || Data::getInstance()->ballCount >= 1;
}

// ---- Choosing a man ----

void AutoPlayer::touchAMan(const Look& look) {
    if (framesUp_ < kGapFrames) {
        ++framesUp_;
        return;
    }
    const ObjLayer& field = *look.field;
    const bool haveBalls = look.data->ballCount >= 1;
    DeliveryMan* chosen = nullptr;
    int soonest = kThreatFrames;
    float cheapest = 1e9f;
    for (const auto& man : field.userMen) {
        if (!Player::readyToTake(*man)) continue;
        const Vec2 feet = man->getPosition();
        const int hitAt = firstHitFrame(look, feet, feet, man->getScale());
        if (hitAt < soonest) {
            soonest = hitAt;
            chosen = man.get();
        }
        if (soonest < kThreatFrames) continue;
        Vec2 goal;
        float cost = 0.0f;
        if (haveBalls && aimGoal(look, feet, 0, false, goal, cost) && cost < cheapest) {
            cheapest = cost;
            chosen = man.get();
        }
    }
    if (!haveBalls && soonest >= kThreatFrames) {
        // Without balls a man is only taken up to fetch a pick-up: letting go again needs balls.
        chosen = nullptr;
        float nearest = 1e9f;
        for (const auto& man : field.userMen) {
            if (!Player::readyToTake(*man)) continue;
            for (const auto& pickup : look.pickups) {
                const float d = distance(man->getPosition(), pickup.at);
                if (d / kDragSpeed + 10.0f < static_cast<float>(pickup.framesLeft) && d < nearest) {
                    nearest = d;
                    chosen = man.get();
                }
            }
        }
    }
    if (!chosen && haveBalls && look.data->ballCount < kFewBalls) {
        // Nothing to aim at yet: fetch balls meanwhile.
        float nearest = 1e9f;
        for (const auto& man : field.userMen) {
            if (!Player::readyToTake(*man)) continue;
            Vec2 goal;
            if (pickupGoal(look, man.get(), goal) && distance(man->getPosition(), goal) < nearest) {
                nearest = distance(man->getPosition(), goal);
                chosen = man.get();
            }
        }
    }
    // With no throw in reach and no reason to move, the finger waits: a charge held too long
    // outgrows the power a hider needs when he steps out.
    if (!chosen) return;
    Vec2 point;
    if (!PlayerFinger::grabPoint(*look.field, *chosen, point)) point = chosen->getPosition() + Vec2{0.0f, 40.0f * chosen->getScale()};
    std::uniform_real_distribution<float> error(-kAimError, kAimError);
    aimError_ = {error(random_), error(random_)};
    pressFinger(point);
    held_ = field.selectedMan;
    if (held_) grab_ = point - held_->getPosition();
}

// ---- Throwing ----

AutoPlayer::Shot AutoPlayer::judgeShot(const Look& look, Vec2 start, int power) const {
    const auto path = flight(start, power, power, 1, look.fullPower);
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (path[k].canHit) {
            for (auto it = look.enemies.rbegin(); it != look.enemies.rend(); ++it) {
                if (it->doomed) continue;
                const Rect box = bodyBox(it->at[std::min<std::size_t>(k, kHorizon)] + aimError_, it->scale);
                if (inside(box, path[k].at)) return {true, marginInside(box, path[k].at)};
            }
        }
        for (const auto& hurdle : look.field->hurdles) {
            if (hurdle->meetsBalls() && hurdle->meetsBallAt(path[k].at, look.ballSize)) return {};
        }
    }
    return {};
}

bool AutoPlayer::shouldRelease(const Look& look, const DeliveryMan* /*man*/) const {
    const ObjLayer& field = *look.field;
    const long long held = look.nowMs - field.chargeStartMs;
    const int power = powerOfHold(held, look.fullPower);
    if (power < 1) return false;
    const Vec2 start = field.heldBall->getPosition();
    const Shot now = judgeShot(look, start, power);
    if (!now.hits) return false;
    if (look.fullPower || power >= ObjLayer::kMostPower || now.margin >= kSureMargin) return true;
    // A hold one frame longer may meet the box nearer its middle.
    const int later = powerOfHold(held + static_cast<long long>(std::ceil(kMsPerFrame)), false);
    if (later == power) return true;
    const Shot next = judgeShot(look, start, later);
    return !next.hits || now.margin >= next.margin;
}

// The hold has grown past every power that could still meet an enemy from anywhere, while a new
// charge could: the ball is thrown away to start again.
bool AutoPlayer::chargeOutgrown(const Look& look, const DeliveryMan* man) const {
    if (look.fullPower) return false;
    const long long held = look.nowMs - look.field->chargeStartMs;
    const Vec2 feet = man->getPosition();
    Vec2 goal;
    float cost = 0.0f;
    if (aimGoal(look, feet, held, false, goal, cost) || aimGoal(look, feet, held, true, goal, cost)) return false;
    return aimGoal(look, feet, 0, false, goal, cost) || aimGoal(look, feet, 0, true, goal, cost);
}

// Where the man must stand, for a power the hold can still reach, so that the flight meets an enemy.
bool AutoPlayer::aimGoal(const Look& look, Vec2 feet, long long heldMs, bool atLures, Vec2& goal, float& cost) const {
    struct Option {
        float cost;
        Vec2 feet;
        int power;
        std::size_t frame;
    };
    std::vector<Option> options;
    const int lowest = look.fullPower ? ObjLayer::kMostPower : std::max(1, powerOfHold(heldMs, false));
    for (int power = lowest; power <= ObjLayer::kMostPower; ++power) {
        const auto path = flight({0.0f, 0.0f}, power, power, 1, look.fullPower);
        const float holdMs = static_cast<float>(ObjLayer::kMsPerPower * power);
        const float waitFrames =
            look.fullPower ? 0.0f : std::max(0.0f, (holdMs - static_cast<float>(heldMs)) / kMsPerFrame);
        for (std::size_t k = 0; k < path.size(); k += 2) {
            if (!path[k].canHit) continue;
            for (const auto& enemy : look.enemies) {
                if (enemy.doomed) continue;
                const Vec2 at = atLures ? enemy.lure : enemy.at[std::min<std::size_t>(k, kHorizon)];
                for (const AimPoint& point : kAimPoints) {
                    const Vec2 aim = at + aimError_ +
                                     Vec2{kBodyWidth * enemy.scale * point.across, kBodyHeight * enemy.scale * point.up};
                    const Vec2 stand = aim - path[k].at - ObjLayer::kUserBallInHand;
                    if (!ObjLayer::withinDrag(stand)) continue;
                    const float moveFrames = distance(feet, stand) / kDragSpeed;
                    if (!look.fullPower && power < ObjLayer::kMostPower &&
                        powerOfHold(heldMs + static_cast<long long>(moveFrames * kMsPerFrame), false) > power) {
                        continue;  // the hold would outgrow this power on the way
                    }
                    const float cost = std::max(moveFrames, waitFrames) + 0.3f * static_cast<float>(k) + point.cost;
                    options.push_back({cost, stand, power, k});
                }
            }
        }
    }
    std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.cost < b.cost; });
    int flightsTried = 0;
    for (const Option& option : options) {
        if (!look.immune && blocked(look, nullptr, option.feet)) continue;
        if (++flightsTried > kFlightsTried) break;
        const auto path = flight(option.feet + ObjLayer::kUserBallInHand, option.power, option.power, 1, look.fullPower);
        if (flightEnd(path, *look.field, look.ballSize) <= option.frame) continue;
        goal = option.feet;
        cost = option.cost;
        return true;
    }
    return false;
}

// ---- Moving ----

void AutoPlayer::steerHeldMan(const Look& look, DeliveryMan* man) {
    // The goal is worked out afresh every few frames; dodging looks at every frame.
    if (planAge_ <= 0) {
        goal_ = goalFor(look, man);
        planAge_ = kReplanFrames;
    }
    --planAge_;
    const Vec2 feet = nextFeet(look, man, goal_);
    if (distance(feet, man->getPosition()) >= 0.5f) moveFinger(feet + grab_);
}

Vec2 AutoPlayer::goalFor(const Look& look, const DeliveryMan* man) const {
    Vec2 goal = man->getPosition();
    if (pickupGoal(look, man, goal)) return goal;
    float cost = 0.0f;
    if (look.field->heldBall) {
        // With no throw in reach, wait where the enemies will come out.
        const long long held = look.nowMs - look.field->chargeStartMs;
        if (!aimGoal(look, man->getPosition(), held, false, goal, cost)) {
            aimGoal(look, man->getPosition(), held, true, goal, cost);
        }
    }
    return goal;
}

// When balls are running low (or one lies close by): the pick-up he can reach before it vanishes.
bool AutoPlayer::pickupGoal(const Look& look, const DeliveryMan* man, Vec2& goal) const {
    const int left = look.data->ballCount - (look.field->heldBall ? 1 : 0);
    const Vec2 feet = man->getPosition();
    float nearest = 1e9f;
    for (const auto& pickup : look.pickups) {
        const Vec2 stand = ObjLayer::dragTo({pickup.at.x, pickup.at.y - kBodyHeight / 2.0f});
        const float d = distance(feet, stand);
        if (d / kDragSpeed + 10.0f >= static_cast<float>(pickup.framesLeft)) continue;
        if (left >= kFewBalls && d > kNearPickup) continue;
        if (d < nearest) {
            nearest = d;
            goal = stand;
        }
    }
    return nearest < 1e9f;
}

// The next place for the man's feet: toward the goal, clear of the balls coming down.
Vec2 AutoPlayer::nextFeet(const Look& look, const DeliveryMan* man, Vec2 goal) const {
    const Vec2 from = man->getPosition();
    const float scale = man->getScale();
    std::vector<Vec2> candidates{from, ObjLayer::dragTo(goal)};
    if (!look.threats.empty()) {
        for (const float radius : {25.0f, 50.0f, 90.0f, 140.0f, 200.0f}) {
            for (int i = 0; i < 12; ++i) {
                const float angle = static_cast<float>(i) * 3.14159265f / 6.0f;
                candidates.push_back(ObjLayer::dragTo({from.x + radius * std::cos(angle), from.y + radius * std::sin(angle)}));
            }
        }
    }
    Vec2 best = from;
    float bestScore = 1e18f;
    for (const Vec2 c : candidates) {
        float score = distance(c, goal) + 0.25f * distance(from, c);
        if (!look.immune && distance(c, from) > 0.5f && blocked(look, man, c)) continue;
        const int hitAt = firstHitFrame(look, from, c, scale);
        if (hitAt != INT_MAX) score += 5000.0f - 50.0f * static_cast<float>(hitAt);
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return steer(look, man, from, best);
}

// One frame's drag toward a point, turning aside from obstacles the direct way runs into.
Vec2 AutoPlayer::steer(const Look& look, const DeliveryMan* man, Vec2 from, Vec2 toward) const {
    // With an immunity item owned he goes straight through; it is used up on the way. Without, an
    // obstacle across the way is gone round by the nearer of its corners.
    if (!look.immune) {
        if (const Hurdle* wall = firstInTheWay(look, man, from, toward)) {
            Vec2 corner;
            if (cornerAround(look, man, *wall, from, toward, corner)) toward = corner;
        }
    }
    const float d = distance(from, toward);
    if (d < 0.5f) return from;
    const float length = std::min(kDragSpeed, d);
    if (look.immune) {
        return ObjLayer::dragTo({from.x + (toward.x - from.x) * length / d, from.y + (toward.y - from.y) * length / d});
    }
    const float base = std::atan2(toward.y - from.y, toward.x - from.x);
    for (const float turn : {0.0f, 25.0f, -25.0f, 50.0f, -50.0f, 75.0f, -75.0f, 100.0f, -100.0f, 130.0f, -130.0f}) {
        const float angle = base + turn * 3.14159265f / 180.0f;
        const Vec2 next = ObjLayer::dragTo({from.x + length * std::cos(angle), from.y + length * std::sin(angle)});
        if (!blocked(look, man, next)) return next;
    }
    return from;
}

// The first obstacle a man dragged straight from `from` to `to` would run into.
const Hurdle* AutoPlayer::firstInTheWay(const Look& look, const DeliveryMan* man, Vec2 from, Vec2 to) const {
    constexpr float kStep = 6.0f;
    const float d = distance(from, to);
    const int steps = static_cast<int>(d / kStep) + 1;
    for (int i = 1; i <= steps; ++i) {
        const float t = std::min(1.0f, static_cast<float>(i) * kStep / std::max(d, 1e-3f));
        const Vec2 feet{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        for (const auto& hurdle : look.field->hurdles) {
            if (man && hurdle.get() == man->hurdleInside) continue;
            if (hurdle->stopsFeetAt(feet, DeliveryMan::kFootBox)) return hurdle.get();
        }
    }
    return nullptr;
}

// A corner just clear of the obstacle, free to walk to, on the shortest way round it.
bool AutoPlayer::cornerAround(const Look& look, const DeliveryMan* man, const Hurdle& wall, Vec2 from, Vec2 to,
                              Vec2& corner) const {
    constexpr float kClear = 4.0f;
    // Where the feet stand clear of the obstacle's box (the foot box is 54 by 30 from x - 27).
    const float left = wall.getLimitX() - 27.0f - kClear;
    const float right = wall.getLimitX() + wall.getLimitW() + 27.0f + kClear;
    const float below = wall.getLimitY() - 30.0f - kClear;
    const float above = wall.getLimitY() + wall.getLimitH() + kClear;
    float best = 1e9f;
    for (const Vec2 c : {Vec2{left, below}, Vec2{right, below}, Vec2{left, above}, Vec2{right, above}}) {
        if (distance(from, c) < 1.0f) continue;  // there already: the next corner
        if (!ObjLayer::withinDrag(c) || blocked(look, man, c) || firstInTheWay(look, man, from, c)) continue;
        // A corner from which the same obstacle is still in the way is one more corner away.
        const float way = distance(from, c) + distance(c, to) + (firstInTheWay(look, man, c, to) == &wall ? 1000.0f : 0.0f);
        if (way < best) {
            best = way;
            corner = c;
        }
    }
    return best < 1e9f;
}

// The first frame at which a ball coming down would hit a man dragged from `from` toward `to`.
int AutoPlayer::firstHitFrame(const Look& look, Vec2 from, Vec2 to, float scale) const {
    const float d = distance(from, to);
    int first = INT_MAX;
    for (const auto& path : look.threats) {
        for (std::size_t k = 0; k < path.size() && static_cast<int>(k) < first; ++k) {
            if (!path[k].canHit) continue;
            const float moved = std::min(d, kDragSpeed * static_cast<float>(k + 1));
            const Vec2 feet = d > 0.0f ? Vec2{from.x + (to.x - from.x) * moved / d, from.y + (to.y - from.y) * moved / d} : from;
            if (inside(widened(bodyBox(feet, scale), kDodgeMargin), path[k].at)) first = static_cast<int>(k) + 1;
        }
    }
    return first;
}

// The man's feet there would run into an obstacle (other than the one he stands in).
bool AutoPlayer::blocked(const Look& look, const DeliveryMan* man, Vec2 feet) const {
    for (const auto& hurdle : look.field->hurdles) {
        if (man && hurdle.get() == man->hurdleInside) continue;
        if (hurdle->stopsFeetAt(feet, DeliveryMan::kFootBox)) return true;
    }
    return false;
}
