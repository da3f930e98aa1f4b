#pragma once
// The player's own files are named after the character: the name as typed
// (code page 437) written as UTF-8, the way the system shows file names.

#include <string>
#include <string_view>

// For example player_file_name("Ré", ".osv") names "Ré.osv" in UTF-8.
std::string player_file_name(std::string_view name, std::string_view suffix);
