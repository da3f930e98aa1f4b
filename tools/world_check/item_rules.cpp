#include <string>

#include "game/standing_message.h"
#include "tools/world_check/rules.h"
#include "tools/world_check/tiles.h"

namespace {

// Long enough for a name, short enough that "You picked up " and the label fit the message line.
constexpr std::size_t longest_label = 50;
// The delay counts a tenth of a millisecond; the message line waits the count less 1000.
constexpr float slowest_delay = 10000;
constexpr float quickest_delay = 1500;

constexpr bool carried(float state) { return state == 0 || state == 105 || state == 205; }

}  // namespace

void check_item_table(const World& world, Report& report) {
    for (int code = first_code; code <= last_code; ++code) {
        const auto index = static_cast<std::size_t>(code);
        const std::string what = std::string("code ") + std::to_string(code) + " '" + static_cast<char>(code) + "'";
        if (carried(world.states[index])) {
            report.fault("OMBRAK.DAT", 0, 0, what + " starts carried, wielded or worn");
        }
        const std::string& label = world.labels[index];
        if (label.empty()) {
            report.fault("OMBRAK.DAT", 0, 0, what + " has no label");
        } else if (label.size() > longest_label) {
            report.fault("OMBRAK.DAT", 0, 0, what + " has a label too long for the message line");
        } else if (has_standing_message(code) && label.size() > turn_blanked_columns) {
            report.fault("OMBRAK.DAT", 0, 0,
                         what + " has a label longer than the " + std::to_string(turn_blanked_columns) +
                             " columns a step off it blanks");
        }
    }
    if (world.delay && (*world.delay < quickest_delay || *world.delay > slowest_delay)) {
        report.fault("config.omb", 1, 0, "the delay should lie between 1500 and 10000 counts");
    }
}
