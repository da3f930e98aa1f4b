#pragma once
// A song as authored: a text score of voices, read into timed notes.
//
//   # comment                      (to the end of any line)
//   title Country road
//   tempo 112                      quarter notes a minute
//   beats 4                        quarter notes a bar; every "|" is checked
//   voice lead program 73 channel 0 velocity 90 pan 64
//   [ c5:q e5:e g5 | a5:h r:h | ]2
//
// Notes: a pitch a-g, "#" or "b", an octave (c4 is middle C), or a drum name
// (kick snare hat open crash ride tom hitom rim clap tamb) or n0-n127; chords
// join pitches with "+"; "r" rests. ":w :h :q :e :s" set the length, "." after
// it dots it and "3" makes it a triplet; a note without one keeps the last.
// "v80" sets the velocity; "[" ... "]N" plays the enclosed part N times.
// Every voice must be as long as the others, so the song loops cleanly.

#include <string>
#include <string_view>
#include <vector>

inline constexpr int ticks_per_quarter = 480;

struct Note {
    int start;   // ticks
    int length;  // ticks
    int pitch;
    int velocity;
};

struct Voice {
    std::string name;
    int program = 0;
    int channel = 0;
    int velocity = 90;
    int pan = 64;
    std::vector<Note> notes;
};

struct Song {
    std::string title;
    int tempo = 120;
    int beats = 0;
    std::vector<Voice> voices;
    int length = 0;  // ticks, the same for every voice

    double seconds() const { return static_cast<double>(length) / ticks_per_quarter * 60.0 / tempo; }
};

struct ScoreError {
    int line;  // 0 when no single line is at fault
    std::string message;
};

// Throws ScoreError for anything the score gets wrong.
Song parse_score(std::string_view text);
