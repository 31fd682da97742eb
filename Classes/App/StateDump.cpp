#include "App/StateDump.h"

#include <json/writer.h>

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

Json::Value sceneStack() {
    Json::Value stack(Json::arrayValue);
    for (const auto& scene : engine::Director::getInstance()->getSceneStack()) {
        stack.append(engine::classNameOf(*scene));
    }
    return stack;
}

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

}  // namespace

std::string dumpState() {
    engine::Director* director = engine::Director::getInstance();
    Json::Value out(Json::objectValue);
    out["frame"] = Json::UInt64(director->getFrameCount());
    out["timeMs"] = Json::Int64(director->getGameClock().milliseconds());
    const engine::Scene* running = director->getRunningScene();
    out["scene"] = running ? engine::classNameOf(*running) : std::string();
    out["stack"] = sceneStack();
    out["transition"] = director->isInTransition();
    audioState(out);
    out["hostCalls"] = hostCalls();
    out["log"] = logLines();
    return oneLine(out);
}

std::string dumpTree() {
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running ? oneLine(engine::describeTree(*running)) : std::string("null");
}
