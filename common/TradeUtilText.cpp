// CTradeUtil: file tests, text splitting, character helpers and value tests.
#include <afxfile.h>
#include <shellapi.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TradeUtil.h"
#include "zwin/Utf8.h"

namespace {

constexpr int kNoValue = static_cast<int>(0x80000000u);

// The second byte of such a pair can equal an ASCII character, so the loops below take both bytes
// in one step.
bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Calls part(begin, length) for each piece between separators; the empty
// piece after a last separator (or of an empty text) is not given.
template <class F>
void ForEachPart(LPCSTR text, char sep, F part) {
  if (!text) return;
  const char* start = text;
  const char* p = text;
  while (*p) {
    // The p[1] test keeps a lead byte at the very end of the text from pairing with the
    // terminating zero; p += 2 would then step past the end.
    if (IsLead((unsigned char)*p) && p[1]) {
      p += 2;
      continue;
    }
    if (*p == sep) {
      part(start, int(p - start));
      start = p + 1;
    }
    ++p;
  }
  // For "a,,b," the loop has given "a", "" and "b"; p now equals start, so nothing follows the
  // last comma.
  if (p > start) part(start, int(p - start));
}

}  // namespace

// The search also matches folders, and takes * and ? in the last part of the path as wildcards.
BOOL CTradeUtil::FileExists(LPCSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(lpszPath, &fd);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  FindClose(h);
  return TRUE;
}

// Tests a bare name, not a path. The dot is refused too, so "list" passes and "list.txt" does not.
BOOL CTradeUtil::IsValidFileName(LPCSTR lpszName) {
  if (!lpszName) return FALSE;
  const size_t n = std::strlen(lpszName);
  if (n < 1 || n > 259) return FALSE;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszName); *p; ++p) {
    if (IsLead(*p) && p[1]) {
      ++p;  // a trail byte may look like '\' or '|'
      continue;
    }
    if (std::strchr("/\\<>:\"|.", *p)) return FALSE;
  }
  return TRUE;
}

// Reads from the file's current position to its end and leaves the file open. A read error ends
// the loop, and the text gathered up to then is returned.
CString CTradeUtil::ReadWholeFile(CFile* pFile) {
  CString text;
  if (!pFile) return text;
  char buf[4096];
  try {
    for (;;) {
      UINT n = pFile->Read(buf, sizeof(buf));
      if (n == 0) break;
      text += CString(buf, int(n));
    }
  } catch (CException* e) {
    e->Delete();
  }
  return text;
}

int CTradeUtil::ShellFileOperation(LPCSTR lpszFrom, LPCSTR lpszTo, UINT nFunc) {
  if (!lpszFrom || !*lpszFrom || !lpszTo || !*lpszTo) return 0;
  std::string from(lpszFrom), to(lpszTo);
  // SHFileOperation reads pFrom and pTo as lists of names, each ended by a zero and the whole by
  // one more; without the extra zeros it would read on past the path.
  from.append(2, '\0');
  to.append(2, '\0');
  SHFILEOPSTRUCTA op = {};
  op.hwnd = NULL;
  op.wFunc = nFunc;
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_SILENT;
  return SHFileOperationA(&op);
}

BOOL CTradeUtil::StartsWithNoCase(LPCSTR lpszPrefix, LPCSTR lpszText) {
  if (!lpszPrefix || !lpszText) return FALSE;
  CString prefix(lpszPrefix), text(lpszText);
  prefix.MakeUpper();
  text.MakeUpper();
  return text.Left(prefix.GetLength()) == prefix;
}

CString CTradeUtil::DoubleAmpersands(LPCSTR lpszText) {
  CString out;
  if (!lpszText) return out;
  for (const char* p = lpszText; *p; ++p) {
    if (IsLead((unsigned char)*p) && p[1]) {
      out += p[0];
      out += p[1];
      ++p;
      continue;
    }
    if (*p == '&') out += '&';
    out += *p;
  }
  return out;
}

void CTradeUtil::ToHalfWidth(CString& strText) {
  // The literals are compiled as code page 950: each is two bytes.
  static const char kFull[] =
      "０１２３４５６７８９"
      "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
      "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ";
  static const char kHalf[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static_assert(sizeof(kFull) == 2 * 62 + 1, "62 double-byte characters");
  // The same characters in the program's code page (two bytes each in both).
  std::string full = zwin::ToAnsiCodePage(kFull, 950);
  // If the conversion did not give two bytes for each character, the pairs would no longer line up
  // with kHalf, so the code page 950 bytes are used instead.
  if (full.size() != sizeof kFull - 1) full = kFull;
  CString out;
  const char* p = strText;
  while (*p) {
    if ((unsigned char)*p >= 0x80 && p[1]) {
      char half = 0;
      // Pair i of full belongs to kHalf[i]: the full-width A is pair 10, at bytes 20 and 21, and
      // kHalf[10] is 'A'.
      for (int i = 0; i < 62; i++)
        if (full[2 * i] == p[0] && full[2 * i + 1] == p[1]) {
          half = kHalf[i];
          break;
        }
      if (half) {
        out += half;
      } else {
        out += p[0];
        out += p[1];
      }
      p += 2;
    } else {
      out += *p++;
    }
  }
  // Assigned last, since p reads from strText's own buffer during the loop.
  strText = out;
}

void CTradeUtil::SplitToStringArray(LPCSTR lpszText, char chSep, CStringArray& arrOut) {
  arrOut.RemoveAll();
  ForEachPart(lpszText, chSep, [&](const char* s, int n) {
    if (n) arrOut.Add(CString(s, n));
  });
}

void CTradeUtil::SplitToStringArrayAll(LPCSTR lpszText, char chSep, CStringArray& arrOut) {
  arrOut.RemoveAll();
  ForEachPart(lpszText, chSep, [&](const char* s, int n) { arrOut.Add(CString(s, n)); });
}

void CTradeUtil::SplitToVector(LPCSTR lpszText, char chSep, std::vector<CString>& vecOut, BOOL bKeepEmpty) {
  vecOut.clear();
  ForEachPart(lpszText, chSep, [&](const char* s, int n) {
    if (n || bKeepEmpty) vecOut.push_back(CString(s, n));
  });
}

void CTradeUtil::SplitToUIntArraySkipEmpty(LPCSTR lpszText, char chSep, CUIntArray& arrOut) {
  arrOut.RemoveAll();
  ForEachPart(lpszText, chSep, [&](const char* s, int n) {
    // strtoul stops at the first character that is not a digit, so "12x" gives 12 and "x" gives 0.
    if (n) arrOut.Add(UINT(std::strtoul(std::string(s, size_t(n)).c_str(), nullptr, 10)));
  });
}

// An empty text passes.
BOOL CTradeUtil::IsPlainAsciiWord(LPCSTR lpszText) {
  if (!lpszText) return FALSE;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText); *p; ++p)
    if (*p >= 0x80 || std::ispunct(*p) || std::isspace(*p)) return FALSE;
  return TRUE;
}

BOOL CTradeUtil::IsValidPositive(int nValue) { return nValue != kNoValue && nValue > 0; }

BOOL CTradeUtil::IsValidTimeOfDay(int nSeconds) { return nSeconds != kNoValue && nSeconds >= 1 && nSeconds <= 86400; }

// Kind 6 with flag 1 accepts zero and negative values as well; other combinations need a value
// above zero. kNoValue fails in both cases.
BOOL CTradeUtil::IsValidFieldValue(int nValue, int nKind, int nFlag) {
  if (nValue == kNoValue) return FALSE;
  return nKind == 6 && nFlag == 1 ? TRUE : nValue > 0;
}

BOOL CTradeUtil::IsValidPrice(double dPrice) { return dPrice != -2147483648.0 && dPrice >= 0; }
