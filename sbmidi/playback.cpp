#include "sbmidi/playback.h"

#include "sbmidi/audio_device.h"

namespace sbmidi {

namespace {

int device_callback(void* data, int len, int, float*[], int nout, float* out[]) {
    if (nout >= 2) static_cast<Playback*>(data)->render(out[0], out[1], len);
    return FLUID_OK;
}

}  // namespace

Playback::Playback(Synth& synth, Log& log) : synth_(synth), log_(log), songs_(synth.sample_rate()) {}

Playback::~Playback() { close_device(); }

void Playback::play(std::shared_ptr<const Song> song) {
    if (device_ == nullptr) {
        // Nothing renders now, so no fade is needed and no lock either.
        songs_.start(std::move(song));
        if (!songs_.silent()) open_device();
        return;
    }
    std::lock_guard guard(lock_);
    songs_.replace(std::move(song));
}

std::size_t Playback::playing_bytes() {
    std::lock_guard guard(lock_);
    return songs_.playing_bytes();
}

bool Playback::wants_tick() {
    std::lock_guard guard(lock_);
    return device_ != nullptr && (songs_.silent() || songs_.fading_to_silence());
}

void Playback::tick() {
    bool silent;
    {
        std::lock_guard guard(lock_);
        silent = songs_.silent();
    }
    if (silent) close_device();
}

void Playback::render(float* left, float* right, int frames) {
    std::lock_guard guard(lock_);
    songs_.render(synth_.get(), left, right, frames);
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
