/*
 * A single-threaded poll loop over the listener, the games' process descriptors and the clients'
 * connections. Bytes from a client pass through its RequestReader, and answer acts on each whole
 * request: it holds a song, hands the held one to Playback, adds a game or reports the playing
 * size. Songs and play requests are ordered by when their client connected, not by when they
 * arrive. The loop ends once games_ is empty, or when poll fails for another reason than a signal.
 */
#include "sbmidi/server.h"

#include "sbmidi/rendered_loop.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace sbmidi {

namespace {

constexpr std::size_t most_clients = 32;
constexpr std::size_t most_games = 64;
// Players say all they have at once; a connection that lingers is dropped.
constexpr std::chrono::seconds client_patience{5};
constexpr int tick_ms = 50;

// The owner of the process's folder under /proc stands for the user it runs as.
bool same_user(pid_t pid) {
    struct stat st{};
    std::string proc = "/proc/" + std::to_string(pid);
    return stat(proc.c_str(), &st) == 0 && st.st_uid == geteuid();
}

bool send_all(int fd, std::span<const std::uint8_t> bytes) {
    // Never waits, so a client that does not read cannot stall the loop. A partly sent answer
    // counts as failure, and the connection is then closed.
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           static_cast<ssize_t>(bytes.size());
}

}  // namespace

int watch_process(pid_t pid) {
    if (pid <= 1 || !same_user(pid)) return -1;
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// Takes over both descriptors, which the destructor closes; playback and log are only referred to
// and must outlive the server.
Server::Server(int listener, int game, Playback& playback, Log& log, int sample_rate)
    : listener_(listener), games_{game}, playback_(playback), log_(log), sample_rate_(sample_rate) {}

Server::~Server() {
    for (const Client& c : clients_) close(c.fd);
    for (int g : games_) close(g);
    close(listener_);
}

void Server::run() {
    while (!games_.empty()) {
        std::vector<pollfd> fds;
        fds.push_back({listener_, POLLIN, 0});
        for (int g : games_) fds.push_back({g, POLLIN, 0});
        for (const Client& c : clients_) fds.push_back({c.fd, POLLIN, 0});
        bool ticking = playback_.wants_tick();
        // With clients but no ticking it wakes every second, so that drop_idle_clients gets its
        // turn; with neither it sleeps until something happens.
        int timeout = ticking ? tick_ms : clients_.empty() ? -1 : 1000;
        // After a signal the revents keep the 0 they were set to, so no descriptor is taken for
        // ready.
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
        if (ticking) playback_.tick();

        // Games first: clients may add games, which this poll did not watch.
        std::size_t polled_games = games_.size();
        std::vector<int> running;
        for (std::size_t i = 0; i < polled_games; ++i) {
            // The descriptor turns readable when its process ends, and there is nothing to read
            // from it.
            if (fds[1 + i].revents != 0) {
                close(games_[i]);
            } else {
                running.push_back(games_[i]);
            }
        }
        games_ = std::move(running);

        std::vector<Client> kept;
        for (std::size_t i = 0; i < clients_.size(); ++i) {
            // The slot is found with the count from before the poll results were handled, since
            // games_ may have shrunk and serve may add to it. With 2 games polled, the first
            // client is at fds[3].
            if (fds[1 + polled_games + i].revents == 0 || serve(clients_[i])) {
                kept.push_back(std::move(clients_[i]));
            } else {
                close(clients_[i].fd);
            }
        }
        clients_ = std::move(kept);
        drop_idle_clients();

        // Comes last, because a client accepted earlier would have no slot in fds.
        if (fds[0].revents != 0) accept_clients();
    }
}

// Every connection waiting, in the order they came.
void Server::accept_clients() {
    for (;;) {
        int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The listener is expected to be non-blocking: accept4 then fails once the queue is empty,
        // which ends the loop.
        if (fd < 0) return;
        ucred peer{};
        socklen_t size = sizeof peer;
        bool ours = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
        if (!ours || clients_.size() >= most_clients) {
            close(fd);
            continue;
        }
        // The time is set once and never renewed, so the patience runs from connecting, however
        // much the client sends.
        clients_.push_back({fd, RequestReader{}, std::chrono::steady_clock::now(), ++connected_});
    }
}

void Server::drop_idle_clients() {
    auto now = std::chrono::steady_clock::now();
    std::erase_if(clients_, [&](const Client& c) {
        bool idle = now - c.since > client_patience;
        if (idle) close(c.fd);
        return idle;
    });
}

bool Server::serve(Client& client) {
    std::uint8_t buffer[16384];
    ssize_t n = recv(client.fd, buffer, sizeof buffer, 0);
    // Nothing to read yet, or a signal, keeps the connection; any other error closes it.
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    if (n == 0) return false;
    std::vector<Message> messages;
    bool well_formed = client.reader.feed({buffer, static_cast<std::size_t>(n)}, messages);
    // Requests completed ahead of a malformed one are still carried out before the connection is
    // closed.
    for (const Message& m : messages) {
        if (!answer(client, m)) return false;
    }
    return well_formed;
}

bool Server::answer(Client& client, const Message& message) {
    switch (message.request) {
    case Request::song:
        // If player 1's long song is complete only after player 2's, held_order_ is already 2 and
        // the song of player 1 is ignored. Equal numbers pass, so one player may send several
        // songs.
        if (client.order < held_order_) return true;  // a later player has spoken
        held_order_ = client.order;
        // Cleared before parsing, so an empty or unplayable song leaves nullptr, and a later play
        // request passes that on in place of the previous song.
        held_.reset();
        if (message.payload.empty()) return true;
        if (auto song = parse_song(message.payload, sample_rate_)) {
            fit_loop_to_blocks(*song);
            held_ = std::make_shared<const Song>(std::move(*song));
        } else {
            log_.line("refused a song of " + std::to_string(message.payload.size()) +
                      " bytes: not a MIDI song it can play; silence instead");
        }
        return true;
    case Request::play:
        if (client.order < played_order_) return true;
        played_order_ = client.order;
        // Plays whatever is held, even if another player sent it.
        playback_.play(held_);
        return true;
    case Request::watch_game: {
        // RequestReader lets this request through only with exactly 4 bytes, which is what the
        // read relies on.
        std::uint8_t watched = watch(static_cast<pid_t>(from_little_endian(message.payload.data()))) ? 1 : 0;
        return send_all(client.fd, std::span(&watched, 1));
    }
    case Request::status:
        return send_all(client.fd, little_endian(static_cast<std::uint32_t>(playback_.playing_bytes())));
    }
    // Reached only by a request code without a case above; the connection is closed.
    return false;
}

bool Server::watch(pid_t pid) {
    if (games_.size() >= most_games) return false;
    int fd = watch_process(pid);
    if (fd < 0) return false;
    // Joins the poll on the next round. A game added in the round in which the last other one
    // ended keeps run going.
    games_.push_back(fd);
    return true;
}

}  // namespace sbmidi
