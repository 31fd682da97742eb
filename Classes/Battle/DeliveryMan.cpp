/*
 * Dresses a man in his team's pictures and switches his animation as his state changes. The
 * constructor loads the team's atlas and builds the animations once; after that each state method
 * records the new state, places the two health bar sprites for an upright or lying figure and
 * swaps the animation on the body. Apart from the delayed stand() that spawn() queues, nothing
 * here moves on to a next state by itself, so the caller must make the next call.
 */
#include "Battle/DeliveryMan.h"

#include <cstdio>
#include <string>

#include "Battle/TissueBall.h"
#include "Common/CommonUtil.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "engine/Action.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

struct TeamFrames {
    const char* atlas;
    const char* walk;      // printf pattern, frames 01 and 02
    const char* stand;
    const char* charge;
    const char* attack;
    const char* hit;
    const char* fall;      // printf pattern, frames 02 to 04
};

// Indexed by teamCode(), so the rows must stay in the order of the Team values: user, green,
// yellow, blue.
constexpr TeamFrames kTeams[4] = {
    {"img/pc_red.plist", "pc_walk_%02d.png", "pc_attention_01.png", "pc_throw_01.png", "pc_throw_02.png",
     "pc_attacked_01.png", "pc_attacked_%02d.png"},
    {"img/npc_green.plist", "npc_walk_green_%02d.png", "npc_attention_green_01.png", "npc_throw_green_01.png",
     "npc_throw_green_02.png", "npc_attacked_green_01.png", "npc_attacked_green_%02d.png"},
    {"img/npc_yellow.plist", "npc_walk_yellow_%02d.png", "npc_attention_yellow_01.png", "npc_throw_yellow_01.png",
     "npc_throw_yellow_02.png", "npc_attacked_yellow_01.png", "npc_attacked_yellow_%02d.png"},
    {"img/npc_blue.plist", "npc_walk_blue_%02d.png", "npc_attention_blue_01.png", "npc_throw_blue_01.png",
     "npc_throw_blue_02.png", "npc_attacked_blue_01.png", "npc_attacked_blue_%02d.png"},
};

std::string numbered(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

SpriteFrame* frame(const std::string& name) { return SpriteFrameCache::getInstance().getSpriteFrameByName(name); }

Animation* animationOf(std::initializer_list<std::string> names, float delay) {
    std::vector<SpriteFrame*> frames;
    for (const std::string& name : names) frames.push_back(frame(name));
    return Animation::create(frames, delay);
}

// The frame starts 5 units left of the bar; the lying positions keep the same offset, so change
// them together.
constexpr Vec2 kStandingBar{8.0f, 112.0f};
constexpr Vec2 kStandingFrame{3.0f, 112.0f};

}  // namespace

// A team outside 0 to 3 becomes User, which keeps the kTeams index in range: enemyTeamOf() casts a
// location number unchecked, so location 7 would give a man in red. The names are therefore read
// through the checked member, not the parameter. The given state is only stored; the standing
// picture shows until a state method is called.
DeliveryMan::DeliveryMan(int state_, Team team_, int hp_, int maxHp_, DB_StageSpawn* spawn_)
    : state(state_),
      team(teamCode(team_) >= teamCode(Team::User) && teamCode(team_) <= teamCode(Team::Blue) ? team_ : Team::User),
      hp(hp_),
      maxHp(maxHp_),
      spawnRecord(spawn_) {
    const TeamFrames& names = kTeams[teamCode(team)];
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(names.atlas);
    slowWalkAni_ = animationOf({numbered(names.walk, 1), numbered(names.walk, 2)}, 0.2f);
    walkAni_ = animationOf({numbered(names.walk, 1), numbered(names.walk, 2)}, 0.1f);
    fastWalkAni_ = animationOf({numbered(names.walk, 1), numbered(names.walk, 2)}, 0.05f);
    standAni_ = animationOf({names.stand}, 0.2f);
    chargeAni_ = animationOf({names.charge}, 0.2f);
    attackAni_ = animationOf({names.attack}, 0.2f);
    hitAni_ = animationOf({names.hit}, 0.2f);
    stunAni_ = animationOf({names.stand}, 0.2f);
    fallAni_ = animationOf({numbered(names.fall, 2), numbered(names.fall, 3), numbered(names.fall, 4)}, 0.1f);

    body = Sprite::createWithSpriteFrameName(names.stand);
    body->setAnchorPoint({0.0f, 0.0f});
    body->setPosition(-67.0f, -60.0f);
    addChild(body, 0);

    hpBar = Sprite::create("img/hp_bar.png");
    if (Texture* texture = hpBar->getTexture()) texture->setAliasTexParameters();
    hpBar->setAnchorPoint({0.0f, 0.5f});
    hpBar->setPosition(kStandingBar);
    addChild(hpBar, 1);
    refresh();

    hpBack = Sprite::create("img/hp_back.png");
    hpBack->setAnchorPoint({0.0f, 0.5f});
    hpBack->setPosition(kStandingFrame);
    addChild(hpBack, 2);

    setContentSize({70.0f, 100.0f});
}

// AI_TYPE picks the table and AI_UID the row in it. A man without a spawn record, an unlisted type
// or a missing row all give 0.
float DeliveryMan::getMoveSpeed() const {
    if (!spawnRecord) return 0.0f;
    const DB* db = DB::getInstance();
    const int uid = spawnRecord->AI_UID;
    switch (spawnRecord->AI_TYPE) {
        case 1: if (const auto* r = DB::find(db->aiRandom, uid)) return r->MOVE_D; break;
        case 2: if (const auto* r = DB::find(db->aiBoundary, uid)) return r->MOVE_D; break;
        case 3: if (const auto* r = DB::find(db->aiPatrol, uid)) return r->MOVE_D; break;
        case 4: if (const auto* r = DB::find(db->aiHideNSeek, uid)) return r->MOVE_D; break;
        default: break;
    }
    return 0.0f;
}

void DeliveryMan::setBars(Vec2 bar, Vec2 frameAt) {
    hpBar->setPosition(bar);
    hpBack->setPosition(frameAt);
}

// The old action has to stop first: a walk repeats forever and would go on changing the frames
// under the new animation.
void DeliveryMan::play(Animation* animation, bool forever) {
    body->stopAllActions();
    if (forever) {
        body->runAction(RepeatForever::create(Animate::create(animation)));
    } else {
        body->runAction(Animate::create(animation));
    }
}

void DeliveryMan::move() {
    state = Move;
    setBars(kStandingBar, kStandingFrame);
    const float speed = getMoveSpeed();
    // The legs keep pace with the speed: 2 takes 0.2 s a frame, 2.5 takes 0.1 s and 5 takes 0.05
    // s. A speed of 0 also gets the slow walk.
    Animation* walk = speed < 2.5f ? slowWalkAni_.get() : speed < 5.0f ? walkAni_.get() : fastWalkAni_.get();
    play(walk, true);
}

void DeliveryMan::stand() {
    // A charging man leaves that state only through another state method, such as attack(), and a
    // dead one is not stood up again. This also covers the late call from spawn().
    if (state == Charge || state == Die) return;
    state = Stand;
    setBars(kStandingBar, kStandingFrame);
    play(standAni_);
}

void DeliveryMan::charge() {
    state = Charge;
    setBars(kStandingBar, kStandingFrame);
    play(chargeAni_);
}

void DeliveryMan::attack() {
    state = Attack;
    Data::getInstance()->playEffect("snd/throw.ogg");
    setBars(kStandingBar, kStandingFrame);
    play(attackAni_);
}

void DeliveryMan::attacked() {
    state = Attacked;
    setBars(kStandingBar, kStandingFrame);
    play(hitAni_);
}

void DeliveryMan::stun() {
    state = Stun;
    setBars(kStandingBar, kStandingFrame);
    play(stunAni_);
}

void DeliveryMan::setLyingBars() {
    // The bar follows the figure lying on the ground.
    if (isUsers()) {
        setBars({63.0f, 40.0f}, {58.0f, 40.0f});
    } else {
        setBars({-42.0f, 80.0f}, {-47.0f, 80.0f});
    }
}

void DeliveryMan::tumble() {
    state = Tumble;
    setLyingBars();
    play(fallAni_);
}

void DeliveryMan::die() {
    state = Die;
    Data::getInstance()->playEffect("snd/die.ogg");
    setLyingBars();
    // Done by hand instead of through play(), since the fade must follow the fall: three frames of
    // 0.1 s, then 0.5 s of fading. The bars fade at once and are gone first. The node itself is
    // not removed here.
    body->stopAllActions();
    body->runAction(Sequence::create({Animate::create(fallAni_), FadeOut::create(0.5f)}));
    hpBar->runAction(FadeOut::create(0.5f));
    hpBack->runAction(FadeOut::create(0.5f));
}

void DeliveryMan::spawn() {
    CommonUtil::commonEnterAni(this);
    // The man may be charged or killed within these 0.2 s; stand() then does nothing.
    runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] { stand(); })}));
}

void DeliveryMan::refresh() {
    // Whole-number division onto a scale of 0 to 50: 2 of 3 points give 100 / 3 = 33. A maximum of
    // 0 gives an empty bar instead of a division by zero. Call this after each change of hp, as
    // nothing else here redraws the bar.
    const int scale = maxHp > 0 ? hp * 50 / maxHp : 0;
    hpBar->setScaleX(static_cast<float>(scale));
}
