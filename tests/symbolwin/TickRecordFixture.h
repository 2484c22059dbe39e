#pragma once
// Market-data records as the pane hands them to its children (kinds 3-6).
#include <cstdint>
#include <cstring>
#include <vector>

namespace ticktest {

// A record of kinds 3-5: the id, the count, the lists.
inline std::vector<unsigned char> Record(const char* id, std::vector<uint16_t> lists, int32_t count = -1) {
  std::vector<unsigned char> r(472, 0);
  std::memcpy(r.data(), id, std::strlen(id));
  if (count < 0) count = static_cast<int32_t>(lists.size());
  std::memcpy(r.data() + 20, &count, sizeof count);
  for (size_t i = 0; i < lists.size(); i++) std::memcpy(r.data() + 24 + 2 * i, &lists[i], 2);
  return r;
}
// A kind-6 record: the id and one list.
inline std::vector<unsigned char> ListRecord(const char* id, uint16_t list) {
  std::vector<unsigned char> r(472, 0);
  std::memcpy(r.data(), id, std::strlen(id));
  std::memcpy(r.data() + 20, &list, 2);
  return r;
}

}  // namespace ticktest
