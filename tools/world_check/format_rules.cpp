/*
 * Checks the raw text of each map file: its line ends, its line count, and the characters and
 * width of each row. It works on the file's own bytes; the parsed map only tells how many lines
 * are wanted and whether the map is the city. A fault does not stop the check, so one run reports
 * as much as it can.
 */
#include <string>

#include "console/field_reader.h"
#include "tools/world_check/rules.h"
#include "tools/world_check/tiles.h"
#include "world/tile_table.h"

namespace {

// Splits at CR LF; reports every other line end.
std::vector<std::string> dos_lines(const std::string& name, const std::string& bytes, Report& report) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++i;
        } else if (c == '\r' || c == '\n') {
            // A lone CR or LF is a fault but still splits, so later rows keep their right numbers.
            report.fault(name, static_cast<int>(lines.size()) + 1, 0, "line does not end in CR LF");
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // Text after the last line end counts as a line of its own; a file that ends in CR LF adds no
    // empty one.
    if (!line.empty()) {
        report.fault(name, static_cast<int>(lines.size()) + 1, 0, "last line does not end in CR LF");
        lines.push_back(line);
    }
    return lines;
}

void check_row(const std::string& name, bool city, int row, const std::string& line, Report& report) {
    const int width = static_cast<int>(line.size());
    if (line.empty()) {
        report.fault(name, row, 0, "empty row");
        return;
    }
    if (line.front() == ' ' || line.front() == '"') {
        report.fault(name, row, 1, "row begins with a blank or a quote, which the game drops");
    }
    for (int c = 1; c <= width; ++c) {
        const char ch = line[static_cast<std::size_t>(c - 1)];
        const bool last = c == width;
        if (ch == ',') {
            report.fault(name, row, c, "comma splits the row");
        } else if (ch == line_break_tile) {
            if (!last) {
                report.fault(name, row, c, "\"q\" before the end of the row moves the rest to the next line");
            }
        } else if (ch == staff_mark) {
            if (city || c != playable_columns + 1) {
                report.fault(name, row, c, "\"Y\" draws nothing; it may only stand right of column 64");
            }
        } else if (ch == '"') {
            report.fault(name, row, c, "a double quote is parted water; a map row is read as text and cannot hold it");
        } else if (!glyph_of(ch)) {
            report.fault(name, row, c, std::string("character '") + ch + "' draws nothing and shifts the row");
        }
    }
    const bool ends_line = line.back() == line_break_tile;
    // Leaves out the closing "q" and a "Y" just before it: a row of 64 cells, "Y" and "q" is 66
    // wide, and 66 - 1 - 1 = 64. The width test keeps size() - 2 from wrapping round on a row of
    // one character.
    const int cells = width - (ends_line ? 1 : 0) - (width > 1 && ends_line && line[line.size() - 2] == staff_mark);
    if (city) {
        // A row that passes always reaches column 71, where the city gate is checked.
        if (ends_line ? (cells < 71 || cells > 79) : cells != 80) {
            report.fault(name, row, 0, "a city row holds 71 to 79 cells and \"q\", or 80 cells");
        }
    } else if (cells != playable_columns || !ends_line) {
        report.fault(name, row, 0, "row must hold 64 cells and end in \"q\"");
    }
}

}  // namespace

void check_map_format(const WorldFiles& files, const World& world, Report& report) {
    for (const auto& [name, map] : world.maps) {
        const auto found = files.find(name);
        // A map with no bytes under its name is passed over here without a fault.
        if (found == files.end()) {
            continue;
        }
        const auto lines = dos_lines(name, without_byte_order_mark(found->second), report);
        const std::size_t wanted = map.rows.size();
        if (lines.size() != wanted) {
            report.fault(name, 0, 0, "holds " + std::to_string(lines.size()) + " lines, the game reads " +
                                         std::to_string(wanted));
        }
        // Stops at the smaller count, so surplus or missing lines give the one fault above and no
        // row faults.
        for (std::size_t r = 0; r < lines.size() && r < wanted; ++r) {
            check_row(name, map.is_city(), static_cast<int>(r) + 1, lines[r], report);
        }
    }
}
