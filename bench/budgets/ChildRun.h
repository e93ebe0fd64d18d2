#pragma once
// Runs another program the way a launcher does: the monotonic timestamp goes into KICK_LAUNCH_NS
// just before exec; the child's output is collected and its peak memory read when it ends.
#include <map>
#include <string>
#include <vector>

namespace Budgets {

struct ChildResult {
    int exitCode = -1;
    double peakRssMib = 0.0;
    std::string output;                    // standard output and error together
    std::map<std::string, double> figures; // the "NAME VALUE" lines of the output
};

ChildResult RunChild(const std::vector<std::string>& args);
// The number after `marker` on the last output line that holds it; negative if none.
double FigureAfter(const std::string& output, const std::string& marker);

} // namespace Budgets
