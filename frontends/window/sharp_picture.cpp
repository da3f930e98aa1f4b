#include "frontends/window/sharp_picture.h"

#include <algorithm>

namespace {

// The screen pixel a nearest-neighbour scale from `source` to `scaled`
// shows at position `j` (sampled at its centre).
int nearest_of(long long j, long long source, long long scaled) {
    return static_cast<int>(std::min((2 * j + 1) * source / (2 * scaled), source - 1));
}

// Linear from `scaled` to `picture`: window pixel i samples the scaled
// pixels at its centre, (i + 0.5) * scaled / picture - 0.5, kept at the ends.
std::vector<SharpPicture::Tap> axis_taps(int source, int scaled, int picture) {
    std::vector<SharpPicture::Tap> taps(static_cast<std::size_t>(std::max(picture, 0)));
    for (int i = 0; i < picture; ++i) {
        SharpPicture::Tap& tap = taps[static_cast<std::size_t>(i)];
        if (scaled == picture) {
            tap.first = tap.second = nearest_of(i, source, scaled);
            continue;
        }
        // Twice the picture's length times the sampled position.
        const long long twice = 2LL * picture;
        const long long at = (2LL * i + 1) * scaled - picture;
        long long j = 0;
        long long weight = 0;
        if (at > 0) {
            j = at / twice;
            weight = (at % twice * 256 + picture) / twice;
        }
        if (weight >= 256) {
            ++j;
            weight = 0;
        }
        if (j >= scaled - 1) {
            j = scaled - 1;
            weight = 0;
        }
        tap.first = nearest_of(j, source, scaled);
        tap.second = weight == 0 ? tap.first : nearest_of(j + 1, source, scaled);
        tap.weight = tap.first == tap.second ? 0 : static_cast<int>(weight);
    }
    return taps;
}

// The window positions (relative to the picture) whose taps reach [from, to).
std::pair<int, int> reached(const std::vector<SharpPicture::Tap>& taps, int from, int to) {
    int low = static_cast<int>(taps.size());
    int high = -1;
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        const SharpPicture::Tap& tap = taps[static_cast<std::size_t>(i)];
        const bool in = (tap.first >= from && tap.first < to) || (tap.second >= from && tap.second < to);
        if (in) {
            low = std::min(low, i);
            high = i;
        }
    }
    return {low, high};
}

std::uint32_t blend(std::uint32_t top_left, std::uint32_t top_right, std::uint32_t bottom_left,
                    std::uint32_t bottom_right, int wx, int wy) {
    std::uint32_t out = 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const auto part = [shift](std::uint32_t colour) { return (colour >> shift) & 0xFFu; };
        const std::uint32_t top = part(top_left) * static_cast<std::uint32_t>(256 - wx) + part(top_right) * static_cast<std::uint32_t>(wx);
        const std::uint32_t bottom =
            part(bottom_left) * static_cast<std::uint32_t>(256 - wx) + part(bottom_right) * static_cast<std::uint32_t>(wx);
        const std::uint32_t value = (top * static_cast<std::uint32_t>(256 - wy) + bottom * static_cast<std::uint32_t>(wy) + 32768) >> 16;
        out |= value << shift;
    }
    return out;
}

}  // namespace

void SharpPicture::layout(int source_width, int source_height, int output_width, int output_height) {
    place_ = picture_rect(output_width, output_height);
    const PixelSize scaled = nearest_size(source_width, source_height, place_.width, place_.height);
    columns_ = axis_taps(source_width, scaled.width, place_.width);
    rows_ = axis_taps(source_height, scaled.height, place_.height);
}

PixelRect SharpPicture::affected(const PixelRect& source) const {
    const auto [left, right] = reached(columns_, source.x, source.x + source.width);
    const auto [top, bottom] = reached(rows_, source.y, source.y + source.height);
    if (right < left || bottom < top) {
        return {};
    }
    return {place_.x + left, place_.y + top, right - left + 1, bottom - top + 1};
}

void SharpPicture::draw(const Screen& screen, const std::array<std::uint32_t, 256>& colours, const PixelRect& area,
                        std::uint32_t* canvas, int pitch) const {
    const std::uint8_t* pixels = screen.pixels.data();
    const auto width = static_cast<std::size_t>(screen.width);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const Tap& row = rows_[static_cast<std::size_t>(y - place_.y)];
        const std::uint8_t* upper = pixels + static_cast<std::size_t>(row.first) * width;
        const std::uint8_t* lower = pixels + static_cast<std::size_t>(row.second) * width;
        std::uint32_t* out = canvas + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Tap& column = columns_[static_cast<std::size_t>(x - place_.x)];
            const std::uint8_t a = upper[column.first];
            const std::uint8_t b = upper[column.second];
            const std::uint8_t c = lower[column.first];
            const std::uint8_t d = lower[column.second];
            if (a == b && a == c && a == d) {
                out[x] = colours[a];
            } else {
                out[x] = blend(colours[a], colours[b], colours[c], colours[d], column.weight, row.weight);
            }
        }
    }
}
