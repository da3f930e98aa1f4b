#pragma once
// The screen's pixels as block characters, one frame of 80×25 terminal
// cells, each cell standing for 2×2 blocks of colour.

#include <cstdint>
#include <vector>

#include "console/screen.h"
#include "frontends/terminal/frame.h"

struct ChafaCanvas;

class PictureCells {
public:
    PictureCells();
    ~PictureCells();
    PictureCells(const PictureCells&) = delete;
    PictureCells& operator=(const PictureCells&) = delete;

    Frame render(const Screen& screen);

private:
    ChafaCanvas* canvas_;
    std::vector<std::uint8_t> rgb_;
};
