// Random identifiers: version 4 with the standard's variant, as Windows makes
// them, each new, in the lower-case text form callers store.
#include <gtest/gtest.h>
#include <windows.h>

#include <objbase.h>
#include <rpc.h>

#include <cctype>
#include <set>
#include <string>

namespace {

// Creates 64 identifiers and checks their version and variant bits, their text form and that no
// two are equal, then the results for null arguments. Text turns one into a std::string and frees
// the buffer the RPC library allocated, which also sets the pointer to null.
std::string Text(const UUID& uuid) {
  RPC_CSTR raw = nullptr;
  EXPECT_EQ(UuidToStringA(&uuid, &raw), RPC_S_OK);
  std::string text(reinterpret_cast<const char*>(raw));
  RpcStringFreeA(&raw);
  EXPECT_EQ(raw, nullptr);
  return text;
}

TEST(UuidTest, RandomIdentifiersCarryVersionFourAndTheVariantAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; i++) {
    UUID uuid{};
    ASSERT_EQ(UuidCreate(&uuid), RPC_S_OK);
    // The version is the top four bits of Data3, and the variant the top two bits of Data4[0],
    // which must be binary 10.
    EXPECT_EQ(uuid.Data3 >> 12, 4);
    EXPECT_EQ(uuid.Data4[0] & 0xC0, 0x80);
    const std::string text = Text(uuid);
    ASSERT_EQ(text.size(), 36u) << text;
    for (size_t c = 0; c < text.size(); c++) {
      // Groups of 8, 4, 4, 4 and 12 digits put the dashes at these indexes and make 36 characters.
      if (c == 8 || c == 13 || c == 18 || c == 23)
        EXPECT_EQ(text[c], '-') << text;
      else
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(text[c])) && !std::isupper(text[c])) << text;
    }
    // Index 14 opens the third group, which prints Data3, so the version digit shows here.
    EXPECT_EQ(text[14], '4') << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 64u);
  GUID guid{};
  EXPECT_EQ(CoCreateGuid(&guid), S_OK);
  EXPECT_EQ(guid.Data3 >> 12, 4);
  EXPECT_EQ(CoCreateGuid(nullptr), E_POINTER);
  EXPECT_EQ(UuidCreate(nullptr), RPC_S_OUT_OF_MEMORY);
}

}  // namespace
