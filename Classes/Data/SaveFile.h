#pragma once
// The save file's block: fixed size, little-endian, and written so that a crash or a full disk
// part-way through leaves the previous file whole.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class SaveFile {
public:
    static constexpr std::size_t kSize = 169;
    using Block = std::array<uint8_t, kSize>;

    SaveFile() = delete;

    static void putInt(Block& block, std::size_t offset, int32_t value);
    static int32_t getInt(const Block& block, std::size_t offset);

    // Writes block to a temporary file of its own beside path (so that two writers never share
    // one), flushes it to disk and renames it over path. False on any failure, with path
    // untouched and error (when given) saying what failed. beforeRename lets a test stop the save
    // just before the rename, as a crash would; returning false abandons the save.
    // The block from the start of path, which must be a regular file of at least kSize bytes (a
    // directory, a pipe or a device in its place is refused without blocking); nullopt, with
    // problem saying why, otherwise. size gets the file's whole size.
    static std::optional<Block> read(const std::string& path, std::string& problem, uint64_t& size);

    static bool write(const std::string& path, const Block& block, const std::function<bool()>& beforeRename = {},
                      std::string* error = nullptr);
};
