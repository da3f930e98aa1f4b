#pragma once
// Where a screen goes in the terminal. The map mode's text takes 80×25 cells;
// a picture fills the largest 4:3 block of cells the terminal holds, a
// terminal cell being about half as wide as it is high. Both centred.

#include "console/screen.h"
#include "frontends/terminal/frame.h"

struct FramePlace {
    int row = 0, column = 0;  // of the top-left cell, 0-based
    FrameSize size;
    bool operator==(const FramePlace&) const = default;
};

// For a terminal of at least 80×25.
FramePlace frame_place(ScreenMode mode, int terminal_columns, int terminal_rows);
