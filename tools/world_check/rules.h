#pragma once
// The rule groups of the world checker; each adds what it finds to the report.

#include "tools/world_check/report.h"
#include "tools/world_check/world.h"

// Line ends, row counts and the characters of every row, from the raw bytes.
void check_map_format(const WorldFiles& files, const World& world, Report& report);
// The fixed places: start, edges, the city gate, row 20, teleporters,
// mystery tiles, the sponsor tile, monsters and the shop doors.
void check_places(const World& world, Report& report);
// The city's buildings: blank interiors in straight walls, no door opening into one.
void check_buildings(const World& world, Report& report);
// OMBRAK.DAT and config.omb.
void check_item_table(const World& world, Report& report);
// A new game can reach the ZAZARAD, and no way of play breaks a rule of the maps.
void check_winnable(const World& world, Report& report);

// Every rule; the report is clean when the world keeps them all.
Report check_world(const WorldFiles& files);
