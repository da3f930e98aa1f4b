/*
 * Turns the palette pixels of a screen into a frame of block characters with the chafa library. A
 * call of render expands the pixels to RGB, lets a canvas pick a glyph and two colours for each
 * cell, and copies these into the frame. The canvas is costly to set up, so it is kept between
 * calls and made anew only for another frame size.
 */
#include "frontends/terminal/picture_cells.h"

#include <chafa.h>

#include "frontends/rgb.h"

// Replaces the canvas held, whose single reference belongs to this object; the destructor gives up
// the last one.
void PictureCells::make_canvas(FrameSize size) {
    // The picture is small: worker threads would cost more than they save,
    // and would still be running when the program ends.
    chafa_set_n_threads(1);
    if (canvas_ != nullptr) {
        chafa_canvas_unref(canvas_);
    }
    ChafaSymbolMap* symbols = chafa_symbol_map_new();
    // Halves and quadrants are in every terminal font; finer symbols are not.
    chafa_symbol_map_add_by_tags(symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD |
                                                                       CHAFA_SYMBOL_TAG_SPACE |
                                                                       CHAFA_SYMBOL_TAG_SOLID));
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, size.columns, size.rows);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_symbol_map(config, symbols);
    // Each of a cell's two colours is the median of the pixels it covers, not a blend of them.
    // With dithering and preprocessing off as well, chafa adds no noise and does not adjust the
    // picture's contrast.
    chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    canvas_ = chafa_canvas_new(config);
    // The canvas keeps what it needs of the configuration, so the references made here end here.
    chafa_canvas_config_unref(config);
    chafa_symbol_map_unref(symbols);
    canvas_size_ = size;
}

PictureCells::~PictureCells() {
    if (canvas_ != nullptr) {
        chafa_canvas_unref(canvas_);
    }
}

Frame PictureCells::render(const Screen& screen, FrameSize size) {
    if (canvas_ == nullptr || canvas_size_ != size) {
        make_canvas(size);
    }
    // Three bytes a pixel, so 320 by 200 pixels take 192000. The loop below writes as many triples
    // as there are pixels, which must therefore be exactly width times height. The buffer keeps
    // its memory from one call to the next.
    rgb_.resize(static_cast<std::size_t>(screen.width * screen.height) * 3);
    std::size_t at = 0;
    for (const std::uint8_t index : screen.pixels) {
        const std::uint32_t colour = rgb_of(screen.palette[index]);
        rgb_[at++] = static_cast<std::uint8_t>(colour >> 16);
        rgb_[at++] = static_cast<std::uint8_t>(colour >> 8);
        rgb_[at++] = static_cast<std::uint8_t>(colour);
    }
    // The rows follow each other without padding, hence a stride of three times the width. Chafa
    // scales the picture to the canvas's cells.
    chafa_canvas_draw_all_pixels(canvas_, CHAFA_PIXEL_RGB8, rgb_.data(), screen.width, screen.height,
                                 screen.width * 3);
    Frame frame(size);
    for (int row = 0; row < size.rows; ++row) {
        for (int column = 0; column < size.columns; ++column) {
            gint fg = 0;
            gint bg = 0;
            const auto glyph = static_cast<char32_t>(chafa_canvas_get_char_at(canvas_, column, row));
            chafa_canvas_get_colors_at(canvas_, column, row, &fg, &bg);
            const auto fg_rgb = static_cast<std::uint32_t>(fg) & 0xFFFFFF;
            const auto bg_rgb = static_cast<std::uint32_t>(bg) & 0xFFFFFF;
            // Cells that look the same get the same form: a glyph whose two colours are equal
            // shows nothing but that colour, just like a space on it.
            if (glyph == U' ' || fg_rgb == bg_rgb) {
                frame.at(row, column) = blank_cell(bg_rgb);
            } else if (glyph == U'\u2588') {
                frame.at(row, column) = blank_cell(fg_rgb);  // a full block is a blank in its colour
            } else {
                frame.at(row, column) = TermCell{glyph, fg_rgb, bg_rgb};
            }
        }
    }
    return frame;
}
