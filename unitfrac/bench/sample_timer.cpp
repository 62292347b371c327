// SPDX-License-Identifier: MIT
// unitfrac_sample_timer [--cores LIST] PROGRAM SAMPLE [SECONDS [ALL_RUNS [NAMED]]]:
// runs the whole program once per fraction of SAMPLE (lines "a b", "#" lines
// skipped), with "a\nb\n" piped in, and times each run from start to exit.
// Prints the median, the 90th, 99th and 99.9th percentiles, the maximum, how
// many took under 5 ms, 100 ms and 1 s, the ten slowest runs with their
// result lines, and the runs of the fractions listed in NAMED (lines "a b",
// # comments) by name. A run still going after SECONDS (default 60) is
// killed and counted at that time, marked "killed". ALL_RUNS, if given and
// not "-", receives one line per run in sample order. Run it pinned to one
// core: the figures are for one core.
//
// With --cores (a list such as 5-9 or 5,7,9) a large sample is timed in
// parallel: one worker per core, each pinned to its core, takes every n-th
// fraction and its own share of the start-alone runs; the figures are those
// of the whole sample, each run still alone on its core.
//
// Most runs are mostly the program's start, whose cost swings with the
// machine's state. So the timer also times the start alone, `PROGRAM
// --version`, once after every StartEvery fractions, and prints its median
// and the sample's median over it: a ratio that holds where the times do
// not.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <vector>

#include "unitfrac/bench/internal/percentile.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TimedRun {
    std::string fraction;
    double seconds = 0;
    bool killed = false;
    int exitCode = 0;
    std::string lastLine; // the transcript's result
};

// The last non-empty line of a transcript.
std::string LastLine(const std::string& output)
{
    std::size_t end = output.find_last_not_of("\r\n ");
    if (end == std::string::npos) return "";
    const std::size_t start = output.find_last_of('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1,
                         end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// One run of the program, with `argument` (or none) and `input` piped in.
TimedRun RunOnce(const char* program, const char* argument, const std::string& input, double limit)
{
    TimedRun run;
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) std::exit(2);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 2);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], devNull}) close(fd);
        execl(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    // The input is a few bytes: it fits in the pipe at once.
    if (write(toChild[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) std::exit(2);
    close(toChild[1]);
    std::string output;
    char buffer[4096];
    for (;;) {
        const double left = limit - std::chrono::duration<double>(Clock::now() - start).count();
        pollfd ready{fromChild[0], POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left * 1000) + 1) == 0) {
            kill(pid, SIGKILL);
            run.killed = true;
            break;
        }
        const ssize_t got = read(fromChild[0], buffer, sizeof buffer);
        if (got <= 0) break;
        output.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    close(fromChild[0]);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.lastLine = LastLine(output);
    return run;
}

TimedRun RunFraction(const char* program, const std::string& numerator, const std::string& denominator, double limit)
{
    TimedRun run = RunOnce(program, nullptr, numerator + "\n" + denominator + "\n", limit);
    run.fraction = numerator + "/" + denominator;
    return run;
}

constexpr std::size_t StartEvery = 10;

void PrintRun(const TimedRun& run)
{
    std::printf("  %-12s %9.4f s  %s\n", run.fraction.c_str(), run.seconds,
                run.killed ? "killed" : run.lastLine.c_str());
}

// The runs of the fractions a file names, in its order.
void PrintNamed(const std::vector<TimedRun>& runs, const char* path)
{
    std::ifstream named(path);
    std::string line;
    std::printf("named:\n");
    while (std::getline(named, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string numerator, denominator;
        if (!(fields >> numerator >> denominator)) continue;
        std::string fraction = numerator;
        fraction += '/';
        fraction += denominator;
        const auto run =
            std::find_if(runs.begin(), runs.end(), [&](const TimedRun& r) { return r.fraction == fraction; });
        if (run == runs.end())
            std::printf("  %-12s not in the sample\n", fraction.c_str());
        else
            PrintRun(*run);
    }
}

// The cores of a list such as "5-9" or "5,7,9"; nothing if it is not one.
std::optional<std::vector<int>> ParseCores(const std::string& list)
{
    std::vector<int> cores;
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        int first = 0, last = 0;
        char dash = 0;
        std::istringstream range(item);
        if (!(range >> first)) return std::nullopt;
        last = first;
        if (range >> dash && (dash != '-' || !(range >> last))) return std::nullopt;
        if (first < 0 || last < first || last >= CPU_SETSIZE) return std::nullopt;
        for (int core = first; core <= last; ++core) cores.push_back(core);
    }
    if (cores.empty()) return std::nullopt;
    return cores;
}

struct Fraction {
    std::string numerator, denominator;
};

struct Timings {
    std::vector<TimedRun> runs; // in sample order
    std::vector<double> starts; // the start alone
};

// The fractions `first`, `first + stride`, ... of the sample, timed in turn,
// with the start alone timed once after every StartEvery of them.
void TimeShare(const char* program, const std::vector<Fraction>& sample, std::size_t first, std::size_t stride,
               double limit, Timings& timings)
{
    std::size_t timed = 0;
    for (std::size_t i = first; i < sample.size(); i += stride) {
        timings.runs[i] = RunFraction(program, sample[i].numerator, sample[i].denominator, limit);
        if (timed++ % StartEvery == 0) timings.starts.push_back(RunOnce(program, "--version", "", limit).seconds);
    }
}

// A worker's share, written to `file` one run or start a line:
// "run INDEX KILLED EXIT SECONDS LASTLINE" or "start SECONDS".
void WriteShare(const Timings& timings, std::size_t first, std::size_t stride, std::FILE* file)
{
    for (std::size_t i = first; i < timings.runs.size(); i += stride) {
        const TimedRun& run = timings.runs[i];
        std::fprintf(file, "run %zu %d %d %.9f %s\n", i, run.killed ? 1 : 0, run.exitCode, run.seconds,
                     run.lastLine.c_str());
    }
    for (const double start : timings.starts) std::fprintf(file, "start %.9f\n", start);
    std::fflush(file);
}

void ReadShare(std::FILE* file, Timings& timings)
{
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "start") {
            double seconds = 0;
            fields >> seconds;
            timings.starts.push_back(seconds);
            continue;
        }
        std::size_t index = 0;
        int killed = 0;
        TimedRun run;
        fields >> index >> killed >> run.exitCode >> run.seconds;
        fields.get();
        std::getline(fields, run.lastLine);
        run.killed = killed != 0;
        if (index < timings.runs.size()) {
            run.fraction = std::move(timings.runs[index].fraction);
            timings.runs[index] = std::move(run);
        }
    }
}

// One forked worker per core, each pinned to it, each timing every n-th
// fraction; their shares come back through temporary files.
void TimeInParallel(const char* program, const std::vector<Fraction>& sample, const std::vector<int>& cores,
                    double limit, Timings& timings)
{
    std::vector<std::FILE*> files;
    std::vector<pid_t> workers;
    for (std::size_t w = 0; w < cores.size(); ++w) {
        std::FILE* file = std::tmpfile();
        if (file == nullptr) std::exit(2);
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid < 0) std::exit(2);
        if (pid == 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(static_cast<std::size_t>(cores[w]), &set);
            if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(3);
            TimeShare(program, sample, w, cores.size(), limit, timings);
            WriteShare(timings, w, cores.size(), file);
            _exit(0);
        }
        files.push_back(file);
        workers.push_back(pid);
    }
    for (std::size_t w = 0; w < workers.size(); ++w) {
        int status = 0;
        waitpid(workers[w], &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the worker on core %d failed\n", cores[w]);
            std::exit(2);
        }
        ReadShare(files[w], timings);
        std::fclose(files[w]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> cores;
    if (argc >= 3 && std::string(argv[1]) == "--cores") {
        const auto parsed = ParseCores(argv[2]);
        if (!parsed) {
            std::fprintf(stderr, "%s: --cores takes a list such as 5-9 or 5,7,9, not %s\n", argv[0], argv[2]);
            return 2;
        }
        cores = *parsed;
        argv += 2;
        argc -= 2;
    }
    if (argc < 3 || argc > 6) {
        std::fprintf(stderr, "usage: %s [--cores LIST] PROGRAM SAMPLE [SECONDS [ALL_RUNS [NAMED]]]\n", argv[0]);
        return 2;
    }
    const double limit = argc >= 4 ? std::atof(argv[3]) : 60.0;
    std::ifstream sampleFile(argv[2]);
    std::vector<Fraction> sample;
    for (std::string line; std::getline(sampleFile, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Fraction f;
        if (fields >> f.numerator >> f.denominator) sample.push_back(f);
    }
    if (sample.empty()) {
        std::fprintf(stderr, "%s: no fractions in %s\n", argv[0], argv[2]);
        return 2;
    }
    Timings timings;
    timings.runs.resize(sample.size());
    for (std::size_t i = 0; i < sample.size(); ++i)
        timings.runs[i].fraction = sample[i].numerator + "/" + sample[i].denominator;
    if (cores.empty())
        TimeShare(argv[1], sample, 0, 1, limit, timings);
    else
        TimeInParallel(argv[1], sample, cores, limit, timings);
    std::vector<TimedRun>& runs = timings.runs;
    std::vector<double>& starts = timings.starts;
    if (argc >= 5 && std::string(argv[4]) != "-") {
        std::ofstream all(argv[4]);
        for (const TimedRun& run : runs)
            all << run.fraction << ' ' << run.seconds << ' ' << (run.killed ? "killed" : run.lastLine) << '\n';
    }
    std::vector<double> times;
    times.reserve(runs.size());
    for (const TimedRun& run : runs) times.push_back(run.seconds);
    std::sort(times.begin(), times.end());
    const auto killed = std::count_if(runs.begin(), runs.end(), [](const TimedRun& r) { return r.killed; });
    const auto failed =
        std::count_if(runs.begin(), runs.end(), [](const TimedRun& r) { return !r.killed && r.exitCode != 0; });
    const auto overOne = std::count_if(times.begin(), times.end(), [](double t) { return t >= 1.0; });
    std::printf("%zu fractions: median %.4f s, 90th percentile %.4f s, 99th percentile %.4f s, "
                "99.9th percentile %.4f s, maximum %.4f s\n",
                runs.size(), unitfrac::Percentile(times, 0.5), unitfrac::Percentile(times, 0.9),
                unitfrac::Percentile(times, 0.99), unitfrac::Percentile(times, 0.999), times.back());
    std::sort(starts.begin(), starts.end());
    const double start = unitfrac::Percentile(starts, 0.5);
    std::printf(
        "the start alone (--version, %zu runs among them): median %.4f s; the sample's median is %.2f times it\n",
        starts.size(), start, unitfrac::Percentile(times, 0.5) / start);
    const auto under = [&](double bound) {
        return std::count_if(times.begin(), times.end(), [&](double t) { return t < bound; });
    };
    std::printf("under 5 ms / 100 ms / 1 s: %ld / %ld / %ld\n", static_cast<long>(under(0.005)),
                static_cast<long>(under(0.1)), static_cast<long>(under(1.0)));
    std::printf("%ld of 1 s or more, %ld killed after %.0f s, %ld with an exit code other than 0\n",
                static_cast<long>(overOne), static_cast<long>(killed), limit, static_cast<long>(failed));
    if (argc == 6) PrintNamed(runs, argv[5]);
    std::sort(runs.begin(), runs.end(), [](const TimedRun& x, const TimedRun& y) { return x.seconds > y.seconds; });
    std::printf("slowest:\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(10, runs.size()); ++i) PrintRun(runs[i]);
    return 0;
}
