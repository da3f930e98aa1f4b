// ombrak-check-world FOLDER: proves the rules a world folder must keep; prints
// each broken rule as "file:row:column: rule" and exits 1 when any is broken.

#include <filesystem>
#include <iostream>

#include "tools/world_check/rules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ombrak-check-world FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "ombrak-check-world: " << folder.string() << " is no folder\n";
        return 2;
    }
    const Report report = check_world(read_world_folder(folder));
    report.print(std::cout);
    if (!report.clean()) {
        std::cout << report.faults().size() << " broken rule(s)\n";
        return 1;
    }
    return 0;
}
