#include "sbmidi/audio_device.h"

#include <array>

namespace sbmidi {

namespace {

// Never "sdl2" nor "file": they would take any machine, and play to nobody.
constexpr std::array drivers = {"pulseaudio", "alsa", "jack", "oss"};

// Background music can afford a little latency; short periods only cost wake-ups.
constexpr int period_frames = 1024;
constexpr int periods = 3;

}  // namespace

fluid_audio_driver_t* open_audio_device(fluid_settings_t* settings, fluid_audio_func_t render, void* data) {
    fluid_settings_setint(settings, "audio.period-size", period_frames);
    fluid_settings_setint(settings, "audio.periods", periods);
    for (const char* name : drivers) {
        fluid_settings_setstr(settings, "audio.driver", name);
        if (auto* device = new_fluid_audio_driver2(settings, render, data)) return device;
    }
    return nullptr;
}

}  // namespace sbmidi
