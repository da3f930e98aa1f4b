#pragma once
// Where the screen goes in the window: both modes fill a 4:3 picture, as on
// the monitors of the time, scaled so that pixels stay sharp at any size.

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 rectangle centred in an output of this size.
PixelRect picture_rect(int output_width, int output_height);

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size the source is first scaled to by nearest neighbour; a linear step
// then takes it to the picture. An axis that grows less than 1.5 times goes
// straight to the picture's length, as blending would blur nearly every pixel
// there; a longer one to the smallest whole multiple of the source that
// reaches the picture (kept within 8192 pixels), so the linear step
// only softens each pixel's edge.
PixelSize nearest_size(int source_width, int source_height, int picture_width, int picture_height);

// The size to open the window at: the largest multiple of 320×240 that
// takes no more than four fifths of the desktop, at least 640×480.
void start_size(int desktop_width, int desktop_height, int& width, int& height);
