/*
 * Detects a change by comparing the file's whole contents with the copy last kept.
 */
#include "SaveMirror.h"

#include <fstream>
#include <iterator>
#include <utility>

// read() uses path_, so path_ must stay declared before kept_.
SaveMirror::SaveMirror(std::string path) : path_(std::move(path)), kept_(read()) {}

bool SaveMirror::changed() {
    std::string now = read();
    if (now == kept_) return false;
    kept_ = std::move(now);
    return true;
}

std::string SaveMirror::read() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
