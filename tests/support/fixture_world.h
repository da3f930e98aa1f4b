#pragma once
// A small world folder of a test's own, removed when the test ends.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class FixtureWorld {
public:
    // A world with a config.omb, an OMBRAK.DAT of states 1 and labels
    // "label <code>", and nothing else.
    FixtureWorld();
    ~FixtureWorld();
    FixtureWorld(const FixtureWorld&) = delete;
    FixtureWorld& operator=(const FixtureWorld&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // Writes a file byte for byte.
    void write(const std::string& name, const std::string& bytes) const;
    void remove(const std::string& name) const;
    // Writes a map from rows, CR LF after each.
    void write_map(const std::string& name, const std::vector<std::string>& rows) const;
    // OMBRAK.DAT with the states and labels given, the rest as the default.
    void write_data(const std::map<char, float>& states, const std::map<char, std::string>& labels) const;

    // A saved game "<name>.osv" that puts a character with the starting values
    // on the given map, place and depth.
    struct SavedPlace {
        std::string map_file;
        std::vector<std::string> rows;
        int row, column;
        int depth = 1;
        int view_top = 1, view_bottom = 20;
        int damage = 1;
        int hits = 55;
        int char_level = 1;
        int exp = 0, exp_next = 5;
    };
    void write_save(const std::string& name, const SavedPlace& place) const;
    // Replaces line n (from 1) of the saved game "<name>.osv".
    void set_saved_line(const std::string& name, int n, const std::string& text) const;

private:
    std::filesystem::path folder_;
};

// Twenty rows of 64 playable columns: a wall around floor, each row ended by
// "q". Change cells with put().
std::vector<std::string> walled_map();
// The text repeated n times, for key scripts.
std::string repeat(const std::string& text, int n);
void put(std::vector<std::string>& rows, int row, int column, char ch);
