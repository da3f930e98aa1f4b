#include "frontends/recording/world_fingerprint.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <vector>

namespace {

// FNV-1a, 64 bits: enough to tell worlds apart, not meant against forgery.
struct Checksum {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void add(const char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            value = (value ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
        }
    }
    void add(const std::string& text) { add(text.data(), text.size() + 1); }  // with its end
};

// Only letters, digits, '.', '-' and '_' survive, so the name is one plain word.
std::string plain_name(const std::string& folder_name) {
    std::string name;
    for (char c : folder_name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        name += plain ? c : '_';
    }
    name.resize(std::min<std::size_t>(name.size(), 64));
    return name.empty() ? "world" : name;
}

// A world folder that also keeps the player's files (as tests do) keeps its
// checksum while games are saved, won and recorded in it.
bool is_players_file(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string name = file.filename().string();
    return name.empty() || name[0] == '.' || extension == ".osv" || extension == ".won" || extension == ".keys" ||
           extension == ".tmp";
}

}  // namespace

WorldFingerprint world_fingerprint(const std::filesystem::path& world) {
    std::error_code error;
    const auto folder = std::filesystem::weakly_canonical(world, error);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(world, error)) {
        std::error_code kind_error;
        if (entry.is_regular_file(kind_error) && !is_players_file(entry.path())) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    Checksum checksum;
    for (const auto& file : files) {
        checksum.add(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        char chunk[65536];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            checksum.add(chunk, static_cast<std::size_t>(in.gcount()));
        }
        checksum.add("");
    }
    return {plain_name((error ? world : folder).filename().string()), checksum.value};
}
