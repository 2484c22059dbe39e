// An order placed from the docked trade pane's order form to its order
// report shown (the acknowledgement's order popup), headless, over the
// install image's trade carrier: tsWend posting eOrder to the broker's web
// service over HTTPS on loopback (TradePaneSendRun.h). Bar: median under
// 20 ms; p99 and the maximum printed.
#include "TradePaneSendRun.h"

int main(int argc, char** argv) {
  return panesend::Run(argc, argv, "OrderToReportBench", "tsWend",
                       "order form to its report shown, over tsWend and the HTTPS web service", 20, 0);
}
