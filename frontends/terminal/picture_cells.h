#pragma once
// The screen's pixels as block characters, in a frame of any size, each
// terminal cell standing for 2×2 blocks of colour.

#include <cstdint>
#include <vector>

#include "console/screen.h"
#include "frontends/terminal/frame.h"

struct ChafaCanvas;

class PictureCells {
public:
    PictureCells() = default;
    ~PictureCells();
    PictureCells(const PictureCells&) = delete;
    PictureCells& operator=(const PictureCells&) = delete;

    Frame render(const Screen& screen, FrameSize size);

private:
    void make_canvas(FrameSize size);

    ChafaCanvas* canvas_ = nullptr;
    FrameSize canvas_size_;
    std::vector<std::uint8_t> rgb_;
};
