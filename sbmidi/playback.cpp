#include "sbmidi/playback.h"

namespace sbmidi {

std::unique_ptr<AudioOutput> open_machine_output(Synth& synth, Pull pull) {
    return open_audio_output(synth.settings(), synth.sample_rate(), std::move(pull));
}

Playback::Playback(Synth& synth, Log& log, OpenOutput open_output)
    : synth_(synth),
      log_(log),
      open_output_(std::move(open_output)),
      songs_(synth.sample_rate()),
      loops_(synth.sample_rate(), [this](const Song* song, std::shared_ptr<const RenderedLoop> loop) {
          loop_ready(song, std::move(loop));
      }) {}

Playback::~Playback() { close_output(); }

void Playback::play(std::shared_ptr<const Song> song) {
    std::shared_ptr<const RenderedLoop> loop = song != nullptr ? loops_.find(*song) : nullptr;
    {
        std::lock_guard guard(lock_);
        asked_bytes_ = song != nullptr ? song->file_bytes : 0;
        silent_since_ = std::chrono::steady_clock::now();
    }
    if (output_ != nullptr && output_->rewrites()) {
        output_->rewrite([this, song, loop] {
            std::lock_guard guard(lock_);
            songs_.cut_to(synth_.get(), song, loop);
        });
    } else if (output_ != nullptr && !songs_silent()) {
        std::lock_guard guard(lock_);
        songs_.replace(song, loop);
    } else {
        // Nothing is heard now, so no fade is needed.
        std::lock_guard guard(lock_);
        songs_.start(song, loop);
    }
    if (output_ == nullptr && !songs_silent()) open_output();
    // Rendering is only worth it when someone hears the song.
    if (song != nullptr && loop == nullptr && output_ != nullptr) loops_.request(song);
}

bool Playback::songs_silent() {
    std::lock_guard guard(lock_);
    return songs_.silent();
}

std::size_t Playback::playing_bytes() {
    std::lock_guard guard(lock_);
    return asked_bytes_;
}

bool Playback::playing_rendered() {
    std::lock_guard guard(lock_);
    return songs_.playing_rendered();
}

bool Playback::wants_tick() {
    std::lock_guard guard(lock_);
    return output_ != nullptr && (songs_.silent() || songs_.fading_to_silence());
}

void Playback::tick() {
    bool quiet;
    {
        std::lock_guard guard(lock_);
        quiet = songs_.silent() && output_ != nullptr &&
                std::chrono::steady_clock::now() - silent_since_ >= output_->held();
    }
    if (quiet) close_output();
}

void Playback::render(float* left, float* right, int frames) {
    std::lock_guard guard(lock_);
    songs_.render(synth_.get(), left, right, frames);
}

void Playback::loop_ready(const Song* song, std::shared_ptr<const RenderedLoop> loop) {
    std::lock_guard guard(lock_);
    songs_.offer_loop(song, std::move(loop));
}

void Playback::open_output() {
    if (synth_.usable()) output_ = open_output_(synth_, [this](float* left, float* right, int frames) {
        render(left, right, frames);
    });
    if (output_ == nullptr && !told_no_output_) {
        told_no_output_ = true;
        log_.line(synth_.usable() ? "no audio device: the music stays silent"
                                  : "no General MIDI soundfont: the music stays silent");
    }
}

void Playback::close_output() { output_.reset(); }

}  // namespace sbmidi
