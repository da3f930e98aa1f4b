/*
 * Makes a temporary folder, copies the regular files that count as saves or win records into it,
 * and removes it with its contents on destruction. path_ ties the two ends together: it is set
 * only once the folder exists, and the destructor does nothing while it is empty. Single copies
 * may fail without a report; only failing to make the folder is told to the caller.
 */
#include "frontends/recording/watching_folder.h"

#include "frontends/recording/world_fingerprint.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Plain POSIX calls rather than the directory functions of <filesystem>:
// the page watches recordings too, and those add much to its compiled game.
namespace {

std::filesystem::path temporary_folder() {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        if (const char* value = std::getenv(name)) {
            return value;
        }
    }
    return "/tmp";
}

// A write may take only part of the bytes, so the rest is offered again until none is left; an
// interrupted call is simply repeated.
bool write_all(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t put = ::write(fd, bytes, count);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes += put;
        count -= static_cast<std::size_t>(put);
    }
    return true;
}

// A copy as good as the reading allows; a copy that fails is left out.
void copy_saved_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    // O_NONBLOCK keeps the open from hanging if the name is a pipe. The type is then checked on
    // the open descriptor, so it holds for the very file that is read.
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (in < 0 || ::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (in >= 0) {
            ::close(in);
        }
        return;
    }
    // O_EXCL refuses a name already there; the permission bits are the source's, less the umask.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777);
    bool copied = out >= 0;
    char chunk[65536];
    while (copied) {
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        copied = write_all(out, chunk, static_cast<std::size_t>(got));
    }
    ::close(in);
    // A write error may show only at close, so that counts as well. A partial copy is removed
    // rather than left for the game to load.
    if (out >= 0 && (::close(out) != 0 || !copied)) {
        ::unlink(to.c_str());
    }
}

int remove_entry(const char* path, const struct stat*, int, FTW*) {
    ::remove(path);
    // Zero keeps nftw walking even when an entry could not be removed.
    return 0;
}

}  // namespace

WatchingFolder::WatchingFolder(const std::filesystem::path& saves, std::string& why_not) {
    std::string pattern = (temporary_folder() / "ombrak-watching-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        why_not = std::strerror(errno);
        return;
    }
    path_ = pattern;
    DIR* folder = ::opendir(saves.c_str());
    if (folder == nullptr) {
        // Without a readable saves folder the new one is still good, only empty.
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::filesystem::path name = entry->d_name;
        struct stat info {};
        if (is_saved_game_or_win(name) && ::lstat((saves / name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            copy_saved_file(saves / name, path_ / name);
        }
    }
    ::closedir(folder);
}

WatchingFolder::~WatchingFolder() {
    if (!path_.empty()) {
        // Depth first and without following links: only the folder's own files go.
        ::nftw(path_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    }
}
