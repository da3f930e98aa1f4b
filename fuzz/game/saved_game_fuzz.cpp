// Any bytes as a saved game, loaded from the start-up question as a player
// would and played a little: a message or a fatal error, never a crash, a
// hang or a write outside the player's folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/game/fuzz_folder.h"

namespace {

// Load "Fuzz", walk each way, rest, look at the pack, save and load nothing more.
constexpr std::string_view keys =
    "yFuzz{enter}{right}{down}{left}{up}{right}{right}..i{enter}{down}{down}S{up}{left}{wait 3}"
    "{right}6~{up}{up}{up}{left}{left}xn";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz_folder();
    write_file(folder / "Fuzz.osv", std::string_view(reinterpret_cast<const char*>(data), size));
    Folders folders{OMBRAK_WORLD_DIR, folder, folder};
    folders.music = false;
    play_headless(keys, folders);
    return 0;
}
