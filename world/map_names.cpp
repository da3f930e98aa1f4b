#include "world/map_names.h"

namespace {

// Past this a level number is no map of ours (and would not fit the game's
// whole-number floats anyway).
constexpr int deepest_level_number = 1000000;

}  // namespace

std::string level_name(int number) { return "level" + std::to_string(number) + ".map"; }

std::optional<int> depth_of(std::string_view name) {
    if (name == "city.map") {
        return 0;
    }
    for (std::string_view surface : {"world1.map", "world2.map", "world3.map", "world4.map"}) {
        if (name == surface) {
            return 1;
        }
    }
    constexpr std::string_view prefix = "level";
    constexpr std::string_view suffix = ".map";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.front() == '0') {
        return std::nullopt;
    }
    int number = 0;
    for (char d : digits) {
        if (d < '0' || d > '9' || number > deepest_level_number / 10) {
            return std::nullopt;
        }
        number = number * 10 + (d - '0');
    }
    // Both levels under the first stairs lie at depth 2; from level 3 on the number is the depth.
    return number <= 2 ? 2 : number;
}
