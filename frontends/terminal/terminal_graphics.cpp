/*
 * Asks the terminal about its graphics with escape sequences and picks the replies out of the
 * bytes that come back, which may be mixed with typed keys. take_answers() walks the bytes and
 * tries take_answer() at each Esc; what is recognised is noted and removed, and the rest stays in
 * its order. picture_way() then turns the answers and the requested choice into one way to draw.
 */
#include "frontends/terminal/terminal_graphics.h"

#include <vector>

namespace {

// Our id for the kitty query's image, which the terminal never shows.
constexpr const char* kitty_query_id = "i=31";

// Reads "62;4" as {62, 4} and an empty field as 0, so "1;;3" gives {1, 0, 3}. Any other character,
// or a number above 100000, gives an empty list; that limit also keeps value from overflowing.
std::vector<int> numbers_of(const std::string& text) {
    std::vector<int> numbers;
    int value = 0;
    bool digits = false;
    for (const char ch : text) {
        if (ch >= '0' && ch <= '9') {
            value = value * 10 + (ch - '0');
            digits = true;
        } else if (ch == ';') {
            numbers.push_back(digits ? value : 0);
            value = 0;
            digits = false;
        } else {
            return {};
        }
        if (value > 100000) {
            return {};
        }
    }
    numbers.push_back(digits ? value : 0);
    return numbers;
}

// A control sequence's parameters and final byte, if one ends in bytes.
bool read_control(const std::string& bytes, std::size_t start, std::string& parameters, char& final_byte,
                  std::size_t& end) {
    for (std::size_t at = start; at < bytes.size(); ++at) {
        const auto ch = static_cast<unsigned char>(bytes[at]);
        if (ch >= 0x40 && ch <= 0x7E) {
            parameters = bytes.substr(start, at - start);
            final_byte = static_cast<char>(ch);
            end = at + 1;
            return true;
        }
        // Parameter bytes lie between 0x20 and 0x3F; anything else here, such as a new Esc, means
        // this is no control sequence.
        if (ch < 0x20 || ch > 0x3F) {
            return false;
        }
    }
    return false;
}

// Whether the sequence at `at` is an answer; if so, notes it and sets end.
bool take_answer(const std::string& bytes, std::size_t at, TerminalAnswers& answers, std::size_t& end) {
    if (at + 2 >= bytes.size()) {
        return false;
    }
    if (bytes[at + 1] == '_' && bytes[at + 2] == 'G') {
        const std::size_t close = bytes.find("\x1b\\", at + 3);
        if (close == std::string::npos) {
            return false;
        }
        const std::string body = bytes.substr(at + 3, close - at - 3);
        if (body.rfind(kitty_query_id, 0) == 0 && body.find(";OK") != std::string::npos) {
            answers.kitty = true;
        }
        // A refusal is taken out as well, or its text would reach the key decoder.
        end = close + 2;
        return true;
    }
    std::string parameters;
    char final_byte = 0;
    if (bytes[at + 1] != '[' || !read_control(bytes, at + 2, parameters, final_byte, end)) {
        return false;
    }
    if (!parameters.empty() && parameters[0] == '?' && (final_byte == 'c' || final_byte == 'S')) {
        const std::vector<int> numbers = numbers_of(parameters.substr(1));
        if (final_byte == 'c') {
            answers.attributes = true;
            // The first number is the terminal's class, not a feature, so "?62;4c" is searched
            // from the 4 on.
            for (std::size_t i = 1; i < numbers.size(); ++i) {
                answers.sixel = answers.sixel || numbers[i] == 4;
            }
        } else if (numbers.size() == 3 && numbers[0] == 1 && numbers[1] == 0) {
            // Only status 0 carries a count: "?1;0;256S" gives 256.
            answers.colour_registers = numbers[2];
        }
        return true;
    }
    if (final_byte == 't') {
        const std::vector<int> numbers = numbers_of(parameters);
        // Height comes before width: "6;20;10t" is a cell 10 wide and 20 high. Other reports stay
        // with the keys.
        if (numbers.size() == 3 && numbers[0] == 6) {
            answers.cell_height = numbers[1];
            answers.cell_width = numbers[2];
            return true;
        }
    }
    return false;
}

}  // namespace

std::string graphics_questions() {
    return std::string("\x1b_G") + kitty_query_id +
           ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"  // a one-pixel image, checked and not kept
           "\x1b[?1;1;0S"                    // how many sixel colour registers
           "\x1b[16t"                         // the cell's size in pixels
           "\x1b[c";
}

void take_answers(std::string& bytes, TerminalAnswers& answers) {
    std::string keys;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = 0;
        // An answer still lacking its end stays in bytes, so a caller that appends more and calls
        // again gets it whole.
        if (bytes[at] == '\x1b' && take_answer(bytes, at, answers, end)) {
            at = end;
            continue;
        }
        keys += bytes[at++];
    }
    bytes = std::move(keys);
}

PictureWay picture_way(GraphicsChoice choice, const TerminalAnswers& answers) {
    switch (choice) {
    case GraphicsChoice::kitty: return PictureWay::kitty;
    case GraphicsChoice::sixel: return PictureWay::sixel;
    case GraphicsChoice::symbols: return PictureWay::symbols;
    case GraphicsChoice::automatic: break;
    }
    return answers.kitty ? PictureWay::kitty : answers.sixel ? PictureWay::sixel : PictureWay::symbols;
}
