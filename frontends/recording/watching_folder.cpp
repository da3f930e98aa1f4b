#include "frontends/recording/watching_folder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

WatchingFolder::WatchingFolder(const std::filesystem::path& saves, std::string& why_not) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrak-watching-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        why_not = std::strerror(errno);
        return;
    }
    path_ = pattern;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(saves, error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::error_code kind_error;
        if ((extension == ".osv" || extension == ".won") && entry.is_regular_file(kind_error) &&
            !entry.is_symlink(kind_error)) {
            std::error_code copy_error;
            std::filesystem::copy_file(entry.path(), path_ / entry.path().filename(), copy_error);
        }
    }
}

WatchingFolder::~WatchingFolder() {
    if (!path_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
}
