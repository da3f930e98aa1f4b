#pragma once
// A whole file as the tests compare it.

#include <filesystem>
#include <string>

// The file byte for byte; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
