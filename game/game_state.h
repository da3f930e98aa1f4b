#pragma once
// Everything the game knows, in one record for the whole run.

#include <array>
#include <cstdint>
#include <string>

// The current map's rows, 0 to 80, one character per cell.
using MapGrid = std::array<std::string, 81>;

inline constexpr int symbol_table_size = 127;  // codes 0 to 126
inline constexpr int monster_strength_entries = 90;

struct GameState {
    // The character
    std::string player_name;
    float hits = 0;
    float max_hits = 0;
    float char_level = 0;
    std::int32_t exp = 0;
    std::int32_t exp_next = 0;
    std::int16_t gold = 0;
    float armor = 0;
    float armor_copy = 0;
    float armor_bonus = 0;
    float damage = 0;
    float base_damage = 0;
    float weapon_wielded = 0;
    std::int16_t bank_balance = 0;

    // Position and map
    std::string map_file;
    float depth = 0;
    MapGrid map_grid{};
    float player_row = 0;
    float player_col = 0;
    float view_top = 0;
    float view_bottom = 0;
    std::int16_t blocking_index = 0;
    float step_direction = 0;
    float stairs_prompt_off = 0;
    float turn_step_done = 0;
    float stairs_went_up = 0;
    float stairs_went_down = 0;

    // Items
    std::array<float, symbol_table_size> symbol_state{};
    std::array<std::string, symbol_table_size> symbol_label{};
    float item_count = 0;
    float keys = 0;
    float candles = 0;
    float bombs = 0;
    float scrolls = 0;
    float pretzels = 0;
    float candle_lit = 0;
    float candle_turns = 0;
    float gold_flag = 0;
    float listed_any = 0;

    // Monsters, fights and endings
    float monster_count = 0;
    std::array<float, 6> monster_row{};
    std::array<float, 6> monster_col{};
    std::array<float, monster_strength_entries> monster_strength{};
    float monsters_placed = 0;
    float monster_cursor = 0;
    float fight_monster = 0;
    float monster_bonus = 0;
    float fight_won = 0;
    float death_cause = 0;
    float mystery_roll = 0;

    // Screens, keys and files
    std::string last_key;
    std::string answer;
    std::string reply;
    float rest_count = 0;
    float shop_visit_flag = 0;
    std::array<std::int16_t, 4098> picture_large{};
    std::array<std::int16_t, 2050> picture_small{};
    float picture_last_index = 0;
    float config_delay = 0;
    float save_spare = 0;
};

// Every field back to 0 or empty, the map emptied.
void clear_state(GameState& state);

// The player's glyph.
inline constexpr char player_glyph = '@';
