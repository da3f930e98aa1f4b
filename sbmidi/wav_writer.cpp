/*
 * Streams 16-bit stereo sound into a WAV file whose length isn't known until the end. The
 * constructor writes a header with zero sizes, append adds frames behind it and counts their
 * bytes, and finish goes back and writes the header again with that count. Once a write has
 * failed, ok() stays false and both append and finish return at once.
 */
#include "sbmidi/wav_writer.h"

#include "sbmidi/rendered_loop.h"

#include <algorithm>
#include <array>
#include <vector>

namespace sbmidi {

namespace {

constexpr int channels = 2;
constexpr int bytes_per_sample = 2;

constexpr std::size_t header_bytes = 44;

// Least significant byte first, as WAV files are.
void put(std::uint8_t* at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::array<std::uint8_t, header_bytes> wav_header(int rate, std::uint32_t data_bytes) {
    std::array<std::uint8_t, header_bytes> h{};
    auto tag = [&](std::size_t at, const char* t) { std::copy(t, t + 4, h.begin() + static_cast<std::ptrdiff_t>(at)); };
    tag(0, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36 header bytes plus the
    // data, so 100 frames (400 bytes) give 436.
    put(&h[4], 36 + data_bytes, 4);
    tag(8, "WAVE");
    tag(12, "fmt ");
    put(&h[16], 16, 4);
    put(&h[20], 1, 2);  // integer PCM
    put(&h[22], channels, 2);
    put(&h[24], static_cast<std::uint32_t>(rate), 4);
    put(&h[28], static_cast<std::uint32_t>(rate * channels * bytes_per_sample), 4);
    put(&h[32], channels * bytes_per_sample, 2);
    put(&h[34], 8 * bytes_per_sample, 2);
    tag(36, "data");
    put(&h[40], data_bytes, 4);
    return h;
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int sample_rate)
    : file_(std::fopen(file.c_str(), "wb")), sample_rate_(sample_rate) {
    if (file_ == nullptr) return;
    auto h = wav_header(sample_rate_, 0);  // sizes filled in by finish
    ok_ = std::fwrite(h.data(), 1, h.size(), file_) == h.size();
}

WavWriter::~WavWriter() {
    if (file_ != nullptr) std::fclose(file_);
}

void WavWriter::append(std::span<const float> left, std::span<const float> right) {
    if (!ok()) return;
    std::size_t frames = std::min(left.size(), right.size());
    std::vector<std::uint8_t> bytes(frames * channels * bytes_per_sample);
    for (std::size_t i = 0; i < frames; ++i) {
        // The cast keeps a negative sample's two's complement bits: -2 becomes 0xFFFE, stored as
        // FE FF.
        put(&bytes[i * 4], static_cast<std::uint16_t>(to_pcm(left[i])), bytes_per_sample);
        put(&bytes[i * 4 + 2], static_cast<std::uint16_t>(to_pcm(right[i])), bytes_per_sample);
    }
    ok_ = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    data_bytes_ += static_cast<std::uint32_t>(bytes.size());
}

bool WavWriter::finish() {
    if (!ok()) return false;
    auto h = wav_header(sample_rate_, data_bytes_);
    // The new header is as long as the first, so the samples stay untouched. The file position
    // ends up just behind it, so no append may follow.
    ok_ = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size() &&
          std::fflush(file_) == 0;
    return ok_;
}

}  // namespace sbmidi
