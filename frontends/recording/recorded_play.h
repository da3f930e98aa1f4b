#pragma once
// Playing with a recording: live play kept as one, and one replayed headless.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/console.h"
#include "frontends/recording/recording_backend.h"

// The header for a game starting now on the live backend's clock.
RecordingHeader header_for_play(Backend& live, const std::filesystem::path& world);

// Plays the game on the live backend, recorded to the files; each pause's
// screen goes to trace (may be null).
int play_recorded(Backend& live, const Folders& folders, RecordingFiles files, std::FILE* trace = nullptr);

// The recording read from the text of the file called name and checked
// against the world; nothing, with a message on standard error, when it is
// refused.
std::optional<Recording> checked_recording(const std::string& name, std::string_view text,
                                           const std::filesystem::path& world);

// Replays the recording headless; the exit status, 2 with a message on
// standard error when the recording is refused or falls short.
int replay_headless(const std::string& name, std::string_view text, const Folders& folders, std::FILE* trace);

// Plays a checked recording back on the live backend for watching; the
// exit status, with why the replay fell short in trouble (empty when it did
// not, or when the watcher ended it).
int watch_recording(Recording recording, Backend& live, const Folders& folders, std::string& trouble);
