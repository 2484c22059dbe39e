// An order sent from the docked trade pane (6600) to the simulated broker's
// acknowledgement, headless over the direct carrier (TradePaneSendRun.h).
// Bar: median under 5 ms, p99 under 20 ms; the maximum printed.
#include "TradePaneSendRun.h"

int main(int argc, char** argv) {
  return panesend::Run(argc, argv, "TradePaneSendBench", nullptr,
                       "Enter in the docked pane to the acknowledgement's order popup", 5, 20);
}
