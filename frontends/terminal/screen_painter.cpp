/*
 * Works out the bytes that bring the terminal to the present screen, given what was painted
 * before. A paint clears the terminal if the placement has changed or an image must go, then draws
 * a changed image, and last lets the encoder send the cells that differ. A picture goes out as a
 * sixel or kitty image or, failing those, as block characters within the frame itself. The last
 * image and place are remembered between calls, so an unchanged picture is not sent again.
 */
#include "frontends/terminal/screen_painter.h"

#include <algorithm>

#include "frontends/rgb.h"
#include <vector>

// Wraps the note word by word. In 20 columns a line of 14 characters cannot take "terminal", as 14
// + 1 + 8 is 23, so a new line starts. A word wider than the terminal is cut, and lines beyond its
// last row are left out.
std::string too_small_message(int columns, int rows) {
    const std::string note = "Ombrak needs a terminal of at least 80x25; this one is " + std::to_string(columns) +
                             "x" + std::to_string(rows) + ".";
    std::vector<std::string> lines{""};
    std::size_t at = 0;
    while (at < note.size()) {
        const std::size_t end = std::min(note.find(' ', at), note.size());
        const std::string word = note.substr(at, end - at);
        const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) {
            lines.emplace_back();
        }
        lines.back() += (lines.back().empty() ? "" : " ") + word.substr(0, width);
        at = end + 1;
    }
    std::string out = "\x1b[0m\x1b[2J";
    for (std::size_t line = 0; line < lines.size() && static_cast<int>(line) < rows; ++line) {
        out += "\x1b[" + std::to_string(line + 1) + "H" + lines[line];
    }
    return out;
}

ScreenPainter::ScreenPainter(ColourDepth depth, int columns, int rows, PictureDrawing drawing)
    : drawing_(drawing), columns_(columns), rows_(rows), encoder_(depth, columns) {}

std::string ScreenPainter::paint(const Screen& screen) {
    // A terminal of unknown contents may still show an image of ours.
    std::string out = !cleared_ && drawing_.way == PictureWay::kitty ? kitty_delete() : "";
    if (columns_ < frame_columns || rows_ < frame_rows) {
        // The message is sent once; while cleared_ stays set, later paints at this size send
        // nothing.
        if (cleared_) {
            return {};
        }
        cleared_ = true;
        return out + too_small_message(columns_, rows_);
    }
    const bool has_pixels = screen.mode == ScreenMode::PictureMode && has_pixels_outside_text(screen);
    std::optional<PictureImage> image;
    if (has_pixels && drawing_.way != PictureWay::symbols) {
        image = picture_image(screen);
    }
    // Another mode places the frame anew; an image taken away goes with the
    // clearing (a sixel stays until its cells are written over).
    const FramePlace place = frame_place(screen.mode, columns_, rows_);
    if (!cleared_ || place_ != place || (image_ && !image)) {
        if (image_ && drawing_.way == PictureWay::kitty) {
            out += kitty_delete();
        }
        out += encoder_.clear(place.row, place.column, place.size);
        cleared_ = true;
        place_ = place;
        // Forgetting the image makes the comparison below differ, so after a clearing the picture
        // is sent again even if it is the same.
        image_.reset();
    }
    std::optional<Frame> picture;
    if (image) {
        picture.emplace(place.size);
        // The frame's cells start out see-through so that the encoder leaves the image alone
        // wherever there is no text.
        std::fill(picture->cells.begin(), picture->cells.end(), see_through_cell(rgb_of(screen.palette[0])));
        // Compares size, pixels and palette, so a change of palette alone also sends the image
        // anew.
        if (image != image_) {
            if (image_ && drawing_.way == PictureWay::kitty) {
                out += kitty_delete();
            }
            out += image_bytes(*image, place);
            // The encoder has to hear of the image before update runs, or it would rely on an
            // outdated cursor position. Sixels overwrite the cells, so all of them must be sent
            // again; a kitty image lies beneath them.
            encoder_.image_drawn(drawing_.way == PictureWay::sixel);
            image_ = std::move(image);
        }
    } else if (has_pixels) {
        if (!pictures_) {
            pictures_ = std::make_unique<PictureCells>();
        }
        picture = pictures_->render(screen, place.size);
    }
    // Comes last so that text lands on top of an image just drawn. The picture is passed by
    // pointer and has to live until the frame is built.
    out += encoder_.update(frame_of_screen(screen, picture ? &*picture : nullptr, place.size));
    return out;
}

// The image over the frame's cells, from its top-left cell. Sixels that
// reach the terminal's last line would scroll it: those are drawn from the
// terminal's corner with sixel scrolling off, a black margin up to the frame.
std::string ScreenPainter::image_bytes(const PictureImage& image, const FramePlace& place) const {
    const auto move_to = [](int row, int column) {
        return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    };
    if (drawing_.way == PictureWay::kitty) {
        return move_to(place.row, place.column) + kitty_image(image, place.size.columns, place.size.rows);
    }
    SixelArea area{0, 0, place.size.columns * drawing_.cell_width, place.size.rows * drawing_.cell_height};
    if (place.row + place.size.rows < rows_) {
        return move_to(place.row, place.column) + sixel_image(image, area, drawing_.colour_registers);
    }
    // The margin replaces the cursor move used above. In a terminal of 80 by 25 the picture is 67
    // columns wide and starts at column 6, so cells 10 pixels wide give a left margin of 60.
    area.left = place.column * drawing_.cell_width;
    area.top = place.row * drawing_.cell_height;
    return "\x1b[?80h" + sixel_image(image, area, drawing_.colour_registers) + "\x1b[?80l";
}
