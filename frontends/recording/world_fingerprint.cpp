#include "frontends/recording/world_fingerprint.h"

#include "frontends/recording/recording_format.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// FNV-1a, 64 bits: enough to tell worlds apart, not meant against forgery.
struct Checksum {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void add(const char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            value = (value ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
        }
    }
    void add(const std::string& text) { add(text.data(), text.size() + 1); }  // with its end
};

// Only letters, digits, '.', '-' and '_' survive, so the name is one plain word.
std::string plain_name(const std::string& folder_name) {
    std::string name;
    for (char c : folder_name) {
        name += is_plain_name_character(c) ? c : '_';
    }
    name.resize(std::min<std::size_t>(name.size(), 64));
    return name.empty() ? "world" : name;
}

// A world folder that also keeps the player's files (as tests do) keeps its
// checksum while games are saved, won and recorded in it.
bool is_players_file(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string extension = file.extension().string();
    return name.empty() || name[0] == '.' || is_saved_game_or_win(file) || extension == ".keys" || extension == ".tmp";
}

// Plain POSIX calls rather than streams and directory iterators: they keep
// the page's compiled game small, which computes this too.
void add_file(Checksum& checksum, const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        checksum.add(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
}

// The folder's own name, links followed.
std::string folder_name(const std::filesystem::path& world) {
    char resolved[PATH_MAX];
    if (::realpath(world.c_str(), resolved) == nullptr) {
        return world.filename().string();
    }
    return std::filesystem::path(resolved).filename().string();
}

}  // namespace

WorldFingerprint world_fingerprint(const std::filesystem::path& world) {
    DIR* folder = ::opendir(world.c_str());
    if (folder == nullptr) {
        return {plain_name(world.filename().string()), Checksum{}.value};
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (name != "." && name != ".." && ::stat((world / name).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            !is_players_file(name)) {
            names.push_back(name);
        }
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    Checksum checksum;
    for (const auto& name : names) {
        checksum.add(name);
        add_file(checksum, (world / name).string());
        checksum.add("");
    }
    return {plain_name(folder_name(world)), checksum.value};
}

bool is_saved_game_or_win(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".osv" || extension == ".won";
}
