#pragma once
// What the desktop window remembers between runs: its size and position when not full screen,
// whether it was full screen, the game's language when the player chose one, and the day of the
// last daily present. Kept as JSON in the settings directory.
#include <optional>
#include <string>

struct WindowSettings {
    static constexpr int kMinWidth = 480;  // half the field: buttons stay big enough to hit
    static constexpr int kMinHeight = 320;
    static constexpr int kMaxSide = 16384;

    int width = 960;
    int height = 640;
    std::optional<int> x;  // the outer frame's top left corner; absent: centred
    std::optional<int> y;
    bool fullscreen = false;
    std::string language;  // "ko" or "en" as --lang chose it; empty: none chosen
    std::string presentDay;  // "YYYY-MM-DD" as the file has it (the present checks it); empty: none yet

    // The place of a window whose inside is at (insideX, insideY), inside a frame with these
    // left and top borders.
    void placeFrame(int insideX, int insideY, int borderLeft, int borderTop);

    // The file's settings; a missing file gives the defaults, a broken one the defaults and a log line.
    static WindowSettings load(const std::string& path);
    // Only the day of the last present, read afresh each time the present box is opened.
    static std::string presentDayIn(const std::string& path);
    // Writes the file whole (a new file renamed over the old); false (logged) when it cannot.
    bool save(const std::string& path) const;
};
