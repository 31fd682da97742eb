#pragma once
// Packaged resources and the writable directory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a bounded read of one file gave.
struct FileContents {
    std::optional<std::vector<uint8_t>> bytes;  // absent when the file was not read
    uint64_t size = 0;                          // the file's size, once it was opened
    std::string problem;                        // why it was not read ("missing" for a file that is not there)
    bool missing() const { return !bytes && problem == kMissing; }
    static constexpr const char* kMissing = "missing";
};

// What a file longer than the bound gives: nothing, or its first bytes.
enum class Oversize { Refuse, KeepStart };

class FileUtils {
public:
    // The most a packaged resource (picture, atlas, font, sound) may take.
    static constexpr std::size_t kMaxResourceBytes = 32u << 20;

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
    // Whole file by full path; nullopt when missing, unreadable, not a regular file or larger
    // than maxBytes, with problem (when given) saying which.
    std::optional<std::vector<uint8_t>> getFileData(const std::string& fullPath,
                                                    std::size_t maxBytes = kMaxResourceBytes,
                                                    std::string* problem = nullptr) const;

    // Reads path only if it is a regular file: a directory, a FIFO or a device in its place is
    // refused without blocking, checked on the opened file so that a swap after a look-up is
    // caught too. Never throws.
    static FileContents readRegularFile(const std::string& path, std::size_t maxBytes,
                                        Oversize oversize = Oversize::Refuse);
    // Empty when path names a regular file of at most maxBytes (following links); else why not.
    static std::string regularFileProblem(const std::string& path, std::size_t maxBytes);

    // A host that downloads the resources while the game runs (the web page) says here whether
    // a part of them has arrived: "prologue", "title" (its and the menus' pictures) or "game"
    // (all the rest). Without a check they are all there from the start.
    void setResourcesArrivedCheck(std::function<bool(const std::string& part)> check) { arrivedCheck_ = std::move(check); }
    bool resourcesArrived(const std::string& part) const { return !arrivedCheck_ || arrivedCheck_(part); }

private:
    std::string resourceRoot_ = "Resources/";
    std::string writablePath_ = "./";
    std::string languageDirectory_;
    std::function<bool(const std::string&)> arrivedCheck_;
};

}  // namespace engine
