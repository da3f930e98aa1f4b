/*
 * Checks the fixed spots and tiles the game's maps depend on: cells where a crossing, teleporter,
 * shop door or picture puts the player, edges that must be closed, and tiles that may not stand on
 * a given map. Landing cells go through need_open_floor, while edges are tested for blocking tiles
 * directly. Maps are looked up by name, and a check that lacks its map is skipped without a fault.
 */
#include <string>

#include "tools/world_check/rules.h"
#include "tools/world_check/stairs.h"
#include "tools/world_check/tiles.h"

namespace {

using std::to_string;

// What counts as open floor depends on the map's depth, so the depth is passed along with the
// tile.
void need_open_floor(const World& world, std::string_view name, int row, int col, const std::string& why,
                     Report& report) {
    const WorldMap* map = world.find(name);
    if (map && !is_open_floor(map->at(row, col), map->depth)) {
        report.fault(std::string(name), row, col, why + " is not open floor");
    }
}

// Calls visit with row, column and tile for each cell. Rows and columns count from 1, and each row
// is walked to its own end, so rows may differ in length.
template <typename Visit>
void each_cell(const WorldMap& map, Visit visit) {
    for (int r = 1; r <= static_cast<int>(map.rows.size()); ++r) {
        for (int c = 1; c <= static_cast<int>(map.rows[static_cast<std::size_t>(r - 1)].size()); ++c) {
            visit(r, c, map.at(r, c));
        }
    }
}

void check_edges(const World& world, Report& report) {
    const WorldMap* w1 = world.find("world1.map");
    const WorldMap* w2 = world.find("world2.map");
    const WorldMap* w3 = world.find("world3.map");
    const WorldMap* city = world.find(city_map);
    if (!w1 || !w2 || !w3) {
        return;
    }
    // A landing matters only where the player can stand on the near side: a blocking cell in
    // world1's column 64 asks nothing of world3's column 2 in that row. Both directions are
    // tested, as either side may be open alone.
    for (int r = 1; r <= map_rows; ++r) {
        if (!is_blocking(w1->at(r, playable_columns))) {
            need_open_floor(world, "world3.map", r, 2, "the landing from world1 column 64", report);
        }
        if (!is_blocking(w3->at(r, 2))) {
            need_open_floor(world, "world1.map", r, playable_columns, "the landing from world3 column 2", report);
        }
    }
    for (int c = 1; c <= playable_columns; ++c) {
        if (!is_blocking(w1->at(map_rows, c))) {
            need_open_floor(world, "world2.map", 1, c, "the landing from world1 row 20", report);
            // After a visit the city's rows stay below world1's; the step down tests row 21.
            if (city && contains(hard_blocks, city->at(map_rows + 1, c))) {
                report.fault(std::string(city_map), map_rows + 1, c,
                             "this cell refuses the step from world1 row 20 to world2 after a city visit");
            }
        }
        // The test is for hard blocks alone because take_key lets an upward step on world2 pass
        // any other block. The player can thus reach such a cell in row 1 and go on to world1 from
        // there.
        if (!contains(hard_blocks, w2->at(1, c))) {
            need_open_floor(world, "world1.map", map_rows, c, "the landing from world2 row 1", report);
        }
    }
}

void check_city_gate(const World& world, Report& report) {
    need_open_floor(world, "world1.map", 9, 15, "the cell before the city gate", report);
    need_open_floor(world, city_map, 9, 71, "the city gate", report);
    // take_key tests for a locked door on the left before it tests for the gate, so a "9" here
    // would refuse the step into the city.
    if (const WorldMap* w1 = world.find("world1.map"); w1 && w1->at(9, 14) == '9') {
        report.fault("world1.map", 9, 14, "a locked door here keeps the city gate shut");
    }
    const WorldMap* city = world.find(city_map);
    if (!city) {
        return;
    }
    // take_key goes by the screen row, and in a scrolled city another map row can stand on screen
    // row 9: with view 21 it is map row 29. An open column 71 there would act as a second gate.
    for (int r = 1; r <= city_rows; ++r) {
        if (r != 9 && !is_blocking(city->at(r, 71))) {
            report.fault(std::string(city_map), r, 71, "column 71 must be open only on row 9");
        }
    }
    for (int c = 1; c <= static_cast<int>(city->rows.back().size()); ++c) {
        const char ch = city->at(city_rows, c);
        // The "q" is passed over because it ends the row and is no cell to stand on.
        if (ch != 'q' && !is_blocking(ch)) {
            report.fault(std::string(city_map), city_rows, c, "row 58 must be wall");
        }
    }
}

void check_bottom_rows(const World& world, Report& report) {
    for (const auto& [name, map] : world.maps) {
        // These three are left out because world1 goes on into world2 from row 20, world3 refuses
        // the down key there, and the city's last row has its own check.
        if (name == "world1.map" || name == "world3.map" || map.is_city()) {
            continue;
        }
        for (int c = 1; c <= playable_columns; ++c) {
            if (!is_blocking(map.at(map_rows, c))) {
                report.fault(name, map_rows, c, "a step down from row 20 walks off the map");
            }
        }
    }
}

void check_teleporters(const World& world, Report& report) {
    for (const auto& [name, map] : world.maps) {
        // The first entry stands for "<" and the second for ">". Rows count from 1, so a first_row
        // of 0 means that no teleporter was found.
        bool has[2] = {false, false};
        int first_row = 0;
        int first_col = 0;
        each_cell(map, [&](int r, int c, char ch) {
            if (!contains(teleporter_tiles, ch)) {
                return;
            }
            if (first_row == 0) {
                first_row = r;
                first_col = c;
            }
            // A tile outside the playable area does not count towards the pair: with "<" inside
            // and ">" in column 70, the map gets a fault for the place and another for the missing
            // partner.
            if (r <= map_rows && c <= playable_columns) {
                has[ch == '<' ? 0 : 1] = true;
            } else {
                report.fault(name, r, c, "teleporter outside rows 1-20, columns 1-64");
            }
        });
        if (first_row == 0) {
            continue;
        }
        if (map.is_city()) {
            report.fault(name, first_row, first_col, "no teleporter may stand in the city");
        } else if (name == "world1.map") {
            // World1 and world4 land the player on a fixed cell of each other, so the landing is
            // checked there and one kind is enough. The maps in the last branch need both kinds.
            need_open_floor(world, "world4.map", 12, 44, "the teleporter landing from world1", report);
        } else if (name == "world4.map") {
            need_open_floor(world, "world1.map", 14, 38, "the teleporter landing from world4", report);
        } else if (!has[0] || !has[1]) {
            report.fault(name, first_row, first_col, "a teleporter needs one of the other kind on its map");
        }
    }
    for (std::string_view name : {"world1.map", "world4.map"}) {
        const WorldMap* map = world.find(name);
        if (map && !last_in_map(*map, '<') && !last_in_map(*map, '>')) {
            report.fault(std::string(name), 0, 0, "the teleporter between world1 and world4 is missing");
        }
    }
}

void check_mystery(const World& world, Report& report) {
    if (const WorldMap* l4 = world.find("level4.map")) {
        for (auto [r, c] : {std::pair{13, 62}, std::pair{17, 2}}) {
            if (l4->at(r, c) != '?') {
                report.fault("level4.map", r, c, "the linked mystery tile is missing");
            }
        }
    }
    // A roll that teleports keeps the view, and the city's view may be scrolled.
    if (const WorldMap* city = world.find(city_map)) {
        each_cell(*city, [&](int r, int c, char ch) {
            if (ch == '?') {
                report.fault(std::string(city_map), r, c, "no mystery tile may stand in the city");
            }
        });
    }
    const WorldMap* w2 = world.find("world2.map");
    if (!w2) {
        return;
    }
    for (int r = 1; r <= 15; ++r) {
        for (int c = 1; c <= 60; ++c) {
            const char ch = w2->at(r, c);
            // All 900 cells of rows 1-15 and columns 1-60 are tested, for tiles that block and for
            // tiles that set something off. These two stairs are excused from the second test
            // only.
            const bool fixed_stairs = (r == 4 && c == 59) || (r == 14 && c == 10);
            if (is_blocking(ch) || (contains(trigger_tiles, ch) && !fixed_stairs)) {
                report.fault("world2.map", r, c, "a random landing of the mystery tile may fall here");
            }
        }
    }
}

void check_sponsor(const World& world, Report& report) {
    for (const auto& [name, map] : world.maps) {
        bool found = false;
        each_cell(map, [&](int r, int c, char ch) {
            if (ch == 'l' && map.is_city()) {
                report.fault(name, r, c, "the sponsor tile may not stand in the city");
            }
            found = found || ch == 'l';
        });
        // The landing is the same cell wherever the tile stands, so it is tested once per map,
        // after the scan.
        if (found && !map.is_city()) {
            need_open_floor(world, name, 16, 52, "the cell the sponsor picture leaves the player on", report);
        }
    }
}

void check_monster_floor(const World& world, Report& report) {
    struct Area {
        int rows;
        int cols;
    };
    // One area per monster, measured from row 1, column 1. The fault counts monsters from 1 and
    // names the area's far corner: areas[2] is monster 3, in rows 1-14 and columns 1-43.
    constexpr Area areas[] = {{20, 53}, {15, 54}, {14, 43}, {13, 33}, {16, 46}};
    for (const auto& [name, map] : world.maps) {
        each_cell(map, [&](int r, int c, char ch) {
            if (ch == 'M') {
                report.fault(name, r, c, "\"M\" marks a monster and may not stand in a map file");
            } else if (map.depth >= 2 && ch == '.' && (r == 1 || c == 1)) {
                report.fault(name, r, c, "a monster placed here would look off the screen");
            }
        });
        if (map.depth < 2) {
            continue;
        }
        for (int slot = 0; slot < 5; ++slot) {
            bool floor = false;
            // Both loops stop at the first floor cell; without that test the next cell would
            // overwrite the find.
            for (int r = 1; r <= areas[slot].rows && !floor; ++r) {
                for (int c = 1; c <= areas[slot].cols && !floor; ++c) {
                    floor = map.at(r, c) == '.';
                }
            }
            if (!floor) {
                report.fault(name, areas[slot].rows, areas[slot].cols,
                             "no floor for monster " + to_string(slot + 1) + " in rows 1-" +
                                 to_string(areas[slot].rows) + ", columns 1-" + to_string(areas[slot].cols));
            }
        }
    }
}

void check_doors(const World& world, Report& report) {
    for (const auto& [name, map] : world.maps) {
        each_cell(map, [&](int r, int c, char ch) {
            if (contains(shop_doors, ch) && !map.is_city()) {
                report.fault(name, r, c, "shop doors stand only in the city");
            }
            // The step is a column offset from the door to the cell beside it, negative for the
            // left side; 0 means that the tile is no such door.
            if (map.is_city() && leaving_step(ch) != 0) {
                need_open_floor(world, name, r, c + leaving_step(ch),
                                leaving_step(ch) < 0 ? "the cell left of this shop door" : "the cell right of the clerk's door",
                                report);
            }
            if (map.depth == 1 && contains(item_tiles, ch)) {
                report.fault(name, r, c, "nothing can be picked up on the surface");
            }
        });
    }
    if (const WorldMap* city = world.find(city_map)) {
        // One door of each kind is enough, and more than one is no fault.
        for (char door : {doctor_door, bank_door, clerk_door}) {
            bool found = false;
            each_cell(*city, [&](int, int, char ch) { found = found || ch == door; });
            if (!found) {
                report.fault(std::string(city_map), 0, 0, std::string("the city has no shop door '") + door + "'");
            }
        }
    }
}

}  // namespace

// The checks may run in any order: each reads the world, adds to the report and needs nothing from
// the others.
void check_places(const World& world, Report& report) {
    need_open_floor(world, "world1.map", 11, 21, "the start of a new game", report);
    check_edges(world, report);
    check_city_gate(world, report);
    check_bottom_rows(world, report);
    check_teleporters(world, report);
    check_mystery(world, report);
    check_sponsor(world, report);
    check_monster_floor(world, report);
    check_doors(world, report);
}
