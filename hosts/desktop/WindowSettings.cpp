/*
 * Loads the desktop window's settings from a JSON object and saves them back. A load starts from
 * the defaults and takes over the size, position, full-screen flag and language each on its own,
 * so a bad entry costs one log line and leaves the others in force. Size and position are pairs,
 * taken whole or not at all. The present day's text passes through unchecked, and can also be read
 * alone, without logging. A save builds the object anew from the fields, so other keys in the old
 * file are dropped.
 */
#include "WindowSettings.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "HostLog.h"
#include "HostPaths.h"

namespace {

// A value as the file has it: "abc" with its quotes, true, 12.5.
std::string shown(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // With no indentation the value stays on one line, which suits the log messages it goes into.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// What is wrong with the size, or nothing: both sides are needed, each a whole number in range.
std::string sizeProblem(const Json::Value& root) {
    const struct {
        const char* name;
        int lowest;
    } sides[] = {{"width", WindowSettings::kMinWidth}, {"height", WindowSettings::kMinHeight}};
    // Types are checked before absence, so a lone "width": "abc" is reported as not a whole
    // number, not as lacking a height. The asInt() calls below rely on this check.
    for (const auto& side : sides) {
        const Json::Value& value = root[side.name];
        if (root.isMember(side.name) && !value.isInt()) {
            return std::string("the window ") + side.name + " is not a whole number (" + shown(value) + ")";
        }
    }
    if (!root.isMember("width")) return "the window height comes without a width";
    if (!root.isMember("height")) return "the window width comes without a height";
    // The first side out of range ends the check: 400 by 100 gives only "the window width 400 is
    // out of range (480 to 16384)".
    for (const auto& side : sides) {
        const int value = root[side.name].asInt();
        if (value < side.lowest || value > WindowSettings::kMaxSide) {
            return std::string("the window ") + side.name + " " + std::to_string(value) + " is out of range (" +
                   std::to_string(side.lowest) + " to " + std::to_string(WindowSettings::kMaxSide) + ")";
        }
    }
    return {};
}

// Negative places are allowed, as on a monitor left of the main one. An absent member reads as
// null, which is no int, so it does not fit either.
bool positionFits(const Json::Value& value) {
    return value.isInt() && value.asInt() >= -WindowSettings::kMaxSide && value.asInt() <= WindowSettings::kMaxSide;
}

enum class FileState { Missing, Broken, Read };

// The file's object; Missing or Broken leave `parsed` null.
FileState readObject(const std::string& path, Json::Value& parsed) {
    std::ifstream in(path);
    if (!in) return FileState::Missing;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // Valid JSON that is no object, such as [1], counts as broken too: the callers look members up
    // by name.
    if (!reader->parse(json.data(), json.data() + json.size(), &parsed, &errors) || !parsed.isObject()) {
        // A failed parse or a wrong kind of value can leave something in `parsed`; presentDayIn
        // ignores the state and relies on finding null here.
        parsed = Json::Value();
        return FileState::Broken;
    }
    return FileState::Read;
}

// The day as the file has it: a text as it is, any other value as written (the day's check
// tells it is no date), none when absent.
std::string presentDayOf(const Json::Value& root) {
    if (!root.isMember("presentDay")) return {};
    const Json::Value& day = root["presentDay"];
    return day.isString() ? day.asString() : shown(day);
}

}  // namespace

WindowSettings WindowSettings::load(const std::string& path) {
    WindowSettings settings;
    Json::Value parsed;
    const FileState state = readObject(path, parsed);
    // Read through a const reference: operator[] on a plain one adds the member it looks for.
    const Json::Value& root = parsed;
    // No log line: having no file is normal before the first save.
    if (state == FileState::Missing) return settings;
    if (state == FileState::Broken) {
        host::logLine("tissueball: the settings file %s is broken; the window opens at its default size", path.c_str());
        return settings;
    }
    // A size is optional; a wrong one is said as it is.
    if (root.isMember("width") || root.isMember("height")) {
        const std::string problem = sizeProblem(root);
        if (problem.empty()) {
            settings.width = root["width"].asInt();
            settings.height = root["height"].asInt();
        } else {
            host::logLine("tissueball: in the settings file %s, %s; the window opens at %dx%d", path.c_str(),
                          problem.c_str(), settings.width, settings.height);
        }
    }
    // Both must fit. With x 10 and no y, neither is taken, and the log shows y as null.
    if (positionFits(root["x"]) && positionFits(root["y"])) {
        settings.x = root["x"].asInt();
        settings.y = root["y"].asInt();
    } else if (root.isMember("x") || root.isMember("y")) {
        host::logLine("tissueball: in the settings file %s, the window position (x %s, y %s) is not two whole numbers "
                      "from %d to %d; the window opens centred",
                      path.c_str(), shown(root["x"]).c_str(), shown(root["y"]).c_str(), -kMaxSide, kMaxSide);
    }
    if (root.isMember("fullscreen") && !root["fullscreen"].isBool()) {
        host::logLine("tissueball: in the settings file %s, fullscreen is %s, not true or false; the window opens "
                      "windowed",
                      path.c_str(), shown(root["fullscreen"]).c_str());
    }
    // asBool() would also convert numbers, so the type is tested first: 1 is logged above and
    // stays windowed.
    settings.fullscreen = root["fullscreen"].isBool() && root["fullscreen"].asBool();
    if (root.isMember("language")) {
        // A value that is no string becomes empty, matches neither language and so reaches the log
        // line.
        const std::string language = root["language"].isString() ? root["language"].asString() : std::string();
        if (language == "ko" || language == "en") {
            settings.language = language;
        } else {
            host::logLine("tissueball: in the settings file %s, language is %s, not \"ko\" or \"en\"; the system's "
                          "language is used", path.c_str(), shown(root["language"]).c_str());
        }
    }
    settings.presentDay = presentDayOf(root);
    return settings;
}

// Missing and broken files both leave null, so either gives an empty day, and nothing is logged.
std::string WindowSettings::presentDayIn(const std::string& path) {
    Json::Value parsed;
    readObject(path, parsed);
    const Json::Value& root = parsed;
    return root.isObject() ? presentDayOf(root) : std::string();
}

// With the inside at (100, 130), a left border of 4 and a top border of 30, the frame is at (96,
// 100). Both coordinates are set together, as save needs.
void WindowSettings::placeFrame(int insideX, int insideY, int borderLeft, int borderTop) {
    x = insideX - borderLeft;
    y = insideY - borderTop;
}

bool WindowSettings::save(const std::string& path) const {
    const std::filesystem::path file(path);
    // A bare file name has no parent, so there is no directory to make.
    if (file.has_parent_path() && !host::ensureDirectory(file.parent_path().string())) return false;
    Json::Value root(Json::objectValue);
    root["width"] = width;
    root["height"] = height;
    // Written as a pair or left out, since load logs a lone coordinate as wrong.
    if (x && y) {
        root["x"] = *x;
        root["y"] = *y;
    }
    root["fullscreen"] = fullscreen;
    // Left out when empty: load would log an empty language as neither "ko" nor "en".
    if (!language.empty()) root["language"] = language;
    if (!presentDay.empty()) root["presentDay"] = presentDay;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";

    // Beside the real file, so the rename stays within one directory and the old settings remain
    // whole until it succeeds.
    const std::string temporary = path + ".new";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << Json::writeString(builder, root) << '\n';
        // Flushing brings out errors still hidden by buffering, such as a full disk. A file that
        // did not open fails here as well.
        if (!out.flush()) {
            host::logLine("tissueball: cannot write the settings file %s", temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        host::logLine("tissueball: cannot replace the settings file %s", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
