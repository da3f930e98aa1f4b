#include "sbmidi/synth.h"

#include <array>
#include <system_error>

namespace sbmidi {

namespace {

constexpr std::array soundfonts = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3",
    "/usr/share/sounds/sf3/MuseScore_General.sf3",
};

// Large soundfonts load only the instruments a song uses, to stay small in memory.
constexpr std::uintmax_t load_whole_below = 32u << 20;

// Themes are a handful of instruments; fewer voices cost less when a song piles notes up.
constexpr int voices = 64;

// FluidSynth's own default leaves a lone melody far too quiet beside the game.
constexpr double gain = 0.8;

}  // namespace

std::optional<std::filesystem::path> find_soundfont() {
    for (const char* name : soundfonts) {
        if (fluid_is_soundfont(name)) return std::filesystem::path(name);
    }
    return std::nullopt;
}

Synth::Synth(int sample_rate) : sample_rate_(sample_rate), settings_(new_fluid_settings()) {
    // FluidSynth would print to the terminal; the driver has its own log.
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, nullptr, nullptr);

    fluid_settings_setnum(settings_, "synth.sample-rate", sample_rate);
    fluid_settings_setint(settings_, "synth.polyphony", voices);
    fluid_settings_setnum(settings_, "synth.gain", gain);
    auto font = find_soundfont();
    std::error_code ec;
    if (font && std::filesystem::file_size(*font, ec) >= load_whole_below && !ec) {
        fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    }
    synth_ = new_fluid_synth(settings_);
    if (synth_ != nullptr && font) {
        has_soundfont_ = fluid_synth_sfload(synth_, font->c_str(), 1) != FLUID_FAILED;
    }
}

Synth::~Synth() {
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

}  // namespace sbmidi
