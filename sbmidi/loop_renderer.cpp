#include "sbmidi/loop_renderer.h"

#include "sbmidi/synth.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace sbmidi {

namespace {

// Beside the soundfont, what the driver's 64 MB leave for loops; the oldest
// played goes first. A longer song than one loop may hold plays live.
constexpr std::size_t loops_budget = 24u << 20;
constexpr std::size_t largest_loop = 12u << 20;

bool same_song(const Song& a, const Song& b) {
    return a.length_frames == b.length_frames && a.events == b.events;
}

}  // namespace

LoopRenderer::LoopRenderer(int sample_rate, Ready ready)
    : sample_rate_(sample_rate), ready_(std::move(ready)), thread_([this] { run(); }) {}

LoopRenderer::~LoopRenderer() {
    {
        std::lock_guard guard(lock_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::shared_ptr<const RenderedLoop> LoopRenderer::find(const Song& song) {
    std::lock_guard guard(lock_);
    for (Kept& k : kept_) {
        if (same_song(*k.song, song)) {
            k.used = ++uses_;
            return k.loop;
        }
    }
    return nullptr;
}

void LoopRenderer::request(std::shared_ptr<const Song> song) {
    if (static_cast<std::size_t>(song->length_frames) * 2 * sizeof(std::int16_t) > largest_loop) return;
    {
        std::lock_guard guard(lock_);
        wanted_ = std::move(song);
    }
    wake_.notify_one();
}

void LoopRenderer::run() {
    // Rendering is a burst of a second or two: the song heard live comes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    for (;;) {
        std::shared_ptr<const Song> song;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [&] { return ending_ || wanted_ != nullptr; });
            if (ending_) return;
            song = wanted_;
        }
        auto given_up = [&] {
            std::lock_guard guard(lock_);
            return ending_ || wanted_ != song;
        };
        std::shared_ptr<const RenderedLoop> loop;
        {
            // A synthesizer that has played nothing yet, as the song starts live.
            Synth synth(sample_rate_);
            if (synth.usable()) loop = render_loop(synth.get(), song, given_up);
        }
        {
            std::lock_guard guard(lock_);
            if (wanted_ == song) wanted_.reset();
        }
        if (loop != nullptr) keep(song, loop);
        // The render's synthesizer and any loop let go leave the driver's memory.
        malloc_trim(0);
        if (loop != nullptr) ready_(song.get(), std::move(loop));
    }
}

void LoopRenderer::keep(std::shared_ptr<const Song> song, std::shared_ptr<const RenderedLoop> loop) {
    std::lock_guard guard(lock_);
    kept_.push_back({std::move(song), std::move(loop), ++uses_});
    auto total = [&] {
        std::size_t bytes = 0;
        for (const Kept& k : kept_) bytes += k.loop->bytes();
        return bytes;
    };
    while (total() > loops_budget) {
        kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                     [](const Kept& a, const Kept& b) { return a.used < b.used; }));
    }
}

}  // namespace sbmidi
