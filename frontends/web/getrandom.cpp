// The emscripten release of Debian 12 declares getrandom() but its library
// lacks it; the file layer draws its temporary names from it. getentropy()
// reads the same source, the browser's crypto.getRandomValues.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <sys/random.h>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
    constexpr size_t most_at_once = 256;
    if (length > most_at_once) {
        length = most_at_once;
    }
    if (::getentropy(buffer, length) != 0) {
        errno = EIO;
        return -1;
    }
    return static_cast<ssize_t>(length);
}
