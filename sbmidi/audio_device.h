#pragma once
// Opens the first audio output that works, trying FluidSynth's drivers in turn.

#include <fluidsynth.h>

namespace sbmidi {

// nullptr when the machine has no audio output at all.
fluid_audio_driver_t* open_audio_device(fluid_settings_t* settings, fluid_audio_func_t render, void* data);

}  // namespace sbmidi
