#pragma once
// The world as the game reads it: map rows field by field, the item table of
// OMBRAK.DAT and the delay of config.omb, plus the raw bytes of every file so
// the checker can judge what the field reader would hide.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/world_check/report.h"
#include "world/map_names.h"

inline constexpr int map_rows = 20;
inline constexpr int city_rows = 58;
inline constexpr int playable_columns = 64;
inline constexpr int first_code = 33;
inline constexpr int last_code = 126;

inline constexpr std::string_view city_map = "city.map";

// File name -> bytes, as found in a world folder.
using WorldFiles = std::map<std::string, std::string>;

struct WorldMap {
    std::string name;
    int depth = 1;
    std::vector<std::string> rows;  // rows[0] is row 1

    // The cell the game sees (1-based); empty past a row's end or outside the rows.
    std::string_view cell(int row, int col) const;
    // The same as one character, '\0' for the empty cell.
    char at(int row, int col) const;
    bool is_city() const { return name == city_map; }
};

struct World {
    std::map<std::string, WorldMap> maps;
    std::array<float, last_code + 1> states{};
    std::array<std::string, last_code + 1> labels{};
    std::optional<float> delay;
    int deepest_level = 0;  // highest n with levels 1..n all present

    const WorldMap* find(std::string_view name) const;
};


// Every file of a folder, read whole; names of sub-folders are skipped.
WorldFiles read_world_folder(const std::filesystem::path& folder);

// Reads the files as the game would; every file it cannot read is a fault.
World read_world(const WorldFiles& files, Report& report);
