/*
 * Writes the message line and the status lines, and waits for the player where a text must be
 * read. The two status lines go through StatusLine, which keeps count of the columns left, while
 * messages are printed directly. Positions and colours are set on the shared console, so each
 * function leaves its cursor and colour to whatever prints next.
 */
#include "game/status_lines.h"

#include <string>
#include <string_view>

#include "console/number_format.h"

#include "console/keys.h"

void clear_message_line(Game& game) {
    // The wait comes before the blanking, so the old message stays readable for that long.
    game.console.counted_delay(game.state.config_delay - 1000);
    game.console.locate(message_row, 1);
    game.console.print_text(std::string(73, ' '));
}

namespace {

constexpr std::size_t map_screen_columns = 80;

// A status line never wraps or scrolls: whatever passes column 80 is cut off.
class StatusLine {
public:
    explicit StatusLine(Console& con) : con_(con) {}
    // Counts one column per byte. With 2 columns left, "Exp" is shown as "Ex" and room_ becomes 0;
    // after that every text is cut to nothing.
    void put(std::string_view text) {
        const std::string_view shown = text.substr(0, room_);
        con_.print_text_inline(shown);
        room_ -= shown.size();
    }
    // A label and the number that follows it.
    template <typename Number>
    void put(std::string_view label, Number value) {
        put(label);
        put(format_number(value));
    }
    void end() { con_.print_text(""); }

private:
    Console& con_;
    std::size_t room_ = map_screen_columns;
};

}  // namespace

void print_status_line_1(Game& game) {
    const auto& g = game.state;
    StatusLine line(game.console);
    line.put("Level:", g.char_level);
    line.put(" Hits:", g.hits);
    line.put("(", g.max_hits);
    line.put(") Gold:", g.gold);
    line.put(" Armor:", g.armor);
    line.put(" Exp:", g.exp);
    line.put("/", g.exp_next);
    // Numbers can get shorter between two turns; the spaces wipe the digits a longer line left
    // behind.
    line.put(std::string(9, ' '));
    line.end();
}

void print_status_line_2(Game& game) {
    const auto& g = game.state;
    StatusLine line(game.console);
    line.put("? for help ");
    game.console.set_colour(14);
    line.put(" IC:", g.item_count);
    line.put(" Cdl:", g.candles);
    line.put(" Bmb:", g.bombs);
    line.put(" Scl:", g.scrolls);
    line.put(" Prz:", g.pretzels);
    line.put(" Kys:", g.keys);
    line.put(" Dm:", g.damage);
    line.end();
}

void show_status_line(Game& game) {
    game.console.locate(22, 1);
    game.console.set_colour(14);
    print_status_line_1(game);
    game.console.set_colour(15);
    game.console.locate(1, 1);
}

// The row is not blanked first, so a short text leaves the tail of a longer one standing unless
// the caller clears the line or pads the text.
void show_message(Game& game, std::string_view text, int colour, int seconds) {
    game.console.locate(message_row, 1);
    game.console.set_colour(colour);
    game.console.print_text(text);
    game.console.pause(seconds);
}

void wait_for_letter(Game& game) {
    game.console.set_colour(15);
    game.console.print_text("-Press a letter to continue-");
    const OfferedAnswers answers(game.console, std::string(1, keys::enter));
    // Polls until a key arrives, since an empty string means none was pressed. No key is turned
    // down, whatever the prompt says about letters.
    do {
        game.state.last_key = game.console.poll_key();
    } while (game.state.last_key.empty());
}
