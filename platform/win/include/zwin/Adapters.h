#pragma once
// What GetAdaptersInfo lists: the interfaces of getifaddrs, or a test's.
#include <functional>
#include <string>
#include <vector>

namespace zwin {

struct AdapterRecord {
  std::string name;
  std::vector<unsigned char> address;  // the hardware address
  std::string ip;                      // dotted IPv4, "" for none
  unsigned index = 0;
};

// nullptr: the machine's own.
void SetAdapterSource(std::function<std::vector<AdapterRecord>()> source);
std::vector<AdapterRecord> MachineAdapters();

}  // namespace zwin
