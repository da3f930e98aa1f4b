/*
 * Builds a world folder with one saved game, "Hero", and holds the key scripts to be played on it.
 * The constructor writes the maps and pictures first, then the save, and last raises the hits in
 * the save's text; fill_saves copies the finished file elsewhere.
 */
#include "tests/support/errand_world.h"

#include <fstream>
#include <iterator>

namespace {
const std::string tiny_picture = "0\r\n0\r\n2\r\n8\r\n1\r\n4\r\n";
}

ErrandWorld::ErrandWorld() {
    auto rows = walled_map();
    put(rows, 11, 20, 'u');
    put(rows, 11, 22, 'M');
    put(rows, 10, 21, '?');
    put(rows, 10, 22, '?');
    world.write_map("world1.map", rows);
    world.write_map("world2.map", walled_map());
    for (const char* picture : {"clerk.spr", "spores.spr", "trap.spr"}) {
        world.write(picture, tiny_picture);
    }
    world.write("viking.spr", "0,0,2,16,1,1028");
    // After row and column come depth 1, view 1 to 20, damage 500 and hits 5000.
    world.write_save("Hero", {"world1.map", rows, 11, 21, 1, 1, 20, 500, 5000});
    // Hits and their most, lines 128 and 129: enough that no fight is lost.
    std::ifstream in(world.folder() / "Hero.osv", std::ios::binary);
    std::string save{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t at = 0;
    for (int line = 1; line < 128; ++line) {
        at = save.find("\r\n", at) + 2;
    }
    const std::size_t end = save.find("\r\n", save.find("\r\n", at) + 2);
    world.write("Hero.osv", save.substr(0, at) + " 5000 \r\n 5000" + save.substr(end - 1));
}

void ErrandWorld::fill_saves(const std::filesystem::path& saves) const {
    std::filesystem::create_directories(saves);
    std::filesystem::copy_file(world.folder() / "Hero.osv", saves / "Hero.osv",
                               std::filesystem::copy_options::overwrite_existing);
}

const char* const errand_keys[] = {
    "yHero{enter}",
    "{left}ybel",
    "{right}ffffffff",
    "S",
    "{up}",
    "S",
};
const int errand_key_count = sizeof errand_keys / sizeof errand_keys[0];
