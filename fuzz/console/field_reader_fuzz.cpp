// Any bytes as a data file: reading fields ends in a field or a fatal error,
// never in a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/fatal_error.h"
#include "console/field_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (int kind = 0; kind < 2; ++kind) {
        FieldReader reader(bytes);
        try {
            // Every read takes at least one byte or fails, so this ends.
            for (std::size_t i = 0; i <= size; ++i) {
                if (kind == 0) {
                    reader.read_text();
                } else {
                    reader.read_number();
                }
            }
        } catch (const FatalError&) {
        }
    }
    return 0;
}
