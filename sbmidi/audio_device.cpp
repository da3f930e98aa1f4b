#include "sbmidi/audio_device.h"

#include "sbmidi/pulse_output.h"

#include <array>

namespace sbmidi {

namespace {

// Never "sdl2" nor "file": they would take any machine, and play to nobody.
constexpr std::array drivers = {"alsa", "jack", "oss"};

// These drivers ask for every period in turn: short periods only cost
// wake-ups, long ones delay a change of song.
constexpr int period_frames = 1024;
constexpr int periods = 3;

class FluidOutput : public AudioOutput {
public:
    FluidOutput(fluid_settings_t* settings, Pull pull) : pull_(std::move(pull)) {
        fluid_settings_setint(settings, "audio.period-size", period_frames);
        fluid_settings_setint(settings, "audio.periods", periods);
        for (const char* name : drivers) {
            fluid_settings_setstr(settings, "audio.driver", name);
            device_ = new_fluid_audio_driver2(settings, callback, this);
            if (device_ != nullptr) return;
        }
    }
    FluidOutput(const FluidOutput&) = delete;
    FluidOutput& operator=(const FluidOutput&) = delete;
    ~FluidOutput() override {
        if (device_ != nullptr) delete_fluid_audio_driver(device_);
    }
    bool works() const { return device_ != nullptr; }

private:
    static int callback(void* data, int len, int, float*[], int nout, float* out[]) {
        if (nout >= 2) static_cast<FluidOutput*>(data)->pull_(out[0], out[1], len);
        return FLUID_OK;
    }

    Pull pull_;
    fluid_audio_driver_t* device_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioOutput> open_audio_output(fluid_settings_t* settings, int sample_rate, Pull pull) {
    if (auto pulse = open_pulse_output(sample_rate, pull)) return pulse;
    auto fluid = std::make_unique<FluidOutput>(settings, std::move(pull));
    if (!fluid->works()) return nullptr;
    return fluid;
}

}  // namespace sbmidi
