/*
 * Runs the game on a live backend that records, on a headless replay, or on a live backend fed
 * from a recording. For a headless replay the text is parsed and matched to the world before the
 * game starts. After either kind of replay the input is asked for its trouble, and a reason there
 * replaces the game's own status with 2, unless the watcher ended it.
 */
#include "frontends/recording/recorded_play.h"

#include "frontends/recording/recorded_input.h"
#include "frontends/recording/replay_backend.h"
#include "frontends/recording/watch_backend.h"
#include "frontends/recording/world_fingerprint.h"
#include "frontends/run_game.h"

namespace {

constexpr int exit_refused = 2;

}  // namespace

RecordingHeader header_for_play(Backend& live, const std::filesystem::path& world) {
    const WorldFingerprint fingerprint = world_fingerprint(world);
    // The clock is cut to whole milliseconds because the header line keeps three decimals; the
    // live game thus starts from the same value a replay will read.
    return {clock_to_millisecond(live.time_of_day()), fingerprint.name, fingerprint.checksum};
}

int play_recorded(Backend& live, const Folders& folders, RecordingFiles files, std::FILE* trace) {
    RecordingBackend recorded(live, header_for_play(live, folders.world), std::move(files), trace);
    return run_game(recorded, folders);
}

std::optional<Recording> checked_recording(const std::string& name, std::string_view text,
                                           const std::filesystem::path& world_folder) {
    Recording recording = parse_recording(text);
    if (!recording.error.empty()) {
        std::fprintf(stderr, "ombrak: %s: %s\n", name.c_str(), recording.error.c_str());
        return std::nullopt;
    }
    const WorldFingerprint world = world_fingerprint(world_folder);
    // The checksum alone decides; the names serve the message.
    if (world.checksum != recording.header.world_checksum) {
        std::fprintf(stderr,
                     "ombrak: %s: the recording was made on another world (\"%s\", checksum %s); this one is \"%s\", "
                     "checksum %s\n",
                     name.c_str(), recording.header.world_name.c_str(),
                     checksum_text(recording.header.world_checksum).c_str(), world.name.c_str(),
                     checksum_text(world.checksum).c_str());
        return std::nullopt;
    }
    return recording;
}

namespace {

// The game's status, or 2 with the reason when the replay fell short.
int status_of_replay(const std::string& name, const RecordedInput& input, int status) {
    if (const std::string trouble = input.trouble(); !trouble.empty()) {
        std::fprintf(stderr, "ombrak: %s: %s\n", name.c_str(), trouble.c_str());
        return exit_refused;
    }
    return status;
}

}  // namespace

int replay_headless(const std::string& name, std::string_view text, const Folders& folders, std::FILE* trace) {
    auto recording = checked_recording(name, text, folders.world);
    if (!recording) {
        return exit_refused;
    }
    RecordedInput input(std::move(*recording));
    ReplayBackend backend(input, stdout, trace);
    // The input goes in by reference, and run_game, being an argument, has returned before
    // trouble() is read.
    return status_of_replay(name, input, run_game(backend, folders));
}

// Does not compare worlds itself, so the recording should come from checked_recording(). When the
// watcher ends it, trouble stays as the caller passed it.
int watch_recording(Recording recording, Backend& live, const Folders& folders, std::string& trouble) {
    RecordedInput input(std::move(recording));
    WatchBackend backend(live, input);
    const int status = run_game(backend, folders);
    // Escape ends the watching early, and that is no fault of the recording.
    if (backend.ended_by_watcher()) {
        return 0;
    }
    trouble = input.trouble();
    return trouble.empty() ? status : exit_refused;
}
