#pragma once
// Errors that end the program. A FatalError carries the console's message
// ("File not found", "Illegal function call", ...) up to the scene loop, which
// shows it and waits for a key; ProgramExit ends the program with a status.

#include <string>

struct FatalError {
    std::string message;
};

struct ProgramExit {
    int status;
};

// The console's messages, spelt once.
namespace fatal {
inline constexpr const char* illegal_function_call = "Illegal function call";
inline constexpr const char* file_not_found = "File not found";
inline constexpr const char* input_past_end = "Input past end of file";
inline constexpr const char* overflow = "Overflow";
inline constexpr const char* type_mismatch = "Type mismatch";
inline constexpr const char* out_of_memory = "Out of memory";
inline constexpr const char* line_buffer_overflow = "Line buffer overflow";
inline constexpr const char* bad_file_name = "Bad file name";
inline constexpr const char* subscript_out_of_range = "Subscript out of range";
inline constexpr const char* disk_full = "Disk full";
inline constexpr const char* permission_denied = "Permission denied";
// Not the old console's: the saves folder could not be made or written.
inline constexpr const char* saves_folder_unwritable = "Cannot save: the saves folder cannot be written.";
}  // namespace fatal

[[noreturn]] inline void raise_fatal(const char* message) { throw FatalError{message}; }
