#include "frontends/play_backend.h"

std::unique_ptr<Backend> open_play_backend(BackendChoice, std::optional<double>, std::string& why_not) {
    why_not = "this build has no window or terminal to play in";
    return nullptr;
}
