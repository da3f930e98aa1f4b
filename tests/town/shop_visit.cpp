/*
 * Builds the saved game Hero.osv and the folder around it, then plays keys against them headless.
 * The constructor puts the door into the map and writes the pictures; both kinds of visit save
 * first, then send keys that load Hero and step right onto the door before the caller's own. One
 * returns the run itself, the other reads back what small theme scripts logged.
 */
#include "tests/town/shop_visit.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "console/number_format.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/run_game.h"

namespace {

std::string number_line(float value) { return format_number(value) + "\r\n"; }

// One red pixel: enough for a scene to load and draw.
const std::string tiny_picture = "0\r\n0\r\n2\r\n8\r\n1\r\n4\r\n";

// Headless play that runs the game's programs after all.
class ThemeBackend : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    bool runs_programs() const override { return true; }
};

}  // namespace

ShopVisit::ShopVisit(char door) {
    put(rows, row, column + 1, door);
    for (const char* picture : {"medi.spr", "bank.spr", "clerk.spr"}) {
        world.write(picture, tiny_picture);
    }
}

void ShopVisit::save(const Purse& purse) const {
    world.write_map("world1.map", rows);
    std::string bytes;
    for (int code = 33; code <= 126; ++code) {
        const auto state = purse.states.find(static_cast<char>(code));
        bytes += number_line(state == purse.states.end() ? 1.0f : state->second);
    }
    bytes += "world1.map\r\n";
    for (std::size_t r = 0; r < 20; ++r) {
        bytes += (r < rows.size() ? rows[r] : std::string()) + "\r\n";
    }
    for (float value : {purse.damage, float(row), float(column), 1.0f, 20.0f, 1.0f, 1.0f, float(purse.gold),
                        float(purse.bank_balance), purse.armor, 0.0f, 5.0f, purse.hits, purse.max_hits, purse.bombs,
                        purse.pretzels, purse.scrolls, purse.candles, purse.keys, 0.0f, purse.item_count}) {
        bytes += number_line(value);
    }
    world.write("Hero.osv", bytes);
}

ScenarioResult ShopVisit::visit(const Purse& purse, const std::string& keys) const {
    save(purse);
    return run_scenario("yHero{enter}{right}" + keys, world.folder());
}

std::string ShopVisit::themes_of_visit(const Purse& purse, const std::string& keys) const {
    save(purse);
    const auto programs = world.folder() / "programs";
    std::filesystem::create_directories(programs);
    for (int theme = 1; theme <= 7; ++theme) {
        const auto player = programs / ("tune" + std::to_string(theme));
        // Each script appends its own digit, so the log spells the order of starts, such as
        // "1254".
        std::ofstream(player) << "#!/bin/sh\nprintf " << theme << " >> themes.log\n";
        chmod(player.c_str(), 0700);
    }
    // The scripts only append, so the log of an earlier visit would run into this one.
    std::remove((world.folder() / "themes.log").c_str());
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    {
        ThemeBackend backend(parse_key_script("yHero{enter}{right}" + keys), 43200, nowhere, nullptr);
        run_game(backend, Folders{world.folder(), world.folder(), programs});
    }
    std::fclose(nowhere);
    std::ifstream log(world.folder() / "themes.log");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

std::string ShopVisit::saved_line(int n) const {
    return line_of_file(world.folder() / "Hero.osv", n);
}

int pause_count(const ScenarioResult& run) { return static_cast<int>(run.pauses.size()); }

// An i of -1 becomes a huge index and at() throws; the reference lives only as long as run.
const std::string& pause_screen(const ScenarioResult& run, int i) { return run.pauses.at(static_cast<std::size_t>(i)); }
