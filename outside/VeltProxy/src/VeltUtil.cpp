/*
 * Cuts double-byte text at separator bytes and returns the item count; every overload replaces
 * what the caller's list held, so null or empty text leaves it empty.
 */
#include "VeltUtil.h"

#include <cstring>

#include "zwin/Dbcs.h"

namespace {
std::vector<CString> Split(LPCSTR text, const char* seps, size_t nseps) {
  std::vector<CString> out;
  if (!text || !*text) return out;
  const char* start = text;
  const char* p = text;
  while (*p) {
    // A trail byte can equal a separator, so the pair is skipped whole; testing p[1] stops a lone
    // final lead byte from carrying p past the terminator.
    if (zwin::IsLeadByte(static_cast<unsigned char>(*p)) && p[1]) {
      p += 2;
      continue;
    }
    if (std::memchr(seps, *p, nseps)) {
      out.emplace_back(start, static_cast<int>(p - start));
      start = ++p;
      continue;
    }
    ++p;
  }
  // Inner empty items are kept but a trailing one is dropped: "a,,b," cut at commas gives "a", ""
  // and "b".
  if (p != start) out.emplace_back(start, static_cast<int>(p - start));
  return out;
}

int Fill(const std::vector<CString>& items, CStringArray& out) {
  out.RemoveAll();
  for (const CString& s : items) out.Add(s);
  return static_cast<int>(out.GetSize());
}
}  // namespace

int VeltUtil::VeltUtil_gfnSplit(LPCSTR text, char separator, CStringArray& out) {
  return Fill(Split(text, &separator, 1), out);
}

int VeltUtil::VeltUtil_gfnSplit(LPCSTR text, char separator, std::vector<CString>& out) {
  out = Split(text, &separator, 1);
  return static_cast<int>(out.size());
}

int VeltUtil::VeltUtil_gfnSplit(LPCSTR text, LPCSTR separators, CStringArray& out) {
  // Without separators, non-empty text comes back whole as one item.
  if (!separators || !*separators) {
    out.RemoveAll();
    if (text && *text) out.Add(text);
    return static_cast<int>(out.GetSize());
  }
  return Fill(Split(text, separators, std::strlen(separators)), out);
}
