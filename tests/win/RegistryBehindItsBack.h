#pragma once
// Hive files changed behind the registry's back, as a writer that died in the
// middle of a change leaves them: the change count stays odd, so every process
// looks at the files again until the next writer settles it.
#include <string>

#include "../../platform/win/src/RegistryStore.h"

namespace zephtest {

inline bool LeaveChangeUnderWay(const std::string& hive) {
  zwin::reg::ChangeCount count;
  if (count.OpenForChange(hive + ".seq", 0600) != 0) return false;
  count.Begin();
  return true;
}

}  // namespace zephtest
