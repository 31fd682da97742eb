#include "engine/FileUtils.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
std::string withSlash(std::string dir) {
    if (dir.empty()) return "./";
    if (dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& dir) { resourceRoot_ = withSlash(dir); }

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withSlash(dir);
    std::error_code ignored;
    std::filesystem::create_directories(writablePath_, ignored);
}

void FileUtils::setLanguageDirectory(const std::string& dir) {
    languageDirectory_ = dir.empty() ? dir : withSlash(dir);
}

std::string FileUtils::fullPathForFilename(const std::string& relative) const {
    if (!relative.empty() && relative.front() == '/') return relative;
    if (!languageDirectory_.empty()) {
        std::string localised = resourceRoot_ + languageDirectory_ + relative;
        if (isFileExist(localised)) return localised;
    }
    return resourceRoot_ + relative;
}

bool FileUtils::isFileExist(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::vector<uint8_t>> FileUtils::getFileData(const std::string& fullPath) const {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace engine
