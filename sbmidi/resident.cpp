#include "sbmidi/resident.h"

#include "sbmidi/driver_connection.h"
#include "sbmidi/log.h"
#include "sbmidi/playback.h"
#include "sbmidi/runtime_folder.h"
#include "sbmidi/server.h"
#include "sbmidi/synth.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

namespace sbmidi {

namespace {

constexpr int live_rate = 44100;
// How long a second driver tries to reach the first, which may still be starting.
constexpr auto join_patience = std::chrono::seconds(2);

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The socket file this driver made: another driver's at the same path is
// never removed.
struct BoundSocket {
    dev_t device = 0;
    ino_t inode = 0;
};

int listen_at(const std::filesystem::path& path, BoundSocket& bound) {
    auto address = unix_address(path);
    if (!address) return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    unlink(path.c_str());  // left by a driver that crashed; we hold the lock
    struct stat st{};
    if (bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        chmod(path.c_str(), 0600) != 0 || lstat(path.c_str(), &st) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return -1;
    }
    bound = {st.st_dev, st.st_ino};
    return fd;
}

void unlink_if_ours(const std::filesystem::path& path, const BoundSocket& bound) {
    struct stat st{};
    if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == bound.device &&
        st.st_ino == bound.inode) {
        unlink(path.c_str());
    }
}

void detach(int lock) {
    setsid();
    [[maybe_unused]] int ignored = chdir("/");
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
    if (null > 2) close(null);
    // Whoever wonders which process holds the lock can read it there.
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(lock, 0) == 0) ignored = static_cast<int>(pwrite(lock, pid.data(), pid.size(), 0));
}

// Runs in the detached process until the last game it serves has ended.
void serve(const std::filesystem::path& folder, int listener, int game, const BoundSocket& bound) {
    Log log(folder / "sbmidi.log");
    Synth synth(live_rate);
    Playback playback(synth, log);
    Server(listener, game, playback, log, live_rate).run();
    // The lock keeps out newer drivers only while the folder stays: one
    // removed and made again under us holds another driver's socket.
    unlink_if_ours(socket_path(folder), bound);
}

bool join_running_driver(const std::filesystem::path& folder, pid_t game) {
    auto id = little_endian(static_cast<std::uint32_t>(game));
    auto driver = DriverConnection::open(socket_path(folder));
    if (!driver.send(Request::watch_game, id)) return false;
    auto answer = driver.receive(1);
    return answer && (*answer)[0] == 1;
}

}  // namespace

int start_resident_driver() {
    std::signal(SIGPIPE, SIG_IGN);
    // A missing sound server is no reason to start one.
    setenv("JACK_NO_START_SERVER", "1", 1);

    pid_t game_pid = getppid();
    auto folder = driver_folder(true);
    if (!folder) return 1;
    Descriptor game(watch_process(game_pid));
    Descriptor lock(open((*folder / "sbmidi.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (game.get() < 0 || lock.get() < 0) return 1;

    // Another driver may be starting, running or just ending: ask it to serve
    // this game too, or take its place once it has gone.
    auto give_up = std::chrono::steady_clock::now() + join_patience;
    while (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (join_running_driver(*folder, game_pid)) return 0;
        if (std::chrono::steady_clock::now() > give_up) return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    BoundSocket bound;
    Descriptor listener(listen_at(socket_path(*folder), bound));
    if (listener.get() < 0) return 1;
    // The socket listens before the game goes on, so its first player is heard.
    pid_t child = fork();
    if (child != 0) return child > 0 ? 0 : 1;
    detach(lock.get());
    serve(*folder, listener.release(), game.release(), bound);
    return 0;
}

}  // namespace sbmidi
