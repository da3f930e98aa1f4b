#include "players/song_file.h"

#include "sbmidi/wire.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace players {

std::string song_file_name(std::string_view name) {
    std::string file(name);
    if (file.find('.') == std::string::npos) file += ".MID";
    return file;
}

std::vector<std::uint8_t> load_song(std::string_view name) {
    // Without blocking: a FIFO at the name is no song and must not hold the game up.
    int fd = open(song_file_name(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    std::vector<std::uint8_t> song;
    struct stat st{};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= sbmidi::song_limit) {
        // Sized by the file itself: a file that grows meanwhile is cut, never overflows.
        song.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < song.size()) {
            ssize_t n = read(fd, song.data() + got, song.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        song.resize(got);
    }
    close(fd);
    return song;
}

}  // namespace players
