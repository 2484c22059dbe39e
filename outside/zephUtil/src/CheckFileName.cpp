/*
 * Checks a name typed by the user against the rules Windows sets for file names and explains a
 * refusal in a message box. Check finds the first fault, FaultText words it from the string
 * resources, and IsValidName joins the two for dialogs.
 */
#include "CheckFileName.h"

#include <strings.h>

#include <cstring>

#include "StrUtil.h"
#include "zwin/Dbcs.h"

namespace {

bool IsReservedStem(const char* name) {
  // The stem is the part before the first dot: "con.txt" is as bad as "con".
  size_t n = std::strcspn(name, ".");
  while (n > 0 && name[n - 1] == ' ') n--;
  auto is = [&](const char* w) { return n == std::strlen(w) && strncasecmp(name, w, n) == 0; };
  if (is("CON") || is("PRN") || is("AUX") || is("NUL")) return true;
  // Only the digits 1 to 9 make a device name: "COM1" is reserved, "COM0" and "COM10" are not.
  if (n == 4 && (strncasecmp(name, "COM", 3) == 0 || strncasecmp(name, "LPT", 3) == 0))
    return name[3] >= '1' && name[3] <= '9';
  return false;
}

}  // namespace

CCheckFileName::Fault CCheckFileName::Check(LPCSTR lpszName) {
  if (!lpszName) return kEmpty;
  const size_t n = std::strlen(lpszName);
  // An empty name passes this test too, as 0 equals 0.
  if (std::strspn(lpszName, " ") == n) return kEmpty;
  if (n >= 255) return kTooLong;
  const char* last = nullptr;
  for (const char* p = lpszName; *p;) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // Steps by whole characters because the second byte of a Big5 character can be 0x5C or 0x7C,
    // which would otherwise be taken for a backslash or a bar.
    const int len = zwin::CharLen(p);
    if (len == 1 && (c < 0x20 || std::strchr("\\/:*?\"<>|", c))) return kBadChar;
    last = p;
    p += len;
  }
  // The order decides which fault is told: "con." is reported for its final dot, not as reserved.
  if (last && last[1] == '\0' && (*last == ' ' || *last == '.')) return kBadEnd;
  if (IsReservedStem(lpszName)) return kReserved;
  return kOk;
}

CString CCheckFileName::FaultText(Fault fault, int nType) {
  const CString what = CStrUtil::LoadResourceString(nType == 1 ? 52820 : 52821);
  CString text;
  switch (fault) {
    case kOk:
      break;
    case kEmpty:
      text.Format(CStrUtil::LoadResourceString(52822), static_cast<LPCSTR>(what));
      break;
    case kBadChar:
      text.Format(CStrUtil::LoadResourceString(52823), static_cast<LPCSTR>(what));
      break;
    case kBadEnd:
      text.Format(CStrUtil::LoadResourceString(52824), static_cast<LPCSTR>(what));
      break;
    case kReserved:
      text.Format(CStrUtil::LoadResourceString(52825), static_cast<LPCSTR>(what));
      break;
    case kTooLong:
      text.Format(CStrUtil::LoadResourceString(52826), static_cast<LPCSTR>(what));
      break;
  }
  return text;
}

BOOL CCheckFileName::IsValidName(HWND hWnd, LPCSTR lpszName, int nType) {
  const Fault fault = Check(lpszName);
  if (fault == kOk) return TRUE;
  ::MessageBoxA(hWnd, FaultText(fault, nType), nullptr, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}
