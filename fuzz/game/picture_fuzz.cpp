// Any bytes as a picture file, read into either scene buffer and drawn where
// a scene draws it: a fatal error or a picture, never a crash.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/picture_file.h"
#include "frontends/headless/headless_backend.h"

namespace {

template <std::size_t N>
void read_and_draw(Console& console, const std::string& bytes, std::array<std::int16_t, N>& buffer, int x, int y) {
    buffer.fill(0);
    try {
        read_picture_words(bytes, buffer);
        console.put_picture(x, y, std::span<const std::int16_t>(buffer));
    } catch (const FatalError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* const nowhere = std::fopen("/dev/null", "w");
    static HeadlessBackend backend(KeyScript{}, 43200, nowhere, nullptr);
    static Console console(backend, Folders{});
    static std::array<std::int16_t, 2050> small{};
    static std::array<std::int16_t, 4098> large{};
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    console.set_screen_mode(ScreenMode::PictureMode);
    read_and_draw(console, bytes, small, 98, 38);
    read_and_draw(console, bytes, large, 15, 15);
    return 0;
}
