#pragma once
// The FluidSynth synthesizer with a General MIDI soundfont from the system.

#include <fluidsynth.h>

#include <filesystem>
#include <optional>

namespace sbmidi {

// The first General MIDI soundfont installed: the system's default, then the
// known soundfont packages.
std::optional<std::filesystem::path> find_soundfont();

class Synth {
public:
    explicit Synth(int sample_rate);
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;
    ~Synth();

    // A synthesizer with its soundfont loaded; without one nothing can sound.
    bool usable() const { return has_soundfont_; }
    int sample_rate() const { return sample_rate_; }
    fluid_settings_t* settings() const { return settings_; }
    fluid_synth_t* get() const { return synth_; }

private:
    int sample_rate_;
    fluid_settings_t* settings_;
    fluid_synth_t* synth_ = nullptr;
    bool has_soundfont_ = false;
};

}  // namespace sbmidi
