#include "tools/world_check/report.h"

#include <ostream>
#include <utility>

void Report::fault(std::string file, int row, int col, std::string what) {
    // The same broken cell is often met by several paths of a search; say it once.
    if (!known_.emplace(file, row, col, what).second) {
        return;
    }
    faults_.push_back(Fault{std::move(file), row, col, std::move(what)});
}

void Report::print(std::ostream& out) const {
    for (const Fault& f : faults_) {
        out << f.file;
        if (f.row > 0) {
            out << ':' << f.row;
            if (f.col > 0) {
                out << ':' << f.col;
            }
        }
        out << ": " << f.what << '\n';
    }
}
