// The game in a web page. The world is packed into the page's data at
// /world, the player's files live in the browser's storage at /saves.

#include <emscripten.h>
#include <unistd.h>

#include <optional>

#include "frontends/run_game.h"
#include "frontends/web/page_backend.h"
#include "frontends/window/window_geometry.h"

// The page's "clock" parameter, seconds after midnight (as --clock); negative when absent.
EM_JS(double, page_start_clock, (), { return Module.ombrakPage.startClock(); });

// Where the screen goes on a canvas of this size, by the window's rules: the
// 4:3 picture and the size the pixels are first scaled to by nearest
// neighbour. Out: x, y, width, height, nearest width, nearest height.
extern "C" EMSCRIPTEN_KEEPALIVE void ombrak_layout(int canvas_width, int canvas_height, int source_width,
                                                   int source_height, int* out) {
    const PixelRect place = picture_rect(canvas_width, canvas_height);
    const PixelSize nearest = nearest_size(source_width, source_height, place.width, place.height);
    const int values[] = {place.x, place.y, place.width, place.height, nearest.width, nearest.height};
    for (int i = 0; i < 6; ++i) {
        out[i] = values[i];
    }
}

int main() {
    const double clock = page_start_clock();
    // The theme players read their songs from the folder they run in.
    if (::chdir("/world") != 0) {
        return 1;
    }
    PageBackend backend(clock >= 0 ? std::optional<double>(clock) : std::nullopt);
    return run_game(backend, Folders{"/world", "/saves", "/world"});
}
