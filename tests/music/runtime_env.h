#pragma once
// Points this test process at a runtime folder of its own, as the programs
// under test are pointed, and back again afterwards.

#include "temp_folder.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace music_test {

class RuntimeEnv {
public:
    RuntimeEnv() {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
        setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    }
    RuntimeEnv(const RuntimeEnv&) = delete;
    RuntimeEnv& operator=(const RuntimeEnv&) = delete;
    ~RuntimeEnv() {
        if (old_) {
            setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
    std::optional<std::string> old_;
};

}  // namespace music_test
