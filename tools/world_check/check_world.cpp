/*
 * Reads the files into one World, then runs each group of rules over it, with all of them writing
 * to one shared report.
 */
#include "tools/world_check/rules.h"
#include "tools/world_check/stairs.h"

Report check_world(const WorldFiles& files) {
    Report report;
    const World world = read_world(files, report);
    check_map_format(files, world, report);
    check_item_table(world, report);
    check_places(world, report);
    check_buildings(world, report);
    check_stairs(world, report);
    check_winnable(world, report);
    return report;
}
