#pragma once
// Reads a data file field by field, the way every world file is read:
// blanks before a field are skipped; a comma or a line end ends a field and
// is taken with it; a text field may be quoted to hold commas; a number
// field also ends at a blank.

#include <cstddef>
#include <string>
#include <string_view>

// Longest field a data file may hold; a longer one is a broken file.
inline constexpr std::size_t longest_field = 32767;

class FieldReader {
public:
    explicit FieldReader(std::string bytes);

    // Fatal "Input past end of file" when the file has no field left,
    // "Line buffer overflow" for a field past the longest.
    std::string read_text();
    // The rest of the line as it stands: blanks, quotes and commas kept.
    // Fatal "Input past end of file" when no line is left.
    std::string read_line();
    // Also fatal "Type mismatch" when the field is no number and "Overflow"
    // when it does not fit a float.
    float read_number();
    // The same rules for a number kept in a 16-bit integer.
    double read_double();

private:
    bool at_line_end() const;
    void skip_blanks();
    void take_line_end();
    void take_delimiter();
    void require_field() const;

    std::string bytes_;
    std::size_t at_ = 0;
};

// The world's text files (config.omb, OMBRAK.DAT, maps) without the UTF-8
// byte-order mark some editors put at their start. A mark anywhere else is
// left for the reader to refuse.
std::string without_byte_order_mark(std::string bytes);

// Parses the text of a number field; false when it is not a number.
bool parse_number_text(std::string_view text, double& value);
