/*
 * Packs texts to gzip with A2Gzip or A2GzipLevel, unpacks them with BriselA and compares the
 * result byte for byte. Both directions hand back a block and its length through pointers, and
 * Buffer takes that block over and frees it when the scope ends. Damaged streams, bad arguments
 * and an out-of-range level must return 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Brisel.h"

namespace {

// Owns the block with free, so pass it by reference as Unpack does; a copy would free the same
// block twice.
struct Buffer {
  unsigned char* p = nullptr;
  int n = 0;
  ~Buffer() { free(p); }
  std::string Text() const { return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)); }
};

std::string Pack(const std::string& text) {
  Buffer b;
  EXPECT_NE(A2Gzip(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), &b.p, &b.n), 0);
  return b.Text();
}

int Unpack(const std::string& packed, Buffer& out) {
  return BriselA(static_cast<int>(packed.size()), reinterpret_cast<const unsigned char*>(packed.data()), &out.p,
                 &out.n);
}

}  // namespace

TEST(Brisel, RoundTripsTextsOfEverySize) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big += static_cast<char>("<Row p0='許功蓋'/>"[i % 17]);
  // The third text needs its explicit length 3, since a plain literal would end at the embedded
  // zero.
  for (const std::string& text : {std::string(), std::string("x"), std::string("a\0b", 3), big}) {
    std::string packed = Pack(text);
    ASSERT_GE(packed.size(), 18u);  // gzip header and trailer
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
    Buffer out;
    ASSERT_NE(Unpack(packed, out), 0) << text.size();
    EXPECT_EQ(out.Text(), text);
    ASSERT_NE(out.p, nullptr);
    EXPECT_EQ(out.p[out.n], 0);  // readable as a text
  }
}

TEST(Brisel, RefusesDamagedStreams) {
  std::string packed = Pack("<Result><Data ResetTime='20261228-0800'/></Result>");
  std::string flipped = packed;
  flipped[flipped.size() / 2] ^= 0x55;
  std::string badCrc = packed;
  // The trailer is the last eight bytes, four of CRC and then four of length, so size - 6 hits the
  // CRC's third byte.
  badCrc[badCrc.size() - 6] ^= 1;
  const std::vector<std::string> damaged = {
      packed.substr(0, packed.size() - 1),  // trailer cut
      packed.substr(0, 12),                 // stream cut
      flipped, badCrc,
      packed + "trailing",
      "not gzip at all",
  };
  for (const std::string& d : damaged) {
    Buffer out;
    // A value other than 0 beforehand, so the check below proves that a refusal resets the length.
    out.n = 7;
    EXPECT_EQ(Unpack(d, out), 0) << d.size();
    EXPECT_EQ(out.p, nullptr);
    EXPECT_EQ(out.n, 0);
  }
  Buffer none;
  EXPECT_EQ(BriselA(0, nullptr, &none.p, &none.n), 0);
  EXPECT_EQ(BriselA(4, reinterpret_cast<const unsigned char*>("abcd"), nullptr, &none.n), 0);
  EXPECT_EQ(A2Gzip(-1, nullptr, &none.p, &none.n), 0);
}

TEST(Brisel, EveryLevelRoundTripsAndStoringDoesNotShrink) {
  std::string text;
  for (int i = 0; i < 50000; ++i) text += static_cast<char>('a' + i % 3);
  for (int level : {-1, 0, 1, 9}) {
    Buffer packed;
    ASSERT_NE(A2GzipLevel(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), &packed.p,
                          &packed.n, level),
              0)
        << level;
    // Level 0 stores the bytes and adds framing, so the result must grow; the other levels must
    // get 50000 bytes below 5000.
    if (level == 0) EXPECT_GT(packed.n, static_cast<int>(text.size()));
    else EXPECT_LT(packed.n, static_cast<int>(text.size()) / 10) << level;
    Buffer out;
    ASSERT_NE(Unpack(packed.Text(), out), 0) << level;
    EXPECT_EQ(out.Text(), text) << level;
  }
  Buffer none;
  EXPECT_EQ(A2GzipLevel(1, reinterpret_cast<const unsigned char*>("x"), &none.p, &none.n, 10), 0);
  EXPECT_EQ(none.p, nullptr);
}
