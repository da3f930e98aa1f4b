/*
 * Loads a whole WAV file, accepts it only in one fixed layout, a 44-byte header with the samples
 * right behind it, and measures length and loudness from the interleaved samples.
 */
#pragma once
// Reads back the 16-bit PCM WAV files sbmidi --render writes.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace music_test {

struct Wav {
    int channels;
    int rate;
    std::vector<std::int16_t> samples;  // interleaved
    // 220500 samples in 2 channels at 44100 give 2.5 seconds.
    double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
    double rms() const {
        double sum = 0;
        for (auto s : samples) sum += static_cast<double>(s) * s;
        // Full scale becomes about 1, and a file without samples gives 0 instead of a division by
        // zero.
        return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
    }
};

inline std::optional<Wav> read_wav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        // Little-endian, so the highest byte goes in first: 44 AC 00 00 reads as 0xAC44, or 44100.
        for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
        return v;
    };
    // The size test must come first, because the others read up to byte 43. Both stored sizes must
    // match the file exactly, so a file cut short is refused.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 36, b.begin() + 40) != "data" || u(20, 2) != 1 || u(34, 2) != 16 ||
        u(40, 4) != b.size() - 44 || u(4, 4) != b.size() - 8) {
        return std::nullopt;
    }
    Wav w{static_cast<int>(u(22, 2)), static_cast<int>(u(24, 4)), {}};
    for (std::size_t at = 44; at + 1 < b.size(); at += 2) w.samples.push_back(static_cast<std::int16_t>(u(at, 2)));
    return w;
}

}  // namespace music_test
