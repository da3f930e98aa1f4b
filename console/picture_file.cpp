#include "console/picture_file.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "console/fatal_error.h"
#include "console/field_reader.h"

namespace {

// A word is read into a 16-bit integer: rounded, ties to even.
std::int16_t read_word(FieldReader& reader) {
    const double value = std::nearbyint(reader.read_double());
    if (!(value >= -32768.0 && value <= 32767.0)) {
        raise_fatal(fatal::overflow);
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace

int read_picture_words(std::string bytes, std::span<std::int16_t> buffer) {
    FieldReader reader(std::move(bytes));
    reader.read_number();
    reader.read_number();
    // The words are read by a counted loop from 0 to N: a fraction of N adds
    // no word, and any N below 0 reads none.
    const double last_index = std::floor(static_cast<double>(reader.read_number()));
    if (last_index > static_cast<double>(buffer.size()) - 1) {
        raise_fatal(fatal::subscript_out_of_range);
    }
    const int count = last_index >= 0 ? static_cast<int>(last_index) + 1 : 0;
    for (int i = 0; i < count; ++i) {
        buffer[static_cast<std::size_t>(i)] = read_word(reader);
    }
    return count - 1;
}

int load_picture(const Console& console, std::string_view file_name, std::span<std::int16_t> buffer) {
    return read_picture_words(console.read_world_file(file_name), buffer);
}
