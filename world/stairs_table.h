#pragma once
// Where each stairs tile leads. The ways are tried in order and the first
// that fits is taken; the last fits every place. Shared with the world
// checker, which proves the maps keep to it.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

inline constexpr char stairs_up = '6';
inline constexpr char stairs_down = '~';

// What taking a way does.
enum class StairsEnd {
    to_place,      // the way's map is read with the player at the way's place
    onto_last_up,  // the way reads its map itself and puts the player on its last "6"
    numbered,      // a "6" goes one level up, a "~" one down, by the level's number
    too_low,       // the character's level is not high enough: no move
    closed,        // nothing leads from here: no move
};

inline constexpr int untested = -1;

struct StairsWay {
    // What the way tests; untested, '\0' or an empty name match anything.
    int depth;
    bool or_deeper;  // the depth or any deeper one
    int row;
    int col;
    char tile;
    std::string_view map;
    int above_level;  // the character's level must be above this
    // Where it leads.
    StairsEnd end;
    std::string_view to;
    int to_depth;
    int to_row;
    int to_col;
    int theme;  // 0: the theme playing goes on
};

// clang-format off
inline constexpr std::array<StairsWay, 19> stairs_ways{{
    // depth     deeper row       col       tile  map           level     end                      to            dp row col theme  way
    {1,       false, 2,        63,       '\0', "world3.map", untested, StairsEnd::onto_last_up, "level7.map",  7, 0,  0,  3},  // 1
    {7,       false, untested, untested, '6',  "",           untested, StairsEnd::to_place,     "world3.map",  1, 2,  63, 0},  // 2
    {1,       false, 3,        26,       '\0', "",           untested, StairsEnd::to_place,     "level1.map",  2, 19, 62, 3},  // 3
    {2,       false, 19,       62,       '\0', "",           untested, StairsEnd::to_place,     "world1.map",  1, 3,  26, 2},  // 4
    {2,       false, 7,        2,        '\0', "level1.map", untested, StairsEnd::to_place,     "level2.map",  2, 4,  2,  0},  // 5
    {2,       false, 4,        2,        '\0', "level2.map", untested, StairsEnd::to_place,     "level1.map",  2, 7,  2,  0},  // 6
    {1,       false, 4,        59,       '\0', "world2.map", untested, StairsEnd::to_place,     "world4.map",  1, 3,  14, 0},  // 7
    {1,       false, 3,        14,       '\0', "world4.map", untested, StairsEnd::to_place,     "world2.map",  1, 4,  59, 0},  // 8
    {1,       false, 14,       10,       '\0', "world2.map", untested, StairsEnd::to_place,     "level3.map",  3, 2,  10, 3},  // 9
    {3,       false, 2,        10,       '\0', "level3.map", untested, StairsEnd::to_place,     "world2.map",  1, 14, 10, 2},  // 10
    {3,       false, 6,        61,       '\0', "level3.map", untested, StairsEnd::to_place,     "level4.map",  4, 2,  2,  0},  // 11
    {4,       false, 2,        2,        '\0', "level4.map", untested, StairsEnd::to_place,     "level3.map",  3, 6,  61, 0},  // 12
    {1,       false, 11,       45,       '\0', "world4.map", 5,        StairsEnd::to_place,     "level5.map",  5, 2,  2,  3},  // 13
    {untested,false, 11,       45,       '\0', "world4.map", untested, StairsEnd::too_low,      "",            0, 0,  0,  0},  // 14
    {5,       false, 2,        2,        '\0', "level5.map", untested, StairsEnd::to_place,     "world4.map",  1, 11, 45, 2},  // 15
    {5,       false, 19,       57,       '\0', "level5.map", untested, StairsEnd::to_place,     "level6.map",  6, 2,  2,  0},  // 16
    {6,       false, 2,        2,        '\0', "",           untested, StairsEnd::to_place,     "level5.map",  5, 19, 57, 0},  // 17
    {6,       true,  untested, untested, '\0', "",           untested, StairsEnd::numbered,     "",            0, 0,  0,  0},  // 18
    {untested,false, untested, untested, '\0', "",           untested, StairsEnd::closed,       "",            0, 0,  0,  0},  // 19
}};
// clang-format on

// The place a stairs question is answered on.
struct StairsPlace {
    float depth;
    int row;
    int col;
    char tile;
    std::string_view map;
    float char_level;
};

const StairsWay& find_stairs_way(const StairsPlace& place);

// Where a numbered way puts the player on the level it reads, given the last
// "6" and the last "~" of that level and its cell at the player's old place:
// going down onto the last "6" (or the last "~" when there is no "6" and the
// old place is a "~"), going up onto the last "~"; else the old place.
std::pair<int, int> stairs_landing(bool went_down, std::pair<int, int> old_place,
                                   std::optional<std::pair<int, int>> last_up,
                                   std::optional<std::pair<int, int>> last_down, char tile_at_old_place);
