/*
 * Gathers the game's state into JSON text for a host to read. dumpState builds one object from the
 * director, the saved data, the battle field if there is one, and the sounds, host calls and log
 * lines taken from the engine's recorders. dumpTree describes the running scene's nodes instead.
 * The helpers each build one section, and oneLine turns the finished value into text.
 */
#include "App/StateDump.h"

#include <json/writer.h>

#include "App/Application.h"
#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/Hurdle.h"
#include "Battle/ObjLayer.h"
#include "Battle/RegenBall.h"
#include "Battle/TissueBall.h"
#include "Battle/UILayer.h"
#include "Common/TextTable.h"
#include "Data/DB_Hurdle.h"
#include "Data/Data.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/HostCalls.h"
#include "engine/Log.h"
#include "engine/NodeTree.h"
#include "engine/Scene.h"

namespace {

std::string oneLine(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// Lists the scenes' class names in stack order, so the last entry is the top. During a scene
// change this can differ from the "scene" field, which names the running scene.
Json::Value sceneStack() {
    Json::Value stack(Json::arrayValue);
    for (const auto& scene : engine::Director::getInstance()->getSceneStack()) {
        stack.append(engine::classNameOf(*scene));
    }
    return stack;
}

// Writes the "sounds" and "music" keys straight into the caller's object, so it must be given the
// top-level object and not a section of it.
Json::Value audioState(Json::Value& out) {
    Json::Value sounds(Json::arrayValue);
    for (const std::string& effect : engine::Audio::getInstance().takePlayedEffects()) sounds.append(effect);
    out["sounds"] = sounds;
    const auto& music = engine::Audio::getInstance().musicState();
    Json::Value track(Json::objectValue);
    track["track"] = music.track;
    track["playing"] = music.playing;
    track["paused"] = music.paused;
    out["music"] = track;
    return out;
}

// Each call becomes an array with the name first and the arguments after it: a purchase with
// arguments 5 and 0 reads ["purchase",5,0].
Json::Value hostCalls() {
    Json::Value calls(Json::arrayValue);
    for (const auto& call : engine::HostCalls::getInstance().takeCalls()) {
        Json::Value entry(Json::arrayValue);
        entry.append(call.name);
        for (const int64_t arg : call.args) entry.append(Json::Int64(arg));
        calls.append(entry);
    }
    return calls;
}

Json::Value logLines() {
    Json::Value lines(Json::arrayValue);
    for (const std::string& line : engine::Log::getInstance().takeLines()) lines.append(line);
    return lines;
}

// Serves both teams, keeping the array's order, so that the index in "selectedMan" also finds the
// man in "userMen".
Json::Value menOf(const ObjLayer::Array<DeliveryMan>& men) {
    Json::Value out(Json::arrayValue);
    for (const auto& man : men) {
        Json::Value m(Json::objectValue);
        m["team"] = teamCode(man->team);
        m["state"] = man->state;
        m["hp"] = man->hp;
        m["maxHp"] = man->maxHp;
        m["x"] = man->getPositionX();
        m["y"] = man->getPositionY();
        m["scale"] = man->getScale();
        out.append(m);
    }
    return out;
}

// The field of the last battle set up, if any.
Json::Value battleState() {
    // dumpState calls this only once a GameScene exists and the field has a location. The values
    // stay readable after the battle ends; "running" tells whether it is still going on.
    const ObjLayer* field = ObjLayer::getInstance();
    Json::Value out(Json::objectValue);
    out["location"] = field->location;
    out["stage"] = field->stage;
    // stageEnemy may be null, in which case the mode is reported as 0.
    out["mode"] = field->stageEnemy ? field->stageEnemy->MODE : 0;
    out["baseScore"] = field->baseScore;
    out["throwCount"] = field->throwCount;
    out["hitCount"] = field->hitCount;
    out["hitTakenCount"] = field->hitTakenCount;
    out["hurdleHitCount"] = field->hurdleHitCount;
    out["playSeconds"] = field->playSeconds;
    out["remainTime"] = UILayer::getInstance()->remainTime;
    out["downCount"] = UILayer::getInstance()->downCount;
    out["running"] = field->isGoProcRunning();
    // The pointer to the selected man is turned into his index in userMen, as a pointer means
    // nothing to the reader of the dump. It stays -1 if nobody is selected or the man is no longer
    // in the array.
    int selected = -1;
    for (std::size_t i = 0; i < field->userMen.size(); ++i) {
        if (field->userMen[i].get() == field->selectedMan) selected = static_cast<int>(i);
    }
    out["selectedMan"] = selected;
    // Only whether a ball is held is reported, not which one.
    out["heldBall"] = field->heldBall != nullptr;
    out["userMen"] = menOf(field->userMen);
    out["enemyMen"] = menOf(field->enemyMen);
    Json::Value balls(Json::arrayValue);
    for (const auto& ball : field->balls) {
        Json::Value b(Json::objectValue);
        b["team"] = teamCode(ball->throwerTeam);
        b["state"] = ball->state;
        b["direction"] = ball->direction;
        b["power"] = ball->power;
        b["remaining"] = ball->remaining;
        b["x"] = ball->getPositionX();
        b["y"] = ball->getPositionY();
        balls.append(b);
    }
    out["balls"] = balls;
    Json::Value pickups(Json::arrayValue);
    for (const auto& pickup : field->regenBalls) {
        Json::Value p(Json::objectValue);
        p["state"] = pickup->state;
        p["x"] = pickup->getPositionX();
        p["y"] = pickup->getPositionY();
        pickups.append(p);
    }
    out["regenBalls"] = pickups;
    Json::Value hurdles(Json::arrayValue);
    for (const auto& hurdle : field->hurdles) {
        Json::Value h(Json::objectValue);
        h["uid"] = hurdle->record->UID;
        // Team and reaction values go out as codes from teamCode and tableCode, so a reader of the
        // dump depends on those codes and not on the in-memory values.
        h["reaction"] = tableCode(hurdle->record->REACTION);
        h["x"] = hurdle->getPositionX();
        h["y"] = hurdle->getPositionY();
        hurdles.append(h);
    }
    out["hurdles"] = hurdles;
    return out;
}

}  // namespace

std::string dumpState() {
    engine::Director* director = engine::Director::getInstance();
    Json::Value out(Json::objectValue);
    out["frame"] = Json::UInt64(director->getFrameCount());
    out["timeMs"] = Json::Int64(director->getGameClock().milliseconds());
    const engine::Scene* running = director->getRunningScene();
    // Before the first scene runs there is no running scene, and the name is then an empty string,
    // so the key is present in every dump.
    out["scene"] = running ? engine::classNameOf(*running) : std::string();
    out["stack"] = sceneStack();
    out["transition"] = director->isInTransition();
    out["language"] = TextTable::codeOf(TextTable::getInstance().getLanguage());
    // Without an application object the "data" key is left out entirely, and the dump does not
    // touch the progress store before launch.
    if (Application::getInstance()) out["data"] = Data::getInstance()->toDebugJson();
    // hasInstance is tested first, so ObjLayer is not asked for unless a battle scene exists. A
    // location of 0 means no battle has been set up, and the "battle" key is absent.
    if (GameScene::hasInstance() && ObjLayer::getInstance()->location > 0) out["battle"] = battleState();
    audioState(out);
    out["hostCalls"] = hostCalls();
    // Taken last, so lines logged while the sections above were gathered can still be part of this
    // dump.
    out["log"] = logLines();
    return oneLine(out);
}

std::string dumpTree() {
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // Without a scene the text is the JSON literal null, which a parser accepts just like a tree.
    return running ? oneLine(engine::describeTree(*running)) : std::string("null");
}
