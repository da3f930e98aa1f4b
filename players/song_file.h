#pragma once
// Loading a song file whole, as the players hand it to the driver.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace players {

// A name without "." gets ".MID".
std::string song_file_name(std::string_view name);

// The file's bytes; empty when it is missing, empty or longer than 65535
// bytes. Only reads: never creates, changes or removes a file.
std::vector<std::uint8_t> load_song(std::string_view name);

}  // namespace players
