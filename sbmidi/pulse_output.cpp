#include "sbmidi/pulse_output.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <vector>

namespace sbmidi {

namespace {

using namespace std::chrono_literals;

// The server holds a second of sound and asks for a quarter at a time.
constexpr auto buffered = 1000ms;
constexpr auto asked_at_once = 250ms;
// After the server's word on what it plays, before our rewrite reaches it.
constexpr auto rewrite_margin = 10ms;
// Long enough that cutting the old song makes no click, short enough to go unnoticed.
constexpr auto fade = 30ms;
constexpr int channels = 2;
constexpr std::size_t frame_bytes = channels * sizeof(float);

std::int64_t frames_in(std::chrono::microseconds span, int rate) { return span.count() * rate / 1000000; }

class PulseOutput : public AudioOutput {
public:
    PulseOutput(int sample_rate, Pull pull)
        : rate_(sample_rate),
          pull_(std::move(pull)),
          history_(static_cast<std::size_t>(frames_in(2 * buffered, sample_rate)) * channels) {}
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    ~PulseOutput() override {
        if (loop_ == nullptr) return;
        pa_threaded_mainloop_stop(loop_);
        if (stream_ != nullptr) {
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (context_ != nullptr) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        pa_threaded_mainloop_free(loop_);
    }

    bool open();

    bool rewrites() const override { return true; }
    void rewrite(const std::function<void()>& change) override;
    std::chrono::milliseconds held() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(buffered + buffered / 2);
    }

private:
    static void context_changed(pa_context*, void* self) {
        pa_threaded_mainloop_signal(static_cast<PulseOutput*>(self)->loop_, 0);
    }
    static void stream_changed(pa_stream*, void* self) {
        pa_threaded_mainloop_signal(static_cast<PulseOutput*>(self)->loop_, 0);
    }
    static void asked(pa_stream*, std::size_t bytes, void* self) {
        static_cast<PulseOutput*>(self)->write(bytes / frame_bytes);
    }
    static void timed(pa_stream*, int success, void* self) { static_cast<PulseOutput*>(self)->replace_queued(success != 0); }

    void write(std::size_t frames);
    void fill(float* out, std::size_t frames);
    void replace_queued(bool timing_known);
    float* history_at(std::int64_t frame) {
        auto size = static_cast<std::int64_t>(history_.size() / channels);
        return &history_[static_cast<std::size_t>(frame % size) * channels];
    }
    // What out_ holds from the stream's frame `from` on, kept for a rewrite.
    void remember(std::int64_t from, std::size_t frames) {
        for (std::size_t i = 0; i < frames; ++i) {
            float* h = history_at(from + static_cast<std::int64_t>(i));
            h[0] = out_[i * 2];
            h[1] = out_[i * 2 + 1];
        }
    }

    const int rate_;
    Pull pull_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::vector<float> left_, right_, out_;
    // What was written lately, frame by frame, for a rewrite to fade out.
    std::vector<float> history_;
    std::int64_t written_ = 0;  // frames
    std::vector<std::function<void()>> changes_;  // waiting for the server's timing
};

bool PulseOutput::open() {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr) return false;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Ombrak music");
    if (context_ == nullptr) return false;
    pa_context_set_state_callback(context_, context_changed, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    pa_threaded_mainloop_lock(loop_);
    if (pa_threaded_mainloop_start(loop_) < 0) {
        pa_threaded_mainloop_unlock(loop_);
        return false;
    }
    bool ready = false;
    for (;;) {
        pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY) break;
        if (!PA_CONTEXT_IS_GOOD(state)) break;
        pa_threaded_mainloop_wait(loop_);
    }
    if (pa_context_get_state(context_) == PA_CONTEXT_READY) {
        pa_sample_spec sound_format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(rate_), channels};
        stream_ = pa_stream_new(context_, "Music", &sound_format, nullptr);
    }
    if (stream_ != nullptr) {
        pa_stream_set_state_callback(stream_, stream_changed, this);
        pa_stream_set_write_callback(stream_, asked, this);
        auto bytes = [&](std::chrono::milliseconds span) {
            return static_cast<std::uint32_t>(frames_in(span, rate_) * static_cast<std::int64_t>(frame_bytes));
        };
        pa_buffer_attr attributes{static_cast<std::uint32_t>(-1), bytes(buffered), static_cast<std::uint32_t>(-1),
                                  bytes(asked_at_once), static_cast<std::uint32_t>(-1)};
        if (pa_stream_connect_playback(stream_, nullptr, &attributes, PA_STREAM_NOFLAGS, nullptr, nullptr) == 0) {
            for (;;) {
                pa_stream_state_t state = pa_stream_get_state(stream_);
                if (state == PA_STREAM_READY) ready = true;
                if (state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state)) break;
                pa_threaded_mainloop_wait(loop_);
            }
        }
    }
    pa_threaded_mainloop_unlock(loop_);
    return ready;
}

void PulseOutput::fill(float* out, std::size_t frames) {
    left_.resize(frames);
    right_.resize(frames);
    pull_(left_.data(), right_.data(), static_cast<int>(frames));
    for (std::size_t i = 0; i < frames; ++i) {
        out[i * 2] = left_[i];
        out[i * 2 + 1] = right_[i];
    }
}

void PulseOutput::write(std::size_t frames) {
    out_.resize(frames * channels);
    fill(out_.data(), frames);
    remember(written_, frames);
    pa_stream_write(stream_, out_.data(), out_.size() * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE);
    written_ += static_cast<std::int64_t>(frames);
}

void PulseOutput::rewrite(const std::function<void()>& change) {
    pa_threaded_mainloop_lock(loop_);
    changes_.push_back(change);
    if (changes_.size() == 1) {
        pa_operation* asking = pa_stream_update_timing_info(stream_, timed, this);
        if (asking != nullptr) {
            pa_operation_unref(asking);
        } else {
            replace_queued(false);
        }
    }
    pa_threaded_mainloop_unlock(loop_);
}

// On the server's word of where it plays: from just after what is heard now,
// the old sound fades out and the new one follows, up to where the queue ended.
void PulseOutput::replace_queued(bool timing_known) {
    for (const auto& change : changes_) change();
    changes_.clear();
    const pa_timing_info* timing = timing_known ? pa_stream_get_timing_info(stream_) : nullptr;
    if (timing == nullptr || timing->read_index_corrupt || timing->write_index_corrupt) return;
    auto history_frames = static_cast<std::int64_t>(history_.size() / channels);
    std::int64_t read = timing->read_index / static_cast<std::int64_t>(frame_bytes);
    std::int64_t heard = read - frames_in(std::chrono::microseconds(timing->sink_usec), rate_);
    std::int64_t from = std::max({heard, written_ - history_frames + 1, std::int64_t{0}}) +
                        frames_in(rewrite_margin, rate_);
    if (from >= written_) return;

    auto frames = static_cast<std::size_t>(written_ - from);
    auto fading = std::min(frames, static_cast<std::size_t>(frames_in(fade, rate_)));
    out_.resize(frames * channels);
    for (std::size_t i = 0; i < fading; ++i) {
        const float* h = history_at(from + static_cast<std::int64_t>(i));
        float gain = 1.0f - static_cast<float>(i) / static_cast<float>(fading);
        out_[i * 2] = h[0] * gain;
        out_[i * 2 + 1] = h[1] * gain;
    }
    fill(out_.data() + fading * channels, frames - fading);
    remember(from, frames);
    // Where the server can no longer rewind, it plays what it had.
    pa_stream_write(stream_, out_.data(), out_.size() * sizeof(float), nullptr,
                    from * static_cast<std::int64_t>(frame_bytes), PA_SEEK_ABSOLUTE);
}

}  // namespace

std::unique_ptr<AudioOutput> open_pulse_output(int sample_rate, Pull pull) {
    auto output = std::make_unique<PulseOutput>(sample_rate, std::move(pull));
    if (!output->open()) return nullptr;
    return output;
}

}  // namespace sbmidi
