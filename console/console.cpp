/*
 * Keeps a screen of pixels with a parallel grid of text cells, draws text, boxes and pictures into
 * both, and feeds the game keys and time from a Backend. Drawing only alters screen_ and reports
 * the change through changed(); the screen is handed to the backend when something waits for
 * input. Keys that arrive during a pause or delay go into queue_, which the key readers empty
 * before they ask the backend. Delays set paced_, which decides whether the next empty poll_key
 * may wait without limit. Line input is built on the same key queue and text output, and uses
 * scrolls_ to follow its line when the window moves.
 */
#include "console/console.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "console/clock_reading.h"
#include "console/fatal_error.h"
#include "console/field_reader.h"
#include "console/files.h"
#include "console/font8x8.h"
#include "console/keys.h"
#include "console/number_format.h"
#include "console/palette.h"
#include "console/program_runner.h"

namespace {

// Line feeds and wrapping stop at this row and scroll the rows above it; a row below it is reached
// only through locate and never scrolls.
constexpr int text_window_bottom = 24;
// A loop that a delay paces polls at most this often, so a delay count of 0
// does not spin.
constexpr double shortest_paced_poll = 0.02;
// Turns a delay count into seconds: a count of 5000 lasts half a second.
constexpr double seconds_per_count = 0.0001;
// edit_line drops further characters at this length, though overwriting inside a full line still
// works.
constexpr std::size_t longest_typed_line = 255;

// Packs the top row into the highest byte. char_at packs the pixels it reads through this same
// function, so the two masks can be compared directly.
std::uint64_t glyph_mask(const std::array<std::uint8_t, 8>& rows) {
    std::uint64_t mask = 0;
    for (std::uint8_t row : rows) {
        mask = (mask << 8) | row;
    }
    return mask;
}

// For each line of a glyph's bits, its eight pixels as bytes of 0xFF (lit)
// and 0 in screen order.
const std::array<std::uint64_t, 256>& glyph_line_masks() {
    // Built once on first use. The bytes are laid out in memory and copied into the integer, so
    // the first byte is the leftmost pixel on any byte order: bits 0xC0 give 0xFF, 0xFF and then
    // six zeros.
    static const auto table = [] {
        std::array<std::uint64_t, 256> masks{};
        for (std::size_t bits = 0; bits < masks.size(); ++bits) {
            std::array<std::uint8_t, 8> bytes{};
            for (std::size_t x = 0; x < bytes.size(); ++x) {
                bytes[x] = (bits & (0x80U >> x)) != 0 ? 0xFF : 0;
            }
            std::memcpy(&masks[bits], bytes.data(), bytes.size());
        }
        return masks;
    }();
    return table;
}

// Glyph shapes to codes; where two codes share a shape the lower one wins.
const std::unordered_map<std::uint64_t, int>& glyph_codes() {
    static const auto table = [] {
        std::unordered_map<std::uint64_t, int> codes;
        // Counting down lets a lower code overwrite a higher one that has the same shape.
        for (int code = 255; code >= 0; --code) {
            codes[glyph_mask(font8x8[static_cast<std::size_t>(code)])] = code;
        }
        return codes;
    }();
    return table;
}

// Splits a typed line into its comma-separated fields; nothing when a quoted
// field is followed by more than blanks.
std::optional<std::vector<std::string>> split_typed_fields(std::string_view line) {
    // An empty line gives one empty field, not none, and a trailing comma adds an empty field:
    // "a," yields "a" and "".
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        std::string field;
        if (at < line.size() && line[at] == '"') {
            // A quoted field keeps its commas and blanks. Without a closing quote it takes the
            // rest of the line.
            const auto close = line.find('"', at + 1);
            field = std::string(line.substr(at + 1, close == std::string_view::npos ? std::string_view::npos
                                                                                     : close - at - 1));
            at = close == std::string_view::npos ? line.size() : close + 1;
            while (at < line.size() && line[at] == ' ') {
                ++at;
            }
            if (at < line.size() && line[at] != ',') {
                return std::nullopt;
            }
        } else {
            const auto comma = std::min(line.find(',', at), line.size());
            field = std::string(line.substr(at, comma - at));
            // Only an unquoted field loses its trailing blanks; the leading ones were skipped
            // before either kind.
            while (!field.empty() && field.back() == ' ') {
                field.pop_back();
            }
            at = comma;
        }
        fields.push_back(std::move(field));
        if (at >= line.size()) {
            return fields;
        }
        ++at;  // the comma
    }
}

}  // namespace

// The backend is held by reference and must outlive the console.
Console::Console(Backend& backend, Folders folders) : backend_(backend), folders_(std::move(folders)) {
    screen_.palette = map_mode_palette();
}

// ---- Screen -----------------------------------------------------------------

void Console::set_screen_mode(ScreenMode mode) {
    screen_.mode = mode;
    screen_.columns = mode == ScreenMode::MapMode ? 80 : 40;
    screen_.width = mode == ScreenMode::MapMode ? 640 : 320;
    screen_.height = 200;
    screen_.palette = mode == ScreenMode::MapMode ? map_mode_palette() : default_picture_palette();
    // Width, height and columns must be set before this, since both buffers are sized from them.
    // Cells are 8 pixels wide, so 640 pixels match 80 columns and 320 match 40.
    screen_.pixels.assign(static_cast<std::size_t>(screen_.width * screen_.height), 0);
    screen_.cells.assign(static_cast<std::size_t>(screen_.columns * text_rows), Cell{});
    row_ = 1;
    column_ = 1;
    // A mode change also resets the text colour, which clear_screen leaves alone.
    foreground_ = 15;
    changed();
}

// Empties every row, the one below the text window included, while character code 12 clears only
// the window. Mode, palette and text colour stay.
void Console::clear_screen() {
    std::fill(screen_.pixels.begin(), screen_.pixels.end(), std::uint8_t{0});
    std::fill(screen_.cells.begin(), screen_.cells.end(), Cell{});
    row_ = 1;
    column_ = 1;
    changed();
}

// Rows and columns count from 1. The row below the text window is allowed here, although line
// feeds never lead to it.
void Console::locate(int row, int column) {
    if (row < 1 || row > text_rows || column < 1 || column > screen_.columns) {
        raise_fatal(fatal::illegal_function_call);
    }
    row_ = row;
    column_ = column;
}

// The range depends on the mode: 0 to 15 in MapMode, 0 to 255 otherwise. A refused colour leaves
// the old one in force.
void Console::set_colour(int foreground) {
    const int colours = screen_.mode == ScreenMode::MapMode ? 16 : 256;
    if (foreground < 0 || foreground >= colours) {
        raise_fatal(fatal::illegal_function_call);
    }
    foreground_ = foreground;
}

void Console::set_colour(int foreground, int background) {
    // The background is always colour 0; asking for another is refused.
    if (background != 0) {
        raise_fatal(fatal::illegal_function_call);
    }
    set_colour(foreground);
}

void Console::print_text(std::string_view text) {
    print_item(text);
    new_line();
}

void Console::print_text_inline(std::string_view text) { print_item(text); }

// The number goes out as one item, so its digits are not split over two rows unless it is longer
// than a whole row.
void Console::print_number(float value) { print_text(format_number(value)); }
void Console::print_number_inline(float value) { print_item(format_number(value)); }
void Console::print_number(std::int32_t value) { print_text(format_number(value)); }
void Console::print_number_inline(std::int32_t value) { print_item(format_number(value)); }

// An item that does not fit in the rest of the row starts a new row first,
// unless it already starts one.
void Console::print_item(std::string_view text) {
    // With 80 columns and the cursor in column 75 there is room for 6 characters, so an item of 7
    // starts on the next row. After a full row column_ is 81 and the room is 0, which is why the
    // unsigned result cannot wrap round.
    const auto room = static_cast<std::size_t>(screen_.columns - column_ + 1);
    if (text.size() > room && column_ != 1) {
        new_line();
    }
    for (char ch : text) {
        put_character(static_cast<std::uint8_t>(ch));
    }
}

// Control codes move the cursor or clear the window; every other code is drawn as a glyph. The
// cursor moves of codes 28 to 31 stop at the edges and neither wrap nor scroll.
void Console::put_character(std::uint8_t code) {
    switch (code) {
    case 7:  // bell
        return;
    case 9:  // tab: blanks to the next stop
        // At least one blank is written, then more up to column 9, 17, 25 and so on: from column 3
        // that is six blanks, from column 9 it is eight.
        do {
            put_character(' ');
        } while ((column_ - 1) % 8 != 0 && column_ <= screen_.columns);
        return;
    case 10:
    case 13:
        new_line();
        return;
    case 11:  // home
        row_ = 1;
        column_ = 1;
        return;
    case 12:  // clear the text window
        clear_text_rows(1, text_window_bottom);
        row_ = 1;
        column_ = 1;
        return;
    case 28:
        column_ = std::min(column_ + 1, screen_.columns);
        return;
    case 29:
        column_ = std::max(column_ - 1, 1);
        return;
    case 30:
        row_ = std::max(row_ - 1, 1);
        return;
    case 31:
        row_ = std::min(row_ + 1, text_window_bottom);
        return;
    default:
        break;
    }
    // Wrapping waits for the next character. After the last column is drawn column_ stands one
    // past the row, so text that exactly fills a row neither scrolls the window early nor leaves
    // an empty row when a line feed follows.
    if (column_ > screen_.columns) {
        new_line();
    }
    draw_glyph(row_, column_, code, static_cast<std::uint8_t>(foreground_));
    ++column_;
}

// Updates the cell and its pixels together, and reports a change only if one of them really
// differs.
void Console::draw_glyph(int row, int column, std::uint8_t code, std::uint8_t colour) {
    Cell& cell = screen_.cell(row, column);
    const Cell wanted{code, colour};
    // A cell holding text has exactly that glyph's pixels (whatever draws
    // other pixels over a cell empties it), so the same text again is no work.
    if (cell == wanted && wanted != Cell{}) {
        return;
    }
    bool differs = cell != wanted;
    cell = wanted;
    const auto& glyph = font8x8[code];
    // The multiplication repeats the colour in all eight bytes; the line mask then keeps it in the
    // lit pixels and leaves 0 in the others. Unlit pixels are therefore overwritten with colour 0
    // and do not show what was there.
    const std::uint64_t ink = 0x0101010101010101ULL * colour;
    for (int y = 0; y < cell_size; ++y) {
        const int line = (row - 1) * cell_size + y;
        auto* pixel = &screen_.pixels[static_cast<std::size_t>(line * screen_.width + (column - 1) * cell_size)];
        const std::uint64_t value = glyph_line_masks()[glyph[static_cast<std::size_t>(y)]] & ink;
        std::uint64_t old = 0;
        std::memcpy(&old, pixel, sizeof old);
        differs = differs || old != value;
        std::memcpy(pixel, &value, sizeof value);
    }
    if (differs) {
        changed();
    }
}

// Returns to column 1 even when the cursor stands one past the end of a full row, so that pending
// wrap and this line feed together cost only one row.
void Console::new_line() {
    column_ = 1;
    if (row_ < text_window_bottom) {
        ++row_;
        return;
    }
    // From the bottom of the text window and from the row below it alike,
    // the window scrolls and the cursor lands on its bottom row.
    scroll_text_window();
    row_ = text_window_bottom;
}

void Console::scroll_text_window() {
    const auto line_bytes = static_cast<std::size_t>(screen_.width);
    const auto row_bytes = line_bytes * cell_size;
    auto& pixels = screen_.pixels;
    // Rows 2 to 24 move up by one and row 24 is blanked; anything below stays. The areas overlap,
    // which a forward copy allows because the target starts before the source.
    std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(row_bytes),
              pixels.begin() + static_cast<std::ptrdiff_t>(row_bytes * text_window_bottom), pixels.begin());
    const auto columns = static_cast<std::size_t>(screen_.columns);
    std::copy(screen_.cells.begin() + static_cast<std::ptrdiff_t>(columns),
              screen_.cells.begin() + static_cast<std::ptrdiff_t>(columns * text_window_bottom), screen_.cells.begin());
    clear_text_rows(text_window_bottom, text_window_bottom);
    // The count lets edit_line and redraw_typed_line find out how far text they have already drawn
    // has moved up.
    ++scrolls_;
    changed();
}

// Both rows are counted from 1 and included: 24 and 24 clears just row 24. Pixels and cells must
// be cleared together, or draw_glyph could take a blanked cell for one that still shows its text.
void Console::clear_text_rows(int first_row, int last_row) {
    const auto line_bytes = static_cast<std::size_t>(screen_.width);
    std::fill(screen_.pixels.begin() + static_cast<std::ptrdiff_t>(line_bytes * cell_size * (first_row - 1)),
              screen_.pixels.begin() + static_cast<std::ptrdiff_t>(line_bytes * cell_size * last_row), std::uint8_t{0});
    const auto columns = static_cast<std::size_t>(screen_.columns);
    std::fill(screen_.cells.begin() + static_cast<std::ptrdiff_t>(columns * (first_row - 1)),
              screen_.cells.begin() + static_cast<std::ptrdiff_t>(columns * last_row), Cell{});
    changed();
}

// Reads the pixels and not the cells, so shapes made by boxes or pictures are recognised too. Any
// colour but 0 counts as lit, and text drawn in colour 0 reads as blank.
int Console::char_at(int row, int column) const {
    if (row < 1 || row > text_rows || column < 1 || column > screen_.columns) {
        raise_fatal(fatal::illegal_function_call);
    }
    std::array<std::uint8_t, 8> shape{};
    for (int y = 0; y < cell_size; ++y) {
        const int line = (row - 1) * cell_size + y;
        for (int x = 0; x < cell_size; ++x) {
            if (screen_.pixel((column - 1) * cell_size + x, line) != 0) {
                shape[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
            }
        }
    }
    const auto mask = glyph_mask(shape);
    if (mask == 0) {
        // A blank place is always a space; the table would answer with the lowest code whose glyph
        // is blank.
        return 32;
    }
    const auto& codes = glyph_codes();
    const auto found = codes.find(mask);
    // Pixels that form no glyph (a picture) read as code 0.
    return found == codes.end() ? 0 : found->second;
}

// For PictureMode only, with components from 0 to 63. Setting the colour an index already has
// reports no change.
void Console::set_palette(int index, int red, int green, int blue) {
    const auto component_ok = [](int value) { return value >= 0 && value <= 63; };
    if (screen_.mode != ScreenMode::PictureMode || index < 0 || index > 255 || !component_ok(red) ||
        !component_ok(green) || !component_ok(blue)) {
        raise_fatal(fatal::illegal_function_call);
    }
    const Rgb6 colour{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                      static_cast<std::uint8_t>(blue)};
    if (screen_.palette[static_cast<std::size_t>(index)] != colour) {
        screen_.palette[static_cast<std::size_t>(index)] = colour;
        changed();
    }
}

void Console::remap_colour(int index, int colour) {
    if (screen_.mode != ScreenMode::MapMode || index < 0 || index > 15 || colour < 0 || colour > 15) {
        raise_fatal(fatal::illegal_function_call);
    }
    // The shown colour comes from the standard palette, not from the current one. So remapping 1
    // to 2 and then 2 to 1 swaps the two, and remapping an index to itself restores it.
    const Rgb6 shown = map_mode_palette()[static_cast<std::size_t>(colour)];
    if (screen_.palette[static_cast<std::size_t>(index)] != shown) {
        screen_.palette[static_cast<std::size_t>(index)] = shown;
        changed();
    }
}

// Pixels drawn over a cell end the text it held.
void Console::uncover_cells(int x1, int y1, int x2, int y2) {
    // Takes pixels counted from 0, both ends included, and finds cells counted from 1: pixels 8 to
    // 15 lie in column 2. The rectangle must lie on the screen, which put_picture checks before it
    // calls this.
    for (int row = y1 / cell_size; row <= y2 / cell_size; ++row) {
        for (int column = x1 / cell_size; column <= x2 / cell_size; ++column) {
            screen_.cell(row + 1, column + 1) = Cell{};
        }
    }
}

// Corners may come in any order and may lie off the screen; the part outside is clipped. A colour
// out of range is fatal.
void Console::draw_box(int x1, int y1, int x2, int y2, int colour, bool filled) {
    const int colours = screen_.mode == ScreenMode::MapMode ? 16 : 256;
    if (colour < 0 || colour >= colours) {
        raise_fatal(fatal::illegal_function_call);
    }
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    const auto value = static_cast<std::uint8_t>(colour);
    const auto plot = [&](int x, int y) {
        if (x >= 0 && x < screen_.width && y >= 0 && y < screen_.height) {
            screen_.pixels[static_cast<std::size_t>(y * screen_.width + x)] = value;
            // Only cells that receive a pixel are emptied, so text inside an unfilled box stays
            // known as text.
            screen_.cell(y / cell_size + 1, x / cell_size + 1) = Cell{};
        }
    };
    for (int y = std::max(y1, 0); y <= std::min(y2, screen_.height - 1); ++y) {
        // The test uses the edges before clipping: a box whose top lies above the screen shows its
        // sides but gets no line along row 0.
        if (filled || y == y1 || y == y2) {
            for (int x = std::max(x1, 0); x <= std::min(x2, screen_.width - 1); ++x) {
                plot(x, y);
            }
        } else {
            // The sides are not clamped, so here the bounds test in plot is what keeps an outside
            // edge from being written.
            plot(x1, y);
            plot(x2, y);
        }
    }
    changed();
}

void Console::put_picture(int x, int y, Picture picture) {
    if (picture.size() < 2) {
        raise_fatal(fatal::illegal_function_call);
    }
    // The first word holds the width times 8, the second the height, and the rest hold two pixels
    // each. Unlike a box, a picture is not clipped: it must fit on the screen whole.
    const int width = picture[0] / 8;
    const int height = picture[1];
    const auto pixel_count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    if (width < 1 || height < 1 || x < 0 || y < 0 || x + width > screen_.width || y + height > screen_.height ||
        2 + (pixel_count + 1) / 2 > picture.size()) {
        raise_fatal(fatal::illegal_function_call);
    }
    for (std::size_t i = 0; i < pixel_count; ++i) {
        // The low byte is the left pixel of the pair. Pixels run on across row ends, so with an
        // odd width a row can start in the middle of a word.
        const auto word = static_cast<std::uint16_t>(picture[2 + i / 2]);
        const auto value = static_cast<std::uint8_t>(i % 2 == 0 ? word & 0xFF : word >> 8);
        const int px = x + static_cast<int>(i % static_cast<std::size_t>(width));
        const int py = y + static_cast<int>(i / static_cast<std::size_t>(width));
        screen_.pixels[static_cast<std::size_t>(py * screen_.width + px)] = value;
    }
    uncover_cells(x, y, x + width - 1, y + height - 1);
    changed();
}

// ---- Keyboard and time ----------------------------------------------------

std::string Console::poll_key() {
    // A queued key leaves paced_ set, so the delay before it still counts for the next poll that
    // reaches the backend.
    if (!queue_.empty()) {
        std::string key = std::move(queue_.front());
        queue_.pop_front();
        return key;
    }
    // A key ends any wait at once, so an empty poll may wait for one as long
    // as it likes: only a loop paced by a delay (monsters stepping) has to go
    // round without a key, and its delay has already spent the time.
    const double deadline = paced_ ? std::max(backend_.now(), last_empty_poll_ + shortest_paced_poll) : no_deadline;
    // One delay pays for one poll only. A loop that must go round without a key has to delay again
    // before each poll, or the next one waits until input arrives.
    paced_ = false;
    const InputEvent event = backend_.wait(screen_, deadline, WaitFor::key);
    if (event.kind == InputEvent::Kind::key) {
        return event.key;
    }
    // If the last empty poll ended at 10.000 and a paced one starts at 10.005, it may wait until
    // 10.020. A press without a key code also ends up here and gives an empty string.
    last_empty_poll_ = backend_.now();
    return {};
}

// Never waits: its deadline is the present moment. It leaves paced_ and the time of the last empty
// poll untouched, so it does not disturb the pacing of poll_key.
std::string Console::look_for_key() {
    if (!queue_.empty()) {
        std::string key = std::move(queue_.front());
        queue_.pop_front();
        return key;
    }
    const InputEvent event = backend_.wait(screen_, backend_.now(), WaitFor::key);
    return event.kind == InputEvent::Kind::key ? event.key : std::string{};
}

// Keys typed before a pause began must not end it, wherever they wait.
void Console::take_held_keys() {
    for (InputEvent& event : backend_.take_held_input()) {
        if (event.kind == InputEvent::Kind::key) {
            queue_.push_back(std::move(event.key));
        }
    }
}

// Waits the given seconds, or without limit for 0, until a key or a press cuts it short. The loop
// looks only at new events, so keys already in queue_ do not end it.
void Console::pause(int seconds) {
    take_held_keys();
    backend_.pause_started(screen_, seconds);
    // A timed pause has spent time like a delay, so the next poll may return empty. A pause of 0
    // leaves the flag as it was.
    paced_ = paced_ || seconds > 0;
    const double deadline = seconds > 0 ? backend_.now() + seconds : no_deadline;
    const WaitFor reason = seconds > 0 ? WaitFor::time : WaitFor::key;
    for (;;) {
        InputEvent event = backend_.wait(screen_, deadline, reason);
        if (event.kind == InputEvent::Kind::key) {
            // The key that ends the pause is kept, and the next reader of keys receives it; a bare
            // press leaves nothing behind.
            queue_.push_back(std::move(event.key));
            return;
        }
        if (event.kind == InputEvent::Kind::press || backend_.now() >= deadline) {
            return;
        }
    }
}

// Lasts its full time unless stop_at_key is set, and queues the keys that come meanwhile. Presses
// and early timeouts only send the loop round again for the time that is left.
void Console::wait_out_count(float count, bool stop_at_key) {
    const double deadline = backend_.now() + static_cast<double>(count) * seconds_per_count;
    while (backend_.now() < deadline) {
        InputEvent event = backend_.wait(screen_, deadline, WaitFor::time);
        if (event.kind == InputEvent::Kind::key) {
            queue_.push_back(std::move(event.key));
            if (stop_at_key) {
                return;
            }
        }
    }
}

// Marks the loop as paced even for a count below 1, where no time passes; poll_key then holds it
// to its shortest interval.
void Console::counted_delay(float count) {
    paced_ = true;
    if (count >= 1.0f) {
        wait_out_count(count, false);
    }
}

void Console::paced_wait(float count) {
    paced_ = true;
    // A key already queued skips the wait entirely, and one that arrives during it ends it, so a
    // command is not held up by the delay.
    if (queue_.empty() && count >= 1.0f) {
        wait_out_count(count, true);
    }
}

void Console::switch_numlock_on() { backend_.switch_numlock_on(); }

void Console::offer_answers(Answers answers) {
    // The backend hears only of real changes, so offering the same answers again costs nothing.
    if (answers != answers_) {
        answers_ = std::move(answers);
        backend_.answers_changed(answers_);
    }
}

float Console::clock_seconds() { return clock_reading(backend_.time_of_day()); }

// The clock is read in whole hundredths of a second, so calls within the same hundredth pass on
// the same seed.
void Console::seed_from_clock() { random_.seed(static_cast<double>(clock_seconds())); }

// Waits as long as it takes and skips presses that carry no key code. Queued keys come first, so
// what was typed during a pause goes into the line.
std::string Console::next_typed_key() {
    if (!queue_.empty()) {
        std::string key = std::move(queue_.front());
        queue_.pop_front();
        return key;
    }
    for (;;) {
        InputEvent event = backend_.wait(screen_, no_deadline, WaitFor::key);
        if (event.kind == InputEvent::Kind::key) {
            return std::move(event.key);
        }
    }
}

// Draws the typed line from character `from` on, blanks what is left of a
// longer old line and leaves the cursor after the line. Only the changed part
// is drawn, so a long paste costs no more than its keys.
void Console::redraw_typed_line(int start_row, int start_column, const std::string& line, std::size_t from,
                                std::size_t old_length) {
    // The place after character from - 1, found without drawing while the
    // line so far stands within the text window; else drawn again from its start.
    const auto columns = static_cast<std::size_t>(screen_.columns);
    // Counts the places from column 1 of the start row up to the last character that stays. With
    // 40 columns, a start in column 39 and from = 2 this is 40, which gives the start row and
    // column 41: the same pending wrap that put_character would have left.
    const std::size_t before = static_cast<std::size_t>(start_column - 1) + from;
    if (from > 0 && start_row + static_cast<int>((before - 1) / columns) <= text_window_bottom) {
        row_ = start_row + static_cast<int>((before - 1) / columns);
        column_ = static_cast<int>((before - 1) % columns) + 2;
    } else {
        row_ = start_row;
        column_ = start_column;
        from = 0;
    }
    for (std::size_t i = from; i < line.size(); ++i) {
        put_character(static_cast<std::uint8_t>(line[i]));
    }
    const int end_row = row_;
    const int end_column = column_;
    // The blanks are drawn after the end of the line has been noted, so that the cursor can go
    // back there.
    const int scrolled_before = scrolls_;
    for (std::size_t i = line.size(); i < old_length; ++i) {
        put_character(' ');
    }
    // Blanking the old tail never scrolls: it covers cells that were written.
    if (scrolls_ == scrolled_before) {
        row_ = end_row;
        column_ = end_column;
    }
}

// Edits one line until Enter and returns it without the Enter. The line may run over several rows;
// start_row is where its first character now stands, and moves up with each scroll.
std::string Console::edit_line() {
    // A pending wrap is carried out first, so the start column is a real one and the place
    // arithmetic of redraw_typed_line holds.
    if (column_ > screen_.columns) {
        new_line();
    }
    int start_row = row_;
    const int start_column = column_;
    std::string line;
    std::size_t cursor = 0;
    bool inserting = true;
    for (;;) {
        const std::string key = next_typed_key();
        const std::size_t old_length = line.size();
        std::size_t changed_from = old_length;  // nothing changed
        if (key.size() == 1 && key[0] == keys::enter) {
            break;
        }
        if (key.size() == 1 && key[0] == keys::backspace) {
            if (cursor > 0) {
                line.erase(--cursor, 1);
                changed_from = cursor;
            }
        } else if (key.size() == 1 && key[0] == keys::escape) {
            line.clear();
            cursor = 0;
            changed_from = 0;
        } else if (key == keys::left) {
            cursor = cursor > 0 ? cursor - 1 : 0;
        } else if (key == keys::right) {
            cursor = std::min(cursor + 1, line.size());
        } else if (key == keys::home) {
            cursor = 0;
        } else if (key == keys::end) {
            cursor = line.size();
        } else if (key == keys::insert) {
            inserting = !inserting;
        } else if (key == keys::del) {
            if (cursor < line.size()) {
                line.erase(cursor, 1);
                changed_from = cursor;
            }
        } else if (key.size() == 1 && static_cast<std::uint8_t>(key[0]) >= 32) {
            if (cursor < line.size() && !inserting) {
                changed_from = cursor;
                line[cursor++] = key[0];
            } else if (line.size() < longest_typed_line) {
                changed_from = cursor;
                line.insert(cursor++, 1, key[0]);
            }
        }
        // The cursor's place in the text is not shown, so moving it draws nothing.
        if (changed_from == old_length && line.size() == old_length) {
            continue;
        }
        const int scrolled_before = scrolls_;
        redraw_typed_line(start_row, start_column, line, changed_from, old_length);
        // If the line wrapped at the bottom and the window scrolled by one, a start on row 24
        // becomes row 23; without this the next redraw would begin a row too low.
        start_row -= scrolls_ - scrolled_before;
    }
    const int scrolled_before = scrolls_;
    redraw_typed_line(start_row, start_column, line, line.size(), line.size());
    start_row -= scrolls_ - scrolled_before;
    new_line();
    return line;
}

std::string Console::read_line(std::string_view prompt) {
    const OfferedAnswers typed(*this, Answers{{}, true});
    print_text_inline(prompt);
    for (;;) {
        const auto fields = split_typed_fields(edit_line());
        // Exactly one field is accepted. The answer a,b is asked for again, the same text in
        // quotes is taken whole, and a bare Enter returns an empty string.
        if (fields && fields->size() == 1) {
            return fields->front();
        }
        print_text("Redo from start");
        print_text_inline(prompt);
    }
}

float Console::read_number(std::string_view prompt) {
    const OfferedAnswers typed(*this, Answers{{}, true});
    print_text_inline(prompt);
    for (;;) {
        const auto fields = split_typed_fields(edit_line());
        double value = 0;
        // The field count is tested before front() is used, and the size before the cast, because
        // a double beyond the float range must not be converted.
        if (fields && fields->size() == 1 && parse_number_text(fields->front(), value) &&
            std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())) {
            return static_cast<float>(value);
        }
        print_text("Redo from start");
        print_text_inline(prompt);
    }
}

// ---- Programs and files -----------------------------------------------------

void Console::run_program(std::string_view command) {
    const std::string name = program_name_of(command);
    if (!folders_.music && is_music_program(name)) {
        return;
    }
    if (backend_.run_in_process(name)) {
        return;
    }
    if (backend_.runs_programs()) {
        run_game_program(folders_.programs, folders_.world, command);
    }
}

void Console::play_theme(int theme) { run_program("tune" + std::to_string(theme) + ".exe"); }

std::string Console::read_world_file(std::string_view name) const { return read_whole_file(folders_.world, name); }

std::string Console::read_player_file(std::string_view name) const { return read_whole_file(folders_.player, name); }

void Console::write_player_file(std::string_view name, std::string_view bytes) const {
    // Refused before anything is written; the backend is told of the file only after the write has
    // returned.
    if (!folders_.player_unwritable.empty()) {
        raise_fatal(fatal::saves_folder_unwritable);
    }
    write_whole_file(folders_.player, name, bytes);
    backend_.player_file_written(name);
}

// Shows the message, waits for a key and leaves by throwing ProgramExit with 1; it never returns.
void Console::fatal_error(std::string_view message) {
    // A second error while the first is being shown ends the program at once instead of starting
    // the message again.
    if (in_fatal_error_) {
        throw ProgramExit{1};
    }
    in_fatal_error_ = true;
    // A message in colour 0 could not be read.
    if (foreground_ == 0) {
        foreground_ = 15;
    }
    if (column_ != 1) {
        new_line();
    }
    // Each line covers what stood on its row before.
    for (std::string line : {std::string(message), std::string("Hit any key to return to system")}) {
        // Padding to the full width overwrites the old row, and because wrapping waits, the line
        // feed that follows leaves no empty row between the two lines.
        if (line.size() < static_cast<std::size_t>(screen_.columns)) {
            line.resize(static_cast<std::size_t>(screen_.columns), ' ');
        }
        print_text(line);
    }
    // If the backend ends the program during this wait, its own exit is dropped and the one below
    // is thrown, so the result is 1 either way.
    try {
        next_typed_key();
    } catch (const ProgramExit&) {
    }
    throw ProgramExit{1};
}

void Console::finish() { backend_.finish(screen_); }
