#pragma once
// The game's file services: whole files in, whole files out, names that stay
// inside their folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Largest file the game reads; a bigger one is refused, never loaded.
inline constexpr std::uintmax_t largest_data_file = 16u * 1024u * 1024u;

// True for a name that names a file in its folder and nothing else: not
// empty, no folder separator, no NUL, not "." or "..".
bool is_plain_file_name(std::string_view name);

// The whole file. Fatal "Bad file name" for a name that is not plain,
// "File not found" when it is missing or no regular file (a FIFO, a folder),
// "Permission denied" when it may not be read, "Out of memory" when too big.
std::string read_whole_file(const std::filesystem::path& folder, std::string_view name);

// Replaces the file with these bytes: written to a new file of a unique name
// in the same folder (created exclusively, never through a link), flushed,
// then renamed over the name, so a failed write leaves the old file whole and
// two writers never share a half-written file. "Permission denied", "Disk
// full" or "Bad file name" when it cannot be done.
void write_whole_file(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);
