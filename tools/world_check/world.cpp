/*
 * Turns the raw bytes of a world folder into a World: four surface maps, the city, the numbered
 * levels, then the item table and the delay. Each reader looks its file up by name and reads it
 * field by field. A missing file or an unreadable field goes to the Report and reading moves on to
 * the next file, so one run can gather faults from several files.
 */
#include "tools/world_check/world.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "console/fatal_error.h"
#include "console/field_reader.h"

std::string_view WorldMap::cell(int row, int col) const {
    if (row < 1 || row > static_cast<int>(rows.size()) || col < 1) {
        return {};
    }
    const std::string& text = rows[static_cast<std::size_t>(row - 1)];
    if (col > static_cast<int>(text.size())) {
        return {};
    }
    // The view points into rows, so it is good only while this map lives and its rows stay
    // unchanged.
    return std::string_view(text).substr(static_cast<std::size_t>(col - 1), 1);
}

char WorldMap::at(int row, int col) const {
    const std::string_view c = cell(row, col);
    return c.empty() ? '\0' : c.front();
}

const WorldMap* World::find(std::string_view name) const {
    const auto it = maps.find(std::string(name));
    return it == maps.end() ? nullptr : &it->second;
}

WorldFiles read_world_folder(const std::filesystem::path& folder) {
    WorldFiles files;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception. The result is then empty, and read_world reports the files it needs as
    // missing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Binary mode keeps line ends and other control bytes exactly as stored.
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

namespace {

void read_map(const WorldFiles& files, const std::string& name, int depth, World& world, Report& report) {
    const auto found = files.find(name);
    if (found == files.end()) {
        report.fault(name, 0, 0, "file is missing");
        return;
    }
    WorldMap map{name, depth, {}};
    const int wanted = name == city_map ? city_rows : map_rows;
    FieldReader reader(without_byte_order_mark(found->second));
    try {
        for (int r = 0; r < wanted; ++r) {
            map.rows.push_back(reader.read_text());
        }
    } catch (const FatalError& error) {
        // Only rows read in full are in the vector, so its size plus one names the failing row:
        // after 4 good rows the fault says row 5.
        report.fault(name, static_cast<int>(map.rows.size()) + 1, 0,
                     "the game cannot read this row (" + error.message + ")");
    }
    // Rows that could not be read become empty strings. The map keeps its full height, and cell
    // answers with the empty cell there.
    map.rows.resize(static_cast<std::size_t>(wanted));
    world.maps.emplace(name, std::move(map));
}

void read_item_table(const WorldFiles& files, World& world, Report& report) {
    const auto found = files.find("OMBRAK.DAT");
    if (found == files.end()) {
        report.fault("OMBRAK.DAT", 0, 0, "file is missing");
        return;
    }
    // The game reads a label up to its first comma: the rest would become the
    // next code's label and shift every one after it.
    int line = 1;
    for (std::size_t at = 0; at < found->second.size(); ++line) {
        // A last line without a line break ends at the file's size; end + 1 then lies past it and
        // stops the loop.
        const std::size_t end = std::min(found->second.find('\n', at), found->second.size());
        if (line > last_code - first_code + 1 && found->second.find(',', at) < end) {
            report.fault("OMBRAK.DAT", line, 0, "a label holds a comma, which ends it early");
        }
        at = end + 1;
    }
    FieldReader reader(without_byte_order_mark(found->second));
    // The count runs on through both loops: fields 1 to 94 are states, and field 95 is the label
    // of code 33.
    int field = 1;
    try {
        for (int code = first_code; code <= last_code; ++code, ++field) {
            world.states[static_cast<std::size_t>(code)] = reader.read_number();
        }
        for (int code = first_code; code <= last_code; ++code, ++field) {
            world.labels[static_cast<std::size_t>(code)] = reader.read_text();
        }
    } catch (const FatalError& error) {
        report.fault("OMBRAK.DAT", 0, 0, "field " + std::to_string(field) + " cannot be read (" + error.message + ")");
    }
}

void read_config(const WorldFiles& files, World& world, Report& report) {
    const auto found = files.find("config.omb");
    if (found == files.end()) {
        report.fault("config.omb", 0, 0, "file is missing");
        return;
    }
    try {
        FieldReader reader(without_byte_order_mark(found->second));
        world.delay = reader.read_number();
    } catch (const FatalError& error) {
        report.fault("config.omb", 1, 0, "the delay cannot be read (" + error.message + ")");
    }
}

}  // namespace

World read_world(const WorldFiles& files, Report& report) {
    World world;
    for (int n = 1; n <= 4; ++n) {
        read_map(files, "world" + std::to_string(n) + ".map", 1, world, report);
    }
    read_map(files, std::string(city_map), 0, world, report);
    // The levels the stairs table names must exist; deeper ones go on while files do.
    int n = 1;
    // Levels 1 to 7 are tried even without a file, so that read_map reports the gap. From 8 on the
    // first missing file ends the run: with levels 1 to 9 and 11 present, the loop stops at 10 and
    // deepest_level becomes 9.
    for (; n <= 7 || files.contains(level_name(n)); ++n) {
        read_map(files, level_name(n), *depth_of(level_name(n)), world, report);
    }
    world.deepest_level = n - 1;
    read_item_table(files, world, report);
    read_config(files, world, report);
    return world;
}
