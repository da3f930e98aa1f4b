#include "frontends/terminal/screen_painter.h"

#include <algorithm>
#include <vector>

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

ScreenPainter::ScreenPainter(ColourDepth depth, int columns, int rows)
    : columns_(columns), rows_(rows), encoder_(depth, columns) {}

std::string ScreenPainter::paint(const Screen& screen) {
    if (columns_ < frame_columns || rows_ < frame_rows) {
        if (cleared_) {
            return {};
        }
        cleared_ = true;
        return too_small_message(columns_, rows_);
    }
    // Another mode places the frame anew.
    const FramePlace place = frame_place(screen.mode, columns_, rows_);
    std::string out;
    if (!cleared_ || place_ != place) {
        out = encoder_.clear(place.row, place.column, place.size);
        cleared_ = true;
        place_ = place;
    }
    std::optional<Frame> picture;
    if (has_pixels_outside_text(screen)) {
        if (!pictures_) {
            pictures_ = std::make_unique<PictureCells>();
        }
        picture = pictures_->render(screen, place.size);
    }
    out += encoder_.update(frame_of_screen(screen, picture ? &*picture : nullptr, place.size));
    return out;
}
