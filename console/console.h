#pragma once
// The one layer through which the game reaches the screen, the keyboard, the
// clock, its files and other programs. Rows and columns are 1-based.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "console/backend.h"
#include "console/random_numbers.h"
#include "console/screen.h"

// Where the game's files and programs are.
struct Folders {
    std::filesystem::path world;     // maps, pictures, songs, data files
    std::filesystem::path player;    // saved games and win records
    std::filesystem::path programs;  // the music driver, the theme players, the extras
    // Why the player folder cannot take files; empty when it can. Saving
    // then answers with a message and nothing is written anywhere.
    std::string player_unwritable{};
    // Without music neither the driver nor the theme players are started.
    bool music = true;
};

// A picture as words: width × 8, height, then the pixels two to a word.
using Picture = std::span<const std::int16_t>;

class Console {
public:
    Console(Backend& backend, Folders folders);

    // Screen
    void set_screen_mode(ScreenMode mode);
    void clear_screen();
    void locate(int row, int column);
    void set_colour(int foreground);
    void set_colour(int foreground, int background);
    void print_text(std::string_view text);
    void print_text_inline(std::string_view text);
    void print_number(float value);
    void print_number_inline(float value);
    void print_number(std::int32_t value);
    void print_number_inline(std::int32_t value);
    void print_number(std::int16_t value) { print_number(static_cast<std::int32_t>(value)); }
    void print_number_inline(std::int16_t value) { print_number_inline(static_cast<std::int32_t>(value)); }
    int char_at(int row, int column) const;
    void set_palette(int index, int red, int green, int blue);
    // MapMode only: shows colour index as the standard colour given (0-15).
    void remap_colour(int index, int colour);
    void draw_box(int x1, int y1, int x2, int y2, int colour, bool filled);
    void put_picture(int x, int y, Picture picture);

    // Keyboard and time
    // The oldest waiting key, or "" when none comes. With none waiting it
    // waits for one; right after a delay or a timed pause it only looks, so a
    // loop that a delay paces keeps its pace.
    std::string poll_key();
    // The oldest waiting key, or "" at once: for a wait that something else
    // paces after it (the monsters' steps).
    std::string look_for_key();
    void pause(int seconds);
    // A pacing count turned into time; keys pressed meanwhile wait in the queue.
    void counted_delay(float count);
    // The same time, cut short by a key (which stays queued) or not begun
    // while one waits.
    void paced_wait(float count);
    std::string read_line(std::string_view prompt);
    float read_number(std::string_view prompt);
    void switch_numlock_on();
    // What the game takes now; see OfferedAnswers.
    void offer_answers(Answers answers);
    const Answers& offered_answers() const { return answers_; }
    float clock_seconds();

    // Random numbers
    float random_unit() { return random_.next_unit(); }
    void seed_from_clock();

    // Programs
    void run_program(std::string_view command);
    void play_theme(int theme);

    // Files: world files are read from the world folder, the player's own
    // files live in the player folder.
    std::string read_world_file(std::string_view name) const;
    std::string read_player_file(std::string_view name) const;
    void write_player_file(std::string_view name, std::string_view bytes) const;

    // Shows the message, waits for a key and ends the program with status 1.
    [[noreturn]] void fatal_error(std::string_view message);
    // Hands the last screen to the backend as the program ends.
    void finish();

    const Screen& screen() const { return screen_; }
    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }
    const RandomNumbers& random() const { return random_; }
    std::size_t waiting_keys() const { return queue_.size(); }

private:
    void print_item(std::string_view text);
    void put_character(std::uint8_t code);
    void draw_glyph(int row, int column, std::uint8_t code, std::uint8_t colour);
    void new_line();
    void scroll_text_window();
    void clear_text_rows(int first_row, int last_row);
    void uncover_cells(int x1, int y1, int x2, int y2);
    void changed() { ++screen_.version; }
    std::string next_typed_key();
    void take_held_keys();
    // Waits out a pacing count, queueing the keys that come; with
    // stop_at_key the first of them ends the wait.
    void wait_out_count(float count, bool stop_at_key);
    std::string edit_line();
    void redraw_typed_line(int start_row, int start_column, const std::string& line, std::size_t from,
                           std::size_t old_length);

    Backend& backend_;
    Folders folders_;
    Screen screen_;
    int row_ = 1;
    int column_ = 1;  // columns + 1: just past the last column
    int foreground_ = 15;
    std::deque<std::string> queue_;
    RandomNumbers random_;
    int scrolls_ = 0;  // lets a typed line follow its text when the window scrolls
    bool in_fatal_error_ = false;
    bool paced_ = false;  // a delay or a timed pause ran since the last empty poll
    double last_empty_poll_ = -1e9;
    Answers answers_;
};

// The answers a question takes, offered while it is asked; the answers of
// the question around it come back after.
class OfferedAnswers {
public:
    OfferedAnswers(Console& console, Answers answers) : console_(console), before_(console.offered_answers()) {
        console_.offer_answers(std::move(answers));
    }
    OfferedAnswers(Console& console, std::string_view keys) : OfferedAnswers(console, Answers{std::string(keys)}) {}
    ~OfferedAnswers() { console_.offer_answers(before_); }
    OfferedAnswers(const OfferedAnswers&) = delete;
    OfferedAnswers& operator=(const OfferedAnswers&) = delete;

private:
    Console& console_;
    Answers before_;
};
