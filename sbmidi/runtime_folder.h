#pragma once
// The private folder where the driver listens and logs: the user's runtime
// folder when the system gives one, else a folder of this user's own under
// the temporary folder. Only a folder owned by this user and closed to
// everyone else is ever used.

#include <filesystem>
#include <optional>

namespace sbmidi {

// The folder, checked; with create, made when it does not exist yet.
std::optional<std::filesystem::path> driver_folder(bool create);

inline std::filesystem::path socket_path(const std::filesystem::path& folder) {
    return folder / "sbmidi.sock";
}

}  // namespace sbmidi
