/*
 * Forks and execs a program with both output streams sent into one pipe, reads that pipe to its
 * end, then reaps the child for exit code and peak memory. The text is parsed into named figures
 * last. A failed pipe or fork leaves the exit code at -1.
 */
#include "ChildRun.h"

#include <cstdlib>
#include <ctime>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Budgets {
namespace {

long long MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void ReadFigures(ChildResult& result)
{
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, rest;
        double value = 0.0;
        // Takes lines of exactly two words: "boxes 12.5" is kept, "boxes 12.5 ms" is not, and a
        // repeated name keeps its last value.
        if (words >> name >> value && !(words >> rest)) result.figures[name] = value;
    }
}

} // namespace

ChildResult RunChild(const std::vector<std::string>& args)
{
    ChildResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const std::string stamp = std::to_string(MonotonicNs());
        setenv("KICK_LAUNCH_NS", stamp.c_str(), 1);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // While the parent holds this write end open, read never reports end of file.
    close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // Reaping follows the reading, since a child blocked on a full pipe would never exit.
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.peakRssMib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    ReadFigures(result);
    return result;
}

double FigureAfter(const std::string& output, const std::string& marker)
{
    const std::size_t at = output.rfind(marker);
    if (at == std::string::npos) return -1.0;
    return std::strtod(output.c_str() + at + marker.size(), nullptr);
}

} // namespace Budgets
