#pragma once
// The battle field: every man, ball, obstacle, pick-up and effect of the running stage, the
// stage's spawn and regeneration areas, the touch input of a throw, and the per-frame process
// (balls, then enemy AI, then the end check).
#include <cstdint>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"

#include "Battle/DeliveryMan.h"
#include "Battle/EffNumber.h"
#include "Data/DB_StageEnemy.h"
#include "Data/DB_StageRegenArea.h"
#include "Data/DB_StageSpawn.h"

class DeliveryMan;
class Hurdle;
class RegenBall;
class TissueBall;

class ObjLayer : public engine::Layer {
public:
    template <class T>
    using Array = std::vector<engine::RefPtr<T>>;

    static ObjLayer* getInstance();
    static void destroyInstance();
    ~ObjLayer() override;

    // The battle's clocks: the engine's game clock since this battle's set-up, in whole
    // milliseconds and seconds. Truncating the clock since launch instead would make a hold's power
    // and a battle's length depend on how long the game ran before the battle.
    static long long nowMs();
    static int nowSeconds();

    // Set-up, in the order the battle scene calls it.
    void initVar();
    void initScore();
    void initReadyGo();
    void initHurdle(int location, int stage);
    void initSpawnArea(int location, int stage);
    void initRegenArea(int location, int stage);
    void initUser();
    void initEnemy(int location, int stage);
    void initBall();
    void initRegen();

    void ready();
    void go();
    void startGoProc();
    void stopGoProc();
    void goProc(float dt);
    bool isGoProcRunning() const;
    void enterMan();
    void stopAllChildAction();

    // Removal call-backs.
    void delMan(DeliveryMan* man);
    void delRegen(engine::Node* node);
    void releaseMan();

    static float getLimitManY(float x);

    // The field's rules, which the players read too, so that they play the game the field runs.
    // A dragged man's feet stay between these x and at least this far below the back line.
    static constexpr float kDragLeft = 190.0f;
    static constexpr float kDragRight = 925.0f;
    static constexpr float kDragBelowLimit = 30.0f;
    // Where a dragged man asked to stand at `feet` is put; whether he stands there as asked.
    static engine::Vec2 dragTo(engine::Vec2 feet);
    static bool withinDrag(engine::Vec2 feet);
    // A man a flying ball can hit; a man of the player's a touch can take up.
    static bool canBeHit(const DeliveryMan& man);
    static bool canBeTaken(const DeliveryMan& man);
    // The man a touch beginning at `point` takes up: the front-most that can be taken; null for none.
    DeliveryMan* manUnder(engine::Vec2 point) const;
    // Where a man holds his ball, from his feet: the player's men face up the field, the enemies down.
    static constexpr engine::Vec2 kUserBallInHand{50.0f, 70.0f};
    static constexpr engine::Vec2 kEnemyBallInHand{-42.0f, 70.0f};
    // A hold gains a point of power every kMsPerPower milliseconds up to kMostPower, which the
    // full-gauge item gives at once.
    static constexpr int kMsPerPower = 16;
    static constexpr int kMostPower = 50;
    static int powerOfHold(long long heldMs, bool fullPower);
    // Whether a flying ball with `remaining` of its `power` frames left can hit a man.
    static bool ballCanHit(int remaining, int power, bool fullPower);
    // One frame of a wandering enemy's walk from `from` along `heading` (turned away from the top-left
    // corner), then held in the field (Random) or in his box (Boundary).
    static engine::Vec2 wanderStep(engine::Vec2 from, float& heading, float speed);
    static engine::Vec2 keepWandererInField(engine::Vec2 next);
    static engine::Vec2 keepWandererInBox(engine::Vec2 next, const engine::Rect& box);

    // Touch input of a throw.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    // A touch taken away (the field switched off under it: a pause, a purchase) throws nothing.
    void touchCancelled(engine::Touch* touch) override;

    // Balls.
    void ballProc(float dt);
    static float getUserBallX(float remaining, float power);
    static float getUserBallY(float remaining, float power);
    static float getEnemyBallX(float remaining, float power);
    static float getEnemyBallY(float remaining, float power);

    // Enemy AI.
    void comProc(float dt);
    void setComAI(DeliveryMan* man);
    void actComAI(DeliveryMan* man);
    void setComAI_Random(DeliveryMan* man);
    void setComAI_Boundary(DeliveryMan* man);
    void setComAI_Patrol(DeliveryMan* man);
    void setComAI_HideNSeek(DeliveryMan* man);
    void actComAI_Random(DeliveryMan* man);
    void actComAI_Boundary(DeliveryMan* man);
    void actComAI_Patrol(DeliveryMan* man);
    void actComAI_HideNSeek(DeliveryMan* man);

    // Obstacles and pick-ups met by a dragged man.
    void checkHurdles(DeliveryMan* man);
    void collectRegenBalls(DeliveryMan* man);
    void regen();

    // Outcome.
    void resultProc(float dt);
    void resultNormal();
    void resultTimeAttack();
    void winProc();
    void loseProc();
    void medalProc();
    // Medals won by the battle that just ended, as the result screen shows them.
    int lastMedalsWon = 0;

    // Effects.
    void effAttacked(Team team, engine::Vec2 point);
    void effNumber(EffNumber::Kind kind, engine::Vec2 point);
    void effHold(engine::Vec2 point);
    void effAntiHurdle(engine::Vec2 point);
    void effAttackedCB(engine::Node* effect);
    void effNumberCB(engine::Node* effect);
    void effHoldCB(engine::Node* effect);
    void effAntiHurdleCB(engine::Node* effect);

    int location = 0;
    int stage = 0;
    int baseScore = 0;
    int throwCount = 0;
    int hitCount = 0;
    int hitTakenCount = 0;
    int hurdleHitCount = 0;
    int menToPlace = 0;
    int userHp = 0;
    int userPow = 0;
    float regenTime = 0.0f;
    int regenCount = 0;
    engine::RefPtr<DB_StageEnemy> stageEnemy;
    TissueBall* heldBall = nullptr;      // kept in `balls` while held
    DeliveryMan* selectedMan = nullptr;  // kept in `userMen` while selected
    int playSeconds = 0;
    long long chargeStartMs = 0;
    long long chargeEndMs = 0;
    int64_t clockOriginNs = 0;  // the game clock at set-up
    engine::Vec2 dragOffset;
    // Held, not only parented: a start that cannot lay out its stage clears the field and leaves
    // them off it, and the next start still stops their actions.
    engine::RefPtr<engine::Sprite> readySprite;
    engine::RefPtr<engine::Sprite> goSprite;
    Array<Hurdle> hurdles;
    Array<DeliveryMan> userMen;
    Array<DeliveryMan> enemyMen;
    Array<TissueBall> balls;
    Array<RegenBall> regenBalls;
    Array<DB_StageSpawn> userSpawns;
    Array<DB_StageSpawn> enemySpawns;
    Array<DB_StageRegenArea> regenAreas;

private:
    ObjLayer();
    void init();
    // The z that draws a node standing at y in front of those behind it.
    static int depthOf(float y);
    void hitMan(TissueBall* ball, DeliveryMan* man);
    void enemyThrow(DeliveryMan* man, int r1, int r2, int r3, int r4, int r5, bool moveAfter);
    void moveToward(DeliveryMan* man, engine::Vec2 target, float speed);
    void placeWanderer(DeliveryMan* man, engine::Vec2 at);
    void dropHeldBall(DeliveryMan* man);
    void finishBattle(bool timeAttack);
    void reportNoRegenArea();

    bool reportedNoRegenArea_ = false;
    static ObjLayer* m_inst;
};
