// sbmidi: the resident MIDI driver the theme players hand their songs to.
//   sbmidi                          start the driver (the game does this)
//   sbmidi --render SONG.mid OUT.wav   the loop of a song into a WAV file

#include "sbmidi/render.h"
#include "sbmidi/resident.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc == 1) return sbmidi::start_resident_driver();
    if (argc == 4 && std::string_view(argv[1]) == "--render") return sbmidi::render_song(argv[2], argv[3]);
    std::cerr << "usage: sbmidi | sbmidi --render SONG.mid OUT.wav\n";
    return 2;
}
