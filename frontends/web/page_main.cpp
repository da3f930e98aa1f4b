// The game in a web page. The world is packed into the page's data at
// /world, the player's files live in the browser's storage at /saves.

#include <emscripten.h>
#include <unistd.h>

#include <fcntl.h>

#include <optional>
#include <string>

#include "console/fatal_error.h"
#include "console/files.h"
#include "frontends/recording/recorded_play.h"
#include "frontends/recording/watching_folder.h"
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

// The page's game is recorded here for "Download recording"; a recording to
// watch is put here by the page before the game starts.
constexpr const char* page_recording = "/tmp/recording.keys";
constexpr const char* watched_folder = "/tmp";
constexpr const char* watched_name = "watch.keys";

EM_JS(void, page_watching_trouble, (const char* why), { Module.ombrakRecording.trouble(UTF8ToString(why)); });

namespace {

// The recording the page put there, if it did.
std::optional<std::string> recording_to_watch() {
    try {
        return read_whole_file(watched_folder, watched_name);
    } catch (const FatalError&) {
        return std::nullopt;
    }
}

// The chosen recording in place of a game of the player's own.
int watch(PageBackend& backend, const Folders& folders, const std::string& text) {
    auto recording = checked_recording("the recording", text, folders.world);
    std::string why_not;
    const WatchingFolder copies(folders.player, why_not);
    if (!recording || copies.path().empty()) {
        page_watching_trouble(recording ? why_not.c_str() : "it is damaged or was made on another world");
        return 2;
    }
    Folders watching = folders;
    watching.player = copies.path();
    std::string trouble;
    const int status = watch_recording(std::move(*recording), backend, watching, trouble);
    if (!trouble.empty()) {
        page_watching_trouble(trouble.c_str());
    }
    return status;
}

}  // namespace

int main() {
    const double clock = page_start_clock();
    // The theme players read their songs from the folder they run in.
    if (::chdir("/world") != 0) {
        return 1;
    }
    PageBackend backend(clock >= 0 ? std::optional<double>(clock) : std::nullopt);
    const Folders folders{"/world", "/saves", "/world"};
    if (const auto text = recording_to_watch()) {
        return watch(backend, folders, *text);
    }
    const int fd = ::open(page_recording, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return run_game(backend, folders);
    }
    return play_recorded(backend, folders, RecordingFiles({fd}));
}
