#include "frontends/terminal/frame_place.h"

#include <algorithm>

namespace {

// Two half-block rows a cell: more rows than this add no detail to 200 pixel rows.
constexpr int most_picture_rows = 100;

}  // namespace

FramePlace frame_place(ScreenMode mode, int terminal_columns, int terminal_rows) {
    FrameSize size;
    if (mode == ScreenMode::PictureMode) {
        // Width 4 to height 3, where a cell is 1 wide and 2 high.
        size.rows = std::min({terminal_rows, terminal_columns * 3 / 8, most_picture_rows});
        size.columns = (size.rows * 8 + 1) / 3;
    }
    return {(terminal_rows - size.rows) / 2, (terminal_columns - size.columns) / 2, size};
}
