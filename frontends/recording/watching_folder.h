#pragma once
// Where a watched recording's game keeps its files: a folder of its own,
// filled with copies of the player's saved games and win records (the
// recorded game may load one) and removed when the watching ends, so that
// watching never changes the player's files.

#include <filesystem>
#include <string>

class WatchingFolder {
public:
    // Empty path(), with the reason in why_not, when no folder could be made.
    WatchingFolder(const std::filesystem::path& saves, std::string& why_not);
    ~WatchingFolder();
    WatchingFolder(const WatchingFolder&) = delete;
    WatchingFolder& operator=(const WatchingFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
