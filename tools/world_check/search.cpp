// The search plays every way a new game can go: it walks each map by the step
// rules, takes keys and bombs, buys a bomb from the clerk, parts water with
// 'Zen', opens doors sideways, clears traps with bombs, and follows edges,
// gates, stairs and teleporters. It never steps on a trap, a mystery tile or
// the sponsor tile's far side unless the rule sends it there, so what it
// reaches a player can reach for certain. Faults met on the way are reported.

#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "tools/world_check/movement.h"
#include "tools/world_check/rules.h"
#include "tools/world_check/stairs.h"
#include "tools/world_check/tiles.h"

namespace {

// Get takes one more while the count is below its limit.
constexpr int limit_of(char on_map) {
    for (const CountedKind& kind : counted_kinds) {
        if (kind.on_map == on_map) {
            return kind.get_below;
        }
    }
    return 0;
}
constexpr int most_keys = limit_of(key_kind);
constexpr int most_bombs = limit_of(bomb_on_map);
constexpr std::size_t most_arrivals = 20000;

struct Pack {
    int keys = 0;
    int bombs = 0;
    bool levelled = false;  // has been below, where fights give levels
    auto operator<=>(const Pack&) const = default;
};

struct Arrival {
    std::string map;
    Place at;
    Pack pack;
    auto operator<=>(const Arrival&) const = default;
};

struct Findings {
    bool won = false;
    bool doctor = false;
    bool bank = false;
    bool clerk = false;
};

class Visit {
public:
    Visit(const World& world, const WorldMap& map, Pack pack, Report& report, Findings& found)
        : world_(world), grid_(map), pack_(pack), report_(report), found_(found) {
        pack_.levelled = pack_.levelled || map.depth >= 2;
    }

    std::vector<Arrival> run(Place start) {
        enter(start);
        flood();
        first_ground_ = std::set<Place>(reached_.begin(), reached_.end());
        while (act()) {
            flood();
        }
        // Ways out seen early were noted with the pack of that moment; note them with the last one too.
        for (const Place& p : std::vector<Place>(reached_)) {
            stand(p);
            for (Key key : all_keys) {
                step(p, key);
            }
        }
        return exits_;
    }

    // Where the player could walk before doing anything: an arrival there with
    // the same pack would find the same.
    const std::set<Place>& first_ground() const { return first_ground_; }

private:
    char under(Place p) const { return grid_.at(map_row(grid_, p), p.col); }

    void fault(Place p, const std::string& what) { report_.fault(grid_.name, map_row(grid_, p), p.col, what); }

    void leave(std::string map, Place at) { exits_.push_back(Arrival{std::move(map), at, pack_}); }

    // Places are counted in a flat table; the city's view adds a third dimension.
    std::size_t slot(Place p) const {
        constexpr int widest = 82;
        constexpr int tallest = city_rows + 2;
        return (static_cast<std::size_t>(p.view) * tallest + static_cast<std::size_t>(p.row)) * widest +
               static_cast<std::size_t>(p.col);
    }

    void enter(Place p) {
        const bool inside = p.row >= 0 && p.col >= 0 && p.col < 82 && p.row < city_rows + 2 && p.view >= 0 &&
                            p.view < city_rows + 2;
        if (!inside) {
            return;  // the step that led here is reported as walking off the map
        }
        const std::size_t at = slot(p);
        if (at >= seen_.size()) {
            seen_.resize(at + 1, 0);
        }
        if (!seen_[at]) {
            seen_[at] = 1;
            reached_.push_back(p);
        }
    }

    // Walks on from every place not yet walked from.
    void flood() {
        for (; walked_ < reached_.size(); ++walked_) {
            const Place p = reached_[walked_];
            stand(p);
            for (Key key : all_keys) {
                step(p, key);
            }
        }
    }

    // A cell changed: the places beside it may step where they could not before.
    void touch(int row, int col) {
        const std::size_t known = reached_.size();
        for (std::size_t i = 0; i < known; ++i) {
            const Place p = reached_[i];
            if (std::abs(map_row(grid_, p) - row) + std::abs(p.col - col) == 1) {
                for (Key key : all_keys) {
                    step(p, key);
                }
            }
        }
    }

    void stand(Place p) {
        const char ch = under(p);
        if (is_blocking(ch)) {
            fault(p, "the player can get onto a cell that blocks");
        }
        if (grid_.depth != 1 && get_would_take(ch) && !contains(item_tiles, ch) && ch != '?') {
            fault(p, std::string("get would pick up the scenery '") + ch + "' here");
        }
        const int row = map_row(grid_, p);
        if (contains(stairs_tiles, ch)) {
            const StairsExit way = stairs_way(world_, grid_, row, p.col, pack_.levelled);
            if (way.kind == WayKind::moves) {
                leave(way.to, Place{way.row, way.col, 1});
            }
        } else if (contains(teleporter_tiles, ch)) {
            teleport(p, ch);
        } else if (ch == 'n' || ch == '-') {
            (ch == 'n' ? found_.doctor : found_.bank) = true;
            enter(Place{p.row, p.col - 1, p.view});
        } else if (ch == 'u') {
            found_.clerk = true;
            enter(Place{p.row, p.col + 1, p.view});
        }
    }

    void teleport(Place p, char ch) {
        if (grid_.name == "world1.map") {
            leave("world4.map", Place{12, 44, 1});
        } else if (grid_.name == "world4.map") {
            leave("world1.map", Place{14, 38, 1});
        } else if (auto target = last_in_map(grid_, ch == '>' ? '<' : '>')) {
            enter(Place{target->first, target->second, p.view});
        }
    }

    void step(Place p, Key key) {
        const Step s = take_key(grid_, p, key);
        switch (s.kind) {
        case StepKind::refused:
            return;
        case StepKind::off_map:
            fault(p, "a step from here walks off the map");
            return;
        case StepKind::crossed:
            if (grid_.is_city() && s.to.view != 1) {
                fault(p, "the gate can be reached with the city view scrolled");
            }
            leave(s.map, Place{s.to.row, s.to.col, 1});
            return;
        case StepKind::moved:
            break;
        }
        const char ch = under(s.to);
        if (ch == 'x' || ch == '?') {
            return;  // a trap kills; a mystery tile may
        }
        if (ch == 'l') {
            leave(grid_.name, Place{16, 52, 1});
            return;
        }
        enter(s.to);
    }

    void set(int row, int col, char ch) {
        grid_.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = ch;
        touch(row, col);
    }

    // Free actions are done all at once: each could be done alone, in any order.
    bool take_items() {
        if (grid_.depth == 1) {
            return false;  // get refuses on the surface
        }
        bool changed = false;
        for (std::size_t i = 0; i < reached_.size(); ++i) {
            const Place p = reached_[i];
            const char ch = under(p);
            if (ch == zazarad) {
                found_.won = true;
            } else if ((ch == '#' && pack_.keys < most_keys) || (ch == 'j' && pack_.bombs < most_bombs)) {
                ++(ch == '#' ? pack_.keys : pack_.bombs);
                set(map_row(grid_, p), p.col, '.');
                changed = true;
            }
        }
        if (found_.clerk && grid_.is_city() && pack_.bombs == 0) {
            pack_.bombs = 1;  // the clerk sells one bomb to a player who has none
            changed = true;
        }
        return changed;
    }

    // 'Zen' parts the water right of the player, or else left of it.
    bool part_water() {
        bool changed = false;
        for (std::size_t i = 0; i < reached_.size(); ++i) {
            const Place p = reached_[i];
            const int row = map_row(grid_, p);
            for (int col : {p.col + 1, p.col - 1}) {
                if (grid_.at(row, col) == '4') {
                    set(row, col, '"');
                    changed = true;
                }
            }
        }
        return changed;
    }

    // A key opens the door right of the player, or else left of it.
    bool open_door() {
        for (std::size_t i = 0; i < reached_.size(); ++i) {
            const Place p = reached_[i];
            const int row = map_row(grid_, p);
            for (int col : {p.col + 1, p.col - 1}) {
                if (grid_.at(row, col) == '9') {
                    set(row, col, '.');
                    --pack_.keys;
                    return true;
                }
            }
        }
        return false;
    }

    bool bomb_trap() {
        for (std::size_t i = 0; i < reached_.size(); ++i) {
            const Place p = reached_[i];
            const int row = map_row(grid_, p);
            for (auto [r, c] : {std::pair{row - 1, p.col}, {row + 1, p.col}, {row, p.col + 1}, {row, p.col - 1}}) {
                if (grid_.at(r, c) == 'x') {
                    set(r, c, '.');
                    --pack_.bombs;
                    return true;
                }
            }
        }
        return false;
    }

    // One more thing done that may open new ground; false when nothing is left to do.
    bool act() {
        const bool took = take_items();
        if (part_water() || took) {
            return true;
        }
        return (pack_.keys > 0 && open_door()) || (pack_.bombs > 0 && bomb_trap());
    }

    const World& world_;
    WorldMap grid_;
    Pack pack_;
    Report& report_;
    Findings& found_;
    std::vector<Place> reached_;
    std::size_t walked_ = 0;
    std::vector<char> seen_;
    std::set<Place> first_ground_;
    std::vector<Arrival> exits_;
};

void report_unreached(const World& world, const Findings& found, Report& report) {
    const auto where = [&](std::string_view name, char tile, const std::string& what) {
        const WorldMap* map = world.find(name);
        for (int r = 1; map && r <= static_cast<int>(map->rows.size()); ++r) {
            const auto c = map->rows[static_cast<std::size_t>(r - 1)].find(tile);
            if (c != std::string::npos) {
                report.fault(std::string(name), r, static_cast<int>(c) + 1, what);
                return;
            }
        }
        report.fault(std::string(name), 0, 0, what);
    };
    if (!found.doctor) {
        where(city_map, 'n', "the doctor cannot be reached");
    }
    if (!found.bank) {
        where(city_map, '-', "the bank cannot be reached");
    }
    if (!found.clerk) {
        where(city_map, 'u', "the clerk cannot be reached");
    }
    if (!found.won) {
        for (const auto& [name, map] : world.maps) {
            for (const std::string& row : map.rows) {
                if (row.find(zazarad) != std::string::npos) {
                    where(name, zazarad, "no way of play from a new game reaches the ZAZARAD");
                    return;
                }
            }
        }
        report.fault("world", 0, 0, "no map holds the ZAZARAD");
    }
}

struct Ground {
    Pack pack;
    std::set<Place> places;
};

// Already walked from an arrival with a pack that can do no less.
bool covered(const std::vector<Ground>& grounds, const Arrival& arrival) {
    for (const Ground& ground : grounds) {
        const Pack& known = ground.pack;
        if (known.keys >= arrival.pack.keys && known.bombs >= arrival.pack.bombs &&
            known.levelled >= arrival.pack.levelled && ground.places.contains(arrival.at)) {
            return true;
        }
    }
    return false;
}

// A map where keys, bombs and levels change nothing: a walk from a place
// leads to the same exits whatever the player carries.
bool carries_nothing(const WorldMap& map) {
    if (map.is_city() || map.name == "world4.map") {
        return false;  // the clerk sells bombs; the fallen halls need a level
    }
    for (const std::string& row : map.rows) {
        if (row.find_first_of(map.depth == 1 ? "9x" : "9x#j") != std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

void check_winnable(const World& world, Report& report) {
    Findings found;
    std::map<std::string, std::vector<Ground>> walked;
    std::map<std::pair<std::string, Place>, std::vector<Arrival>> plain_walks;
    std::size_t visits = 0;
    std::deque<Arrival> todo{Arrival{"world1.map", Place{11, 21, 1}, Pack{}}};
    while (!todo.empty() && visits < most_arrivals) {
        Arrival next = todo.front();
        todo.pop_front();
        const WorldMap* map = world.find(next.map);
        auto& grounds = walked[next.map];
        if (!map || covered(grounds, next)) {
            continue;
        }
        const bool plain = carries_nothing(*map);
        if (const auto known = plain_walks.find({next.map, next.at}); plain && known != plain_walks.end()) {
            const bool levelled = next.pack.levelled || map->depth >= 2;
            for (Arrival exit : known->second) {
                exit.pack = Pack{next.pack.keys, next.pack.bombs, levelled};
                todo.push_back(std::move(exit));
            }
            grounds.push_back(Ground{next.pack, {next.at}});
            continue;
        }
        ++visits;
        Visit visit(world, *map, next.pack, report, found);
        auto exits = visit.run(next.at);
        if (plain) {
            plain_walks[{next.map, next.at}] = exits;
        }
        for (Arrival& exit : exits) {
            todo.push_back(std::move(exit));
        }
        grounds.push_back(Ground{next.pack, visit.first_ground()});
    }
    report_unreached(world, found, report);
}
