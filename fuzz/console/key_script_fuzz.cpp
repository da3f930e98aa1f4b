// Any bytes as a key script: parsed or refused with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontends/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const KeyScript script = parse_key_script(std::string_view(reinterpret_cast<const char*>(data), size));
    // Every key takes at least one byte of the script.
    if (script.items.size() > size) {
        __builtin_trap();
    }
    return 0;
}
