#pragma once
// What the game's fuzz targets share: a folder of their own for the files of
// one input, and a headless run of the game in it.

#include <filesystem>
#include <string>
#include <string_view>

#include "console/console.h"

// A folder made once per process, in memory where the system has /dev/shm.
const std::filesystem::path& fuzz_folder();
void write_file(const std::filesystem::path& path, std::string_view bytes);
// Plays the keys (key-script syntax) headless; the program's exit status.
int play_headless(std::string_view keys, const Folders& folders);
