#pragma once
// Overwrites a copy of a secret (a password, a session key) so that it does
// not outlive its use; the volatile stores are not optimised away.
#include <cstddef>
#include <string>

namespace sim {

inline void Wipe(void* p, size_t n) {
  volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) b[i] = 0;
}

inline void Wipe(std::string& s) {
  if (!s.empty()) Wipe(&s[0], s.size());
  s.clear();
}

}  // namespace sim
