// Feeds a fuzz target its seed files and a few thousand mutations of them.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

// Supplied by the fuzz target this program is linked with. The return value is ignored below, so a
// failing input has to stop the process itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    // The list starts with one empty input, so the target is run even when no seed folder is
    // given.
    std::vector<std::vector<std::uint8_t>> seeds{{}};
    if (argc > 1 && std::filesystem::is_directory(argv[1])) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
            std::ifstream file(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    }
    // A fixed seed repeats the same random numbers on every run; the inputs are the same too as
    // long as the seed files and their listing order are.
    std::mt19937 random(12345);
    std::size_t runs = 0;
    for (const auto& seed : seeds) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        for (int i = 0; i < 2000; ++i) {
            std::vector<std::uint8_t> input = seed;
            const int edits = 1 + static_cast<int>(random() % 8);
            for (int e = 0; e < edits; ++e) {
                // The position may equal the size, which lets an insertion append. Overwriting and
                // erasing skip that position, so an empty input can only grow.
                const auto at = input.empty() ? 0 : random() % (input.size() + 1);
                switch (random() % 3) {
                case 0:
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
                    break;
                case 1:
                    if (at < input.size()) {
                        input[at] = static_cast<std::uint8_t>(random());
                    }
                    break;
                default:
                    if (at < input.size()) {
                        input.erase(input.begin() + static_cast<std::ptrdiff_t>(at));
                    }
                }
            }
            LLVMFuzzerTestOneInput(input.data(), input.size());
            ++runs;
        }
    }
    std::printf("%zu inputs, no failure\n", runs);
    return 0;
}
