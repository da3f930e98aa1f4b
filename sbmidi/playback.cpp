#include "sbmidi/playback.h"

#include "sbmidi/audio_device.h"

#include <algorithm>

namespace sbmidi {

namespace {

// Long enough that cutting the old song makes no click, short enough to go unnoticed.
constexpr double fade_seconds = 0.03;

int device_callback(void* data, int len, int, float*[], int nout, float* out[]) {
    if (nout >= 2) static_cast<Playback*>(data)->render(out[0], out[1], len);
    return FLUID_OK;
}

}  // namespace

Playback::Playback(Synth& synth, Log& log)
    : synth_(synth), log_(log), fade_frames_(std::max(1, static_cast<int>(fade_seconds * synth.sample_rate()))) {}

Playback::~Playback() { close_device(); }

void Playback::play(std::shared_ptr<const Song> song) {
    if (device_ == nullptr) {
        // Nothing renders now, so no fade is needed and no lock either.
        switching_ = false;
        next_.reset();
        now_.start(std::move(song));
        if (now_.song() != nullptr) open_device();
        return;
    }
    std::lock_guard guard(lock_);
    if (!switching_) fade_left_ = fade_frames_;
    switching_ = true;
    next_ = std::move(song);
}

std::size_t Playback::playing_bytes() {
    std::lock_guard guard(lock_);
    const Song* song = switching_ ? next_.get() : now_.song();
    return song != nullptr ? song->file_bytes : 0;
}

bool Playback::wants_tick() {
    std::lock_guard guard(lock_);
    return device_ != nullptr && (switching_ ? next_ == nullptr : now_.song() == nullptr);
}

void Playback::tick() {
    bool silent;
    {
        std::lock_guard guard(lock_);
        silent = !switching_ && now_.song() == nullptr;
    }
    if (silent) close_device();
}

void Playback::render(float* left, float* right, int frames) {
    std::lock_guard guard(lock_);
    while (frames > 0) {
        if (!switching_) {
            now_.render(synth_.get(), left, right, frames);
            return;
        }
        int n = std::min(frames, fade_left_);
        now_.render(synth_.get(), left, right, n);
        for (int i = 0; i < n; ++i) {
            float gain = static_cast<float>(fade_left_ - i) / static_cast<float>(fade_frames_);
            left[i] *= gain;
            right[i] *= gain;
        }
        fade_left_ -= n;
        left += n;
        right += n;
        frames -= n;
        if (fade_left_ == 0) {
            // Silent now: a full reset leaves no note, controller or echo of the old song.
            fluid_synth_system_reset(synth_.get());
            now_.start(std::move(next_));
            next_.reset();
            switching_ = false;
        }
    }
}

void Playback::open_device() {
    if (synth_.usable()) device_ = open_audio_device(synth_.settings(), device_callback, this);
    if (device_ == nullptr && !told_no_device_) {
        told_no_device_ = true;
        log_.line(synth_.usable() ? "no audio device: the music stays silent"
                                  : "no General MIDI soundfont: the music stays silent");
    }
}

void Playback::close_device() {
    if (device_ != nullptr) delete_fluid_audio_driver(device_);
    device_ = nullptr;
}

}  // namespace sbmidi
