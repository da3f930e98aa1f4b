#pragma once
// The resident driver's loop: takes the players' requests on its socket and
// watches the games it serves, until the last of them has ended.

#include "sbmidi/log.h"
#include "sbmidi/midi_song.h"
#include "sbmidi/playback.h"
#include "sbmidi/request_reader.h"

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <vector>

namespace sbmidi {

class Server {
public:
    // listener: a listening socket; game: a process descriptor of the first game.
    Server(int listener, int game, Playback& playback, Log& log, int sample_rate);
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server();

    void run();

private:
    struct Client {
        int fd;
        RequestReader reader;
        std::chrono::steady_clock::time_point since;
        std::uint64_t order;  // when its player connected, counted from 1
    };

    void accept_clients();
    bool serve(Client& client);  // false when the connection is to be closed
    bool answer(Client& client, const Message& message);
    bool watch(pid_t pid);
    void drop_idle_clients();

    int listener_;
    std::vector<int> games_;
    std::vector<Client> clients_;
    Playback& playback_;
    Log& log_;
    int sample_rate_;
    // The song last handed over, by the latest player to connect: a player
    // whose large song finishes arriving after a later player's small one
    // does not replace it.
    std::shared_ptr<const Song> held_;
    std::uint64_t connected_ = 0;    // players accepted so far
    std::uint64_t held_order_ = 0;   // the player held_ came from
    std::uint64_t played_order_ = 0;  // the player whose play request was last taken
};

// A descriptor that becomes readable when process pid ends; -1 when it cannot be had.
int watch_process(pid_t pid);

}  // namespace sbmidi
