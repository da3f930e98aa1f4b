/*
 * Makes a temporary folder and writes into it the files a game reads: config, data, maps and saved
 * games. The writers all end in write(), which puts the bytes down unchanged, so each of them adds
 * its own CR LF. walled_map() and put() prepare the rows that write_map() and write_save() take.
 */
#include "tests/support/fixture_world.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

FixtureWorld::FixtureWorld() {
    std::random_device seed;
    // The random number keeps tests that run at the same time in separate folders.
    folder_ = std::filesystem::temp_directory_path() / ("ombrak-test-" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
    write("config.omb", "1000\r\n");
    write_data({}, {});
}

FixtureWorld::~FixtureWorld() {
    std::error_code error;
    // With an error code a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(folder_, error);
}

void FixtureWorld::write(const std::string& name, const std::string& bytes) const {
    std::ofstream file(folder_ / name, std::ios::binary);
    file << bytes;
    if (!file) {
        throw std::runtime_error("cannot write fixture " + name);
    }
}

void FixtureWorld::remove(const std::string& name) const { std::filesystem::remove(folder_ / name); }

void FixtureWorld::write_map(const std::string& name, const std::vector<std::string>& rows) const {
    std::string bytes;
    for (const auto& row : rows) {
        bytes += row + "\r\n";
    }
    write(name, bytes);
}

void FixtureWorld::write_data(const std::map<char, float>& states, const std::map<char, std::string>& labels) const {
    std::string bytes;
    // Two blocks in the same order, 94 states and then 94 labels, for characters 33 to 126.
    // Entries for other characters are ignored, and a state loses its fraction: 2.5 is written as
    // 2.
    for (int code = 33; code <= 126; ++code) {
        const auto state = states.find(static_cast<char>(code));
        bytes += std::to_string(state == states.end() ? 1 : static_cast<int>(state->second)) + "\r\n";
    }
    for (int code = 33; code <= 126; ++code) {
        const auto label = labels.find(static_cast<char>(code));
        bytes += (label == labels.end() ? "label " + std::to_string(code) : label->second) + "\r\n";
    }
    write("OMBRAK.DAT", bytes);
}

std::vector<std::string> walled_map() {
    std::vector<std::string> rows;
    const auto row_of = [](char left, char middle, char right) {
        // 1 + 62 + 1 playable columns and the closing 'q' make 65 characters.
        return std::string(1, left).append(62, middle).append(1, right).append(1, 'q');
    };
    rows.push_back(row_of('b', 'a', 'd'));
    for (int row = 2; row <= 19; ++row) {
        rows.push_back(row_of('f', '.', 'f'));
    }
    rows.push_back(row_of('c', 'a', 'e'));
    return rows;
}

void put(std::vector<std::string>& rows, int row, int column, char ch) {
    // Rows and columns count from 1; at() throws for a cell outside the map.
    rows.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1)) = ch;
}

// Writes 94 states, the map file, 20 rows and 21 numbers, 136 lines in all.
void FixtureWorld::write_save(const std::string& name, const SavedPlace& place) const {
    std::string save;
    for (int code = 33; code <= 126; ++code) {
        save += " 1 \r\n";
    }
    save += place.map_file + "\r\n";
    for (std::size_t row = 0; row < 20; ++row) {
        // Missing rows become empty lines, so the numbers after them keep their places.
        save += (row < place.rows.size() ? place.rows[row] : std::string()) + "\r\n";
    }
    const auto number = [](int value) {
        // A space or the minus sign leads and a space follows: 7 gives " 7 " and -1 gives "-1 ".
        std::string line(value < 0 ? "" : " ");
        return line.append(std::to_string(value)).append(" \r\n");
    };
    for (int value : {place.damage, place.row, place.column, place.view_top, place.view_bottom, place.depth,
                      place.char_level, 50, 0, 0, place.exp, place.exp_next, place.hits, 55, 0, 0, 0, 0, 0, 0, 0}) {
        save += number(value);
    }
    write(name + ".osv", save);
}

void FixtureWorld::set_saved_line(const std::string& name, int n, const std::string& text) const {
    std::ifstream file(folder_ / (name + ".osv"), std::ios::binary);
    const std::string old{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string saved;
    int line = 1;
    // Copies the save line by line, each with its CR LF, and swaps in the text at line n. If n is
    // past the end, the file is written back as it was.
    for (std::size_t at = 0; at < old.size(); ++line) {
        const std::size_t end = old.find("\r\n", at);
        const std::size_t next = end == std::string::npos ? old.size() : end + 2;
        saved += line == n ? text + "\r\n" : old.substr(at, next - at);
        at = next;
    }
    write(name + ".osv", saved);
}

std::string repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += text;
    }
    return out;
}
