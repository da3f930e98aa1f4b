/*
 * Copies a file's bytes unchanged into a string through a binary stream.
 */
#include "tests/support/read_file.h"

#include <fstream>
#include <sstream>

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
