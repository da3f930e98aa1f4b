// The driver's cost while it synthesizes live (a song's first passes, before
// its loop is rendered): the work the audio device asks of it for one second
// of a busy theme (time per second of sound = share of one core;
// target under 3%), and its memory with the soundfont loaded (target under 64 MB);
// songs that loop hundreds of times a second cost no more.

#include "sbmidi/midi_song.h"
#include "sbmidi/song_switch.h"
#include "sbmidi/synth.h"
#include "tests/music/midi_writer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <memory>

namespace {

using namespace music_test;

constexpr int rate = 44100;
constexpr int period = 1024;  // frames the device asks for at a time

// Four bars of melody, bass, chords and drums: more than a theme of the game holds.
Bytes busy_theme() {
    std::initializer_list<Event> melody = {
        {0, {0xC0, 73}}, {0, {0x90, 72, 90}}, {240, {0x80, 72, 0}}, {0, {0x90, 74, 90}}, {240, {0x80, 74, 0}},
        {0, {0x90, 76, 90}}, {480, {0x80, 76, 0}}, {0, {0x90, 79, 90}}, {960, {0x80, 79, 0}}};
    std::initializer_list<Event> bass = {{0, {0xC1, 33}}, {0, {0x91, 36, 100}}, {960, {0x81, 36, 0}},
                                         {0, {0x91, 43, 100}}, {960, {0x81, 43, 0}}};
    std::initializer_list<Event> chords = {{0, {0xC2, 48}}, {0, {0x92, 60, 70}}, {0, {0x92, 64, 70}},
                                           {0, {0x92, 67, 70}}, {1920, {0x82, 60, 0}}, {0, {0x82, 64, 0}},
                                           {0, {0x82, 67, 0}}};
    std::initializer_list<Event> drums = {{0, {0x99, 36, 110}}, {240, {0x89, 36, 0}}, {0, {0x99, 42, 80}},
                                          {240, {0x89, 42, 0}}, {0, {0x99, 38, 100}}, {240, {0x89, 38, 0}},
                                          {0, {0x99, 42, 80}}, {240, {0x89, 42, 0}}, {0, {0x99, 36, 110}},
                                          {960, {0x89, 36, 0}}};
    return midi_file(1, 480, {track(melody), track(bass), track(chords), track(drums)});
}

long resident_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

void BM_DriverPlayingOneSecond(benchmark::State& state) {
    sbmidi::Synth synth(rate);
    if (!synth.usable()) {
        state.SkipWithError("no General MIDI soundfont");
        return;
    }
    sbmidi::SongSwitch songs(rate);
    songs.start(std::make_shared<const sbmidi::Song>(*sbmidi::parse_song(busy_theme(), rate)));
    std::vector<float> left(period), right(period);
    for (auto _ : state) {
        for (int done = 0; done < rate; done += period) songs.render(synth.get(), left.data(), right.data(), period);
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["resident_MB"] = static_cast<double>(resident_kb()) / 1024.0;
}

// Everything at one instant: the song loops as fast as its events may be sent.
Bytes one_instant(int notes) {
    Bytes body;
    for (int i = 0; i < notes; ++i) append(body, {0x00, 0x90, static_cast<std::uint8_t>(36 + i % 60), 80});
    Bytes file = chunk("MThd", {0, 0, 0, 1, 1, 0xE0});
    append(file, chunk("MTrk", body));
    return file;
}

// A song that loops hundreds of times a second costs no more than a theme.
void BM_DriverLoopingAnInstant(benchmark::State& state, int notes) {
    sbmidi::Synth synth(rate);
    if (!synth.usable()) {
        state.SkipWithError("no General MIDI soundfont");
        return;
    }
    sbmidi::SongSwitch songs(rate);
    songs.start(std::make_shared<const sbmidi::Song>(*sbmidi::parse_song(one_instant(notes), rate)));
    std::vector<float> left(period), right(period);
    for (auto _ : state) {
        for (int done = 0; done < rate; done += period) songs.render(synth.get(), left.data(), right.data(), period);
        benchmark::DoNotOptimize(left.data());
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_DriverLoopingAnInstant, one_note, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DriverLoopingAnInstant, thousand_notes, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriverPlayingOneSecond)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
