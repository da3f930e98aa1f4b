#include "frontends/window/controller_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/keys.h"
#include "frontends/window/controller_menu.h"
#include "tests/presentation/controller_buttons.h"

namespace {

SDL_Event button(std::uint8_t which, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = which;
    return event;
}

SDL_Event axis(std::uint8_t which, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = which;
    event.caxis.value = value;
    return event;
}

// The keys the events give, joined by "|".
std::string keys_of(ControllerTranslator& controller, const std::vector<SDL_Event>& events, double now = 0) {
    std::string out;
    for (const SDL_Event& event : events) {
        for (const InputEvent& input : controller.translate(event, now)) {
            out += input.key + "|";
        }
    }
    return out;
}

std::vector<SDL_Event> tap(std::uint8_t which) { return {button(which, true), button(which, false)}; }

}  // namespace

TEST(ControllerInput, ButtonsAnswerAndGiveTheirCommands) {
    for (const ButtonKey& c : button_keys()) {
        ControllerTranslator controller;
        EXPECT_EQ(keys_of(controller, tap(c.button)), c.key.empty() ? "" : c.key + "|") << int(c.button);
    }
}

// The stick walks once past half its travel, along its larger lean, and
// again only after it came back to rest or turned.
TEST(ControllerInput, TheStickWalksAlongItsLargerLean) {
    ControllerTranslator controller;
    EXPECT_EQ(keys_of(controller, {axis(SDL_CONTROLLER_AXIS_LEFTX, -12000)}), "");
    EXPECT_EQ(keys_of(controller, {axis(SDL_CONTROLLER_AXIS_LEFTX, -30000)}), keys::left + "|");
    EXPECT_EQ(keys_of(controller, {axis(SDL_CONTROLLER_AXIS_LEFTY, 20000)}), "");
    EXPECT_EQ(keys_of(controller, {axis(SDL_CONTROLLER_AXIS_LEFTY, 32000)}), keys::down + "|");
    EXPECT_EQ(keys_of(controller, {axis(SDL_CONTROLLER_AXIS_LEFTX, 0), axis(SDL_CONTROLLER_AXIS_LEFTY, 0)}), "");
    EXPECT_EQ(keys_of(controller, {axis(SDL_CONTROLLER_AXIS_RIGHTX, 32000)}), "");
    EXPECT_EQ(keys_of(controller, {axis(SDL_CONTROLLER_AXIS_LEFTY, -32000)}), keys::up + "|");
}

// Held, a direction steps again after the delay and then at the pace, but
// only while the game has taken the last step; released, it stops.
TEST(ControllerInput, AHeldDirectionRepeatsOnlyWhenTheGameTookTheLastStep) {
    ControllerTranslator controller;
    EXPECT_EQ(keys_of(controller, {button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)}, 10), keys::right + "|");
    ASSERT_TRUE(controller.repeat_at());
    EXPECT_DOUBLE_EQ(*controller.repeat_at(), 10 + ControllerTranslator::repeat_delay);
    EXPECT_FALSE(controller.repeat(10.2, true));
    const auto step = controller.repeat(10.4, true);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->key, keys::right);
    EXPECT_FALSE(controller.repeat(10.4 + ControllerTranslator::repeat_every, false));  // the game is busy
    EXPECT_TRUE(controller.repeat(10.4 + 2 * ControllerTranslator::repeat_every, true));
    keys_of(controller, {button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)}, 11);
    EXPECT_FALSE(controller.repeat_at());
    EXPECT_FALSE(controller.repeat(20, true));
}

// Start opens the menu on the first command; the d-pad chooses (round the
// ends), A gives the chosen command and closes, B closes with nothing.
TEST(ControllerInput, TheMenuGivesTheChosenCommand) {
    ControllerTranslator controller;
    EXPECT_EQ(keys_of(controller, tap(SDL_CONTROLLER_BUTTON_START)), "");
    EXPECT_EQ(controller.menu_choice(), 0u);
    EXPECT_EQ(keys_of(controller, tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)), "");
    EXPECT_EQ(keys_of(controller, tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)), "");
    EXPECT_EQ(controller.menu_choice(), 2u);
    EXPECT_FALSE(controller.repeat_at());  // the menu's moves do not repeat
    EXPECT_EQ(keys_of(controller, tap(SDL_CONTROLLER_BUTTON_A)), "i|");
    EXPECT_FALSE(controller.menu_choice());

    keys_of(controller, tap(SDL_CONTROLLER_BUTTON_START));
    EXPECT_EQ(keys_of(controller, tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT)), "");
    EXPECT_EQ(controller.menu_choice(), controller_commands.size() - 1);
    EXPECT_EQ(keys_of(controller, tap(SDL_CONTROLLER_BUTTON_B)), "");
    EXPECT_FALSE(controller.menu_choice());
    EXPECT_EQ(keys_of(controller, tap(SDL_CONTROLLER_BUTTON_B)), "n|");
}

// The menu takes the last text row: the chosen name in inverse, the rest of
// the screen as it was.
TEST(ControllerInput, TheMenuIsDrawnOnTheLastRowWithTheChoiceInInverse) {
    Screen screen;
    screen.palette.fill({0, 0, 0});
    screen.palette[15] = {63, 63, 63};
    std::fill(screen.pixels.begin(), screen.pixels.end(), std::uint8_t{7});
    const Screen shown = with_controller_menu(screen, 1);
    const int top = screen.height - 8;
    EXPECT_TRUE(std::equal(screen.pixels.begin(), screen.pixels.begin() + top * screen.width, shown.pixels.begin()));
    // " get " is columns 0-4, " drop " 5-10: the chosen cells' blank pixels are light.
    EXPECT_EQ(shown.pixel(0, top), 0);           // before the choice: dark
    EXPECT_EQ(shown.pixel(5 * 8, top), 15);      // the choice's first blank: light
    EXPECT_EQ(shown.pixel(11 * 8, top), 0);      // after it: dark again
}
