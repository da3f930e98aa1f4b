#pragma once
// Where a player's saved games and win records are kept.

#include <filesystem>
#include <optional>
#include <string>

// $XDG_DATA_HOME/ombrak, else ~/.local/share/ombrak; a relative or empty
// $XDG_DATA_HOME is ignored, as the base directory rules ask. Nothing when
// no home folder is known either.
std::optional<std::filesystem::path> default_saves_folder(const char* xdg_data_home, const char* home);

// Makes the folder (and any missing parents) with mode 0700 and checks that
// files can be written there. Empty when they can, else why not.
std::string prepare_saves_folder(const std::filesystem::path& folder);
