/*
 * Helpers for reading integers and text from XML, escaping text, and replacing or setting aside
 * files on disk. The edition flag is shared by the whole process: it picks the declaration that
 * CXmlDoc::SaveFile writes and whether that method converts its text, so set it before anything is
 * saved.
 */
#include "XmlUtil.h"

#include <ZephLog.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "zwin/AtomicFile.h"
#include "zwin/Path.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::atomic<bool> g_simplified{false};

}  // namespace

LPCSTR CXmlUtil::GetDeclaration() {
  return g_simplified ? "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
                      : "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n";
}

void CXmlUtil::SetSimplifiedEdition(BOOL bSimplified) { g_simplified = bSimplified != FALSE; }

BOOL CXmlUtil::IsSimplifiedEdition() { return g_simplified; }

// Accepts blanks around one optional sign and digits, and nothing else: " -12 " gives -12, while
// "", "12a" and "- 5" fail. nValue is written only on success.
BOOL CXmlUtil::ParseInt(LPCSTR lpszText, long long& nValue, long long nMin, long long nMax) {
  if (!lpszText) return FALSE;
  const char* p = lpszText;
  while (IsBlank(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return FALSE;  // no "0x", no blanks after the sign
  // Decimal digits by hand: every attribute of a settings file comes through
  // here, and strtoll's locale look-ups cost several times the digits.
  const unsigned long long limit = negative ? 0x8000000000000000ULL : 0x7FFFFFFFFFFFFFFFULL;
  unsigned long long magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const unsigned digit = static_cast<unsigned>(*p - '0');
    // Tested before multiplying, so magnitude cannot overflow: with the positive limit,
    // 922337203685477580 still takes a digit 7 but not an 8.
    if (magnitude > (limit - digit) / 10) return FALSE;  // out of a long long's range
    magnitude = magnitude * 10 + digit;
  }
  while (IsBlank(*p)) ++p;
  if (*p) return FALSE;
  // The negation is done unsigned, so the lowest long long needs no signed overflow.
  const long long v = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
  if (v < nMin || v > nMax) return FALSE;
  nValue = v;
  return TRUE;
}

// Parsing wide with int limits refuses "3000000000" instead of wrapping it.
BOOL CXmlUtil::ParseInt(LPCSTR lpszText, int& nValue) {
  long long v = 0;
  if (!ParseInt(lpszText, v, INT_MIN, INT_MAX)) return FALSE;
  nValue = static_cast<int>(v);
  return TRUE;
}

// A missing attribute returns FALSE and leaves strValue alone; an empty one returns TRUE with an
// empty string.
BOOL CXmlUtil::GetAttrText(pugi::xml_node node, LPCSTR lpszName, CString& strValue) {
  const pugi::xml_attribute a = node.attribute(lpszName);
  if (!a) return FALSE;
  strValue = a.value();
  return TRUE;
}

BOOL CXmlUtil::GetAttrInt(pugi::xml_node node, LPCSTR lpszName, int& nValue) {
  const pugi::xml_attribute a = node.attribute(lpszName);
  return a ? ParseInt(a.value(), nValue) : FALSE;
}

CString CXmlUtil::GetNodeText(pugi::xml_node node) { return CString(node.text().get()); }

// One pass over the input, so an added '&' is not escaped again: "a<b&c" becomes "a&lt;b&amp;c".
CString CXmlUtil::Escape(LPCSTR lpszText) {
  CString out;
  if (!lpszText) return out;
  // Big5 trail bytes are 0x40 and above, so these five never sit inside a character.
  for (const char* p = lpszText; *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out += *p; break;
    }
  }
  return out;
}

BOOL CXmlUtil::WriteFileAtomic(LPCSTR lpszPath, const void* pData, DWORD nSize) {
  if (!lpszPath || !*lpszPath) return FALSE;
  // What an interrupted write of this file left behind goes first.
  zwin::RemoveStaleTemporaries(zwin::ToPosixPath(lpszPath));
  static LONG s_counter = 0;
  CString tmp;
  // The process id and the counter keep concurrent writers on different names. The temporary lies
  // beside the target, so the move stays on one volume.
  tmp.Format("%s.%lu-%ld.tmp", lpszPath, GetCurrentProcessId(), InterlockedIncrement(&s_counter));
  HANDLE h = CreateFileA(tmp, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    Log()(8).Write("CXmlUtil::WriteFileAtomic - cannot create %s (error %lu)", (LPCSTR)tmp, err);
    SetLastError(err);
    return FALSE;
  }
  DWORD written = 0;
  BOOL ok = (nSize == 0 || WriteFile(h, pData, nSize, &written, NULL)) && written == nSize;
  // The data is flushed before the move, so the old file is not given up for content still in the
  // cache.
  ok = ok && FlushFileBuffers(h);
  // Read before CloseHandle, which may change the last error.
  DWORD err = ok ? 0 : GetLastError();
  // The handle shares nothing, so it must be closed before the file can be moved.
  CloseHandle(h);
  if (ok && !MoveFileExA(tmp, lpszPath, MOVEFILE_REPLACE_EXISTING)) {
    ok = FALSE;
    err = GetLastError();
  }
  if (!ok) {
    Log()(8).Write("CXmlUtil::WriteFileAtomic - cannot write %s (error %lu)", lpszPath, err);
    DeleteFileA(tmp);
    // Set last, because logging and deleting can overwrite the code the caller will read.
    SetLastError(err);
  }
  return ok;
}

BOOL CXmlUtil::RenameAside(LPCSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  int err = 0;
  const std::string aside = zwin::SetFileAside(zwin::ToPosixPath(lpszPath), ".", ".bad", &err);
  if (aside.empty()) {
    Log()(8).Write("CXmlUtil::RenameAside - cannot move %s aside (%s)", lpszPath, std::strerror(err));
    return FALSE;
  }
  Log()(16).Write("CXmlUtil::RenameAside - %s is not readable XML, kept as %s", lpszPath,
                  zwin::ToWinPath(aside).c_str());
  return TRUE;
}
