/*
 * Turns controller events into console keys and keeps the state that a held direction and the
 * command menu need. D-pad and stick events update that state, and direction_changed() compares
 * the new direction with the held one, so only a change gives a step. repeat_at() and repeat()
 * then carry the held direction on by time, so translate() and repeat() must be given the same
 * clock. While the menu is open, directions move the choice instead of walking.
 */
#include "frontends/window/controller_input.h"

#include <algorithm>
#include <cstdlib>

#include "console/keys.h"

namespace {

// Half the stick's travel: a resting stick's drift walks nowhere.
constexpr int stick_dead_zone = 16384;

InputEvent key_event(std::string key) { return {InputEvent::Kind::key, std::move(key)}; }

std::optional<std::string> button_key(std::uint8_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "y";
    case SDL_CONTROLLER_BUTTON_B: return "n";
    case SDL_CONTROLLER_BUTTON_X: return "g";
    case SDL_CONTROLLER_BUTTON_Y: return "u";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ".";
    case SDL_CONTROLLER_BUTTON_BACK: return std::string(1, keys::escape);
    default: return std::nullopt;
    }
}

// The d-pad's buttons, in the order of ControllerTranslator's pad.
std::optional<std::size_t> pad_of(std::uint8_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 0;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 1;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 2;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 3;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> ControllerTranslator::direction() const {
    // The order must match the indices of pad_of(). The d-pad goes before the stick, and the first
    // held button wins: up with left gives up.
    const std::array<const std::string*, 4> pad_keys{&keys::up, &keys::down, &keys::left, &keys::right};
    for (std::size_t i = 0; i < pad_.size(); ++i) {
        if (pad_[i]) {
            return *pad_keys[i];
        }
    }
    if (std::max(std::abs(stick_x_), std::abs(stick_y_)) < stick_dead_zone) {
        return std::nullopt;
    }
    // One direction at a time: the longer axis wins and a tie goes to the vertical, so x 20000, y
    // -20000 gives up.
    if (std::abs(stick_x_) > std::abs(stick_y_)) {
        return stick_x_ < 0 ? keys::left : keys::right;
    }
    return stick_y_ < 0 ? keys::up : keys::down;
}

std::vector<InputEvent> ControllerTranslator::direction_changed(double now) {
    std::optional<std::string> pointing = direction();
    // A stick sends many small movements; those that keep the direction must not step again or
    // restart the repeat delay.
    if (pointing == held_) {
        return {};
    }
    held_ = std::move(pointing);
    if (!held_) {
        return {};
    }
    next_step_ = now + repeat_delay;
    if (choice_) {
        // Adding the size less one steps back without taking the unsigned index below zero: of 14
        // commands, back from 0 gives 13.
        const bool back = *held_ == keys::left || *held_ == keys::up;
        *choice_ = (*choice_ + (back ? controller_commands.size() - 1 : 1)) % controller_commands.size();
        return {};
    }
    return {key_event(*held_)};
}

std::vector<InputEvent> ControllerTranslator::button_down(std::uint8_t button, double now) {
    if (const auto pad = pad_of(button)) {
        pad_[*pad] = true;
        return direction_changed(now);
    }
    if (button == SDL_CONTROLLER_BUTTON_START) {
        choice_ = choice_ ? std::nullopt : std::optional<std::size_t>(0);
        return {};
    }
    // The open menu swallows the other buttons, so X sends no "g" meanwhile.
    if (choice_) {
        std::vector<InputEvent> chosen;
        if (button == SDL_CONTROLLER_BUTTON_A) {
            chosen.push_back(key_event(std::string(controller_commands[*choice_].key)));
        }
        if (button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_B) {
            choice_.reset();
        }
        return chosen;
    }
    if (auto key = button_key(button)) {
        return {key_event(std::move(*key))};
    }
    return {};
}

std::vector<InputEvent> ControllerTranslator::translate(const SDL_Event& event, double now) {
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN: return button_down(event.cbutton.button, now);
    case SDL_CONTROLLERBUTTONUP:
        if (const auto pad = pad_of(event.cbutton.button)) {
            pad_[*pad] = false;
            // Another direction may still be held: letting go of up with left down steps left at
            // once.
            return direction_changed(now);
        }
        return {};
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            stick_x_ = event.caxis.value;
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            stick_y_ = event.caxis.value;
        } else {
            return {};
        }
        return direction_changed(now);
    default: return {};
    }
}

std::optional<double> ControllerTranslator::repeat_at() const {
    if (!held_ || choice_) {
        return std::nullopt;
    }
    return next_step_;
}

std::optional<InputEvent> ControllerTranslator::repeat(double now, bool idle) {
    const auto due = repeat_at();
    if (!due || now < *due) {
        return std::nullopt;
    }
    // Counted from now, and moved on even when the step is dropped as not idle, so late calls
    // never make up for missed steps. A press at 10.0 can repeat at 10.4, then 10.51.
    next_step_ = now + repeat_every;
    if (!idle) {
        return std::nullopt;
    }
    return key_event(*held_);
}
