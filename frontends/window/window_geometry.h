#pragma once
// Where the screen goes in the window: both modes fill a 4:3 picture, as on
// the monitors of the time, first scaled up by whole pixels and then by a
// smooth final step, so pixels stay sharp at any window size.

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 rectangle centred in an output of this size.
PixelRect picture_rect(int output_width, int output_height);

struct Prescale {
    int x = 1, y = 1;
    bool operator==(const Prescale&) const = default;
};

// The smallest whole factors that scale the source to at least the picture's
// size, so the final step only shrinks a little; kept within what a texture holds.
Prescale prescale_for(int source_width, int source_height, int picture_width, int picture_height);

// The size to open the window at: the largest multiple of 320×240 that
// takes no more than four fifths of the desktop, at least 640×480.
void start_size(int desktop_width, int desktop_height, int& width, int& height);
