/*
 * Resolves a table name to one file path, the replacing directory's file first and the packaged
 * one otherwise, and loads that file whole for the header's read template to parse.
 */
#include "TableFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "Data/TableReader.h"

namespace fs = std::filesystem;

TableFiles::TableFiles(std::string packaged, std::string replacing)
    : packaged_(std::move(packaged)), replacing_(std::move(replacing)) {}

std::string TableFiles::pathOf(const std::string& name) const {
    if (!replacing_.empty()) {
        const fs::path replacement = fs::path(replacing_) / name;
        // With an error code the check returns false instead of throwing, so the packaged path is
        // used.
        std::error_code none;
        if (fs::is_regular_file(replacement, none)) return replacement.string();
    }
    return (fs::path(packaged_) / name).string();
}

bool TableFiles::readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    // A file that did not open yields no characters, so missing and empty meet in one test.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (text.empty()) {
        TableReader(path).problem("missing or empty; the table stays empty");
        return false;
    }
    return true;
}
