#pragma once
// What a recording says of the world it was made on: the folder's name and a
// checksum of every file in it, names and bytes.

#include <cstdint>
#include <filesystem>
#include <string>

struct WorldFingerprint {
    std::string name;
    std::uint64_t checksum = 0;
};

WorldFingerprint world_fingerprint(const std::filesystem::path& world);

// A player's saved game or win record (.osv, .WON, in any case).
bool is_saved_game_or_win(const std::filesystem::path& file);
