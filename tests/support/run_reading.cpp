/*
 * Searches a finished run's pauses for text and picks single lines out of a saved file.
 */
#include "tests/support/run_reading.h"

#include <fstream>

int pause_with(const ScenarioResult& run, const std::string& text) {
    for (std::size_t i = 0; i < run.pauses.size(); ++i) {
        if (run.pauses[i].find(text) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool paused_with(const ScenarioResult& run, const std::string& text) { return pause_with(run, text) >= 0; }

std::string line_of_file(const std::filesystem::path& file, int n) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    for (int i = 0; i < n && std::getline(in, line); ++i) {
    }
    // getline drops only the '\n', so a line ended by CR LF still carries its '\r' here.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}
