/*
 * Loads and saves the desktop window's remembered geometry as a small JSON file. Loading starts
 * from the struct's defaults and overwrites a value only after its type and range are checked, so
 * a damaged or hand-edited file can't yield an unusable size. Saving builds the whole document,
 * writes it to a neighbouring temporary file and then renames that over the real one.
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

// The isInt test must come first: it turns away null, text and numbers too big for an int, on
// which asInt would throw.
bool sideFits(const Json::Value& value, int lowest) {
    return value.isInt() && value.asInt() >= lowest && value.asInt() <= WindowSettings::kMaxSide;
}

// Negative positions are allowed, since a monitor left of or above the main one has them.
bool positionFits(const Json::Value& value) {
    return value.isInt() && value.asInt() >= -WindowSettings::kMaxSide && value.asInt() <= WindowSettings::kMaxSide;
}

}  // namespace

WindowSettings WindowSettings::load(const std::string& path) {
    WindowSettings settings;
    std::ifstream in(path);
    if (!in) return settings;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string json = text.str();

    Json::Value root;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject()) {
        host::logLine("tissueball: the settings file %s is broken; the window opens at its default size", path.c_str());
        return settings;
    }
    if (sideFits(root["width"], kMinWidth) && sideFits(root["height"], kMinHeight)) {
        settings.width = root["width"].asInt();
        settings.height = root["height"].asInt();
    } else if (root.isMember("width") || root.isMember("height")) {
        host::logLine("tissueball: the window size in %s is out of range; using %dx%d", path.c_str(), settings.width,
                      settings.height);
    }
    // Both coordinates or neither: a lone x leaves the window centred.
    if (positionFits(root["x"]) && positionFits(root["y"])) {
        settings.x = root["x"].asInt();
        settings.y = root["y"].asInt();
    }
    // A value that isn't a JSON boolean, such as 1 or "true", counts as false.
    settings.fullscreen = root["fullscreen"].isBool() && root["fullscreen"].asBool();
    return settings;
}

bool WindowSettings::save(const std::string& path) const {
    const std::filesystem::path file(path);
    // A bare file name has no parent path, so there is no directory to make.
    if (file.has_parent_path() && !host::ensureDirectory(file.parent_path().string())) return false;
    Json::Value root(Json::objectValue);
    root["width"] = width;
    root["height"] = height;
    if (x && y) {
        root["x"] = *x;
        root["y"] = *y;
    }
    root["fullscreen"] = fullscreen;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";

    const std::string temporary = path + ".new";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::trunc);
        out << Json::writeString(builder, root) << '\n';
        // Output is buffered, so a full disk may show only at this flush; the old settings file is
        // still untouched then.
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
