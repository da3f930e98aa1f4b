#pragma once
// The list of broken rules a check finds, each tied to a file and a cell.

#include <iosfwd>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct Fault {
    std::string file;
    int row = 0;  // 0 when the fault is not tied to a row
    int col = 0;  // 0 when it is not tied to a column
    std::string what;
};

class Report {
public:
    void fault(std::string file, int row, int col, std::string what);
    bool clean() const { return faults_.empty(); }
    const std::vector<Fault>& faults() const { return faults_; }
    // One line per fault: "file:row:col: what".
    void print(std::ostream& out) const;

private:
    std::vector<Fault> faults_;
    std::set<std::tuple<std::string, int, int, std::string>> known_;
};
