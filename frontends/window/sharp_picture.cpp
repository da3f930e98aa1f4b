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

// Two colours mixed, the second's share in 256ths; red and blue are worked
// in one word and green in another, each lane with room for the product.
std::uint32_t mix(std::uint32_t first, std::uint32_t second, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t red_blue = ((first & 0xFF00FFu) * keep + (second & 0xFF00FFu) * weight + 0x800080u) >> 8;
    const std::uint32_t green = ((first & 0x00FF00u) * keep + (second & 0x00FF00u) * weight + 0x008000u) >> 8;
    return 0xFF000000u | (red_blue & 0xFF00FFu) | (green & 0x00FF00u);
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
        std::uint32_t* out = canvas + static_cast<std::ptrdiff_t>(y) * pitch;
        // Most rows of a scaled picture repeat the one above.
        if (y > area.y && row == rows_[static_cast<std::size_t>(y - 1 - place_.y)]) {
            std::copy_n(out - pitch + area.x, area.width, out + area.x);
            continue;
        }
        const std::uint8_t* upper = pixels + static_cast<std::size_t>(row.first) * width;
        const std::uint8_t* lower = pixels + static_cast<std::size_t>(row.second) * width;
        const auto wy = static_cast<std::uint32_t>(row.weight);
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Tap& column = columns_[static_cast<std::size_t>(x - place_.x)];
            const auto wx = static_cast<std::uint32_t>(column.weight);
            const std::uint8_t a = upper[column.first];
            const std::uint8_t b = upper[column.second];
            if (wy == 0) {
                out[x] = a == b ? colours[a] : mix(colours[a], colours[b], wx);
                continue;
            }
            const std::uint8_t c = lower[column.first];
            const std::uint8_t d = lower[column.second];
            if (a == b && a == c && a == d) {
                out[x] = colours[a];
            } else {
                out[x] = mix(mix(colours[a], colours[b], wx), mix(colours[c], colours[d], wx), wy);
            }
        }
    }
}
