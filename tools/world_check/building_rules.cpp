#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/world_check/rules.h"
#include "tools/world_check/tiles.h"

namespace {

using Cell = std::pair<int, int>;

std::array<Cell, 4> sides_of(int r, int c) { return {Cell{r - 1, c}, Cell{r + 1, c}, Cell{r, c - 1}, Cell{r, c + 1}}; }

// A building is a block of blank cells inside a frame of walls. The blank
// blocks no step, so only a whole frame keeps the player out.
constexpr char blank = '0';

struct Block {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// The blank cells joined to (row, col) side by side, marked as seen, and the
// rows and columns they span.
Block blank_block(const WorldMap& map, int row, int col, std::set<Cell>& seen) {
    Block block{row, row, col, col};
    std::vector<Cell> open{{row, col}};
    seen.insert({row, col});
    while (!open.empty()) {
        const auto [r, c] = open.back();
        open.pop_back();
        block = {std::min(block.top, r), std::max(block.bottom, r), std::min(block.left, c), std::max(block.right, c)};
        for (const Cell& side : sides_of(r, c)) {
            if (map.at(side.first, side.second) == blank && seen.insert(side).second) {
                open.push_back(side);
            }
        }
    }
    return block;
}

// The wall a straight frame around the block has at (r, c).
char frame_wall(const Block& b, int r, int c) {
    const bool top = r == b.top - 1;
    const bool bottom = r == b.bottom + 1;
    const bool left = c == b.left - 1;
    const bool right = c == b.right + 1;
    if (top || bottom) {
        return left ? (top ? 'b' : 'c') : right ? (top ? 'd' : 'e') : 'a';
    }
    return 'f';
}

void check_building(const WorldMap& map, const Block& b, Report& report) {
    const auto not_straight = [&](int r, int c) {
        report.fault(map.name, r, c, "a building's wall is not straight here");
    };
    for (int r = b.top - 1; r <= b.bottom + 1; ++r) {
        for (int c = b.left - 1; c <= b.right + 1; ++c) {
            const bool inside = r >= b.top && r <= b.bottom && c >= b.left && c <= b.right;
            const bool on_frame = r == b.top - 1 || r == b.bottom + 1 || c == b.left - 1 || c == b.right + 1;
            if (inside && map.at(r, c) != blank) {
                not_straight(r, c);
            } else if (on_frame && map.at(r, c) != frame_wall(b, r, c)) {
                not_straight(r, c);
            }
        }
    }
}

}  // namespace

void check_buildings(const World& world, Report& report) {
    const WorldMap* city = world.find(city_map);
    if (!city) {
        return;
    }
    std::set<Cell> seen;
    for (int r = 1; r <= static_cast<int>(city->rows.size()); ++r) {
        for (int c = 1; c <= static_cast<int>(city->rows[static_cast<std::size_t>(r - 1)].size()); ++c) {
            const char ch = city->at(r, c);
            if (ch == blank && !seen.contains({r, c})) {
                check_building(*city, blank_block(*city, r, c, seen), report);
            }
            if (contains(shop_doors, ch)) {
                for (const auto& [side_row, side_col] : sides_of(r, c)) {
                    if (city->at(side_row, side_col) == blank) {
                        report.fault(city->name, r, c, "this door leads into a building's interior");
                    }
                }
            }
        }
    }
}
