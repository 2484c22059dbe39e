/*
 * Converts expected UTF-8 texts to code-page bytes and fails the running test when the conversion
 * loses something.
 */
#include "RegionLibraries.h"

#include <gtest/gtest.h>

#include "zwin/Utf8.h"

namespace restest {

std::string Bytes(const char8_t* utf8, unsigned codePage) {
  bool lossless = false;
  std::string out = zwin::FromUtf8(reinterpret_cast<const char*>(utf8), codePage, &lossless);
  EXPECT_TRUE(lossless);
  return out;
}

}  // namespace restest
