/*
 * Checks the buffer, then the screen edges, then the scene's text, and returns the first reason
 * that applies.
 */
#include "tools/picture/placement.h"

std::string placement_fault(const PixelArt& art, const Placement& place) {
    const long area = static_cast<long>(art.width) * art.height;
    if (area > place.buffer_pixels) {
        return std::to_string(area) + " pixels do not fit a buffer of " + std::to_string(place.buffer_pixels);
    }
    if (place.x && place.y && (*place.x + art.width > 320 || *place.y + art.height > 200)) {
        return "the picture reaches past the edge of the screen";
    }
    // Touching is allowed: 40 rows from y 100 end at row 139, so text from row 140 is clear.
    if (place.y && place.clear_of && *place.y + art.height > *place.clear_of) {
        return "the picture covers the scene's text from pixel row " + std::to_string(*place.clear_of);
    }
    return {};
}
