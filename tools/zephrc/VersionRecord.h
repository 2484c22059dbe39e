#pragma once
// A VERSIONINFO resource and the byte form in which modules carry it.
//
// The byte form is the module's own, read back by VerQueryValue in
// platform/win (Version.cpp); every item starts on a 4-byte boundary and all
// numbers are 32-bit little-endian:
//   "ZVER", total size in bytes,
//   VS_FIXEDFILEINFO (13 numbers),
//   translation count, then one number per translation (language | code page << 16),
//   table count, then per StringFileInfo table: key size (with its zero), key
//   bytes padded, value count, then per value: key size, key bytes padded,
//   text size (with its zero), text bytes padded.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zephrc {

struct VersionRecord {
  std::array<uint16_t, 4> fileVersion{};
  std::array<uint16_t, 4> productVersion{};
  uint32_t fileFlagsMask = 0;
  uint32_t fileFlags = 0;
  uint32_t fileOS = 0;
  uint32_t fileType = 0;
  uint32_t fileSubtype = 0;
  std::vector<std::pair<uint16_t, uint16_t>> translations;  // language, code page
  struct Table {
    std::string key;                                          // "040403b6"
    std::vector<std::pair<std::string, std::string>> values;  // key, text (code-page bytes)
  };
  std::vector<Table> tables;

  std::string Serialize() const;
};

}  // namespace zephrc
