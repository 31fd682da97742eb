#include "Battle/HumanPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/Hurdle.h"
#include "Battle/ObjLayer.h"
#include "Battle/PlayerFinger.h"
#include "Battle/RegenBall.h"
#include "Battle/TissueBall.h"
#include "Data/Data.h"

using namespace engine;

namespace {

constexpr float kMsPerFrame = Player::kMsPerFrame;
constexpr int kFullPower = ObjLayer::kMostPower;
constexpr int kFullHoldMs = ObjLayer::kMsPerPower * ObjLayer::kMostPower;
constexpr int kVelocityFrames = 4;      // a movement is judged over this many frames
// Where along a hold's hitting stretch he puts the enemy, by preference.
constexpr float kAimAlong[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.05f, 0.95f};
constexpr float kLeadAtMost = 150.0f;   // points he allows for a walking enemy
constexpr float kDodgeMargin = 40.0f;   // points he keeps between a man and a ball's line
constexpr float kPickupNear = 150.0f;   // he fetches pick-ups this close always
constexpr float kPickupReach = 400.0f;  // and this close with few balls

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

Rect bodyBox(Vec2 feet, float scale, float margin) {
    const float width = 70.0f * scale;
    return {feet.x - width / 2.0f - margin, feet.y - margin, width + 2.0f * margin, 100.0f * scale + 2.0f * margin};
}

bool inside(const Rect& box, Vec2 p) {
    return p.x >= box.x && p.x <= box.x + box.width && p.y >= box.y && p.y <= box.y + box.height;
}

int holdMsFor(int power) { return ObjLayer::kMsPerPower * power; }

int framesOf(int ms) { return static_cast<int>(std::lround(static_cast<float>(ms) / kMsPerFrame)); }

}  // namespace

HumanPlayer::HumanPlayer(HumanSkill skill, unsigned seed) : skill_(std::move(skill)), random_(seed) {
    for (const int power : skill_.powers) reaches_.push_back(reachOf(power));
}

HumanPlayer::Reach HumanPlayer::reachOf(int power) {
    Reach reach;
    reach.power = power;
    const float p = static_cast<float>(power);
    Vec2 at;
    bool started = false;
    for (int r = power; r >= 0; --r) {
        const float left = static_cast<float>(r);
        at = {at.x + ObjLayer::getUserBallX(left, p), at.y + ObjLayer::getUserBallY(left, p)};
        if (!started && ObjLayer::ballCanHit(r, power, false)) {
            reach.from = at;
            started = true;
        }
    }
    reach.to = at;
    if (!started) reach.from = at;
    return reach;
}

// ---- The frame ----

bool HumanPlayer::step() { return PlayerFinger::step(*this); }

bool HumanPlayer::playBattle(GameScene& game) {
    finger_.uncovered();
    ObjLayer* field = game.objLayer;
    if (!field->isGoProcRunning()) {
        if (game.getInputLock()) forgetBattle();
        return true;
    }
    look(*field);
    if (!finger_.isDown()) {
        if (framesUp_ < framesOf(skill_.pauseMs)) {
            ++framesUp_;
        } else {
            chooseTouch(*field);
        }
        return true;
    }
    DeliveryMan* man = field->selectedMan;
    if (!man || man != held_) {
        // Hit, stunned or knocked over: the field let him go. Letting go of a man who is not
        // charging, with no balls left, would open the out-of-balls popup.
        if (!field->selectedMan || field->heldBall || Data::getInstance()->ballCount >= 1) lift();
        return true;
    }
    playHeld(*field, man);
    return true;
}

bool HumanPlayer::answerInterruption() {
    if (finger_.answerCover()) release();
    return true;
}

void HumanPlayer::forgetBattle() {
    lift();
    sights_.clear();
    noticed_.clear();
    lookouts_.clear();
    plan_ = {};
    fetching_ = false;
    framesUp_ = framesOf(skill_.pauseMs);
}

// ---- Seeing ----

void HumanPlayer::look(const ObjLayer& field) {
    Sight sight;
    for (const auto& man : field.enemyMen) {
        if (Player::inPlay(*man)) sight.enemies.push_back({man.get(), man->getPosition(), man->getScale()});
    }
    for (const auto& ball : field.balls) {
        if (ball->state == TissueBall::Flying && ball->direction == -1) sight.incoming.push_back({ball.get(), ball->getPosition(), 1.0f});
    }
    for (const auto& pickup : field.regenBalls) {
        if (pickup->state == RegenBall::Available) sight.pickups.push_back({pickup.get(), pickup->getPosition(), 1.0f});
    }
    sights_.push_back(std::move(sight));
    const std::size_t keep = static_cast<std::size_t>(framesOf(skill_.sightMs) + kVelocityFrames + 1);
    while (sights_.size() > keep) sights_.pop_front();
    // Whether he notices a ball is settled once, when he first sees it.
    std::map<const void*, bool> noticed;
    for (const Sight::Thing& ball : seen().incoming) {
        const auto known = noticed_.find(ball.id);
        noticed[ball.id] = known != noticed_.end() ? known->second : share_(random_) < skill_.dodgeShare;
    }
    noticed_ = std::move(noticed);
}

// The field as he sees it now: as it was his sight delay ago.
const HumanPlayer::Sight& HumanPlayer::seen() const {
    const std::size_t lag = static_cast<std::size_t>(framesOf(skill_.sightMs));
    return sights_.size() > lag ? sights_[sights_.size() - 1 - lag] : sights_.front();
}

// Points a frame, from where he saw it over the last few frames he saw.
Vec2 HumanPlayer::velocityOf(const void* id, bool ball) const {
    const std::size_t lag = static_cast<std::size_t>(framesOf(skill_.sightMs));
    if (sights_.size() < lag + kVelocityFrames + 1) return {};
    const Sight& now = seen();
    const Sight& before = sights_[sights_.size() - 1 - lag - kVelocityFrames];
    const auto& nowList = ball ? now.incoming : now.enemies;
    const auto& beforeList = ball ? before.incoming : before.enemies;
    const auto a = std::find_if(nowList.begin(), nowList.end(), [id](const Sight::Thing& t) { return t.id == id; });
    const auto b = std::find_if(beforeList.begin(), beforeList.end(), [id](const Sight::Thing& t) { return t.id == id; });
    if (a == nowList.end() || b == beforeList.end()) return {};
    return (a->at - b->at) * (1.0f / static_cast<float>(kVelocityFrames));
}

// Frames until a ball he saw coming meets a man standing there, by its straight line; INT_MAX for none.
int HumanPlayer::framesToHit(Vec2 feet, float scale) const {
    const int lag = framesOf(skill_.sightMs);
    const int ahead = framesOf(skill_.dodgeMs);
    const Rect box = bodyBox(feet, scale, kDodgeMargin);
    int first = INT_MAX;
    for (const Sight::Thing& ball : seen().incoming) {
        const auto noticed = noticed_.find(ball.id);
        if (noticed == noticed_.end() || !noticed->second) continue;
        const Vec2 v = velocityOf(ball.id, true);
        if (v.x == 0.0f && v.y == 0.0f) continue;
        for (int k = 0; k <= ahead && k < first; ++k) {
            if (inside(box, ball.at + v * static_cast<float>(lag + k))) first = k;
        }
    }
    return first;
}

// ---- Choosing what to do ----

void HumanPlayer::chooseTouch(const ObjLayer& field) {
    const Data* data = Data::getInstance();
    const int dodgeFrames = framesOf(skill_.dodgeMs);
    const DeliveryMan* chosen = nullptr;
    fetching_ = false;
    plan_ = {};
    // A man a ball is coming at first, then a pick-up close by (or farther when balls run low), then
    // the quickest throw.
    int soonest = dodgeFrames;
    if (data->ballCount >= 1) {
        for (const auto& man : field.userMen) {
            if (!Player::readyToTake(*man)) continue;
            const int hitIn = framesToHit(man->getPosition(), man->getScale());
            if (hitIn < soonest) {
                soonest = hitIn;
                chosen = man.get();
            }
        }
    }
    if (!chosen) {
        float nearest = data->ballCount < 1 ? 1e9f : data->ballCount < skill_.fewBalls ? kPickupReach : kPickupNear;
        for (const auto& man : field.userMen) {
            Vec2 stand;
            if (!Player::readyToTake(*man) || !nearestPickup(*man, stand)) continue;
            const float d = distance(man->getPosition(), stand);
            if (d < nearest && walkable(field, man.get(), man->getPosition(), stand)) {
                nearest = d;
                chosen = man.get();
                fetching_ = true;
                fetchAt_ = stand;
            }
        }
    }
    if (!chosen && data->ballCount >= 1) {
        for (const auto& man : field.userMen) {
            if (!Player::readyToTake(*man)) continue;
            const Plan plan = planThrow(field, *man, 0, true);
            if (plan.found && (!plan_.found || plan.costMs < plan_.costMs)) {
                plan_ = plan;
                chosen = man.get();
            }
        }
        if (!chosen) ++framesWaiting_;
    }
    if (!chosen) return;
    Vec2 point;
    if (!PlayerFinger::grabPoint(field, *chosen, point)) {
        plan_ = {};
        fetching_ = false;
        return;
    }
    aimError_ = Vec2{unit_(random_), unit_(random_)} * skill_.aimError;
    if (plan_.found) releaseMs_ = releaseHoldMs(plan_.power);
    press(point);
    held_ = field.selectedMan;
    if (held_) grab_ = point - held_->getPosition();
}

void HumanPlayer::playHeld(const ObjLayer& field, DeliveryMan* man) {
    const Vec2 feet = man->getPosition();
    const Data* data = Data::getInstance();
    if (!field.heldBall) {
        // Taken up for a pick-up with no balls: let go once there are some again.
        if (data->ballCount >= 1) {
            lift();
        } else if (nearestPickup(*man, fetchAt_)) {
            dragToward(field, *man, fetchAt_);
        }
        return;
    }
    const long long heldMs = ObjLayer::nowMs() - field.chargeStartMs;
    if (framesToHit(feet, man->getScale()) <= framesOf(skill_.dodgeMs)) {
        Vec2 away;
        if (escapeFrom(field, *man, away)) {
            dragToward(field, *man, away);
            return;
        }
    }
    if (fetching_) {
        if (!nearestPickup(*man, fetchAt_) || distance(feet, fetchAt_) > kPickupReach) {
            fetching_ = false;
            plan_ = {};
        } else {
            dragToward(field, *man, fetchAt_);
            return;
        }
    }
    if (plan_.ambush) {
        // A clear throw after all, or on with the wait.
        const Plan clear = planThrow(field, *man, heldMs, false);
        if (clear.found) {
            plan_ = clear;
            releaseMs_ = std::max(releaseHoldMs(plan_.power), static_cast<int>(heldMs));
        } else if (distance(feet, plan_.stand) > skill_.dragSpeed / Player::kFramesPerSecond) {
            dragToward(field, *man, plan_.stand);
            return;
        } else {
            if (heldMs >= releaseMs_ && ambushDue()) lift();
            return;
        }
    }
    // Re-aim at the same enemy with the same hold as he sees him move; a new throw when that fails.
    bool keep = false;
    if (plan_.found && !plan_.ambush) {
        const auto& enemies = seen().enemies;
        const auto enemy = std::find_if(enemies.begin(), enemies.end(), [this](const Sight::Thing& t) { return t.id == plan_.enemy; });
        const auto reach = std::find_if(reaches_.begin(), reaches_.end(), [this](const Reach& r) { return r.power == plan_.power; });
        Vec2 stand;
        if (enemy != enemies.end() && reach != reaches_.end() && aimFrom(field, *enemy, *reach, patient(), stand) &&
            walkable(field, man, stand, stand)) {
            plan_.stand = stand;
            const float dragMs = distance(feet, stand) / skill_.dragSpeed * 1000.0f;
            keep = plan_.power >= kFullPower || static_cast<float>(heldMs) + dragMs <= static_cast<float>(releaseMs_) + 100.0f;
        }
    }
    if (!keep) {
        plan_ = planThrow(field, *man, heldMs, true);
        if (plan_.found) releaseMs_ = std::max(releaseHoldMs(plan_.power), static_cast<int>(heldMs));
    }
    if (!plan_.found) {
        ++framesWaiting_;  // nothing to throw at from here: he holds and waits
        return;
    }
    const float stepLength = skill_.dragSpeed / Player::kFramesPerSecond;
    if (distance(feet, plan_.stand) > stepLength) {
        dragToward(field, *man, plan_.stand);
    } else if (heldMs >= releaseMs_) {
        lift();
    }
}

// The quickest throw for the man with a learned hold the charge can still give. With none clear,
// he waits with a full gauge where a hidden enemy last stood in the open; past his patience he
// throws over obstacles in the way too.
HumanPlayer::Plan HumanPlayer::planThrow(const ObjLayer& field, const DeliveryMan& man, long long heldMs, bool mayWait) {
    Plan plan = bestThrow(field, man, heldMs, true, false);
    if (plan.found) {
        for (const Sight::Thing& enemy : seen().enemies) {
            if (enemy.id == plan.enemy) lookouts_[enemy.id] = enemy.at;
        }
        return plan;
    }
    if (mayWait) plan = bestThrow(field, man, heldMs, true, true);
    if (!plan.found && !patient()) plan = bestThrow(field, man, heldMs, false, false);
    return plan;
}

HumanPlayer::Plan HumanPlayer::bestThrow(const ObjLayer& field, const DeliveryMan& man, long long heldMs, bool careful,
                                         bool atLookouts) const {
    constexpr float kDetourMs = 400.0f;  // going round an obstacle on the way
    constexpr float kMovedAway = 40.0f;  // a lookout counts once he has left it by this much
    const Vec2 feet = man.getPosition();
    Plan best;
    for (const Reach& reach : reaches_) {
        if (atLookouts && reach.power < kFullPower) continue;
        const float holdMs = static_cast<float>(holdMsFor(reach.power));
        if (reach.power < kFullPower && holdMs < static_cast<float>(heldMs)) continue;
        for (Sight::Thing enemy : seen().enemies) {
            const Vec2 now = enemy.at;
            if (atLookouts) {
                const auto lookout = lookouts_.find(enemy.id);
                if (lookout == lookouts_.end() || distance(lookout->second, now) < kMovedAway) continue;
                enemy.at = lookout->second;
            }
            Vec2 stand;
            if (!aimFrom(field, enemy, reach, careful, stand)) continue;
            const float dragMs = distance(feet, stand) / skill_.dragSpeed * 1000.0f;
            const float readyMs = static_cast<float>(heldMs) + dragMs;
            if (reach.power < kFullPower && readyMs > holdMs) continue;  // the gauge would pass it on the way
            float costMs = std::max(readyMs, holdMs) - static_cast<float>(heldMs) +
                           0.6f * static_cast<float>(reach.power) * kMsPerFrame;
            if (best.found && costMs >= best.costMs) continue;
            if (!walkable(field, &man, stand, stand)) continue;
            if (!walkable(field, &man, feet, stand)) costMs += kDetourMs;
            if (best.found && costMs >= best.costMs) continue;
            best = {true, enemy.id, reach.power, stand, costMs, atLookouts, enemy.at};
        }
    }
    return best;
}

// Waiting at a lookout: an enemy has stepped back out there.
bool HumanPlayer::ambushDue() const {
    constexpr float kNear = 45.0f;
    return std::any_of(seen().enemies.begin(), seen().enemies.end(),
                       [this](const Sight::Thing& e) { return distance(e.at, plan_.lookout) < kNear; });
}

// Where to stand so that the hold's hitting stretch meets the enemy, as he judges it.
bool HumanPlayer::aimFrom(const ObjLayer& field, const Sight::Thing& enemy, const Reach& reach, bool careful,
                          Vec2& stand) const {
    Vec2 target = enemy.at + Vec2{0.0f, 50.0f * enemy.scale} + aimError_;
    if (skill_.leads) {
        Vec2 lead = velocityOf(enemy.id, false) *
                    static_cast<float>(framesOf(skill_.sightMs) + static_cast<int>(0.6f * static_cast<float>(reach.power)));
        const float length = std::hypot(lead.x, lead.y);
        if (length > kLeadAtMost) lead = lead * (kLeadAtMost / length);
        target = target + lead;
    }
    // The middle of the stretch if he can stand there, else nearer one of its ends.
    for (const float along : kAimAlong) {
        const Vec2 hand = target - (reach.from + (reach.to - reach.from) * along);
        stand = hand - ObjLayer::kUserBallInHand;
        if (ObjLayer::withinDrag(stand) && (!careful || throwClear(field, hand, target))) return true;
    }
    return false;
}

// The pick-up nearest the man, and where his feet go to take it.
bool HumanPlayer::nearestPickup(const DeliveryMan& man, Vec2& stand) const {
    float nearest = 1e9f;
    for (const Sight::Thing& pickup : seen().pickups) {
        const Vec2 at = ObjLayer::dragTo({pickup.at.x, pickup.at.y - 50.0f});
        if (distance(man.getPosition(), at) < nearest) {
            nearest = distance(man.getPosition(), at);
            stand = at;
        }
    }
    return nearest < 1e9f;
}

// A place a short drag away, reached before the ball, as far from the lines of the balls he sees
// coming as he can get, nearest his throw among equals.
bool HumanPlayer::escapeFrom(const ObjLayer& field, const DeliveryMan& man, Vec2& to) const {
    const Vec2 feet = man.getPosition();
    const Vec2 wanted = plan_.found ? plan_.stand : feet;
    const float stepLength = skill_.dragSpeed / Player::kFramesPerSecond;
    const int hitIn = framesToHit(feet, man.getScale());
    float best = -1e9f;
    for (const float radius : {60.0f, 100.0f, 150.0f}) {
        for (int i = 0; i < 12; ++i) {
            const float angle = static_cast<float>(i) * 3.14159265f / 6.0f;
            const Vec2 c = ObjLayer::dragTo({feet.x + radius * std::cos(angle), feet.y + radius * std::sin(angle)});
            if (distance(c, feet) < 30.0f || distance(c, feet) / stepLength > static_cast<float>(hitIn)) continue;
            const float score = std::min(clearance(c, man.getScale()), 150.0f) - 0.1f * distance(c, wanted);
            if (score > best && walkable(field, &man, feet, c)) {
                best = score;
                to = c;
            }
        }
    }
    return best > -1e9f;
}

// How near the straight lines of the balls he sees coming pass the middle of a man standing there.
float HumanPlayer::clearance(Vec2 feet, float scale) const {
    const int lag = framesOf(skill_.sightMs);
    const int ahead = framesOf(skill_.dodgeMs);
    const Vec2 middle = feet + Vec2{0.0f, 50.0f * scale};
    float nearest = 1e9f;
    for (const Sight::Thing& ball : seen().incoming) {
        const auto noticed = noticed_.find(ball.id);
        if (noticed == noticed_.end() || !noticed->second) continue;
        const Vec2 v = velocityOf(ball.id, true);
        for (int k = 0; k <= ahead; ++k) nearest = std::min(nearest, distance(ball.at + v * static_cast<float>(lag + k), middle));
    }
    return nearest;
}

// A straight drag from `from` to `to` meets no obstacle that trips men (he walks through with an
// immunity item).
bool HumanPlayer::walkable(const ObjLayer& field, const DeliveryMan* man, Vec2 from, Vec2 to) const {
    if (Data::getInstance()->antiHurdleCount > 0) return true;
    constexpr float kStep = 8.0f;
    const float d = distance(from, to);
    const int steps = static_cast<int>(d / kStep) + 1;
    for (int i = 1; i <= steps; ++i) {
        const float t = std::min(1.0f, static_cast<float>(i) * kStep / std::max(d, 1e-3f));
        const Vec2 feet = from + (to - from) * t;
        for (const auto& hurdle : field.hurdles) {
            if (man && hurdle.get() == man->hurdleInside) continue;
            if (hurdle->stopsFeetAt(feet, DeliveryMan::kFootBox)) return false;
        }
    }
    return true;
}

// No obstacle that stops or returns balls stands on the straight line from the hand to the target.
bool HumanPlayer::throwClear(const ObjLayer& field, Vec2 hand, Vec2 target) const {
    constexpr float kStep = 10.0f;
    constexpr Size kBall{40.0f, 40.0f};
    const float d = distance(hand, target);
    const int steps = static_cast<int>(d / kStep) + 1;
    for (const auto& hurdle : field.hurdles) {
        if (!hurdle->meetsBalls()) continue;
        for (int i = 0; i <= steps; ++i) {
            const Vec2 p = hand + (target - hand) * std::min(1.0f, static_cast<float>(i) * kStep / std::max(d, 1e-3f));
            if (hurdle->meetsBallAt(p, kBall)) return false;
        }
    }
    return true;
}

// One frame's drag toward the goal, turning aside from an obstacle in the way.
void HumanPlayer::dragToward(const ObjLayer& field, const DeliveryMan& man, Vec2 goal) {
    const Vec2 feet = man.getPosition();
    const float d = distance(feet, goal);
    if (d < 0.5f) return;
    const float length = std::min(skill_.dragSpeed / Player::kFramesPerSecond, d);
    const float heading = std::atan2(goal.y - feet.y, goal.x - feet.x);
    for (const float turn : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 120.0f, -120.0f}) {
        const float angle = heading + turn * 3.14159265f / 180.0f;
        const Vec2 next = ObjLayer::dragTo(feet + Vec2{std::cos(angle), std::sin(angle)} * length);
        if (walkable(field, &man, feet, next)) {
            finger_.move(next + grab_);
            return;
        }
    }
}

// The hold he lets go at for a power: a full gauge once he sees it full, any other hold off by his error.
int HumanPlayer::releaseHoldMs(int power) {
    if (power >= kFullPower) return kFullHoldMs + skill_.sightMs;
    const float meant = static_cast<float>(holdMsFor(power));
    return std::max(16, static_cast<int>(meant * (1.0f + skill_.holdError * unit_(random_))));
}

// ---- The finger ----

void HumanPlayer::press(Vec2 at) {
    framesWaiting_ = 0;
    finger_.press(at);
}

bool HumanPlayer::patient() const {
    return skill_.patienceMs < 0 || framesWaiting_ < framesOf(skill_.patienceMs);
}

void HumanPlayer::lift() {
    if (!finger_.isDown()) return;
    finger_.lift();
    release();
}

void HumanPlayer::release() {
    held_ = nullptr;
    framesUp_ = 0;
}
