/*
 * Builds the saved game Hero from a Pack and the scene's map, then loads it and types the keys.
 * save() has to keep the fixed order of the file, one value per line: 94 states, the map's name,
 * 20 map rows, then the numbers.
 */
#include "tests/items/item_scene.h"

#include "console/number_format.h"

namespace {

std::string number_line(float value) { return format_number(value) + "\r\n"; }

}  // namespace

void ItemScene::save(const Pack& pack) const {
    world.write_map(map_file, rows);
    std::string bytes;
    for (int code = 33; code <= 126; ++code) {
        const auto state = pack.states.find(static_cast<char>(code));
        bytes += number_line(state == pack.states.end() ? 1.0f : state->second);
    }
    bytes += map_file + "\r\n";
    // A shorter map is filled up with empty lines, so the numbers after it keep their place.
    for (std::size_t r = 0; r < 20; ++r) {
        bytes += (r < rows.size() ? rows[r] : std::string()) + "\r\n";
    }
    for (float value : {pack.damage, float(row), float(column), 1.0f, 20.0f, float(depth), 1.0f, float(pack.gold), 0.0f,
                        pack.armor, 0.0f, 5.0f, pack.hits, 55.0f, pack.bombs, pack.pretzels, pack.scrolls, pack.candles,
                        pack.keys, 0.0f, pack.item_count}) {
        bytes += number_line(value);
    }
    world.write("Hero.osv", bytes);
}

ScenarioResult ItemScene::play(const Pack& pack, const std::string& keys, double clock) const {
    save(pack);
    return run_scenario("yHero{enter}" + keys, world.folder(), clock);
}

std::string ItemScene::saved_line(int n) const {
    return line_of_file(world.folder() / "Hero.osv", n);
}

std::string counters_line(int items, int candles, int bombs, int scrolls, int pretzels, int keys, int damage) {
    // format_number leaves a blank on both sides, as in " 3 ", hence the double gaps; the last
    // blank is cut because the screen rows compared have none at their end.
    const auto n = [](int value) { return format_number(static_cast<std::int32_t>(value)); };
    return "? for help  IC:" + n(items) + " Cdl:" + n(candles) + " Bmb:" + n(bombs) + " Scl:" + n(scrolls) +
           " Prz:" + n(pretzels) + " Kys:" + n(keys) + " Dm:" + n(damage).substr(0, n(damage).size() - 1);
}
