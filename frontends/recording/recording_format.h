#pragma once
// A recording of live play as text: a header line, then one line per step
// the backend handed the game. Time moves for the game only inside waits,
// so the keys, the milliseconds each came after the clock, and how many
// waits ended with nothing in between are all a replay needs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"

inline constexpr int recording_version = 1;
// Past this size a recording is cut (when written) or refused (when read);
// a day of play is far below it.
inline constexpr std::size_t largest_recording = 16u * 1024u * 1024u;

struct RecordingHeader {
    double clock = 0;          // the time of day play started at, to the millisecond
    std::string world_name;    // for messages only
    std::uint64_t world_checksum = 0;
};

struct RecordedStep {
    // timed: a wait gave an event; held: the backend already held it when a
    // pause began; exit: the backend ended the program; end: the game ended
    // (always the last step of a whole recording); idle: the game stood
    // waiting for a key (read only as the last step of a cut recording: an
    // idle line's skips are otherwise added to the next step's).
    enum class Kind { timed, held, exit, end, idle };
    Kind kind = Kind::timed;
    std::uint64_t skips = 0;   // waits that timed out and empty looks before this step
    std::uint64_t milliseconds = 0;  // for timed: after the clock of the step's wait
    InputEvent event;          // for timed and held
    int status = 0;            // for exit
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedStep> steps;
    bool cut = false;          // no end step: the game was stopped or the file was cut
    std::string error;         // empty when the recording was read
};

// The characters of a world's name in a header: letters, digits, '.', '-', '_'.
bool is_plain_name_character(char c);

// A world checksum as the header writes it: sixteen hex digits.
std::string checksum_text(std::uint64_t checksum);

// Whether the text begins as a recording does (and not as a key file).
bool looks_like_recording(std::string_view text);

std::string header_line(const RecordingHeader& header);
std::string step_line(const RecordedStep& step);
Recording parse_recording(std::string_view text);

// The clock a timed step sets, the same in play and in replay.
inline double step_time(double clock, std::uint64_t milliseconds) {
    return clock + static_cast<double>(milliseconds) / 1000.0;
}
// A time of day to the millisecond, as the header keeps it.
double clock_to_millisecond(double time_of_day);
