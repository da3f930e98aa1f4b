// Any bytes as a recording: refused with a message, or replayed on the
// shipped world (its checksum not asked for) up to where it stops fitting,
// never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "frontends/recording/recorded_input.h"
#include "frontends/recording/replay_backend.h"
#include "frontends/run_game.h"
#include "fuzz/game/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Recording recording = parse_recording(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!recording.error.empty()) {
        return 0;
    }
    // Each step is a line of at least two bytes.
    if (recording.steps.size() > size / 2) {
        __builtin_trap();
    }
    static std::FILE* nowhere = std::fopen("/dev/null", "wb");
    RecordedInput input(std::move(recording));
    ReplayBackend backend(input, nowhere, nullptr);
    Folders folders{OMBRAK_WORLD_DIR, fuzz_folder(), fuzz_folder()};
    folders.music = false;
    run_game(backend, folders);
    return 0;
}
