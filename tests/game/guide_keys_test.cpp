// The player's guide and the game agree: every command key the guide lists
// is one the game answers, and every key the game answers is in the guide;
// its tables of items and blows are the game's.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "items/item_table.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

// Named keys as the guide writes them, in the key-script syntax.
const std::map<std::string, std::string> named_keys = {
    {"Up", "{up}"},       {"Down", "{down}"}, {"Left", "{left}"}, {"Right", "{right}"},
    {"Space", " "},       {"Enter", "{enter}"}, {"Esc", "{esc}"}, {"Tab", "{tab}"},
    {"Backspace", "{bs}"}, {"Delete", "{del}"}, {"Home", "{home}"}, {"End", "{end}"},
    {"Insert", "{ins}"},
};

std::string script_key(const std::string& key) {
    if (const auto named = named_keys.find(key); named != named_keys.end()) {
        return named->second;
    }
    return key == "{" ? "{{" : key;
}

// The first word of each indented line under the heading "COMMAND KEYS",
// up to the next heading.
std::set<std::string> keys_in_guide() {
    std::ifstream guide(OMBRAK_GUIDE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(guide, line);) {
        lines.push_back(line);
    }
    std::set<std::string> keys;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool heading = !line.empty() && line[0] != ' ' && i + 1 < lines.size() &&
                             lines[i + 1].find_first_not_of('-') == std::string::npos && !lines[i + 1].empty();
        if (heading) {
            inside = line == "COMMAND KEYS";
            continue;
        }
        if (inside && line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ') {
            std::istringstream words(line);
            std::string key;
            words >> key;
            keys.insert(key);
        }
    }
    return keys;
}

// The symbols at the head of each line of the guide's item table.
std::set<char> item_symbols_in_guide() {
    std::ifstream guide(OMBRAK_GUIDE);
    std::set<char> symbols;
    bool inside = false;
    for (std::string line; std::getline(guide, line);) {
        if (line == "Items:") {
            inside = true;
        } else if (inside && line.empty()) {
            break;
        } else if (inside && line.size() > 16) {
            std::istringstream words(line.substr(2, 14));
            for (std::string word; words >> word;) {
                if (word.size() == 1) {
                    symbols.insert(word[0]);
                }
            }
        }
    }
    return symbols;
}

// The guide's blow table: "  <blow>  Dm + level + <share>" lines.
std::map<std::string, int> blow_shares_in_guide() {
    std::ifstream guide(OMBRAK_GUIDE);
    std::map<std::string, int> shares;
    const std::string formula = "Dm + level + ";
    for (std::string line; std::getline(guide, line);) {
        const auto at = line.find(formula);
        if (line.compare(0, 2, "  ") != 0 || at == std::string::npos) {
            continue;
        }
        const auto name_end = line.find_last_not_of(' ', at - 1);
        shares[line.substr(2, name_end - 1)] = std::stoi(line.substr(at + formula.size()));
    }
    return shares;
}

bool answered(const ScenarioResult& result) {
    for (const std::string& screen : result.pauses) {
        if (screen.find("Illegal command.") != std::string::npos) {
            return false;
        }
    }
    return result.screen_text.find("Illegal command.") == std::string::npos;
}

}  // namespace

TEST(PlayersGuide, ListsExactlyTheKeysTheGameAnswers) {
    const std::set<std::string> listed = keys_in_guide();
    ASSERT_GT(listed.size(), 20u) << "no key table found in " << OMBRAK_GUIDE;
    for (const std::string& key : listed) {
        EXPECT_TRUE(key.size() == 1 || named_keys.count(key) == 1) << "the test cannot press \"" << key << "\"";
    }

    std::vector<std::string> candidates;
    for (const auto& [name, script] : named_keys) {
        candidates.push_back(name);
    }
    for (char code = '!'; code <= '~'; ++code) {
        candidates.emplace_back(1, code);
    }

    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    for (const std::string& key : candidates) {
        const ScenarioResult result = run_scenario(new_game_keys + script_key(key), world.folder());
        const bool is_answered = answered(result);
        if (is_answered && listed.count(key) == 0) {
            ADD_FAILURE() << "the game answers \"" << key << "\" but the guide does not list it\n" << result.dump();
        } else if (!is_answered && listed.count(key) == 1) {
            ADD_FAILURE() << "the guide lists \"" << key << "\" but the game calls it an illegal command";
        }
    }
}

// The pack's lists and the item prompts name items by these symbols (a key
// is '#' there, though the map draws it as k), so the guide must show each.
TEST(PlayersGuide, ItemTableShowsTheSymbolsThePackUses) {
    const std::set<char> listed = item_symbols_in_guide();
    std::vector<char> used = {potion, medi_pack, staff, return_spell, zazarad};
    for (const CountedKind& kind : counted_kinds) {
        used.push_back(kind.symbol);
    }
    for (const Weapon& weapon : weapons) {
        used.push_back(weapon.symbol);
    }
    for (const Wearable& piece : wearables) {
        used.push_back(piece.symbol);
    }
    for (char symbol : used) {
        EXPECT_EQ(listed.count(symbol), 1u) << "the guide's item table lacks '" << symbol << "'";
    }
}

// In the dark Dm is 1 whatever the damage was in the light, and every blow
// that lands does what the guide's table says.
TEST(PlayersGuide, BlowsDoWhatTheFightTableSays) {
    const std::map<std::string, std::string> said = {
        {"graze", "You grazed for"}, {"hit", "You hit for"}, {"solid blow", "SOLID BLOW! "}};
    const auto shares = blow_shares_in_guide();
    ASSERT_EQ(shares.size(), said.size()) << "no blow table found in " << OMBRAK_GUIDE;
    FixtureWorld world;
    world.write("viking.spr", "0,0,2,16,1,1028");
    auto rows = walled_map();
    put(rows, 11, 22, 'M');
    world.write_save("Dark", {.map_file = "level4.map", .rows = rows, .row = 11, .column = 21, .depth = 4,
                              .damage = 9, .char_level = 3});
    std::set<std::string> seen;
    for (const double clock : {43200.0, 45678.9, 50000.5, 61234.01, 70000.99}) {
        const auto run = run_scenario("yDark{enter}{right}" + repeat("f", 40), world.folder(), clock);
        for (const auto& [blow, share] : shares) {
            const auto message = said.find(blow);
            ASSERT_NE(message, said.end()) << "the guide names a blow the game has not: " << blow;
            for (const std::string& screen : run.pauses) {
                const auto at = screen.find(message->second);
                if (at == std::string::npos) {
                    continue;
                }
                seen.insert(blow);
                const std::string amount = " " + std::to_string(1 + 3 + share) + " damage";
                EXPECT_EQ(screen.compare(at + message->second.size(), amount.size(), amount), 0)
                    << blow << ":\n" << screen;
            }
        }
    }
    EXPECT_EQ(seen.size(), shares.size()) << "not every kind of blow was seen";
}
