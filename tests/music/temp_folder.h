#pragma once
// A fresh private folder for one test, removed with everything in it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace music_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ombrak-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(path_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Every file below a folder with its size, to see what a program left.
    static std::set<std::pair<std::string, std::uintmax_t>> listing_of(const std::filesystem::path& folder) {
        std::set<std::pair<std::string, std::uintmax_t>> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            out.emplace(e.path().string(), e.is_regular_file() ? e.file_size() : 0);
        }
        return out;
    }
    std::set<std::pair<std::string, std::uintmax_t>> listing() const { return listing_of(path_); }

private:
    std::filesystem::path path_;
};

}  // namespace music_test
