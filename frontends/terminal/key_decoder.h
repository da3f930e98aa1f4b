#pragma once
// Turns the bytes a terminal sends into the console's key codes: escape
// sequences of the cursor and editing keys, UTF-8 typed characters that code
// page 437 has, and a lone Esc once no sequence follows it in time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class KeyDecoder {
public:
    void feed(std::string_view bytes);
    // The next whole key; nothing while the bytes held are incomplete or used up.
    std::optional<std::string> next();
    // The bytes held may still become a sequence, so the caller waits a little.
    bool waiting_for_more() const { return at_ < pending_.size(); }
    // Nothing more came in time: an Esc held is a key of its own.
    void give_up_waiting() { timed_out_ = true; }

private:
    std::optional<std::string> escape_sequence(std::size_t& used);
    std::optional<std::string> utf8_character(std::size_t& used) const;

    std::string pending_;
    std::size_t at_ = 0;
    bool timed_out_ = false;
    bool skipping_sequence_ = false;  // the rest of an overlong sequence
};
