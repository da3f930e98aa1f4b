/*
 * Takes a snapshot of the running game's map and the player's place, then runs a cheapest-path
 * search over it, with edges that are plain moves or actions that clear the way first. Only the
 * opening keys of the path come back, so a caller asks again after sending them, and each decision
 * starts from the game's state at that moment. Nothing here changes the GameState.
 */
#include "tests/playthrough/walker.h"

#include <map>
#include <queue>
#include <string_view>

#include "console/keys.h"

std::string key_of(Key key) {
    switch (key) {
    case Key::up: return keys::up;
    case Key::down: return keys::down;
    case Key::right: return keys::right;
    case Key::left: return keys::left;
    }
    return {};
}

std::string key_text(const std::string& key) {
    if (key == keys::up) return "{up}";
    if (key == keys::down) return "{down}";
    if (key == keys::left) return "{left}";
    if (key == keys::right) return "{right}";
    if (key == "\r") return "{enter}";
    if (key == "\x1b") return "{esc}";
    // A literal brace is doubled so that it can't be mistaken for the start of a name such as
    // "{up}".
    if (key == "{") return "{{";
    return key;
}

Key opposite(Key key) {
    switch (key) {
    case Key::up: return Key::down;
    case Key::down: return Key::up;
    case Key::left: return Key::right;
    case Key::right: return Key::left;
    }
    return key;
}

bool acts(char ch) { return std::string_view("69~nuy-<>?lxM`").find(ch) != std::string_view::npos; }

// On the city map player_row counts from the top of the scrolled view, so row 5 with view_top 10
// is map row 14. On other maps it already is the map row.
int current_map_row(const GameState& g) {
    return g.map_file == city_map ? static_cast<int>(g.player_row) - 1 + static_cast<int>(g.view_top)
                                  : static_cast<int>(g.player_row);
}

WorldMap live_map(const GameState& g) {
    WorldMap map;
    map.name = g.map_file;
    map.depth = static_cast<int>(g.depth);
    const int rows = g.map_file == city_map ? city_rows : map_rows;
    for (int row = 1; row <= rows; ++row) {
        // The grid's rows are read from 1, so map.rows[0] holds grid row 1.
        map.rows.push_back(g.map_grid[static_cast<std::size_t>(row)]);
    }
    return map;
}

Place here(const GameState& g) {
    return Place{static_cast<int>(g.player_row), static_cast<int>(g.player_col),
                 g.map_file == city_map ? static_cast<int>(g.view_top) : 1};
}

char cell_here(const GameState& g) {
    return live_map(g).at(current_map_row(g), static_cast<int>(g.player_col));
}

std::optional<Move> move_by(const WorldMap& map, Place at, Key key) {
    const Step step = take_key(map, at, key);
    if (step.kind != StepKind::moved) {
        return std::nullopt;
    }
    return Move{step.to, map.at(map_row(map, step.to), step.to.col)};
}

Goal cell_at(int row, int col) {
    return [row, col](int r, int c, char) { return r == row && c == col; };
}

Goal tile_is(char tile) {
    return [tile](int, int, char ch) { return ch == tile; };
}

std::optional<std::vector<std::string>> first_keys(const GameState& g, const Goal& goal) {
    const WorldMap map = live_map(g);
    const Place start = here(g);
    struct Edge {
        Place from;
        std::string keys;  // the action and the move
    };
    std::map<Place, int> cost;
    std::map<Place, Edge> came;
    using Item = std::pair<int, Place>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> todo;
    // Goals are asked by map row, while a Place holds a row within its view, hence the conversion.
    const auto is_goal = [&](Place p, char ch) { return goal(map_row(map, p), p.col, ch); };
    cost[start] = 0;
    todo.push({0, start});
    std::optional<Place> reached;
    while (!todo.empty()) {
        auto [c, at] = todo.top();
        todo.pop();
        // A place is pushed again when a cheaper way to it turns up; its older, dearer entry is
        // dropped here.
        if (c != cost[at]) {
            continue;
        }
        const char here_cell = map.at(map_row(map, at), at.col);
        // The start never counts as reached, even if it fits the goal. The walk back below relies
        // on this, since the start has no entry in came.
        if (!(at == start) && is_goal(at, here_cell)) {
            reached = at;
            break;
        }
        for (Key key : all_keys) {
            const std::string move = key_of(key);
            const std::optional<Move> moved = move_by(map, at, key);
            std::optional<std::pair<Place, std::string>> edge;
            int price = 1;
            if (moved) {
                if (moved->cell == 'x') {
                    if (g.bombs > 0 && !is_goal(moved->to, moved->cell)) {
                        edge = {moved->to, "u," + move};
                        // The price covers the bomb and the step, so a clear detour of 29 steps
                        // wins over bombing and one of 31 loses.
                        price = 30;
                    }
                } else if (!acts(moved->cell) || is_goal(moved->to, moved->cell)) {
                    edge = {moved->to, move};
                }
            } else if (key == Key::left || key == Key::right) {
                const int dc = key == Key::left ? -1 : 1;
                const char side = map.at(map_row(map, at), at.col + dc);
                if (side == '9' && g.keys > 0) {
                    // The door blocks the move, so the target is worked out by hand; a sideways
                    // step leaves the view as it was.
                    edge = {Place{at.row, at.col + dc, at.view}, "o" + move};
                    price = 30;
                } else if (side == '4') {
                    edge = {Place{at.row, at.col + dc, at.view}, "z" + move};
                    price = 3;
                }
            }
            if (!edge) {
                continue;
            }
            const int next_cost = c + price;
            auto found = cost.find(edge->first);
            // Strictly less, so the first of two equally cheap ways stays.
            if (found == cost.end() || next_cost < found->second) {
                cost[edge->first] = next_cost;
                came[edge->first] = Edge{at, edge->second};
                todo.push({next_cost, edge->first});
            }
        }
    }
    if (!reached) {
        return std::nullopt;
    }
    Place p = *reached;
    // Goes back from the goal to the edge that leaves the start: for start, A, B, goal it stops
    // with p at A.
    while (!(came[p].from == start)) {
        p = came[p].from;
    }
    const std::string& keys_of_edge = came[p].keys;
    // An action first; the move comes at the next decision.
    if (keys_of_edge.size() > 2 && keys_of_edge[0] == 'u') {
        return std::vector<std::string>{"u", ","};
    }
    if (keys_of_edge[0] == 'o' || keys_of_edge[0] == 'z') {
        return std::vector<std::string>{std::string(1, keys_of_edge[0])};
    }
    return std::vector<std::string>{keys_of_edge};
}
