#include "DbcsText.h"

#include <string>
#include <zwin/Utf8.h>

CString LeftWholeChars(const CString& str, int nMax) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(static_cast<LPCSTR>(str));
  const int n = str.GetLength();
  int i = 0;
  while (i < n) {
    const int w = p[i] >= 0x81 && p[i] <= 0xFE && i + 1 < n ? 2 : 1;
    if (i + w > nMax) break;
    i += w;
  }
  return str.Left(i);
}

CString ServiceTextSameWidth(const char* pText, int nLength) {
  if (!pText || nLength <= 0) return CString();
  if (zwin::AnsiCodePage() == 950) return CString(pText, nLength);
  const auto* p = reinterpret_cast<const unsigned char*>(pText);
  std::string out;
  out.reserve(static_cast<size_t>(nLength));
  for (int i = 0; i < nLength;) {
    if (p[i] < 0x81 || p[i] > 0xFE) {
      out += static_cast<char>(p[i++]);
      continue;
    }
    if (i + 1 >= nLength) {
      out += '?';
      break;
    }
    // One character at a time: a character that turns into one byte would
    // shift everything after it.
    const std::string one = zwin::ToAnsiCodePage(std::string_view(pText + i, 2), 950);
    out += one.size() == 2 ? one : std::string(zwin::ToAnsiCodePage("\xA1\x48", 950));
    i += 2;
  }
  return CString(out.data(), static_cast<int>(out.size()));
}
