// Plays many new games of a world by a new player's habits rather than by
// the known route, and tells how hard the world is: how many games are alive
// at each dungeon level, what killed the others and where, how many are won
// and how long a win takes on the game's own clock.
//
// The player explores each level it enters and picks up what it can; it buys
// bombs and candles from the clerk when it can pay, rests on healing springs
// and sees the doctor below half its hits when it has the gold, uses its
// medi-packs and potions when hurt, runs from a fight below a third of its
// hits, saves before it takes stairs down, and goes down, to the lowest level
// it has not explored, once a level is explored. A game's seed moves its start
// clock, so the rolls of the fights and its own choices differ from game to game.
//
// Usage: simulate_players WORLD_FOLDER GAMES [--jobs N] [--first-seed N] [--figures FILE]
// The table goes to standard output; --figures writes the figures of each
// level as columns for the chart (tests/playthrough/difficulty_chart.gp).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/screen_text.h"
#include "game/scene_loop.h"
#include "items/inventory.h"
#include "items/item_table.h"
#include "tests/playthrough/walker.h"
#include "tools/world_check/stairs.h"
#include "tools/world_check/tiles.h"
#include "town/clerk_goods.h"
#include "town/shop_doors.h"

namespace {

// Noon in seconds. Each game starts 37 seconds later per seed, so seed 2 begins at 43274.
constexpr double start_clock = 43200;
// A cap on keys asked for, so that a player going round in circles ends as stuck instead of
// holding up its worker. Request 150001 throws.
constexpr long most_keys_a_game = 150000;
// The same sum decides whether a hurt player sets out for the doctor and whether it says "a" once
// inside.
constexpr int doctor_price = 500;

// The dungeon level of a map file ("level3.map" is 3); 0 above ground.
int level_of(const std::string& map) {
    // rfind with position 0 looks at the start of the name alone. For a name such as
    // "level12.map", atoi below stops at the dot and gives 12.
    if (map.rfind("level", 0) != 0) {
        return 0;
    }
    return std::atoi(map.c_str() + 5);
}

// One way off a map: a key pressed on a cell (an edge or a gate) or a cell
// stood on (stairs, the stone ring).
struct Exit {
    // Rows and columns count from 1 and are map positions, not screen positions, so they compare
    // directly with current_map_row and player_col.
    int row = 0;  // map row
    int col = 0;
    // Empty for a cell that asks its question when stepped on. Set for an edge or gate, where the
    // player must stand on the cell and press this key.
    std::optional<Key> key;
    std::string to;
    bool needs_level = false;  // the Fallen Halls
    bool stairs = false;
};

// Works out each way off each map once, from the map files alone. The result is shared by all the
// games and stays fixed while they run, which is what lets Habits keep the distances it derives
// from it.
std::map<std::string, std::vector<Exit>> exits_of(const World& world) {
    std::map<std::string, std::vector<Exit>> exits;
    for (const auto& [name, map] : world.maps) {
        // Indexing makes an entry even for a map with no way off, so a later lookup by name finds
        // an empty list instead of failing.
        auto& out = exits[name];
        const int rows = std::min<int>(static_cast<int>(map.rows.size()), map_rows);
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= static_cast<int>(map.rows[static_cast<std::size_t>(r - 1)].size()); ++c) {
                const char ch = map.at(r, c);
                // Nobody can stand on a blocking cell, so no way off can begin there.
                if (is_blocking(ch)) {
                    continue;
                }
                for (Key key : all_keys) {
                    const Step step = take_key(map, Place{r, c, 1}, key);
                    // A step that crosses back into the same map is no exit: it would add a link
                    // from the map to itself and bring no target nearer.
                    if (step.kind == StepKind::crossed && step.map != name) {
                        out.push_back(Exit{r, c, key, step.map, false, false});
                    }
                }
                if (contains(stairs_tiles, ch) && !map.is_city()) {
                    // The stairs are asked twice, for a low and a high character. The low answer
                    // wins; needs_level is set when the stairs lead somewhere for the high one
                    // alone, and open() then holds such an exit back.
                    const StairsExit low = stairs_way(world, map, r, c, false);
                    const StairsExit high = stairs_way(world, map, r, c, true);
                    if (low.kind == WayKind::moves) {
                        out.push_back(Exit{r, c, std::nullopt, low.to, false, true});
                    } else if (high.kind == WayKind::moves) {
                        out.push_back(Exit{r, c, std::nullopt, high.to, true, true});
                    }
                }
                // The teleporters link these two maps in both directions, so each gets an exit to
                // the other. They carry no key, because the question comes from standing on the
                // cell.
                if (contains(teleporter_tiles, ch) && (name == "world1.map" || name == "world4.map")) {
                    out.push_back(Exit{r, c, std::nullopt, name == "world1.map" ? "world4.map" : "world1.map", false, false});
                }
            }
        }
    }
    return exits;
}

// What one game leaves behind. It crosses from worker to parent as a line of text, so a new field
// has to be added to both line_of and outcome_of, in the same place.
struct Outcome {
    bool won = false;
    bool stuck = false;
    // Empty for a win. A stuck game has a short kind, a colon and then the details; report()
    // groups by the part before the colon.
    std::string cause;  // what ended a lost game
    int ended_on = 0;   // the level where it ended
    double minutes = 0;
    std::set<int> visited;
    std::map<int, int> fights;  // fights begun on each level
};

// Thrown from inside wait() when the habits find nothing more to do. It unwinds through the
// running scene up to play_one, which records the game as stuck and goes on to the next seed.
struct Stuck {
    std::string why;
};

// A player in the place of a keyboard and a clock. The game asks wait() for a key, decide() reads
// the screen text to see which question is open, and play() picks the move from the game's state
// when no question is. Moves of several keys are queued in pending_.
class Habits : public Backend {
public:
    Habits(const World& world, const std::map<std::string, std::vector<Exit>>& exits, unsigned seed,
           std::filesystem::path won_file)
        : world_(world), exits_(exits), choice_(seed), won_file_(std::move(won_file)),
          clock_(start_clock + 37.0 * seed) {
        start_ = clock_;
    }

    // Not owned. It has to be set before the first key is asked for, since decide() reads the
    // state through it, and the Game must live as long as keys are asked for.
    Game* game = nullptr;
    Outcome outcome;
    std::string last_screen_;  // shown when a game gets stuck

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override {
        if (reason == WaitFor::time) {
            // A timed pause takes no real time: the clock jumps to the deadline. max keeps it from
            // running backwards when the deadline has already passed, and an infinite deadline
            // leaves it where it is.
            if (std::isfinite(deadline)) {
                clock_ = std::max(clock_, deadline);
            }
            return {};
        }
        if (++keys_ > most_keys_a_game) {
            throw Stuck{"too many keys on " + g().map_file};
        }
        last_screen_ = screen_as_text(screen);
        return {InputEvent::Kind::key, decide(screen)};
    }
    double now() override { return clock_; }
    // Wraps at midnight, while now() keeps growing: a clock of 90000 is 3600 here, one in the
    // morning.
    double time_of_day() override { return std::fmod(clock_, 86400.0); }
    bool runs_programs() const override { return false; }

private:
    GameState& g() { return game->state; }

    std::string decide(const Screen& screen) {
        const std::string text = screen_as_text(screen);
        // Queued keys go out before the screen is looked at, so a sequence must answer all the
        // prompts it will meet. Nothing below, not even the fight check, runs until the queue is
        // empty.
        if (!pending_.empty()) {
            std::string key = pending_.front();
            pending_.erase(pending_.begin());
            return key;
        }
        if (level_of(g().map_file) > 0) {
            outcome.visited.insert(level_of(g().map_file));
        }
        const bool fighting = text.find("F)ight") != std::string::npos && text.find("HP:") != std::string::npos;
        // A fight shows its prompt at many keys, so it is counted only on the change from not
        // fighting to fighting.
        if (fighting && !in_fight_) {
            ++outcome.fights[level_of(g().map_file)];
        }
        in_fight_ = fighting;
        if (fighting) {
            // With 30 hits at most, the player fights on at 10 and runs at 9.
            return g().hits < g().max_hits / 3 ? "r" : "f";
        }
        // The result has to be read here, before "n" ends the program, while the state still tells
        // where and how the game ended.
        if (text.find("Play again? (y/n):") != std::string::npos) {
            end_game();
            return "n";
        }
        if (text.find("-Press a letter to continue-") != std::string::npos) {
            return " ";
        }
        if (text.find("Are you playing a saved game <y/n>:") != std::string::npos) {
            // "n" refuses the saved game, then the name is typed and entered. The name must match
            // the "Player.WON" that play_one hands over, or no win would be noticed.
            pending_ = {"P", "l", "a", "y", "e", "r", "\r"};
            return "n";
        }
        if (text.find("Use these stairs?") != std::string::npos || text.find("Use teleport? <y/n>:") != std::string::npos) {
            // A question met by chance on the way elsewhere gets "n". Only the cell the player
            // chose beforehand, kept in wanted_, gets "y".
            return wanted_here() ? "y" : "n";
        }
        if (text.find("Enter this shop? <y/n>:") != std::string::npos) {
            return enter_shop();
        }
        return play();
    }

    void end_game() {
        outcome.minutes = (clock_ - start_) / 60.0;
        // The win is judged by the record file and not by the screen, so the player's folder must
        // start without one. play_one empties it first.
        outcome.won = std::filesystem::exists(won_file_);
        outcome.ended_on = level_of(g().map_file);
        if (!outcome.won) {
            // The trap is tested first, then the spores; whatever is neither counts as a fight.
            outcome.cause = g().death_cause == 1 ? "trap" : g().mystery_roll == 1 ? "spores" : "fight";
        }
    }

    bool wanted_here() const {
        const GameState& s = game->state;
        // The map name is compared as well as the cell, so a wish left over from one map cannot
        // say yes at the same position on another.
        return wanted_ && wanted_->first == s.map_file && wanted_->second == std::pair{current_map_row(s), static_cast<int>(s.player_col)};
    }

    std::string enter_shop() {
        const char door = cell_here(g());
        if (!wanted_here()) {
            return "n";
        }
        // Forgets the door once it is used, so that walking over it again does not lead back in.
        wanted_.reset();
        if (door == clerk_door) {
            shopped_ = true;
            // The purchases are only queued here and the game takes the money later, so the purse
            // is counted down in a copy. With 25 gold, a first good at 20 leaves 5, and a second
            // at 10 is not asked for.
            int gold = g().gold;
            // The order matters when the gold does not reach for both: good "e" has first claim
            // and "d" gets what is left.
            for (char good_key : {'e', 'd'}) {
                for (const ShopGood& good : clerk_goods) {
                    const bool none = good.counter == Counter::bombs ? g().bombs == 0 : g().candles == 0;
                    if (good.key == good_key && none && gold >= good.price && g().item_count <= clerk_carry_limit) {
                        pending_.insert(pending_.end(), {"b", std::string(1, good.key)});
                        gold -= good.price;
                    }
                }
            }
            pending_.push_back("l");
        } else if (door == doctor_door) {
            pending_.push_back(g().gold >= doctor_price ? "a" : "r");
        } else {
            pending_.push_back("l");
        }
        return "y";
    }

    // The habits, in the order a player minds them.
    std::string play() {
        GameState& s = g();
        const int level = level_of(s.map_file);
        // tried_ holds bare positions without a map name, so it must be emptied on a new map, or
        // items there would be passed over for sharing a cell with an old one. explored_ and
        // resting_ carry over.
        if (level != last_level_ || s.map_file != last_map_) {
            last_level_ = level;
            last_map_ = s.map_file;
            tried_.clear();
            saved_ = false;
            looked_round_ = false;
        }
        // Comes before the other habits, so the light is seen to first. The "i" queued here
        // answers the question that "u" brings up.
        if (s.depth > 3 && s.candle_lit == 0 && s.candles > 0) {
            pending_ = {"i"};
            return "u";
        }
        // The cures are tried in this order, one per turn. The block is left out while resting, so
        // that a player on its way to a spring does not spend its medicine.
        if (s.hits < s.max_hits / 2 && !resting_) {
            if (is_carried(s, medi_pack)) {
                pending_ = {"+"};
                return "u";
            }
            if (is_carried(s, potion)) {
                pending_ = {"!"};
                return "q";
            }
            if (s.pretzels > 0 && is_carried(s, pretzel)) {
                return "e";
            }
            // With no cure in the pack, the player looks for a spring, but only from depth 2 down.
            resting_ = s.depth >= 2;
        }
        if (resting_) {
            // Rest begins below half the hits and ends only at full hits. With 40 at most it
            // starts at 19 and lasts until 40, so the player does not leave the spring after the
            // first few hits regained.
            if (s.hits >= s.max_hits) {
                resting_ = false;
            } else if (cell_here(s) == 'z') {
                return ".";
            } else if (auto keys = first_keys(s, tile_is('z'))) {
                return take(*keys);
            } else {
                // No spring can be reached, so the turn goes on to the other habits instead of
                // waiting. If the player is still hurt next turn, the search starts again.
                resting_ = false;
            }
        }
        if (auto wield = better_weapon()) {
            return *wield;
        }
        if (s.depth == 1 || s.depth == 0) {
            if (auto shop = to_shop()) {
                return *shop;
            }
        }
        // Room is made before items are looked for, because takes() refuses everything but gold
        // while the pack is full and the level would seem to hold nothing more.
        if (level > 0 && s.item_count >= pack_limit) {
            if (auto room = make_room()) {
                return *room;
            }
        }
        // Each visit looks round again: a level read anew has its items back.
        if (level > 0 && !looked_round_) {
            if (auto item = to_item()) {
                return *item;
            }
            looked_round_ = true;
            // A level counts as explored once no item worth taking can be reached, not once each
            // cell has been seen. next_level() builds on this set.
            explored_.insert(level);
        }
        if (auto on = onward()) {
            return *on;
        }
        return wait_a_turn();
    }

    // Presses the first key of a route and queues the rest, replacing whatever was queued. The
    // route must hold at least one key. Setting out also ends a spell of waiting, so waited_
    // starts over.
    std::string take(const std::vector<std::string>& keys) {
        waited_ = 0;
        pending_.assign(keys.begin() + 1, keys.end());
        return keys.front();
    }

    std::string wait_a_turn() {
        // Monsters move and the way may clear, so the player is patient. After 2000 waits with no
        // route taken in between, the game is given up, and the message lists what is held to show
        // which item may be lacking.
        if (++waited_ > 2000) {
            std::string held;
            for (int code = first_item_code; code <= last_item_code; ++code) {
                if (is_held(g(), static_cast<char>(code))) {
                    held += static_cast<char>(code);
                }
            }
            throw Stuck{"nowhere to go on " + g().map_file + " holding " + held + " IC " + std::to_string(g().item_count)};
        }
        // Waiting on a cell that acts could set it off again, so the player moves to a plain one
        // beside it.
        if (acts(cell_here(g()))) {
            return step_off();
        }
        return ".";
    }

    // Moves to a random neighbouring cell that does not act, or waits when there is none. The
    // choice comes from the generator seeded for this game. It also serves to leave stairs or a
    // door so that stepping back brings up the question.
    std::string step_off() {
        const WorldMap map = live_map(g());
        std::vector<Key> ways;
        for (Key key : all_keys) {
            const auto moved = move_by(map, here(g()), key);
            if (moved && !acts(moved->cell)) {
                ways.push_back(key);
            }
        }
        if (ways.empty()) {
            return ".";
        }
        return key_of(ways[std::uniform_int_distribution<std::size_t>(0, ways.size() - 1)(choice_)]);
    }

    // Wields a carried weapon that hits harder than the hand does now.
    std::optional<std::string> better_weapon() {
        GameState& s = g();
        const Weapon* best = nullptr;
        for (const Weapon& weapon : weapons) {
            // Only a strictly higher damage counts, so of two equal weapons the first in the table
            // is kept, and the player does not swap back and forth between equals.
            if (is_carried(s, weapon.symbol) && weapon.damage > s.base_damage && (!best || weapon.damage > best->damage)) {
                best = &weapon;
            }
        }
        if (!best) {
            return std::nullopt;
        }
        std::vector<std::string> keys;
        for (const Weapon& weapon : weapons) {
            if (state_of(s, weapon.symbol) == STATE_WIELDED) {
                // The weapon in hand goes first, in a "w" of its own. Changing from A to B sends
                // w, A, space, w, B, space; with empty hands it is w, B, space. The first "w" is
                // the one returned below.
                keys = {std::string(1, weapon.symbol), " ", "w"};
            }
        }
        keys.insert(keys.end(), {std::string(1, best->symbol), " "});
        pending_ = keys;
        return std::string("w");
    }

    // Bombs and candles from the clerk when there are none and the purse pays.
    std::optional<std::string> to_shop() {
        const GameState& s = game->state;
        // The first trip is made whatever the purse holds, as shopped_ starts false. Later ones
        // need an empty stock and the gold for it: 10 for bombs, 20 for candles.
        const bool wants = !shopped_ || (s.bombs == 0 && s.gold >= 10) || (s.candles == 0 && s.gold >= 20);
        const bool hurt = s.hits < s.max_hits / 2 && s.gold >= doctor_price;
        if (!wants && !hurt) {
            return std::nullopt;
        }
        // A hurt player who can pay sees the doctor before the clerk.
        return toward_door(hurt ? doctor_door : clerk_door);
    }

    std::optional<std::string> toward_door(char door) {
        GameState& s = g();
        if (s.map_file == city_map) {
            const WorldMap map = live_map(s);
            // Outside the city the trip goes map by map through travel_to. Inside it, the door is
            // noted in wanted_ just before the step that lands on it, since the shop's question
            // comes right after that step.
            if (auto keys = first_keys(s, tile_is(door))) {
                const auto target = landing(map, (*keys)[0]);
                if (target && target->second == door) {
                    wanted_ = {s.map_file, target->first};
                }
                return take(*keys);
            }
            if (cell_here(s) == door) {
                wanted_ = {s.map_file, {current_map_row(s), static_cast<int>(s.player_col)}};
                // Already on the door, where no question is open any more: the player steps off,
                // and stepping on again brings it back.
                return step_off();
            }
            shopped_ = true;  // no way to the door: give it up
            return std::nullopt;
        }
        return travel_to(std::string(city_map));
    }

    // The map cell a move key lands on, and the character there.
    std::optional<std::pair<std::pair<int, int>, char>> landing(const WorldMap& map, const std::string& key) {
        // Turns the key text back into a move by trying each direction. The result is empty when
        // the text is no move key or the move is blocked. The row is converted to a map row so
        // that it can be compared with exits and wanted_.
        for (Key k : all_keys) {
            if (key_of(k) == key) {
                if (auto moved = move_by(map, here(g()), k)) {
                    return std::pair{std::pair{map_row(map, moved->to), moved->to.col}, moved->cell};
                }
            }
        }
        return std::nullopt;
    }

    // Whether get would take the item lying in a cell now.
    bool takes(char ch) const {
        const GameState& s = game->state;
        if (ch == gold_coins) {
            return true;
        }
        if (!contains(item_tiles, ch)) {
            return false;
        }
        if (s.item_count >= pack_limit) {
            return false;
        }
        for (const CountedKind& kind : counted_kinds) {
            if (kind.on_map == ch) {
                // Each counted kind needs its own character here: whatever is not named falls
                // through to the count of keys. The item is worth taking while its count is below
                // the kind's limit.
                const float count = ch == '&' ? s.pretzels : ch == ')' ? s.scrolls : ch == 'i' ? s.candles : ch == 'j' ? s.bombs : s.keys;
                return count < static_cast<float>(kind.get_below);
            }
        }
        // Items that are not counted are taken once; a second of the same kind stays where it
        // lies.
        return !is_held(s, ch);
    }

    // A full pack drops what this player has no use for, on bare floor, and
    // leaves it lying there; else it spends a medi-pack or the potion.
    std::optional<std::string> make_room() {
        GameState& s = g();
        for (char junk : std::string_view("/;&)")) {
            // Pretzels and scrolls are counted, so being carried is not enough: with a count of
            // zero there is nothing to drop and the next kind is tried.
            const bool has = junk == pretzel ? s.pretzels > 0 : junk == heal_scroll ? s.scrolls > 0 : true;
            if (!is_carried(s, junk) || !has) {
                continue;
            }
            if (cell_here(s) != '.') {
                return step_off();
            }
            // Marks the cell as tried before the drop, or to_item() would pick the thing up again
            // on the next turn and fill the pack once more.
            tried_.insert({current_map_row(s), static_cast<int>(s.player_col)});
            pending_ = {std::string(1, junk)};
            return std::string("d");
        }
        if (is_carried(s, medi_pack)) {
            pending_ = {"+"};
            return std::string("u");
        }
        if (is_carried(s, potion)) {
            pending_ = {"!"};
            return std::string("q");
        }
        return std::nullopt;
    }

    // The first keys toward a goal; a player in good health walks into a
    // monster that stands in the way and fights it.
    std::optional<std::vector<std::string>> walk(const Goal& goal) {
        GameState& s = g();
        if (auto keys = first_keys(s, goal)) {
            return keys;
        }
        if (s.hits < s.max_hits / 2) {
            return std::nullopt;
        }
        // Works on a copy of the state in which each 'M' is floor, so the route may lead through a
        // monster while the game's own map stays as it is. Below half the hits this is not tried
        // and the player waits for a clear way.
        GameState clear = s;
        for (std::string& row : clear.map_grid) {
            std::replace(row.begin(), row.end(), 'M', '.');
        }
        return first_keys(clear, goal);
    }

    std::optional<std::string> to_item() {
        GameState& s = g();
        const std::pair<int, int> at{current_map_row(s), static_cast<int>(s.player_col)};
        if (takes(cell_here(s)) && !tried_.contains(at)) {
            // Marked before the key is pressed, so an item that get refuses is asked for once per
            // visit instead of for ever.
            tried_.insert(at);
            return std::string("g");
        }
        const auto goal = [this](int row, int col, char ch) { return takes(ch) && !tried_.contains({row, col}); };
        if (auto keys = walk(goal)) {
            return take(*keys);
        }
        return std::nullopt;
    }

    // The next level to explore: the lowest one past the deepest explored
    // that a way leads to now.
    std::optional<int> next_level() const {
        // Counting goes on from the deepest explored level, so gaps above it are not gone back
        // for: with 1, 2 and 4 explored, the search starts at 5. The result is empty when no
        // deeper level has a way to it.
        const int deepest = explored_.empty() ? 0 : *explored_.rbegin();
        for (int level = deepest + 1; level <= world_.deepest_level; ++level) {
            if (distance_to(level_name(level)) >= 0) {
                return level;
            }
        }
        return std::nullopt;
    }

    static std::string level_name(int level) { return "level" + std::to_string(level) + ".map"; }

    bool open(const Exit& exit) const { return !exit.needs_level || game->state.char_level > 5; }

    // Maps between each map and a target, by the ways off each; a map no way
    // leads from is missing. The ways are fixed, so each answer is kept.
    const std::map<std::string, int>& distances(const std::string& target) const {
        // The level bound here must be the one in open(), because it is half of the key: ways that
        // open above character level 5 give other distances, which are kept apart from the earlier
        // ones.
        const bool high = game->state.char_level > 5;
        auto& dist = known_distances_[{target, high}];
        // A finished answer holds at least the target itself, so an empty map means not yet worked
        // out.
        if (!dist.empty()) {
            return dist;
        }
        dist[target] = 0;
        // Works backwards from the target, pass after pass, until nothing changes. A map with an
        // exit to the target gets 1, a map with an exit to that one 2. Distances only shrink once
        // set, so the loop ends.
        for (bool changed = true; changed;) {
            changed = false;
            for (const auto& [name, ways] : exits_) {
                for (const Exit& exit : ways) {
                    const auto to = dist.find(exit.to);
                    if (to == dist.end() || !open(exit)) {
                        continue;
                    }
                    const auto from = dist.find(name);
                    if (from == dist.end() || from->second > to->second + 1) {
                        dist[name] = to->second + 1;
                        changed = true;
                    }
                }
            }
        }
        return dist;
    }

    int distance_to(const std::string& target) const {
        const auto& dist = distances(target);
        const auto found = dist.find(game->state.map_file);
        // -1 stands for no way at all, and 0 for being there already; next_level() tells them
        // apart by the sign.
        return found == dist.end() ? -1 : found->second;
    }

    std::optional<std::string> onward() {
        const auto level = next_level();
        if (!level) {
            return std::nullopt;
        }
        if (auto key = travel_to(level_name(*level))) {
            return key;
        }
        // A monster may stand in the way for a while.
        return wait_a_turn();
    }

    // The first key toward the next map on the shortest way to a map.
    std::optional<std::string> travel_to(const std::string& target) {
        GameState& s = g();
        const auto& dist = distances(target);
        const auto here_dist = dist.find(s.map_file);
        if (here_dist == dist.end() || here_dist->second == 0) {
            return std::nullopt;
        }
        std::vector<const Exit*> ways;
        // The lookup cannot fail: a map with a distance above 0 got it from exits_, and the target
        // itself has returned above.
        for (const Exit& exit : exits_.at(s.map_file)) {
            const auto to = dist.find(exit.to);
            // Keeps each exit that leads one map nearer, not just the first, so that a blocked one
            // does not stop the player while another is free.
            if (open(exit) && to != dist.end() && to->second == here_dist->second - 1) {
                ways.push_back(&exit);
            }
        }
        const std::pair<int, int> at{current_map_row(s), static_cast<int>(s.player_col)};
        for (const Exit* exit : ways) {
            if (exit->row == at.first && exit->col == at.second) {
                if (exit->key) {
                    return key_of(*exit->key);
                }
                wanted_ = {s.map_file, at};
                return step_off();  // the question comes when it is stepped on again
            }
        }
        const auto goal = [&ways](int row, int col, char) {
            return std::any_of(ways.begin(), ways.end(), [&](const Exit* e) { return e->row == row && e->col == col; });
        };
        auto keys = walk(goal);
        if (!keys) {
            return std::nullopt;
        }
        const WorldMap map = live_map(s);
        if (const auto target_cell = landing(map, (*keys)[0])) {
            for (const Exit* exit : ways) {
                if (exit->row == target_cell->first.first && exit->col == target_cell->first.second && !exit->key) {
                    wanted_ = {s.map_file, target_cell->first};
                    const bool down = level_of(exit->to) > level_of(s.map_file);
                    // Saves once per map, before stairs that lead to a higher level number, and
                    // not in the city. The route is queued behind the "S", so the step onto the
                    // stairs follows the save; wanted_ is already set for the question.
                    if (exit->stairs && down && !saved_ && s.map_file != city_map) {
                        saved_ = true;
                        pending_ = *keys;
                        return std::string("S");
                    }
                }
            }
        }
        return take(*keys);
    }

    const World& world_;
    const std::map<std::string, std::vector<Exit>>& exits_;
    std::mt19937 choice_;
    std::filesystem::path won_file_;
    // In seconds, moved forward by timed waits alone; pressing a key costs no time by itself.
    double clock_;
    double start_ = 0;
    long keys_ = 0;
    long waited_ = 0;
    std::vector<std::string> pending_;
    // The map and cell whose question is to be answered with "y".
    std::optional<std::pair<std::string, std::pair<int, int>>> wanted_;
    std::set<std::pair<int, int>> tried_;
    std::set<int> explored_;
    // Mutable because the const lookups fill it as they go. The outer key is the target map and
    // whether the character is above level 5.
    mutable std::map<std::pair<std::string, bool>, std::map<std::string, int>> known_distances_;
    bool resting_ = false;
    bool shopped_ = false;
    bool saved_ = false;
    bool looked_round_ = false;
    bool in_fight_ = false;
    int last_level_ = -1;
    std::string last_map_;
};

Outcome play_one(const std::filesystem::path& world_folder, const World& world,
                 const std::map<std::string, std::vector<Exit>>& exits, unsigned seed) {
    // Process id and seed in the name keep the saves and win records of games played side by side
    // apart.
    const auto player = std::filesystem::temp_directory_path() /
                        ("ombrak-players-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::filesystem::remove_all(player);
    std::filesystem::create_directories(player);
    Folders folders{world_folder, player, player};
    folders.music = false;
    // Stands outside the try block, so the outcome and the last screen outlive the console and the
    // game when one of the handlers below is reached.
    Habits habits(world, exits, seed, player / "Player.WON");
    try {
        Console console(habits, folders);
        // On the heap, and handed to the habits before the first scene runs, since that scene may
        // already ask for a key.
        auto game = std::make_unique<Game>(Game{console, GameState{}});
        habits.game = game.get();
        Next next = Next::start_program;
        try {
            while (next != Next::end_program) {
                next = run_scene(next, *game);
            }
        } catch (const ProgramExit&) {
        }
    } catch (const Stuck& stuck) {
        habits.outcome.stuck = true;
        habits.outcome.cause = "stuck: " + stuck.why;
        std::cerr << "game " << seed << " stuck: " << stuck.why << "\n" << habits.last_screen_ << "\n";
    } catch (const FatalError& error) {
        habits.outcome.stuck = true;
        habits.outcome.cause = "fatal error: " + error.message;
    }
    std::filesystem::remove_all(player);
    return habits.outcome;
}

// An outcome as one line, for the pipe from a worker.
std::string line_of(unsigned seed, const Outcome& o) {
    // Tabs part the fields and commas the entries. A fight lost on level 3 by seed 7 may read 7,
    // 0, 0, 3, 12.5, then "1,2,3,", then "1:4,3:2,", then fight. The cause comes last and must
    // hold no line break, as one line is one game.
    std::ostringstream out;
    out << seed << '\t' << o.won << '\t' << o.stuck << '\t' << o.ended_on << '\t' << o.minutes << '\t';
    for (int level : o.visited) {
        out << level << ',';
    }
    out << '\t';
    for (const auto& [level, count] : o.fights) {
        out << level << ':' << count << ',';
    }
    out << '\t' << o.cause << '\n';
    return out.str();
}

Outcome outcome_of(const std::string& line) {
    std::istringstream in(line);
    Outcome o;
    unsigned seed = 0;
    std::string visited;
    std::string fights;
    in >> seed >> o.won >> o.stuck >> o.ended_on >> o.minutes;
    // Reading the minutes stops before the tab. Without skipping it, the first getline would
    // return an empty text and each later field would slip by one.
    in.ignore(1);
    std::getline(in, visited, '\t');
    std::getline(in, fights, '\t');
    std::getline(in, o.cause);
    std::istringstream each_fight(fights);
    for (std::string pair; std::getline(each_fight, pair, ',');) {
        // stoi stops at the colon, so "3:2" gives level 3, and the part after the colon gives 2
        // fights. The comma after the last entry adds no empty piece, so stoi is not handed an
        // empty text.
        o.fights[std::stoi(pair)] = std::stoi(pair.substr(pair.find(':') + 1));
    }
    std::istringstream levels(visited);
    for (std::string level; std::getline(levels, level, ',');) {
        o.visited.insert(std::stoi(level));
    }
    return o;
}

// Shares the games out among child processes, each with a pipe of its own back to the parent. The
// outcomes come back grouped by worker and not in the order of the seeds, which the sums in
// report() do not mind.
std::vector<Outcome> play_all(const std::filesystem::path& folder, const World& world, unsigned first, int games, int jobs) {
    // Worked out before the fork, so each worker inherits the finished table.
    const auto exits = exits_of(world);
    std::vector<int> pipes;
    std::vector<pid_t> workers;
    for (int job = 0; job < jobs; ++job) {
        int fds[2];
        if (::pipe(fds) != 0) {
            std::perror("pipe");
            std::exit(1);
        }
        // Text still in the buffer would be copied into the child and could be printed twice.
        std::cout.flush();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // Deals the games out in turn: with 10 games and 3 jobs, worker 0 plays games 0, 3, 6
            // and 9. Which seeds are played does not depend on the number of jobs.
            for (int i = job; i < games; i += jobs) {
                const unsigned seed = first + static_cast<unsigned>(i);
                const std::string text = line_of(seed, play_one(folder, world, exits, seed));
                if (::write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        pipes.push_back(fds[0]);
        workers.push_back(pid);
    }
    std::vector<Outcome> outcomes;
    // The pipes are emptied before any worker is waited for. The other way round, a worker blocked
    // on a full pipe and a parent waiting for its end would hold each other up.
    for (int fd : pipes) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            outcomes.push_back(outcome_of(line));
        }
    }
    for (pid_t pid : workers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    return outcomes;
}

std::string percent(int part, int whole) {
    std::ostringstream out;
    // An empty whole gives 0% instead of a division by zero; 1 of 3 gives 33%.
    out << std::fixed << std::setprecision(0) << (whole == 0 ? 0.0 : 100.0 * part / whole) << "%";
    return out.str();
}

void report(const std::vector<Outcome>& outcomes, int deepest, const char* figures_file) {
    const int games = static_cast<int>(outcomes.size());
    // Indexed by the level itself, so slot 0 stays unused and deepest + 1 slots are needed.
    std::vector<int> reached(static_cast<std::size_t>(deepest + 1)), visited(reached), died(reached), fights(reached);
    std::map<std::string, std::map<int, int>> causes;
    std::vector<double> win_minutes;
    int won = 0;
    int stuck = 0;
    for (const Outcome& o : outcomes) {
        const int deepest_seen = o.visited.empty() ? 0 : *o.visited.rbegin();
        for (int level = 1; level <= deepest; ++level) {
            // Reached counts the levels passed by as well: a game that saw 1 and 3 counts as alive
            // at 2, though not as a visitor there.
            reached[static_cast<std::size_t>(level)] += deepest_seen >= level ? 1 : 0;
            visited[static_cast<std::size_t>(level)] += o.visited.contains(level) ? 1 : 0;
        }
        for (const auto& [level, count] : o.fights) {
            if (level >= 1 && level <= deepest) {
                fights[static_cast<std::size_t>(level)] += count;
            }
        }
        if (o.won) {
            ++won;
            win_minutes.push_back(o.minutes);
        } else if (o.stuck) {
            ++stuck;
            // Cuts off the details after the colon, so all stuck games share one row however they
            // got stuck.
            ++causes[o.cause.substr(0, o.cause.find(':'))][o.ended_on];
        } else {
            ++causes[o.cause][o.ended_on];
            // A death above ground has level 0 and shows up only in the table of causes.
            if (o.ended_on >= 1 && o.ended_on <= deepest) {
                ++died[static_cast<std::size_t>(o.ended_on)];
            }
        }
    }
    std::sort(win_minutes.begin(), win_minutes.end());
    double median = 0;
    if (!win_minutes.empty()) {
        const std::size_t n = win_minutes.size();
        // The middle value, or the mean of the two middle ones for an even count: wins of 10, 20,
        // 30 and 40 minutes give 25. With no wins it stays 0.
        median = n % 2 == 1 ? win_minutes[n / 2] : (win_minutes[n / 2 - 1] + win_minutes[n / 2]) / 2;
    }
    std::cout << games << " games: " << won << " won (" << percent(won, games) << "), median win after " << std::fixed
              << std::setprecision(1) << median << " minutes of game time";
    if (stuck > 0) {
        std::cout << ", " << stuck << " stuck";
    }
    std::cout << "\n\n| level | alive there | visited | died there | deaths per visit | fights there (mean) |\n|---|---|---|---|---|---|\n";
    for (int level = 1; level <= deepest; ++level) {
        const auto i = static_cast<std::size_t>(level);
        std::cout << "| " << level << " | " << percent(reached[i], games) << " | " << visited[i] << " | " << died[i]
                  << " | " << percent(died[i], visited[i]) << " | " << std::setprecision(1)
                  << (visited[i] == 0 ? 0.0 : static_cast<double>(fights[i]) / visited[i]) << " |\n";
    }
    std::cout << "\n| cause | level: deaths |\n|---|---|\n";
    for (const auto& [cause, by_level] : causes) {
        std::cout << "| " << cause << " |";
        for (const auto& [level, count] : by_level) {
            std::cout << " " << (level == 0 ? std::string("surface") : std::to_string(level)) << ": " << count;
        }
        std::cout << " |\n";
    }
    if (figures_file) {
        std::ofstream out(figures_file);
        out << "# level\talive_percent\tdeaths_per_visit_percent\n";
        for (int level = 1; level <= deepest; ++level) {
            const auto i = static_cast<std::size_t>(level);
            // max puts 1 under the line when a level had no visitors, so the column shows 0 and
            // not a value the chart cannot draw.
            out << level << '\t' << 100.0 * reached[i] / std::max(games, 1) << '\t'
                << 100.0 * died[i] / std::max(visited[i], 1) << '\n';
        }
    }
}

}  // namespace

// Returns 2 for a wrong command line, and 1 when the world cannot be played or some games did not
// report.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: simulate_players WORLD_FOLDER GAMES [--jobs N] [--first-seed N] [--figures FILE]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int games = std::atoi(argv[2]);
    int jobs = 6;
    unsigned first = 1;
    const char* figures = nullptr;
    // Options come in pairs of a name and a value, hence the step of two.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--jobs") {
            jobs = std::clamp(std::atoi(argv[i + 1]), 1, 6);
        } else if (option == "--first-seed") {
            first = static_cast<unsigned>(std::atoi(argv[i + 1]));
        } else if (option == "--figures") {
            figures = argv[i + 1];
        } else {
            std::cerr << "unknown option " << option << "\n";
            return 2;
        }
    }
    // atoi gives 0 for text that is no number, so this catches both a wrong word and a zero.
    if (games < 1) {
        std::cerr << "GAMES must be a number above 0\n";
        return 2;
    }
    Report faults;
    const World world = read_world(read_world_folder(folder), faults);
    if (world.maps.empty()) {
        std::cerr << folder.string() << ": no world here\n";
        return 1;
    }
    // More workers than games would leave some with nothing to play.
    const auto outcomes = play_all(folder, world, first, games, std::min(jobs, games));
    // A worker that ends early leaves its remaining lines out. Counting them here keeps
    // percentages of a partial run from being printed as if all the games had been played.
    if (static_cast<int>(outcomes.size()) != games) {
        std::cerr << "only " << outcomes.size() << " of " << games << " games reported\n";
        return 1;
    }
    report(outcomes, world.deepest_level, figures);
    return 0;
}
