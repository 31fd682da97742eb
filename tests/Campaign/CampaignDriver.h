#pragma once
// The headless host on a pipe, driven as a person plays: taps where the screen shows its pictures,
// read from the `tree` command's boxes; decisions from the `dump` state.
#include <json/value.h>

#include <string>
#include <vector>

#include "hosts/HeadlessProcess.h"

class CampaignDriver {
public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

    // Starts the host on `writable` with `extra` options; its log goes to `logFile`.
    CampaignDriver(const hosttest::ScratchDir& scratch, const std::string& writable,
                   const std::vector<std::string>& extra, const std::string& logFile);

    bool started() const { return host_.started(); }
    void send(const std::string& command) { host_.send(command); }
    Json::Value dump();
    Json::Value tree();
    void wait(double seconds);
    void tap(Point at);
    void drag(Point from, Point to, double seconds);
    // Steps a tenth of a second at a time until `scene` runs with no transition; false after `seconds`.
    bool waitForScene(const std::string& scene, double seconds);
    // The centre of the first node of the running scene showing `image` (visible ones first).
    bool find(const std::string& image, Point& centre);
    // Quits and waits for the exit code.
    int finish();

    static void collect(const Json::Value& node, const std::string& image, std::vector<Json::Value>& found);
    static Point centreOf(const Json::Value& node);

private:
    hosttest::HeadlessPipe host_;
};
