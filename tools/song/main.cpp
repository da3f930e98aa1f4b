// ombrak-song SCORE OUTPUT [--min-seconds S]
// Compiles a text score to a General MIDI file; refuses a song the theme
// players could not load, and with --min-seconds one too short to loop well.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/song/midi_file.h"

// Exits with 2 for a command line it can't use and with 1 when the score can't be read, compiled,
// accepted or written.
int main(int argc, char** argv) {
    double min_seconds = 0;
    if (argc == 5 && std::string(argv[3]) == "--min-seconds") {
        try {
            min_seconds = std::stod(argv[4]);
        } catch (const std::exception&) {
            // Text that std::stod can't read sets a count that no valid call has, so the check
            // below prints the usage.
            argc = 0;
        }
    }
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: ombrak-song SCORE OUTPUT [--min-seconds S]\n";
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << source << ": cannot be read\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const Song song = parse_score(text);
        const std::string bytes = midi_bytes(song);
        // Size and duration are both checked before the output is opened, so a refused song leaves
        // an earlier file as it was.
        if (bytes.size() > largest_song) {
            std::cerr << source << ": " << bytes.size() << " bytes is more than a theme player loads\n";
            return 1;
        }
        // Without the option the minimum is 0, so even a very short song passes.
        if (song.seconds() < min_seconds) {
            std::cerr << source << ": the loop lasts " << song.seconds() << " s, less than " << min_seconds << " s\n";
            return 1;
        }
        std::ofstream out(argv[2], std::ios::binary);
        out << bytes;
        if (!out) {
            std::cerr << argv[2] << ": cannot be written\n";
            return 1;
        }
    } catch (const ScoreError& error) {
        std::cerr << source << ':' << (error.line > 0 ? std::to_string(error.line) + ":" : "") << ' '
                  << error.message << '\n';
        return 1;
    }
    return 0;
}
