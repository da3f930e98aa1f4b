#pragma once
// How the console writes numbers: a sign place, the digits, one blank after.

#include <cstdint>
#include <string>

std::string format_number(float value);
std::string format_number(std::int32_t value);
inline std::string format_number(std::int16_t value) { return format_number(static_cast<std::int32_t>(value)); }
