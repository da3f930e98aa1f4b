/*
 * Writes a number as text in a sign place, a body and a closing blank. Whole floats below ten
 * million go to the integer version. Other floats are rounded to a digit string and a power of
 * ten, meaning digits × 10^exponent, which fixed_form or scientific_form then lays out.
 */
#include "console/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/fatal_error.h"

namespace {

constexpr int significant_digits = 7;

// The exact decimal expansion of a float, rounded half away from zero to
// seven significant digits: the digits without trailing zeros, and the power
// of ten of the last digit.
void round_to_seven(float magnitude, std::string& digits, int& exponent) {
    // A float's decimal expansion is finite and shorter than this.
    char text[200];
    // With 150 places snprintf has nothing to round, so the eighth digit alone decides the
    // rounding below.
    std::snprintf(text, sizeof text, "%.150e", static_cast<double>(magnitude));
    const std::string_view expansion(text);
    const auto e_at = expansion.find('e');
    int decimal_exponent = std::atoi(text + e_at + 1);

    std::string all;
    for (char ch : expansion.substr(0, e_at)) {
        if (ch != '.') {
            all.push_back(ch);
        }
    }
    digits = all.substr(0, significant_digits);
    if (all[significant_digits] >= '5') {
        int i = significant_digits - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // All seven digits were nines and are now zeros: 9999999 followed by a 6 becomes 1000000
        // with the power one higher.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++decimal_exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    // Moves the power from the first digit to the last. For 0.1 the digits 1000000 get -7;
    // dropping six zeros leaves "1" and -1.
    exponent = decimal_exponent - (significant_digits - 1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
}

// whole counts the digits before the point: "125" with -1 gives 2 and "12.5"; "5" with -2 gives -1
// and ".05", with no zero before the point.
std::string fixed_form(const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    const int whole = n + exponent;
    std::string text;
    if (whole > 0) {
        if (exponent >= 0) {
            text.append(digits).append(static_cast<std::size_t>(exponent), '0');
        } else {
            text.append(digits, 0, static_cast<std::size_t>(whole)).append(1, '.').append(digits, static_cast<std::size_t>(whole));
        }
    } else {
        text.append(1, '.').append(static_cast<std::size_t>(-whole), '0').append(digits);
    }
    return text;
}

std::string scientific_form(const std::string& digits, int exponent) {
    std::string text(1, digits.front());
    if (digits.size() > 1) {
        text.append(1, '.').append(digits, 1);
    }
    // The power of the first digit: "15" with exponent 9 gives 10, hence "1.5E+10".
    const int power = static_cast<int>(digits.size()) + exponent - 1;
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", power < 0 ? '-' : '+', std::abs(power));
    return text + tail;
}

}  // namespace

std::string format_number(float value) {
    // Must come first: infinity and NaN print without the 'e' that round_to_seven looks for.
    if (!std::isfinite(value)) {
        raise_fatal(fatal::overflow);
    }
    if (value == 0.0f) {
        return " 0 ";
    }
    // Whole values of up to seven digits, nearly every number the game
    // prints, come out as their digits.
    if (std::fabs(value) < 1e7f && value == std::trunc(value)) {
        return format_number(static_cast<std::int32_t>(value));
    }
    std::string digits;
    int exponent = 0;
    round_to_seven(std::fabs(value), digits, exponent);
    const int n = static_cast<int>(digits.size());
    // Small values with many digits turn scientific early: 0.01234567 has exponent -8 and prints
    // as 1.234567E-02, while 0.05 stays fixed.
    const bool fixed = std::abs(exponent) <= significant_digits && n + exponent <= significant_digits;
    const std::string body = fixed ? fixed_form(digits, exponent) : scientific_form(digits, exponent);
    std::string text(1, value < 0 ? '-' : ' ');
    return text.append(body).append(1, ' ');
}

std::string format_number(std::int32_t value) {
    // Widened before the sign is dropped, because 2147483648 does not fit 32 bits.
    const auto magnitude = static_cast<std::int64_t>(value);
    std::string text(1, value < 0 ? '-' : ' ');
    return text.append(std::to_string(magnitude < 0 ? -magnitude : magnitude)).append(1, ' ');
}
