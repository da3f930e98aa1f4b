/*
 * Integer arithmetic with no shared state: picture_rect fits the 4:3 area into an output,
 * nearest_size settles each axis of the first scaling step on its own, and start_size picks the
 * opening size.
 */
#include "frontends/window/window_geometry.h"

#include <algorithm>

namespace {

constexpr int largest_scaled_side = 8192;

int nearest_length(int source, int picture) {
    if (static_cast<long long>(picture) * 2 < static_cast<long long>(source) * 3) {
        return std::max(1, picture);
    }
    // Rounds up to a whole multiple: 320 to 1000 gives 4, so 1280. For a source of 320 the cap is
    // 25 multiples, 8000.
    const int wanted = (picture + source - 1) / source;
    return source * std::max(1, std::min(wanted, largest_scaled_side / source));
}

}  // namespace

PixelRect picture_rect(int output_width, int output_height) {
    PixelRect rect;
    if (output_width <= 0 || output_height <= 0) {
        return rect;
    }
    // 1366×768 compares 4098 with 3072, so the height fills and the picture is 1024 wide at x 171.
    if (static_cast<long long>(output_width) * 3 >= static_cast<long long>(output_height) * 4) {
        rect.height = output_height;
        rect.width = static_cast<int>((static_cast<long long>(output_height) * 4 + 1) / 3);
    } else {
        rect.width = output_width;
        rect.height = static_cast<int>((static_cast<long long>(output_width) * 3 + 2) / 4);
    }
    rect.width = std::min(rect.width, output_width);
    rect.height = std::min(rect.height, output_height);
    rect.x = (output_width - rect.width) / 2;
    rect.y = (output_height - rect.height) / 2;
    return rect;
}

PixelSize nearest_size(int source_width, int source_height, int picture_width, int picture_height) {
    return {nearest_length(source_width, picture_width), nearest_length(source_height, picture_height)};
}

void start_size(int desktop_width, int desktop_height, int& width, int& height) {
    // 1920×1080 allows 4 steps across but 3 down, giving 960×720.
    const int steps = std::max(2, std::min(desktop_width * 4 / 5 / 320, desktop_height * 4 / 5 / 240));
    width = 320 * steps;
    height = 240 * steps;
}
