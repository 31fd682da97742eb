#pragma once
// The game on a 960x640 software surface with no window: fixed 1/60 s frames, drawn only when a
// picture is asked for. Positions here are design points (origin bottom left), handed to the
// game as they are.
#include <map>
#include <optional>
#include <string>

#include "FixedStep.h"
#include "GameSession.h"
#include "HeadlessOptions.h"
#include "HostMethodTable.h"
#include "Sdl.h"
#include "SessionRecorder.h"
#include "StandInServices.h"
#include "TempDir.h"

class HeadlessHost {
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 640;

    explicit HeadlessHost(const HeadlessOptions& options);
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Surface, renderer, host methods, directories, then the launch; false (logged) on failure.
    bool start();

    void runFrames(long count);
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id);  // where the touch last was
    void touchCancel(int id, float x, float y);
    // A host command of the script (background, deliver ...) into the recording, if one is made.
    void record(const std::string& command) { recorder_.command(command); }

private:
    struct Point {
        float x;
        float y;
    };

    bool prepareWritableDir();
    bool writeStartFiles() const;
    bool startRecording(long seed);
    // --resources made absolute, else the first place that holds them; empty (logged) when none.
    std::string resourceDir() const;
    void startServices();

    const HeadlessOptions options_;
    TempDir tempDir_;
    std::string writableDir_;
    host::SdlSession sdl_;
    host::SurfacePtr surface_;
    host::RendererPtr renderer_;
    host::HostMethodTable hostMethods_;
    std::optional<host::StandInServices> services_;
    host::SessionRecorder recorder_;
    std::map<int, Point> touches_;  // last position of each touch, for `cancel`
    float frameDt_ = 1.0f / host::kFramesPerSecond;
    std::optional<host::GameSession> game_;  // last: shut down before everything it uses
};
