/*
 * Picks the saves folder from the environment values passed in, and makes a folder ready by
 * creating missing levels from the top down and testing access. Errors travel as errno values
 * inside and as text to the caller.
 */
#include "frontends/saves_folder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::filesystem::path> default_saves_folder(const char* xdg_data_home, const char* home) {
    if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
        return std::filesystem::path(xdg_data_home) / "ombrak";
    }
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "ombrak";
    }
    return std::nullopt;
}

namespace {

// mkdir -p, each new level private to the player.
int make_folders(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    }
    if (errno != ENOENT) {
        return errno;
    }
    // The recursion ends at an existing level, at an empty parent (of "a") or at the root, which
    // is its own parent.
    const auto parent = folder.parent_path();
    if (!parent.empty() && parent != folder) {
        if (const int error = make_folders(parent); error != 0) {
            return error;
        }
    }
    // EEXIST is no error: another process may have made the folder since the stat.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

}  // namespace

std::string prepare_saves_folder(const std::filesystem::path& folder) {
    // "a/b/" names the same folder as "a/b".
    const auto tidy = folder.lexically_normal();
    // "a/b/" has no filename, so its parent "a/b" is used; "/" is its own parent and stays.
    const auto path = tidy.has_filename() || tidy.parent_path() == tidy ? tidy : tidy.parent_path();
    if (const int error = make_folders(path); error != 0) {
        return std::strerror(error);
    }
    // Creating a file needs both write and search permission on the folder.
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        return std::strerror(errno);
    }
    return "";
}
