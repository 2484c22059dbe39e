#pragma once
// Lead-byte tests for the double-byte code pages (950 Big5, 936 GBK), inline
// because string and path code steps through every byte with them.
namespace zwin {

// In both 950 and 936 a lead byte is 0x81..0xFE; the byte after it is a trail
// byte whatever its value (it may be 0x5C, the backslash).
inline bool IsLeadByte(unsigned char c, unsigned codePage = 950) {
  return (codePage == 950 || codePage == 936 || codePage == 0) && c >= 0x81 && c <= 0xFE;
}

// Length in bytes of the character at p (1 or 2); a lead byte before the
// terminating zero counts as one byte.
inline int CharLen(const char* p, unsigned codePage = 950) {
  return IsLeadByte(static_cast<unsigned char>(p[0]), codePage) && p[1] != 0 ? 2 : 1;
}

}  // namespace zwin
