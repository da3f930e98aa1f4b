#pragma once
// What a terminal of a given size is sent to show the console's screen: the
// frame in its place, and after the first only what changed; in a terminal
// too small for the game, a note saying so.

#include <memory>
#include <optional>
#include <string>

#include "console/screen.h"
#include "frontends/terminal/frame_encoder.h"
#include "frontends/terminal/frame_place.h"
#include "frontends/terminal/picture_cells.h"

// The "too small" note, broken into lines at blanks to fit the terminal.
std::string too_small_message(int columns, int rows);

class ScreenPainter {
public:
    // For a terminal just cleared or of unknown contents.
    ScreenPainter(ColourDepth depth, int columns, int rows);

    std::string paint(const Screen& screen);
    // Where the last frame went; nothing while the terminal is too small.
    const std::optional<FramePlace>& place() const { return place_; }

private:
    int columns_;
    int rows_;
    FrameEncoder encoder_;
    std::unique_ptr<PictureCells> pictures_;  // made when a screen first needs it
    bool cleared_ = false;
    std::optional<FramePlace> place_;
};
