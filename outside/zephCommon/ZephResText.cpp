#include "ZephResText.h"

#include <afx.h>

#include "zwin/Dbcs.h"

namespace zephcommon {

bool LoadResText(unsigned nID, std::string* text) {
  char buf[2048];
  const int n = LoadStringA(AfxGetResourceHandle(), nID, buf, static_cast<int>(sizeof buf));
  if (n <= 0) return false;
  text->assign(buf, static_cast<size_t>(n));
  return true;
}

int CopyText(const std::string& text, char* buf, int nSize) {
  if (!buf || nSize <= 0) return 0;
  const size_t room = static_cast<size_t>(nSize) - 1;
  size_t n = 0;
  while (n < text.size()) {
    const size_t len = zwin::IsLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
    if (n + len > room) break;
    n += len;
  }
  text.copy(buf, n);
  buf[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace zephcommon
