// Any bytes as a whole world: keys and the world's files, one after another
// with a byte 0x1E between them, started headless. Whatever the files hold,
// the game ends in a message or a fatal error, never a crash or a hang.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "fuzz/game/fuzz_folder.h"

namespace {

constexpr char separator = '\x1e';
constexpr std::array<std::string_view, 19> world_files{
    "config.omb", "OMBRAK.DAT", "world1.map", "world2.map", "world3.map", "world4.map", "city.map",
    "level1.map", "level2.map", "level3.map", "level4.map", "level5.map", "level6.map", "level7.map",
    "level8.map", "level9.map", "level10.map", "level11.map", "level12.map"};

// The pictures stay the shipped ones; their reader has a target of its own.
const std::filesystem::path& world_folder() {
    static const std::filesystem::path folder = [] {
        const auto made = fuzz_folder() / "world";
        std::filesystem::create_directories(made);
        for (const auto& entry : std::filesystem::directory_iterator(OMBRAK_WORLD_DIR)) {
            if (entry.path().extension() == ".spr") {
                std::filesystem::copy_file(entry.path(), made / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const auto next_part = [&rest]() -> std::optional<std::string_view> {
        if (rest.data() == nullptr) {
            return std::nullopt;
        }
        const auto end = rest.find(separator);
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return part;
    };
    const auto& folder = world_folder();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".spr") {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
    const std::string_view keys = next_part().value_or("");
    for (std::string_view name : world_files) {
        const auto part = next_part();
        if (!part) {
            break;  // the files after it are missing
        }
        write_file(folder / name, *part);
    }
    Folders folders{folder, folder, folder};
    folders.music = false;
    play_headless(keys, folders);
    return 0;
}
