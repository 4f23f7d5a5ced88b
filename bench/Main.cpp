/*
 * Program entry that hands the command line to Google Benchmark, runs the registered benchmarks
 * and shuts down.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Debug.h"

// Returns 1 before anything runs when an argument is left that Initialize did not consume, so a
// mistyped flag cannot pass unnoticed.
int main(int argc, char** argv) {
    Platform::Debug::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
