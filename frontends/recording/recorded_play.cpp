#include "frontends/recording/recorded_play.h"

#include "frontends/recording/recorded_input.h"
#include "frontends/recording/replay_backend.h"
#include "frontends/recording/world_fingerprint.h"
#include "frontends/run_game.h"

namespace {

constexpr int exit_refused = 2;

std::string checksum_text(std::uint64_t checksum) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(checksum));
    return text;
}

}  // namespace

RecordingHeader header_for_play(Backend& live, const std::filesystem::path& world) {
    const WorldFingerprint fingerprint = world_fingerprint(world);
    return {recording_version, clock_to_millisecond(live.time_of_day()), fingerprint.name, fingerprint.checksum};
}

int play_recorded(Backend& live, const Folders& folders, RecordingFiles files, std::FILE* trace) {
    RecordingBackend recorded(live, header_for_play(live, folders.world), std::move(files), trace);
    return run_game(recorded, folders);
}

int replay_headless(const std::string& name, std::string_view text, const Folders& folders, std::FILE* trace) {
    Recording recording = parse_recording(text);
    if (!recording.error.empty()) {
        std::fprintf(stderr, "ombrak: %s: %s\n", name.c_str(), recording.error.c_str());
        return exit_refused;
    }
    const WorldFingerprint world = world_fingerprint(folders.world);
    if (world.checksum != recording.header.world_checksum) {
        std::fprintf(stderr,
                     "ombrak: %s: the recording was made on another world (\"%s\", checksum %s); this one is \"%s\", "
                     "checksum %s\n",
                     name.c_str(), recording.header.world_name.c_str(),
                     checksum_text(recording.header.world_checksum).c_str(), world.name.c_str(),
                     checksum_text(world.checksum).c_str());
        return exit_refused;
    }
    RecordedInput input(std::move(recording));
    ReplayBackend backend(input, stdout, trace);
    const int status = run_game(backend, folders);
    if (const std::string trouble = input.trouble(); !trouble.empty()) {
        std::fprintf(stderr, "ombrak: %s: %s\n", name.c_str(), trouble.c_str());
        return exit_refused;
    }
    return status;
}
