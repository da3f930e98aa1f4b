// A game controller in a real window (Xvfb), played through SDL's virtual
// joystick: its buttons and directions arrive as the console's keys.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "console/keys.h"
#include "frontends/window/window_backend.h"
#include "tests/presentation/controller_buttons.h"
#include "tests/presentation/live_support.h"

namespace {

class LiveController : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tool_available("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        }
        display_ = std::make_unique<VirtualDisplay>(1024, 768);
        ASSERT_TRUE(display_->ready()) << "Xvfb did not start";
        ::setenv("DISPLAY", display_->name().c_str(), 1);
        // No window manager gives the window the focus, and SDL keeps a
        // controller's events for the focused window by default.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        std::string why_not;
        window_ = WindowBackend::open(std::nullopt, why_not);
        ASSERT_NE(window_, nullptr) << why_not;
        // A controller of SDL's own layout: its buttons and axes in SDL's order.
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                     SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(device));
        joystick_ = SDL_JoystickOpen(device);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        // The window opens its side of the controller as it hears of it.
        window_->wait(screen_, window_->now() + 0.5, WaitFor::key);
    }

    void TearDown() override {
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
        }
        window_.reset();
    }

    // The next key the window gives within a second; empty when none.
    std::string next_key() {
        const double until = window_->now() + 1;
        while (window_->now() < until) {
            const InputEvent event = window_->wait(screen_, until, WaitFor::key);
            if (event.kind == InputEvent::Kind::key) {
                return event.key;
            }
        }
        return {};
    }

    void set_button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }

    // A button pressed and let go: the key it gives.
    std::string tap(SDL_GameControllerButton button) {
        set_button(button, true);
        std::string key = next_key();
        set_button(button, false);
        window_->wait(screen_, window_->now() + 0.05, WaitFor::key);
        return key;
    }

#if defined(__SANITIZE_ADDRESS__)
    // The X and GL libraries keep what they allocate until the process ends.
    __lsan::ScopedDisabler graphics_libraries_;
#endif
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<WindowBackend> window_;
    SDL_Joystick* joystick_ = nullptr;
    Screen screen_;
};

}  // namespace

TEST_F(LiveController, ButtonsAndDirectionsArriveAsKeysAndStartsMenuGivesACommand) {
    for (const ButtonKey& c : button_keys()) {
        EXPECT_EQ(tap(c.button), c.key) << SDL_GameControllerGetStringForButton(c.button);
    }
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_EQ(next_key(), keys::right);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);

    // Start, two to the right, A: the third command, the inventory.
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_START), "");
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "");
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "");
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_A), "i");
}

// Held, the d-pad steps again and again; let go, it stops.
TEST_F(LiveController, AHeldDirectionRepeatsUntilLetGo) {
    set_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    int steps = 0;
    const double until = window_->now() + 2;
    while (window_->now() < until) {
        const InputEvent event = window_->wait(screen_, until, WaitFor::key);
        steps += event.kind == InputEvent::Kind::key && event.key == keys::down ? 1 : 0;
    }
    set_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    EXPECT_GE(steps, 3);
    EXPECT_EQ(next_key(), "");
}
