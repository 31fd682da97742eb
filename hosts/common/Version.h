#pragma once
// The game's version, kept in one place: the CMake project.

namespace host {

const char* version();

}  // namespace host
