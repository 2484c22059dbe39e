// The byte buffer's text forms: Base64 in and out (armour, gaps, missing
// padding, several pieces in a row) and hexadecimal.
#include <gtest/gtest.h>

#include <string>

#include "pki/ByteBuffer.h"

namespace {

using certkeep::CByteBuffer;

// Checks the byte buffer's conversions from tables of known pairs. In the first test each text
// goes into a new buffer, and both the result and the bytes are compared, so a refused text must
// also leave the buffer empty. The second test writes bytes out as Base64 and hexadecimal, reads
// the hexadecimal back, then tries reversing, copying, comparing and appending.
TEST(CertkeepByteBuffer, Base64ReadsWhatItIsGiven) {
  const struct {
    const char* name;
    const char* text;
    bool ok;
    std::string bytes;
  } cases[] = {
      {"plain", "Zm9vYmFy", true, "foobar"},
      {"padding", "Zm9vYg==", true, "foob"},
      {"missing padding", "Zm9vYg", true, "foob"},
      {"gaps and line breaks", "Zm9v\r\nYm Fy\n", true, "foobar"},
      {"pieces in a row", "Zg==Zm8=", true, "ffo"},
      {"armour", "-----BEGIN CERTIFICATE-----\r\nZm9v\r\nYmFy\r\n-----END CERTIFICATE-----\r\n", true, "foobar"},
      {"armour without an end", "-----BEGIN X-----\nZm9v", false, ""},
      {"armour with nothing inside", "-----BEGIN X-----\n-----END X-----\n", false, ""},
      {"not Base64", "Zm9v!!", false, ""},
      {"empty", "", false, ""},
  };
  for (const auto& c : cases) {
    CByteBuffer b;
    EXPECT_EQ(b.FromBase64(c.text), c.ok) << c.name;
    EXPECT_EQ(b.Bytes(), c.bytes) << c.name;
  }
  EXPECT_FALSE(CByteBuffer().FromBase64(nullptr));
}

TEST(CertkeepByteBuffer, TextFormsOutAndHexIn) {
  const struct {
    std::string bytes;
    const char *b64, *hex;
  } cases[] = {{"f", "Zg==", "66"}, {"fo", "Zm8=", "666F"}, {"foo", "Zm9v", "666F6F"},
               {std::string("\x00\xff", 2), "AP8=", "00FF"}};
  for (const auto& c : cases) {
    CByteBuffer b;
    // The length is passed along because the bytes may contain a zero, as in the last row.
    ASSERT_TRUE(b.ToBase64(c.bytes.data(), int(c.bytes.size())));
    EXPECT_STREQ(b.Text(), c.b64);
    // Length() is the index just past the text, so this reads the terminator and not a data byte.
    EXPECT_EQ(b.Data()[b.Length()], 0) << "two zero bytes after the data";
    ASSERT_TRUE(b.ToHex(c.bytes.data(), int(c.bytes.size())));
    EXPECT_STREQ(b.Text(), c.hex);
    CByteBuffer back;
    ASSERT_TRUE(back.FromHex(c.hex));
    EXPECT_EQ(back.Bytes(), c.bytes);
  }
  CByteBuffer lower;
  EXPECT_TRUE(lower.FromHex("00ff"));
  // Without the explicit 2 the string would end at its first byte, which is zero.
  EXPECT_EQ(lower.Bytes(), std::string("\x00\xff", 2));
  EXPECT_FALSE(lower.FromHex("ABC")) << "odd length";
  // A length of 0 is refused instead of giving an empty text.
  EXPECT_FALSE(lower.ToBase64("x", 0));
  CByteBuffer r;
  ASSERT_TRUE(r.AssignReversed("\x01\x02\x03", 3));
  EXPECT_EQ(r.Bytes(), "\x03\x02\x01");
  CByteBuffer same(r);
  EXPECT_TRUE(same.Equals(r));
  EXPECT_FALSE(r.Equals(CByteBuffer())) << "an empty buffer equals nothing";
  ASSERT_TRUE(same.Append("\x04", 1));
  EXPECT_EQ(same.Length(), 4);
}

}  // namespace
