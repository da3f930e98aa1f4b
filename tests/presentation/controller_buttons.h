#pragma once
// The key each game controller button gives on its own, empty for none: held
// against the translator and against a real window's controller alike.

#include <SDL.h>

#include <string>
#include <vector>

#include "console/keys.h"

struct ButtonKey {
    SDL_GameControllerButton button;
    std::string key;
};

inline const std::vector<ButtonKey>& button_keys() {
    static const std::vector<ButtonKey> table = {
        {SDL_CONTROLLER_BUTTON_A, "y"},
        {SDL_CONTROLLER_BUTTON_B, "n"},
        {SDL_CONTROLLER_BUTTON_X, "g"},
        {SDL_CONTROLLER_BUTTON_Y, "u"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "."},
        {SDL_CONTROLLER_BUTTON_BACK, std::string(1, keys::escape)},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, keys::up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, keys::down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, keys::left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, keys::right},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ""},
    };
    return table;
}
