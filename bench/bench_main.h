#pragma once
// The main of a benchmark program whose benchmarks are registered once the program runs (they
// read the shipped levels, which must not happen while its statics are made).

#include <benchmark/benchmark.h>

namespace piecewise::bench {

inline int RunBenchmarks(int argc, char** argv, void (*registerAll)()) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace piecewise::bench
