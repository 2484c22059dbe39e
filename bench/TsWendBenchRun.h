#pragma once
// What tsWend's page benches share: a reply converted by a page into typed
// records and the result document, timed by hand for the bars.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "RequestItem.h"
#include "RequestResult.h"

inline double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// A page's request item over a reply and the result over its blocks.
struct PageRun {
  tsw::CRequestItem item;
  CResultBlocks blocks;
  tsw::CRequestResult result;
  explicit PageRun(const std::string& reply) {
    item.reply = reply;
    result.SetResultBlocks(&blocks);
  }
};

// Each run: the reply converted by convert (a page made and run over the
// run's item and result; false when the blocks are not what it wants) and
// the result document written; the run's time kept in ms. Stops at a failed
// conversion. The last document's size.
template <class Convert>
size_t TimeReply(benchmark::State& state, const std::string& reply, std::vector<double>& ms, Convert convert,
                 const char* failure = "the reply was not converted") {
  size_t docBytes = 0;
  for (auto _ : state) {
    const double t = NowMs();
    PageRun run(reply);
    if (!convert(run)) {
      state.SkipWithError(failure);
      break;
    }
    tsw::CGrowBuffer doc;
    run.result.Write(doc);
    docBytes = doc.GetText().size();
    ms.push_back(NowMs() - t);
  }
  return docBytes;
}

// A bench's whole run: the benchmarks (three repetitions unless the command
// line names its own), then the figures timed by hand against their bars.
template <class PrintBars>
int RunTimedBenches(int argc, char** argv, PrintBars printBars) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  printBars();
  benchmark::Shutdown();
  return 0;
}
