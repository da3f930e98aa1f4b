#pragma once
// Reading what a headless run left behind: its paused screens and the lines
// of a saved game.

#include <filesystem>
#include <string>

#include "tests/support/scenario.h"

// The index of the first paused screen that shows the text, or -1.
int pause_with(const ScenarioResult& run, const std::string& text);
// Whether any paused screen showed the text.
bool paused_with(const ScenarioResult& run, const std::string& text);
// Line n (from 1) of the file, without its line end.
std::string line_of_file(const std::filesystem::path& file, int n);
