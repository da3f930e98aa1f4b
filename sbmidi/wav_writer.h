#pragma once
// Writes 16-bit stereo PCM WAV files as the sound comes.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace sbmidi {

class WavWriter {
public:
    WavWriter(const std::filesystem::path& file, int sample_rate);
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    bool ok() const { return file_ != nullptr && ok_; }

    // Frames of left and right samples in -1..1; louder ones are clipped.
    void append(std::span<const float> left, std::span<const float> right);

    // Completes the header; false when anything could not be written.
    bool finish();

private:
    std::FILE* file_;
    int sample_rate_;
    std::uint32_t data_bytes_ = 0;
    bool ok_ = true;
};

}  // namespace sbmidi
