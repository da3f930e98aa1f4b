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
#include "frontends/terminal/picture_image.h"
#include "frontends/terminal/terminal_graphics.h"

// The "too small" note, broken into lines at blanks to fit the terminal.
std::string too_small_message(int columns, int rows);

// How a picture scene's pixels are drawn, and what the terminal told of itself.
struct PictureDrawing {
    PictureWay way = PictureWay::symbols;
    int cell_width = 10, cell_height = 20;  // in pixels, for sixels
    int colour_registers = 256;
};

class ScreenPainter {
public:
    // For a terminal just cleared or of unknown contents.
    ScreenPainter(ColourDepth depth, int columns, int rows, PictureDrawing drawing = {});

    std::string paint(const Screen& screen);
    // Where the last frame went; nothing while the terminal is too small.
    const std::optional<FramePlace>& place() const { return place_; }

private:
    std::string image_bytes(const PictureImage& image, const FramePlace& place) const;

    PictureDrawing drawing_;
    int columns_;
    int rows_;
    FrameEncoder encoder_;
    std::unique_ptr<PictureCells> pictures_;  // made when a screen first needs it
    bool cleared_ = false;
    std::optional<FramePlace> place_;
    std::optional<PictureImage> image_;  // the one the terminal shows
};
