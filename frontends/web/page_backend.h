#pragma once
// Playing in a web page: the console's pixels on a canvas, keys from the
// page, waits that hand control back to the browser, songs for the page's
// synthesizer and the player's files kept in the browser.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "console/backend.h"
#include "frontends/web/page_keys.h"

class PageBackend : public Backend {
public:
    // With start_clock the time of day starts there instead of at the real time.
    explicit PageBackend(std::optional<double> start_clock);

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override;
    std::vector<InputEvent> take_held_input() override;
    double now() override;
    double time_of_day() override;
    void finish(const Screen& screen) override;
    bool run_in_process(std::string_view program) override;
    void player_file_written(std::string_view name) override;
    void switch_numlock_on() override { keys_.set_numlock(true); }
    void answers_changed(const Answers& answers) override;

private:
    void present(const Screen& screen);
    void take_page_keys();

    std::optional<double> start_of_day_;
    double started_;
    std::optional<std::uint64_t> shown_version_;
    std::vector<std::uint8_t> shown_pixels_;
    Palette shown_palette_{};
    std::vector<std::uint32_t> rgba_;
    PageKeyTranslator keys_;
    std::deque<InputEvent> events_;
};
