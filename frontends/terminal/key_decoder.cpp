/*
 * Raw terminal bytes collect in one buffer, and each call of next takes a whole key off its front.
 * The first byte picks the path: Esc starts a sequence, 0x80 and above a UTF-8 character, anything
 * else is a key by itself. The helpers report how many bytes they used, and zero means that the
 * buffer must wait for more. A caller feeds bytes, calls next until it gives nothing, and if bytes
 * are still held after a pause calls give_up_waiting and then next again.
 */
#include "frontends/terminal/key_decoder.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/keys.h"

namespace {

// A sequence longer than this is noise, not a key.
constexpr std::size_t longest_sequence = 32;

// A used-up sequence that stands for no key of the game (function keys,
// paste brackets, reports).
const std::string no_key;

// Serves both "ESC [ A" and "ESC O A", since terminals send either form depending on the cursor
// key mode.
const std::string& key_of_final(char final_byte) {
    switch (final_byte) {
    case 'A': return keys::up;
    case 'B': return keys::down;
    case 'C': return keys::right;
    case 'D': return keys::left;
    case 'H': return keys::home;
    case 'F': return keys::end;
    default: return no_key;
    }
}

// "ESC [ n ~" keys by their first number.
const std::string& key_of_tilde(int number) {
    switch (number) {
    case 1:
    case 7: return keys::home;
    case 4:
    case 8: return keys::end;
    case 2: return keys::insert;
    case 3: return keys::del;
    default: return no_key;
    }
}

// The keypad in application mode: "ESC O" and a letter.
std::optional<std::string> keypad_key(char letter) {
    // The letters p to y are the digits 0 to 9 in order, so 'q' gives '0' + 1, which is "1".
    if (letter >= 'p' && letter <= 'y') {
        return std::string(1, static_cast<char>('0' + (letter - 'p')));
    }
    switch (letter) {
    case 'M': return std::string(1, keys::enter);
    case 'j': return std::string("*");
    case 'k': return std::string("+");
    case 'm': return std::string("-");
    case 'n': return std::string(".");
    case 'o': return std::string("/");
    case 'X': return std::string("=");
    default: return std::nullopt;
    }
}

// A byte below 0x80 on its own.
std::optional<std::string> plain_key(unsigned char byte) {
    if (byte == 0) {
        return std::nullopt;  // Ctrl+Space: a lone code 0 would read as the start of a cursor key
    }
    if (byte == 0x7F || byte == 0x08) {
        return std::string(1, keys::backspace);
    }
    if (byte == '\n' || byte == '\r') {
        return std::string(1, keys::enter);
    }
    return std::string(1, static_cast<char>(byte));
}

// Gives 0 for a byte that cannot start a character: continuation bytes, 0xC0 and 0xC1 (overlong
// forms), and 0xF5 upwards (beyond U+10FFFF).
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

// Used bytes are cut off only once they make up half the buffer or more, which saves moving the
// rest for every key: with 6 of 10 used, 4 move to the front. New bytes also cancel an earlier
// timeout, so a sequence they continue gets its full wait again.
void KeyDecoder::feed(std::string_view bytes) {
    if (at_ > 0 && at_ * 2 >= pending_.size()) {
        pending_.erase(0, at_);
        at_ = 0;
    }
    pending_.append(bytes);
    timed_out_ = false;
}

std::optional<std::string> KeyDecoder::next() {
    while (at_ < pending_.size()) {
        // Drops what is left of an overlong sequence. Parameter bytes keep the skipping on, and a
        // final byte is dropped and ends it. A control byte or one above 0x7E ends it too but
        // stays in the buffer, to be read as the start of something new.
        if (skipping_sequence_) {
            const auto byte = static_cast<unsigned char>(pending_[at_]);
            if (byte >= 0x20 && byte <= 0x7E) {
                ++at_;
            }
            skipping_sequence_ = byte >= 0x20 && byte <= 0x3F;
            continue;
        }
        std::size_t used = 0;
        std::optional<std::string> key;
        const auto byte = static_cast<unsigned char>(pending_[at_]);
        if (byte == 0x1B) {
            key = escape_sequence(used);
        } else if (byte >= 0x80) {
            key = utf8_character(used);
        } else {
            used = 1;
            key = plain_key(byte);
        }
        if (used == 0) {
            return std::nullopt;  // incomplete: wait for more bytes
        }
        at_ += used;
        if (at_ == pending_.size()) {
            pending_.clear();
            at_ = 0;
        }
        // Bytes that were used up without giving a key do not end the search; the loop goes on to
        // whatever follows them.
        if (key && !key->empty()) {
            return key;
        }
    }
    return std::nullopt;
}

// used stays 0 while the sequence may still be completed.
std::optional<std::string> KeyDecoder::escape_sequence(std::size_t& used) {
    const std::string_view rest = std::string_view(pending_).substr(at_);
    // Uses up the Esc alone, so the bytes behind it are read as keys of their own: "ESC x" gives
    // Esc and then x.
    const auto lone_escape = [&]() -> std::optional<std::string> {
        used = 1;
        return std::string(1, keys::escape);
    };
    if (rest.size() == 1) {
        return timed_out_ ? lone_escape() : std::nullopt;
    }
    if (rest[1] == 'O') {
        if (rest.size() == 2) {
            return timed_out_ ? lone_escape() : std::nullopt;
        }
        used = 3;
        if (const auto& key = key_of_final(rest[2]); !key.empty()) {
            return key;
        }
        return keypad_key(rest[2]);
    }
    if (rest[1] != '[') {
        return lone_escape();  // Esc followed by a typed key (or Alt and the key)
    }
    // CSI: parameter and intermediate bytes, then one final byte.
    int first_number = 0;
    // Only the first number counts. "ESC [ 3 ; 5 ~" gives 3, as the semicolon ends the number and
    // the 5 is passed over, so Delete with a modifier is still Delete.
    bool in_first = true;
    for (std::size_t i = 2; i < rest.size() && i < longest_sequence; ++i) {
        const auto byte = static_cast<unsigned char>(rest[i]);
        if (byte >= 0x40 && byte <= 0x7E) {
            used = i + 1;
            return byte == '~' ? key_of_tilde(first_number) : key_of_final(static_cast<char>(byte));
        }
        if (byte < 0x20 || byte > 0x3F) {
            // The byte at i is not used up, because it may begin the next key, such as a fresh
            // Esc.
            used = i;  // broken off: drop what came so far
            return std::nullopt;
        }
        if (byte >= '0' && byte <= '9' && in_first) {
            // The cap keeps a long row of digits from overflowing the int; no key has a number
            // near it.
            first_number = std::min(first_number * 10 + (byte - '0'), 10000);
        } else {
            in_first = false;
        }
    }
    if (rest.size() >= longest_sequence) {
        used = longest_sequence;
        skipping_sequence_ = true;
        return std::nullopt;
    }
    return timed_out_ ? lone_escape() : std::nullopt;
}

std::optional<std::string> KeyDecoder::utf8_character(std::size_t& used) const {
    const std::string_view rest = std::string_view(pending_).substr(at_);
    const std::size_t length = utf8_length(static_cast<unsigned char>(rest[0]));
    if (length == 0) {
        used = 1;
        return std::nullopt;
    }
    // A cut-off character waits for its remaining bytes, but after a timeout the part held is
    // dropped, or it would block the keys typed later.
    if (rest.size() < length) {
        used = timed_out_ ? rest.size() : 0;
        return std::nullopt;
    }
    char32_t character = 0;
    // Only the lead byte is dropped when the decoding fails, so a plain key standing where a
    // continuation byte belongs is still read.
    if (decode_utf8(rest.substr(0, length), character) != length) {
        used = 1;
        return std::nullopt;
    }
    used = length;
    // A character without a code in the page is used up silently. Code 0 is refused for the same
    // reason as in plain_key.
    if (const auto code = cp437_of_unicode(character); code && *code != 0) {
        return std::string(1, static_cast<char>(*code));
    }
    return std::nullopt;
}
