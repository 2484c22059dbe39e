#pragma once
// Small parsing helpers shared by the loaders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/TextCodes.h"  // ConvertText

namespace sim::detail {

bool ParseInt(const char* s, int64_t& out);
// "585", "585.5", "0.01" -> price units (1/10,000); false on anything else.
bool ParseUnits(const char* s, int64_t& out);
// "ref", "ref+N" or "ref-N": N ticks from a day's reference price.
bool ParseRefWord(const std::string& s, int64_t& ticks);
// "hhmm" of a time of day; false on anything else.
bool ParseHhmm(const char* s, int& out);
std::string FormatUnits(int64_t units, int decimals);
// ASCII letters in lower case (ids and host names compare so).
std::string Lower(std::string s);
std::vector<std::string> SplitList(const std::string& s, char sep = ',');
// 1-based line of a byte offset.
int LineOf(const std::string& text, ptrdiff_t offset);
// The same for many look-ups in one large text.
class LineIndex {
 public:
  explicit LineIndex(const std::string& text);
  int Line(ptrdiff_t offset) const;

 private:
  std::vector<size_t> m_newlines;
};
bool ReadFile(const std::string& path, std::string& out);
// Writes through a temporary file and a rename; mode applies to the new file.
bool WriteFileAtomic(const std::string& path, const std::string& data, unsigned mode);

}  // namespace sim::detail
