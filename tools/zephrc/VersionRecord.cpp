/*
 * Flattens a version record into one byte string. Put32 writes the numbers and PutText the sized,
 * padded texts; as both keep the length a multiple of four, each item starts aligned with no
 * further padding.
 */
#include "VersionRecord.h"

namespace zephrc {

namespace {

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& text) {
  // The count includes the terminating zero but not the padding: "abc" gives 4 and no padding,
  // "abcd" gives 5 and three more zeros.
  Put32(out, static_cast<uint32_t>(text.size() + 1));
  out += text;
  out += '\0';
  while (out.size() % 4) out += '\0';
}

}  // namespace

std::string VersionRecord::Serialize() const {
  std::string out = "ZVER";
  Put32(out, 0);           // total size, filled in below
  Put32(out, 0xFEEF04BD);  // VS_FIXEDFILEINFO signature
  Put32(out, 0x00010000);  // structure version
  Put32(out, (uint32_t{fileVersion[0]} << 16) | fileVersion[1]);
  Put32(out, (uint32_t{fileVersion[2]} << 16) | fileVersion[3]);
  Put32(out, (uint32_t{productVersion[0]} << 16) | productVersion[1]);
  Put32(out, (uint32_t{productVersion[2]} << 16) | productVersion[3]);
  Put32(out, fileFlagsMask);
  Put32(out, fileFlags);
  Put32(out, fileOS);
  Put32(out, fileType);
  Put32(out, fileSubtype);
  Put32(out, 0);  // file date, never set by rc
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(translations.size()));
  for (const auto& [lang, cp] : translations) Put32(out, lang | (uint32_t{cp} << 16));
  Put32(out, static_cast<uint32_t>(tables.size()));
  for (const Table& t : tables) {
    PutText(out, t.key);
    Put32(out, static_cast<uint32_t>(t.values.size()));
    for (const auto& [key, text] : t.values) {
      PutText(out, key);
      PutText(out, text);
    }
  }
  // The size is known only now, so it overwrites the placeholder in bytes 4 to 7, just after
  // "ZVER".
  uint32_t size = static_cast<uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace zephrc
