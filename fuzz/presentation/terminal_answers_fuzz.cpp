// Any bytes from a terminal while the game waits for its answers about
// graphics: never a crash, never more bytes out than in, and what is said
// stays within what a terminal can say.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontends/terminal/terminal_graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    TerminalAnswers answers;
    take_answers(bytes, answers);
    if (bytes.size() > size || answers.colour_registers < 0 || answers.colour_registers > 100000 ||
        answers.cell_width < 0 || answers.cell_height < 0) {
        __builtin_trap();
    }
    // What is left is keys: taking again finds nothing that the first pass left whole.
    std::string again = bytes;
    TerminalAnswers more;
    take_answers(again, more);
    if (again.size() > bytes.size()) {
        __builtin_trap();
    }
    return 0;
}
