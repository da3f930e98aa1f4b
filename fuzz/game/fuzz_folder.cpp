/*
 * Gives fuzz targets a folder for their input files and runs the game on them. The folder is made
 * on the first call and shared by later ones, so files stay from one input to the next until
 * overwritten or removed.
 */
#include "fuzz/game/fuzz_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "frontends/headless/headless_backend.h"
#include "frontends/run_game.h"

const std::filesystem::path& fuzz_folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        auto made = base / ("ombrak-fuzz-" + std::to_string(::getpid()));
        // Process ids get reused, so a folder of this name may be left from an earlier process.
        std::filesystem::remove_all(made);
        std::filesystem::create_directories(made);
        std::atexit([] { std::filesystem::remove_all(fuzz_folder()); });
        return made;
    }();
    return folder;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    // Truncating matters when an input is shorter than the one before it.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int play_headless(std::string_view keys, const Folders& folders) {
    // Opened once and shared by all runs, so repeated inputs don't use up file descriptors.
    static std::FILE* const nowhere = std::fopen("/dev/null", "w");
    KeyScript script = parse_key_script(keys);
    if (!script.error.empty()) {
        // Keys that don't parse become an empty script, so the game still starts and reads the
        // files.
        script = parse_key_script("");
    }
    HeadlessBackend backend(std::move(script), 43200, nowhere, nullptr);
    return run_game(backend, folders);
}
