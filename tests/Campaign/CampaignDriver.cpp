/*
 * Turns calls into text commands for a host process on a pipe and reads back its JSON answers. The
 * two queries send a command and then block for one line, which keeps questions and answers in
 * step; waits, taps and drags send text and read nothing. Waiting for a scene alternates state
 * queries with short waits, and finding a picture searches the node tree for a point to tap.
 */
#include "Campaign/CampaignDriver.h"

#include <cstdio>

namespace {

// A long battle under the sanitisers takes a while to answer.
constexpr int kAnswerTimeoutMs = 600000;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// `extra` is taken by value so that the pair can be put in front of the caller's options without
// changing them.
std::vector<std::string> hostOptions(const std::string& writable, std::vector<std::string> extra) {
    extra.insert(extra.begin(), {"--writable", writable});
    return extra;
}

}  // namespace

CampaignDriver::CampaignDriver(const hosttest::ScratchDir& scratch, const std::string& writable,
                               const std::vector<std::string>& extra, const std::string& logFile)
    : host_(scratch, hostOptions(writable, extra), logFile) {}

Json::Value CampaignDriver::dump() {
    send("dump");
    return hosttest::parseJson(host_.readLine(kAnswerTimeoutMs));
}

Json::Value CampaignDriver::tree() {
    send("tree");
    return hosttest::parseJson(host_.readLine(kAnswerTimeoutMs));
}

void CampaignDriver::wait(double seconds) { send("wait " + number(seconds)); }

void CampaignDriver::tap(Point at) { send("tap " + number(at.x) + " " + number(at.y)); }

void CampaignDriver::drag(Point from, Point to, double seconds) {
    send("drag " + number(from.x) + " " + number(from.y) + " " + number(to.x) + " " + number(to.y) + " " + number(seconds));
}

// The state is read before the first wait, so a scene already running costs no time and a limit of
// 0 still gets one look.
bool CampaignDriver::waitForScene(const std::string& scene, double seconds) {
    for (double waited = 0.0; waited <= seconds; waited += 0.1) {
        const Json::Value state = dump();
        if (state["scene"].asString() == scene && !state["transition"].asBool()) return true;
        wait(0.1);
    }
    return false;
}

// The name is compared with the end of the node's image, so `x_button.png` also matches a longer
// path ending in it. Parents are added before their children.
void CampaignDriver::collect(const Json::Value& node, const std::string& image, std::vector<Json::Value>& found) {
    const std::string shown = node["image"].asString();
    if (shown.size() >= image.size() && shown.compare(shown.size() - image.size(), image.size(), image) == 0) {
        found.push_back(node);
    }
    for (const Json::Value& child : node["children"]) collect(child, image, found);
}

CampaignDriver::Point CampaignDriver::centreOf(const Json::Value& node) {
    const Json::Value& box = node["world"];
    return {box["x"].asFloat() + box["w"].asFloat() / 2.0f, box["y"].asFloat() + box["h"].asFloat() / 2.0f};
}

// With no visible match the first hidden one is given, so true does not promise that the picture
// is on show.
bool CampaignDriver::find(const std::string& image, Point& centre) {
    std::vector<Json::Value> found;
    collect(tree(), image, found);
    for (const Json::Value& node : found) {
        if (node["visible"].asBool()) {
            centre = centreOf(node);
            return true;
        }
    }
    if (found.empty()) return false;
    centre = centreOf(found.front());
    return true;
}

int CampaignDriver::finish() {
    send("quit");
    return host_.finish();
}
