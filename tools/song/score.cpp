/*
 * Turns a text score into a Song in one pass over its lines. Header words set the song's fields at
 * once, while music words queue up as tokens until the next voice line or the end of the text.
 * Only then are that voice's repeats unrolled, its notes timed and its bars checked. The first
 * finished voice fixes the song's length, and all voices are compared with it at the end. A
 * mistake in the score leaves as a ScoreError, so the caller gets a whole song or none.
 */
#include "tools/song/score.h"

#include <map>
#include <optional>
#include <sstream>

namespace {

// More notes than any song a theme player can load; nested repeats stop here.
constexpr std::size_t most_tokens = 100000;

// One word of music with the line it came from, so that a fault found after the repeats are
// unrolled still names the author's line.
struct Token {
    std::string text;
    int line;
};

const std::map<std::string, int>& drum_names() {
    static const std::map<std::string, int> drums{
        {"kick", 36}, {"rim", 37}, {"snare", 38}, {"clap", 39}, {"hat", 42}, {"tom", 45},
        {"open", 46}, {"crash", 49}, {"hitom", 50}, {"ride", 51}, {"tamb", 54},
    };
    return drums;
}

// Reads a plain decimal from 0 to most. A sign or any other non-digit fails, and the cap of five
// digits means stoi cannot overflow. Leading zeros count as digits: "007" is 7, but "000007" is
// too long.
std::optional<int> small_number(std::string_view text, int most) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const int value = std::stoi(std::string(text));
    return value <= most ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> pitch_of(std::string_view text) {
    if (const auto drum = drum_names().find(std::string(text)); drum != drum_names().end()) {
        return drum->second;
    }
    if (text.size() > 1 && text.front() == 'n') {
        return small_number(text.substr(1), 127);
    }
    constexpr std::string_view letters = "cdefgab";
    constexpr int steps[] = {0, 2, 4, 5, 7, 9, 11};
    if (text.size() < 2 || letters.find(text.front()) == std::string_view::npos) {
        return std::nullopt;
    }
    int pitch = steps[letters.find(text.front())];
    std::size_t at = 1;
    // A "b" in second place is a flat only if something follows it. "bb3" is the letter b, a flat
    // and octave 3: 11 - 1 + 48 = 58.
    if (text[at] == '#' || (text[at] == 'b' && text.size() > 2)) {
        pitch += text[at] == '#' ? 1 : -1;
        ++at;
    }
    const auto octave = small_number(text.substr(at), 9);
    if (!octave) {
        return std::nullopt;
    }
    // Octave 0 starts at 12, so c4 is 0 + 60 = 60. The range check bites at the top: g9 is 127,
    // while g#9 would be 128 and is refused.
    pitch += (*octave + 1) * 12;
    return pitch >= 0 && pitch <= 127 ? std::optional<int>(pitch) : std::nullopt;
}

// With 480 ticks to a quarter each length divides evenly, down to the shortest: "s" is 120, "s."
// is 180 and "s3" is 80. No rounding can make two voices drift apart.
std::optional<int> length_of(std::string_view text) {
    if (text.empty() || text.size() > 2) {
        return std::nullopt;
    }
    int ticks = 0;
    switch (text.front()) {
    case 'w': ticks = 4 * ticks_per_quarter; break;
    case 'h': ticks = 2 * ticks_per_quarter; break;
    case 'q': ticks = ticks_per_quarter; break;
    case 'e': ticks = ticks_per_quarter / 2; break;
    case 's': ticks = ticks_per_quarter / 4; break;
    default: return std::nullopt;
    }
    if (text.size() == 2) {
        if (text[1] == '.') {
            ticks += ticks / 2;
        } else if (text[1] == '3') {
            ticks = ticks * 2 / 3;
        } else {
            return std::nullopt;
        }
    }
    return ticks;
}

// Holds the state of one score. Neither the song nor the lengths are ever reset, so each score
// needs a fresh Parser.
class Parser {
public:
    Song run(std::string_view text) {
        int line = 0;
        std::size_t start = 0;
        // The test is <= so that text after the last line break is read too; when the text ends in
        // a break, this is one more empty line, which take_line ignores.
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ++line;
            take_line(std::string(text.substr(start, end - start)), line);
            start = end + 1;
        }
        // No voice line follows the last voice, so it has to be finished here.
        finish_voice();
        if (song_.voices.empty()) {
            throw ScoreError{0, "the score has no voice"};
        }
        for (const Voice& voice : song_.voices) {
            if (lengths_[voice.name] != song_.length) {
                throw ScoreError{0, "voice \"" + voice.name + "\" is not as long as the first voice"};
            }
        }
        // Voices without any music all agree on a length of 0, so the comparison above lets them
        // through.
        if (song_.length == 0) {
            throw ScoreError{0, "the song has no length"};
        }
        return song_;
    }

private:
    void take_line(std::string text, int line) {
        if (const auto hash = text.find('#'); hash != std::string::npos) {
            // A sharp is "#" right after a note letter; a comment starts after a blank.
            for (std::size_t at = hash; at != std::string::npos; at = text.find('#', at + 1)) {
                // A "#" inside a word is passed over and the search goes on: "f#4 # lead" is cut
                // at the second one. Titles follow the same rule, so "Song #1" loses its number.
                if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\t') {
                    text.resize(at);
                    break;
                }
            }
        }
        std::istringstream words(text);
        std::string first;
        if (!(words >> first)) {
            return;
        }
        if (first == "title") {
            std::getline(words >> std::ws, song_.title);
        } else if (first == "tempo" || first == "beats") {
            std::string value, extra;
            words >> value >> extra;
            const auto n = small_number(value, first == "tempo" ? 400 : 32);
            // A missing number leaves value empty, which small_number refuses, and a second word
            // lands in extra. Zero is refused because Song::seconds divides by the tempo; bars go
            // unchecked only when the beats line is left out.
            if (!n || *n < 1 || !extra.empty()) {
                throw ScoreError{line, "expected \"" + first + " NUMBER\""};
            }
            (first == "tempo" ? song_.tempo : song_.beats) = *n;
        } else if (first == "voice") {
            // The old voice must be finished first, since start_voice overwrites voice_ and the
            // queued tokens belong to the old one.
            finish_voice();
            start_voice(words, line);
        } else {
            if (!voice_) {
                throw ScoreError{line, "music before the first voice"};
            }
            tokens_.push_back(Token{first, line});
            for (std::string word; words >> word;) {
                tokens_.push_back(Token{word, line});
            }
        }
    }

    void start_voice(std::istringstream& words, int line) {
        Voice voice;
        if (!(words >> voice.name)) {
            throw ScoreError{line, "a voice needs a name"};
        }
        for (std::string key, value; words >> key >> value;) {
            // MIDI has 16 channels, numbered from 0; the other settings are seven-bit values.
            const int most = key == "channel" ? 15 : 127;
            const auto n = small_number(value, most);
            int* field = key == "program" ? &voice.program
                         : key == "channel" ? &voice.channel
                         : key == "velocity" ? &voice.velocity
                         : key == "pan" ? &voice.pan : nullptr;
            // An unknown key leaves field null and a bad value leaves n empty, so one test catches
            // both before the pointer is used.
            if (!field || !n) {
                throw ScoreError{line, "unknown voice setting \"" + key + " " + value + "\""};
            }
            *field = *n;
        }
        voice_ = voice;
        // Kept for faults that belong to the voice as a whole: a name used twice or a repeat left
        // open.
        voice_line_ = line;
    }

    // Expands repeats, then times every note and checks the bars.
    void finish_voice() {
        // The first voice line comes here with nothing to finish.
        if (!voice_) {
            return;
        }
        std::vector<Token> flat;
        std::size_t at = 0;
        expand(at, flat, false);
        int time = 0;
        // Length and velocity carry on from note to note, across bars and into the next pass of a
        // repeat. "[ c4 d4:e ]2" therefore plays c4 as a quarter the first time and as an eighth
        // the second: 480 + 240 + 240 + 240 ticks.
        int length = ticks_per_quarter;
        int bar_start = 0;
        int bar = 1;
        int velocity = voice_->velocity;
        for (const Token& token : flat) {
            if (token.text == "|") {
                // With beats 4 the notes since the last bar line must add up to 1920 ticks. Only a
                // "|" sets off the check: one before the first note fails, and notes after the
                // last one are not measured. The bar number counts repeated bars again.
                if (song_.beats > 0 && time - bar_start != song_.beats * ticks_per_quarter) {
                    throw ScoreError{token.line, "bar " + std::to_string(bar) + " of voice \"" + voice_->name +
                                                     "\" does not hold " + std::to_string(song_.beats) + " beats"};
                }
                bar_start = time;
                ++bar;
                continue;
            }
            // No drum or pitch begins with "v", so this takes no note away. A word such as "v80:q"
            // goes on to the note parser and fails there.
            if (token.text.size() > 1 && token.text.front() == 'v' && token.text.find(':') == std::string::npos) {
                const auto v = small_number(std::string_view(token.text).substr(1), 127);
                if (!v) {
                    throw ScoreError{token.line, "velocity \"" + token.text + "\" is not 0 to 127"};
                }
                velocity = *v;
                continue;
            }
            std::string_view body = token.text;
            if (const auto colon = body.find(':'); colon != std::string_view::npos) {
                const auto ticks = length_of(body.substr(colon + 1));
                if (!ticks) {
                    throw ScoreError{token.line, "unknown length in \"" + token.text + "\""};
                }
                length = *ticks;
                body = body.substr(0, colon);
            }
            if (body != "r") {
                // Each pitch of a chord gets the same start and length. The <= also hands an empty
                // piece to pitch_of, which refuses it, so "c4+" and a bare ":q" are errors.
                for (std::size_t from = 0; from <= body.size();) {
                    const std::size_t plus = std::min(body.find('+', from), body.size());
                    const auto pitch = pitch_of(body.substr(from, plus - from));
                    if (!pitch) {
                        throw ScoreError{token.line, "unknown note \"" + token.text + "\""};
                    }
                    voice_->notes.push_back(Note{time, length, *pitch, velocity});
                    from = plus + 1;
                }
            }
            // Time moves once per token, after the whole chord; for a rest this is all that
            // happens.
            time += length;
        }
        if (song_.voices.empty()) {
            song_.length = time;
        }
        lengths_[voice_->name] = time;
        // A repeated name overwrites its old entry, so the map stays one short of the count
        // expected here.
        if (lengths_.size() != song_.voices.size() + 1) {
            throw ScoreError{voice_line_, "two voices are called \"" + voice_->name + "\""};
        }
        song_.voices.push_back(*voice_);
        voice_.reset();
        tokens_.clear();
    }

    // Copies tokens to out until a closing bracket or the end, calling itself for each "[". The
    // position is shared by reference, so the outer call goes on after the inner "]N": "[ a4 [ b4
    // ]2 ]2" gives a4 b4 b4 a4 b4 b4.
    void expand(std::size_t& at, std::vector<Token>& out, bool inside) {
        while (at < tokens_.size()) {
            const Token token = tokens_[at++];
            if (token.text == "[") {
                std::vector<Token> part;
                expand(at, part, true);
                // The inner call returns only after reading a "]" token and throws if there is
                // none, so the token just before the position is the closing one.
                const Token& close = tokens_[at - 1];
                const auto times = small_number(std::string_view(close.text).substr(1), 64);
                if (!times || *times < 1) {
                    throw ScoreError{close.line, "a repeat ends in \"]N\" with N from 1 to 64"};
                }
                // The cap is tested after each copy, since nesting multiplies: three levels of
                // "]64" would play their notes 262144 times.
                for (int i = 0; i < *times; ++i) {
                    out.insert(out.end(), part.begin(), part.end());
                    if (out.size() > most_tokens) {
                        throw ScoreError{close.line, "the repeats play more notes than a song can hold"};
                    }
                }
            } else if (token.text.front() == ']') {
                if (!inside) {
                    throw ScoreError{token.line, "\"" + token.text + "\" closes no repeat"};
                }
                return;
            } else {
                out.push_back(token);
            }
        }
        if (inside) {
            throw ScoreError{voice_line_, "a repeat of voice \"" + voice_->name + "\" is never closed"};
        }
    }

    Song song_;
    std::optional<Voice> voice_;
    int voice_line_ = 0;
    std::vector<Token> tokens_;
    std::map<std::string, int> lengths_;
};

}  // namespace

Song parse_score(std::string_view text) { return Parser{}.run(text); }
