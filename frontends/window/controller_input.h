#pragma once
// A game controller (SDL's game controller layout) as the console's keys:
// the d-pad and the left stick walk, repeating while held as a held key
// does; A answers "y", B "n"; X gets, Y uses, the right shoulder rests, Back
// is Esc; Start opens the command menu (left and right choose, A gives the
// command, B or Start closes it).

#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"

struct ControllerCommand {
    std::string_view name;  // as the guide names it
    std::string_view key;
};

// The menu's commands, those the page's touch controls show too.
inline constexpr std::array<ControllerCommand, 14> controller_commands{{
    {"get", "g"}, {"drop", "d"}, {"inventory", "i"}, {"use", "u"}, {"quaff", "q"}, {"eat", "e"}, {"wield", "w"},
    {"wear", "W"}, {"open", "o"}, {"Zen", "z"}, {"cast", "c"}, {"rest", "."}, {"save", "S"}, {"quit", "x"},
}};

class ControllerTranslator {
public:
    // What a controller's event means to the game (now: seconds on the
    // backend's clock, for the repeats).
    std::vector<InputEvent> translate(const SDL_Event& event, double now);
    // A held direction's next step once it is due; given only when the game
    // has taken the last one (idle), so none pile up past the release.
    std::optional<InputEvent> repeat(double now, bool idle);
    // When the next step of a held direction is due.
    std::optional<double> repeat_at() const;
    // The command chosen in the menu, while the menu is open.
    std::optional<std::size_t> menu_choice() const { return choice_; }

    static constexpr double repeat_delay = 0.4;
    static constexpr double repeat_every = 0.11;

private:
    std::optional<std::string> direction() const;
    std::vector<InputEvent> direction_changed(double now);
    std::vector<InputEvent> button_down(std::uint8_t button, double now);

    std::array<bool, 4> pad_{};  // up, down, left, right held
    int stick_x_ = 0;
    int stick_y_ = 0;
    std::optional<std::string> held_;
    double next_step_ = 0;
    std::optional<std::size_t> choice_;
};
