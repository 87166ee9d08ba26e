// What every benchmark program shares: a private copy of the run tree that is removed however the
// program ends, a fixed number of iterations (the tests run each benchmark once), and the figures
// printed one to a line.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

// Strips "--quick" (each benchmark runs once, to show that it works) and "--iterations=N" (each runs
// N times, for a profile that counts the same work every time) from the arguments; 0 when neither
// was given and each benchmark runs as long as it takes to measure.
int take_iterations_flag(int &argc, char **argv);

// Copies the run tree into a new temporary directory and runs body in a child process with the
// copy's lib path; the copy is removed when the child ends, by a crash too. Returns the exit status
// the program should end with: the child's own, or 1 when a signal ended it.
int run_with_private_lib(const char *program, const std::function<int(const std::string &lib)> &body);

// One figure on a line: "level generation, depth 50: 12,345 levels/s".
void print_figure(const std::string &what, double value, const char *unit);

// A benchmark whose iterations each make one of the unit, reported as a rate of CPU time.
struct rate_benchmark {
    std::string what;  // the figure's text
    const char *unit;  // what one iteration makes, per second: "levels/s"
    std::function<void(benchmark::State &)> run;
};

// Registers the benchmarks (with the fixed number of iterations, unless 0), runs them and prints
// each rate; 0 when every one ran.
int run_rate_benchmarks(int argc, char **argv, int iterations, const std::vector<rate_benchmark> &benchmarks);
