#pragma once
// The files a live game's recording goes to.

#include <filesystem>
#include <optional>
#include <string>

inline constexpr const char* last_game_recording = "last-game.keys";
inline constexpr const char* game_before_recording = "last-game-1.keys";

// last-game.keys in the saves folder, made new after the one there is kept
// as last-game-1.keys; nothing when the folder cannot take it.
std::optional<int> open_last_game_recording(const std::filesystem::path& saves);
// A file the player named; nothing, with the reason, when it cannot be written.
std::optional<int> open_recording_file(const std::string& name, std::string& why_not);
