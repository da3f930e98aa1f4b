#pragma once
// Runs one of the game's own programs by its DOS command name.

#include <filesystem>
#include <string>
#include <string_view>

// The program a command names: "tune4.exe" and a carriage return name
// "tune4". Empty when the command names no plain program.
std::string program_name_of(std::string_view command);

// The music driver and the theme players, which --no-music leaves out.
bool is_music_program(std::string_view name);

// Runs the named program from the program folder, directly (no shell), in
// the working folder, with its input and output away from the game's
// screen, and waits for it. A program that is not there is skipped.
void run_game_program(const std::filesystem::path& program_folder, const std::filesystem::path& working_folder,
                      std::string_view command);
