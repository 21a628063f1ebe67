// The benchmarks' entry point. The widget application is made before any
// benchmark runs: a benchmark without widgets lets the font back end make a
// plain GUI application, after which no widget could be made and the run
// stopped at the first benchmark with a window.

#include <benchmark/benchmark.h>

#include "bench/EditorWindowApplication.h"

int main(int argc, char** argv) {
  zendrel::EnsureEditorWindowApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  zendrel::FreeWhatBenchmarksKept();
  benchmark::Shutdown();
  return 0;
}
