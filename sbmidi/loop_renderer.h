#pragma once
// Renders the loops of the songs asked for, one at a time, on a thread and a
// synthesizer of its own, and keeps them for the run within a memory budget.
// The newest request wins: a render that is no longer wanted is given up.

#include "sbmidi/midi_song.h"
#include "sbmidi/rendered_loop.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sbmidi {

class LoopRenderer {
public:
    // Told, on the renderer's thread, of every loop it has finished.
    using Ready = std::function<void(const Song* song, std::shared_ptr<const RenderedLoop> loop)>;

    LoopRenderer(int sample_rate, Ready ready);
    LoopRenderer(const LoopRenderer&) = delete;
    LoopRenderer& operator=(const LoopRenderer&) = delete;
    ~LoopRenderer();

    // The loop of a song with the same events, when one is kept.
    std::shared_ptr<const RenderedLoop> find(const Song& song);

    // Renders song's loop, in place of whatever is being rendered.
    void request(std::shared_ptr<const Song> song);

private:
    struct Kept {
        std::shared_ptr<const Song> song;
        std::shared_ptr<const RenderedLoop> loop;
        std::uint64_t used;
    };

    void run();
    void keep(std::shared_ptr<const Song> song, std::shared_ptr<const RenderedLoop> loop);

    const int sample_rate_;
    Ready ready_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::shared_ptr<const Song> wanted_;
    bool ending_ = false;
    std::vector<Kept> kept_;
    std::uint64_t uses_ = 0;
    std::thread thread_;  // last, so that it starts once all else is set
};

}  // namespace sbmidi
