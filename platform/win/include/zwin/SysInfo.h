#pragma once
// Facts about the machine for display and diagnostics.
#include <cstdint>
#include <functional>
#include <string>

namespace zwin {

// The processor's model name ("model name" of /proc/cpuinfo), or the machine
// type when the system does not name it.
std::string ProcessorName();
// "Linux <kernel release>", for display.
std::string OsName();
// Physical memory in bytes.
uint64_t MemorySizeBytes();

// The number of monitors: 1 until a display back end provides the count.
void SetMonitorCountProvider(std::function<int()> provider);
int MonitorCount();

}  // namespace zwin
