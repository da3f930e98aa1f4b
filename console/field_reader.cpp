/*
 * Splits a byte string held in memory into fields with one cursor, at_, that only moves forward. A
 * read checks that a byte is left, collects up to a separator, checks the length and then takes
 * the separator, so the next read starts on the next field. Failures leave as a thrown FatalError.
 * The number reads hand their text to parse_number_text, which knows nothing of the cursor.
 */
#include "console/field_reader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "console/fatal_error.h"

FieldReader::FieldReader(std::string bytes) : bytes_(std::move(bytes)) {}

// Does not test the bound itself: callers compare at_ with the size first.
bool FieldReader::at_line_end() const { return bytes_[at_] == '\r' || bytes_[at_] == '\n'; }

// Only spaces count; a tab stays in a text field and makes a number field a type mismatch.
void FieldReader::skip_blanks() {
    while (at_ < bytes_.size() && bytes_[at_] == ' ') {
        ++at_;
    }
}

// CR LF, a lone LF and a lone CR all end a line.
void FieldReader::take_line_end() {
    if (bytes_[at_] == '\r') {
        ++at_;
        // Without this the LF of "5\r\n7" would be read as an empty field, giving a 0 between 5
        // and 7.
        if (at_ < bytes_.size() && bytes_[at_] == '\n') {
            ++at_;
        }
    } else {
        ++at_;
    }
}

// Takes at most one separator, so "1,,2" holds three fields, the middle one empty. At any other
// character nothing is taken: "12 34" reads as 12, then 34. The last field needs no line end.
void FieldReader::take_delimiter() {
    if (at_ >= bytes_.size()) {
        return;
    }
    if (bytes_[at_] == ',') {
        ++at_;
    } else if (at_line_end()) {
        take_line_end();
    }
}

// A separator at the very end opens no further field: after "1," the next read fails instead of
// giving an empty one.
void FieldReader::require_field() const {
    if (at_ >= bytes_.size()) {
        raise_fatal(fatal::input_past_end);
    }
}

std::string FieldReader::read_text() {
    skip_blanks();
    require_field();
    std::string text;
    if (bytes_[at_] == '"') {
        ++at_;
        // A line end also closes a quoted text, so a forgotten quote cannot swallow the following
        // lines.
        while (at_ < bytes_.size() && bytes_[at_] != '"' && !at_line_end()) {
            text.push_back(bytes_[at_++]);
        }
        if (at_ < bytes_.size() && bytes_[at_] == '"') {
            ++at_;
        }
        // Whatever stands between the closing quote and the delimiter is dropped.
        while (at_ < bytes_.size() && bytes_[at_] != ',' && !at_line_end()) {
            ++at_;
        }
    } else {
        while (at_ < bytes_.size() && bytes_[at_] != ',' && !at_line_end()) {
            text.push_back(bytes_[at_++]);
        }
    }
    if (text.size() > longest_field) {
        raise_fatal(fatal::line_buffer_overflow);
    }
    take_delimiter();
    return text;
}

std::string FieldReader::read_line() {
    require_field();
    std::string text;
    while (at_ < bytes_.size() && !at_line_end()) {
        text.push_back(bytes_[at_++]);
    }
    if (text.size() > longest_field) {
        raise_fatal(fatal::line_buffer_overflow);
    }
    // The cursor stands on a line end or at the end of the data here, so no comma is taken.
    take_delimiter();
    return text;
}

double FieldReader::read_double() {
    skip_blanks();
    require_field();
    const std::size_t start = at_;
    while (at_ < bytes_.size() && bytes_[at_] != ',' && bytes_[at_] != ' ' && !at_line_end()) {
        ++at_;
    }
    const std::string_view text(bytes_.data() + start, at_ - start);
    if (text.size() > longest_field) {
        raise_fatal(fatal::line_buffer_overflow);
    }
    // A number ended by blanks still owns the comma or line end after them.
    skip_blanks();
    take_delimiter();
    double value = 0;
    if (!parse_number_text(text, value)) {
        raise_fatal(fatal::type_mismatch);
    }
    return value;
}

float FieldReader::read_number() {
    const double value = read_double();
    // Also catches the infinity that read_double lets through. 1E39 fits a double but not a float,
    // so it fails here.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        raise_fatal(fatal::overflow);
    }
    return static_cast<float>(value);
}

std::string without_byte_order_mark(std::string bytes) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (std::string_view(bytes).starts_with(mark)) {
        bytes.erase(0, mark.size());
    }
    return bytes;
}

bool parse_number_text(std::string_view text, double& value) {
    // An empty field reads as 0, as an empty line does.
    if (text.empty()) {
        value = 0;
        return true;
    }
    // Only checked characters are copied for strtod, which by itself would also take "inf",
    // hexadecimal and leading blanks. On a false return value is left untouched.
    std::string digits;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        digits.push_back(text[i++]);
    }
    bool any_digit = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        digits.push_back(text[i++]);
        any_digit = true;
    }
    if (i < text.size() && text[i] == '.') {
        digits.push_back(text[i++]);
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            digits.push_back(text[i++]);
            any_digit = true;
        }
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "-" and "." do not.
    if (!any_digit) {
        return false;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        // D marks an exponent just as E does, but strtod knows only e: "1.5D3" becomes "1.5e3",
        // 1500.
        digits.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            digits.push_back(text[i++]);
        }
        bool exponent_digit = false;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            digits.push_back(text[i++]);
            exponent_digit = true;
        }
        if (!exponent_digit) {
            return false;
        }
    }
    if (i != text.size()) {
        return false;
    }
    // Too large a number parses as infinite; the reader reports the overflow.
    value = std::strtod(digits.c_str(), nullptr);
    return true;
}
