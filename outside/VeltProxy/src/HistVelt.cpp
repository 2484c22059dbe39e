// Past days' data: the quote cache's load runs on the push thread and the
// window hears of it by the notification kinds the caller names.
#include <vector>

#include "MsgPump.h"
#include "VeltProxy.h"
#include "VeltSim.h"

void VeltSimLoadAndNotify(std::function<void()> load, const unsigned char* record, std::vector<int> kinds) {
  if (!load) return;
  if (!veltmsg::NotifyWindow()) {
    load();  // no service running: nobody to tell, the caller reads at once
    return;
  }
  std::vector<unsigned char> rec(record, record + kVeltNotifySize);
  veltmsg::Post([load = std::move(load), rec = std::move(rec), kinds = std::move(kinds)] {
    load();
    for (int k : kinds) veltmsg::Notify(k, rec.data());
  });
}
