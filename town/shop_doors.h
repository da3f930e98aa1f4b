#pragma once
// The city's shop doors as data: their characters and the way out of each
// shop. Shared with the world checker.

#include <string_view>

inline constexpr char doctor_door = 'n';
inline constexpr char bank_door = '-';
inline constexpr char clerk_door = 'u';
inline constexpr char fortune_teller_door = 'y';  // never open
inline constexpr std::string_view shop_doors = "n-uy";

// Columns from a shop's door to where the player stands on leaving it: the
// clerk lets the player out to the right, the others to the left.
inline constexpr int leaving_step(char door) {
    if (door == clerk_door) {
        return 1;
    }
    return door == doctor_door || door == bank_door ? -1 : 0;
}
