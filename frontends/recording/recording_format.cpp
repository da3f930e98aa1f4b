/*
 * Turns a recording into lines of text and back. The writers give one line each, while
 * parse_recording() hands the first line to parse_header() and later ones to parse_step(), folding
 * idle steps into what follows. Numbers must fill their field and stay within a limit, and the
 * first bad line sets the error and ends the parse. Text that merely stops is no error but marks
 * the recording as cut. Writers and parsers share one layout and have to change together.
 */
#include "frontends/recording/recording_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "frontends/headless/key_script.h"

namespace {

constexpr std::string_view magic = "ombrak-recording";
constexpr std::string_view press_name = "{press}";
constexpr std::string_view held_mark = "held";
// Longer than any step could honestly be: ten days, a billion empty waits.
constexpr std::uint64_t most_milliseconds = 10ull * 86400 * 1000;
constexpr std::uint64_t most_skips = 1000000000ull;

// Two spaces in a row yield an empty field, which upsets the count parse_header() checks; a single
// space at the end adds no field.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const auto space = line.find(' ');
        fields.push_back(line.substr(0, space));
        if (space == std::string_view::npos) {
            break;
        }
        line.remove_prefix(space + 1);
    }
    return fields;
}

// Takes the whole text or nothing: "12x", " 12" and "+12" all fail, and a number too large for 64
// bits comes back as an error instead of wrapping round.
std::optional<std::uint64_t> number_of(std::string_view text, std::uint64_t most, int base = 10) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value > most) {
        return std::nullopt;
    }
    return value;
}

bool is_plain_name(std::string_view name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (char c : name) {
        if (!is_plain_name_character(c)) {
            return false;
        }
    }
    return true;
}

// "ombrak-recording 1 clock 43200.000 world NAME checksum HEX"
std::optional<RecordingHeader> parse_header(std::string_view line, std::string& error) {
    const auto fields = fields_of(line);
    if (fields.size() != 8 || fields[0] != magic || fields[2] != "clock" || fields[4] != "world" ||
        fields[6] != "checksum") {
        error = "the first line is not a recording's header";
        return std::nullopt;
    }
    RecordingHeader header;
    // The version is checked before the other values, so that a recording of another format with
    // the same layout is reported as that and not as damaged.
    const auto version = number_of(fields[1], 1000);
    if (!version || *version != recording_version) {
        error = "a recording of format " + std::string(fields[1]) + "; this game reads format " +
                std::to_string(recording_version);
        return std::nullopt;
    }
    // Exactly three decimals are required, because the digits are read as a count of thousandths:
    // "43200.5" would otherwise mean 43200.005.
    const auto point = fields[3].find('.');
    const auto seconds = number_of(fields[3].substr(0, point), 86399);
    const auto thousandths = point == std::string_view::npos || fields[3].size() != point + 4
                                 ? std::nullopt
                                 : number_of(fields[3].substr(point + 1), 999);
    const auto checksum = fields[7].size() == 16 ? number_of(fields[7], UINT64_MAX, 16) : std::nullopt;
    if (!seconds || !thousandths || !is_plain_name(fields[5]) || !checksum) {
        error = "the header is damaged";
        return std::nullopt;
    }
    // One division of a whole number of thousandths, as in clock_to_millisecond(), so that replay
    // and live play start from the same double: 43200.125 is 43200125 / 1000.
    header.clock = static_cast<double>(*seconds * 1000 + *thousandths) / 1000.0;
    header.world_name = std::string(fields[5]);
    header.world_checksum = *checksum;
    return header;
}

std::optional<InputEvent> parse_event(std::string_view text) {
    if (text == press_name) {
        return InputEvent{InputEvent::Kind::press, {}};
    }
    // The key must be a single item of the key script's notation; text that parses to several is
    // refused.
    KeyScript key = parse_key_script(text);
    if (!key.error.empty() || key.items.size() != 1 || !std::holds_alternative<std::string>(key.items[0])) {
        return std::nullopt;
    }
    return InputEvent{InputEvent::Kind::key, std::get<std::string>(std::move(key.items[0]))};
}

// "MS SKIPS KEY", "held SKIPS KEY", "exit SKIPS STATUS", "idle SKIPS" or "end SKIPS".
std::optional<RecordedStep> parse_step(std::string_view line) {
    RecordedStep step;
    // These two kinds have just one number after the word, so they are handled before the split
    // below, which demands two spaces.
    for (const auto& [word, kind] : {std::pair{std::string_view("end "), RecordedStep::Kind::end},
                                     std::pair{std::string_view("idle "), RecordedStep::Kind::idle}}) {
        if (line.substr(0, word.size()) == word) {
            const auto skips = number_of(line.substr(word.size()), most_skips);
            if (!skips) {
                return std::nullopt;
            }
            step.kind = kind;
            step.skips = *skips;
            return step;
        }
    }
    const auto first = line.find(' ');
    const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view when = line.substr(0, first);
    const auto skips = number_of(line.substr(first + 1, second - first - 1), most_skips);
    // Runs to the end of the line and not to the next space, so a key's notation may hold spaces.
    const std::string_view rest = line.substr(second + 1);
    if (!skips) {
        return std::nullopt;
    }
    step.skips = *skips;
    if (when == "exit") {
        const auto status = number_of(rest, 255);
        if (!status) {
            return std::nullopt;
        }
        step.kind = RecordedStep::Kind::exit;
        step.status = static_cast<int>(*status);
        return step;
    }
    if (when == held_mark) {
        step.kind = RecordedStep::Kind::held;
    } else if (const auto milliseconds = number_of(when, most_milliseconds)) {
        step.milliseconds = *milliseconds;
    } else {
        return std::nullopt;
    }
    auto event = parse_event(rest);
    // RecordingBackend writes nothing but keys as held, so a held press is taken as damage.
    if (!event || (step.kind == RecordedStep::Kind::held && event->kind != InputEvent::Kind::key)) {
        return std::nullopt;
    }
    step.event = std::move(*event);
    return step;
}

}  // namespace

bool is_plain_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

// Looks at the first word and its space alone; a text with a damaged header still passes here and
// gets its message from parse_recording().
bool looks_like_recording(std::string_view text) {
    return text.substr(0, magic.size() + 1) == std::string(magic) + " ";
}

double clock_to_millisecond(double time_of_day) {
    // Rounding down keeps the last moment of the day in range: 86399.9996 gives 86399.999, where
    // rounding to nearest would give 86400.000, which parse_header() refuses. The min holds the
    // same bound.
    const double thousandths = std::floor(std::fmod(time_of_day, 86400.0) * 1000.0);
    return std::min(thousandths, 86399999.0) / 1000.0;
}

// Padded with zeros because parse_header() wants exactly sixteen digits: 255 becomes
// 00000000000000ff. The seventeenth char is the closing zero.
std::string checksum_text(std::uint64_t checksum) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(checksum));
    return text;
}

std::string header_line(const RecordingHeader& header) {
    // Rounds to nearest because a clock in thousandths, multiplied back, can land just under the
    // whole number, and cutting would lose a millisecond.
    const auto thousandths = static_cast<std::uint64_t>(std::llround(header.clock * 1000.0));
    char clock[48];
    std::snprintf(clock, sizeof clock, "%llu.%03llu", static_cast<unsigned long long>(thousandths / 1000),
                  static_cast<unsigned long long>(thousandths % 1000));
    return std::string(magic) + " " + std::to_string(recording_version) + " clock " + clock + " world " +
           header.world_name + " checksum " + checksum_text(header.world_checksum) + "\n";
}

std::string step_line(const RecordedStep& step) {
    switch (step.kind) {
    case RecordedStep::Kind::end:
        return "end " + std::to_string(step.skips) + "\n";
    case RecordedStep::Kind::idle:
        return "idle " + std::to_string(step.skips) + "\n";
    case RecordedStep::Kind::exit:
        return "exit " + std::to_string(step.skips) + " " + std::to_string(step.status) + "\n";
    case RecordedStep::Kind::held:
    case RecordedStep::Kind::timed:
        break;
    }
    // A key that came after 250 milliseconds and two empty waits starts "250 2 ", a held one "held
    // 2 ".
    std::string line = step.kind == RecordedStep::Kind::held ? std::string(held_mark) : std::to_string(step.milliseconds);
    line += ' ';
    line += std::to_string(step.skips);
    line += ' ';
    line += step.event.kind == InputEvent::Kind::press ? std::string(press_name) : key_notation(step.event.key);
    line += '\n';
    return line;
}

Recording parse_recording(std::string_view text) {
    Recording recording;
    if (text.size() > largest_recording) {
        recording.error = "larger than a recording may be (16 MiB)";
        return recording;
    }
    std::size_t line_number = 0;
    bool ended = false;
    while (!text.empty()) {
        const auto line_end = text.find('\n');
        ++line_number;
        if (line_end == std::string_view::npos) {
            // A last line without its end was being written when play stopped.
            break;
        }
        std::string_view line = text.substr(0, line_end);
        text.remove_prefix(line_end + 1);
        // Lets a text with Windows line ends be read too.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line_number == 1) {
            auto header = parse_header(line, recording.error);
            if (!header) {
                return recording;
            }
            recording.header = std::move(*header);
            continue;
        }
        // Once the end step is read, any further whole line is an error, even an empty one.
        const auto step = ended ? std::nullopt : parse_step(line);
        if (!step) {
            recording.error = ended ? "line " + std::to_string(line_number) + " comes after the end"
                                    : "line " + std::to_string(line_number) + " is damaged";
            return recording;
        }
        ended = step->kind == RecordedStep::Kind::end;
        // An idle line notes the skips so far, and the recorder then counts from zero again, so
        // the next step needs the sum: "idle 5" followed by "250 2 a" becomes one step with 7
        // skips. An idle step therefore survives only as the last one, which RecordedInput treats
        // as a cut.
        if (!recording.steps.empty() && recording.steps.back().kind == RecordedStep::Kind::idle) {
            const std::uint64_t waited = recording.steps.back().skips;
            recording.steps.back() = std::move(*step);
            // Many idle lines in a row could pile up without limit; the cap keeps the sum far
            // below what 64 bits hold.
            recording.steps.back().skips = std::min(recording.steps.back().skips + waited, most_skips * 2);
        } else {
            recording.steps.push_back(std::move(*step));
        }
    }
    // An unfinished first line has been counted but not parsed, which leaves the name empty. A
    // header that did parse has a name, since is_plain_name() refuses an empty one.
    if (line_number == 0 || (line_number == 1 && recording.header.world_name.empty())) {
        recording.error = "no header line";
        return recording;
    }
    recording.cut = !ended;
    return recording;
}
