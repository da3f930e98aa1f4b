#pragma once
// Playing through the sound server (PulseAudio, or PipeWire in its place)
// with a long buffer, so that a theme costs a few wake-ups a second; a change
// of song rewrites what the server holds, so it is still heard at once.

#include "sbmidi/audio_device.h"

#include <memory>

namespace sbmidi {

// nullptr when no sound server answers.
std::unique_ptr<AudioOutput> open_pulse_output(int sample_rate, Pull pull);

}  // namespace sbmidi
