#pragma once
// Packaged resources and the writable directory.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Directory of the packaged resources ("Resources/" beside the binaries by default).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    // The application's writable directory; always ends in "/". Created when missing.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writablePath_; }

    // Full path of a packaged resource; an absolute path passes through unchanged.
    std::string fullPathForFilename(const std::string& relative) const;
    bool isFileExist(const std::string& path) const;
    // Whole file by full path; nullopt when missing or unreadable.
    std::optional<std::vector<uint8_t>> getFileData(const std::string& fullPath) const;

    // A host that downloads the resources while the game runs (the web page) says here whether
    // a part of them has arrived: "prologue", "title" (its and the menus' pictures) or "game"
    // (all the rest). Without a check they are all there from the start.
    void setResourcesArrivedCheck(std::function<bool(const std::string& part)> check) { arrivedCheck_ = std::move(check); }
    bool resourcesArrived(const std::string& part) const { return !arrivedCheck_ || arrivedCheck_(part); }

private:
    std::string resourceRoot_ = "Resources/";
    std::string writablePath_ = "./";
    std::function<bool(const std::string&)> arrivedCheck_;
};

}  // namespace engine
