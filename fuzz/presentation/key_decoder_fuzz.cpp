// Any bytes from a terminal, read in any pieces, with the Esc wait running
// out at any point: only well-formed console keys, never a crash, and the
// same keys however the bytes were split when no wait ran out.
// The first byte picks the size of the pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/key_decoder.h"

namespace {

bool well_formed(const std::string& key) {
    if (key.size() == 1) {
        return key[0] != 0;
    }
    return key.size() == 2 && key[0] == 0 && std::string_view("HPMKGORS").find(key[1]) != std::string_view::npos;
}

void take(KeyDecoder& decoder, std::vector<std::string>& keys) {
    while (auto key = decoder.next()) {
        if (!well_formed(*key)) {
            __builtin_trap();
        }
        keys.push_back(std::move(*key));
    }
}

// Reads the bytes in pieces; gives up waiting after each piece if asked, and
// always at the end, when nothing may be left waiting.
std::vector<std::string> decode(std::string_view bytes, std::size_t piece, bool impatient) {
    KeyDecoder decoder;
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.feed(bytes.substr(at, piece));
        take(decoder, keys);
        if (impatient && decoder.waiting_for_more()) {
            decoder.give_up_waiting();
            take(decoder, keys);
        }
    }
    decoder.give_up_waiting();
    take(decoder, keys);
    // Every key takes at least one byte.
    if (decoder.waiting_for_more() || keys.size() > bytes.size()) {
        __builtin_trap();
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (decode(bytes, bytes.size() + 1, false) != decode(bytes, piece, false)) {
        __builtin_trap();
    }
    decode(bytes, piece, true);
    return 0;
}
