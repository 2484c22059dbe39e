#pragma once
// Overwrites a secret's copy before it is let go.
#include <openssl/crypto.h>

#include <string>

namespace halvane {

inline void Wipe(std::string& s) {
  if (!s.empty()) OPENSSL_cleanse(&s[0], s.size());
  s.clear();
}

}  // namespace halvane
