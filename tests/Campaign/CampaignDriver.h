#pragma once
// The headless host on a pipe, driven as a person plays: taps where the screen shows its pictures,
// read from the `tree` command's boxes; decisions from the `dump` state.
#include <json/value.h>

#include <string>
#include <vector>

class CampaignDriver {
public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

    // Starts `headless --resources R --writable W [extra...] -`; its log goes to `logFile`.
    CampaignDriver(const std::string& writable, const std::vector<std::string>& extra, const std::string& logFile);
    ~CampaignDriver();
    CampaignDriver(const CampaignDriver&) = delete;
    CampaignDriver& operator=(const CampaignDriver&) = delete;

    bool started() const { return pid_ > 0; }
    void send(const std::string& command);
    Json::Value dump();
    Json::Value tree();
    void wait(double seconds);
    void tap(Point at);
    void drag(Point from, Point to, double seconds);
    // Steps a tenth of a second at a time until `scene` runs with no transition; false after `seconds`.
    bool waitForScene(const std::string& scene, double seconds);
    // The centre of the first node of the running scene showing `image` (visible ones first).
    bool find(const std::string& image, Point& centre);
    // Closes the pipe and waits for the exit code.
    int finish();

    static void collect(const Json::Value& node, const std::string& image, std::vector<Json::Value>& found);
    static Point centreOf(const Json::Value& node);

private:
    std::string answer();

    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
};
