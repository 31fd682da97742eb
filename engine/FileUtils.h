#pragma once
// Packaged resources and the writable directory.
#include <cstdint>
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

    // A folder under the resource root ("en/") whose files stand in for the shared ones of the same
    // name: the pictures with words of one language. Empty: none.
    void setLanguageDirectory(const std::string& dir);
    // Full path of a packaged resource (the language folder's copy when it has one); an absolute
    // path passes through unchanged.
    std::string fullPathForFilename(const std::string& relative) const;
    bool isFileExist(const std::string& path) const;
    // Whole file by full path; nullopt when missing or unreadable.
    std::optional<std::vector<uint8_t>> getFileData(const std::string& fullPath) const;

private:
    std::string resourceRoot_ = "Resources/";
    std::string writablePath_ = "./";
    std::string languageDirectory_;
};

}  // namespace engine
