#pragma once
// Another program, run to its end.
#include <string>
#include <vector>

// Runs a program found on PATH with these arguments, no shell between; its exit code, -1 if it did not run.
int runProgram(const std::vector<std::string>& args);
