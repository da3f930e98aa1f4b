/*
 * Picks the driver's folder from the environment, makes it if asked, and hands it out only after
 * is_private has passed it, whether it was just made or already there.
 */
#include "sbmidi/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace sbmidi {

namespace {

std::filesystem::path absolute_from_env(const char* name) {
    const char* v = std::getenv(name);
    // A relative path counts as unset, since it would depend on the working directory.
    if (v == nullptr || v[0] != '/') return {};
    return v;
}

std::filesystem::path folder_path() {
    if (auto runtime = absolute_from_env("XDG_RUNTIME_DIR"); !runtime.empty()) {
        return runtime / "ombrak";
    }
    auto temp = absolute_from_env("TMPDIR");
    if (temp.empty()) temp = "/tmp";
    return temp / ("ombrak-" + std::to_string(geteuid()));
}

// A folder some other user made or can open could be a trap: never use it.
bool is_private(const std::filesystem::path& p) {
    struct stat st{};
    // lstat does not follow a symbolic link, so a link fails the directory test below.
    if (lstat(p.c_str(), &st) != 0) return false;
    // Mode 0700 passes; 0750 leaves 050 under the mask and fails.
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::optional<std::filesystem::path> driver_folder(bool create) {
    auto p = folder_path();
    if (create && mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!is_private(p)) return std::nullopt;
    return p;
}

}  // namespace sbmidi
