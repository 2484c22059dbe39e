// Code pages, lead bytes and the thread locale.
#include <atomic>
#include <cstring>

#include "CodePageTable.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "winnls.h"
#include "zdisplay/Backend.h"
#include "zwin/Dbcs.h"
#include "zwin/Utf8.h"

namespace {

constexpr LCID kDefaultLcid = 1028;  // Chinese (Traditional, Taiwan)

thread_local LCID t_threadLocale = kDefaultLcid;

// The system code page of the region the program runs in: Big5 unless the
// simplified edition chose GBK, as a simplified-Chinese system would have.
std::atomic<UINT> g_ansiCodePage{950};

// The ANSI code page of a locale's language.
UINT AnsiCodePageOf(LCID lcid) {
  LANGID lang = LANGIDFROMLCID(lcid);
  if (PRIMARYLANGID(lang) == LANG_CHINESE) {
    WORD sub = SUBLANGID(lang);
    return sub == SUBLANG_CHINESE_SIMPLIFIED || sub == SUBLANG_CHINESE_SINGAPORE ? 936 : 950;
  }
  if (PRIMARYLANGID(lang) == LANG_NEUTRAL) return 950;  // the user/system default forms
  return 1252;
}

struct CodePageInfo {
  UINT codePage;
  UINT maxCharSize;
  const char* name;
};

const CodePageInfo kCodePages[] = {
    {950, 2, "950  (ANSI/OEM - Traditional Chinese Big5)"},
    {936, 2, "936  (ANSI/OEM - Simplified Chinese GBK)"},
    {65001, 4, "65001 (UTF-8)"},
    {1252, 1, "1252  (ANSI - Latin I)"},
    {20127, 1, "20127 (US-ASCII)"},
};

const CodePageInfo* FindInfo(UINT resolved) {
  for (const auto& info : kCodePages)
    if (info.codePage == resolved) return &info;
  return nullptr;
}

}  // namespace

namespace zwin {

UINT ResolveCodePage(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP: return g_ansiCodePage.load();
    case CP_THREAD_ACP: return AnsiCodePageOf(t_threadLocale);
    default: return FindInfo(codePage) ? codePage : 0;
  }
}

unsigned AnsiCodePage() { return g_ansiCodePage.load(); }

void SetAnsiCodePage(unsigned codePage) {
  if (codePage != 950 && codePage != 936) return;
  g_ansiCodePage = codePage;
  // Window titles reach the window system as the same bytes.
  zdisplay::SetTitleCodePage(IconvName(codePage));
}

}  // namespace zwin

UINT GetACP() { return g_ansiCodePage.load(); }
UINT GetOEMCP() { return g_ansiCodePage.load(); }

BOOL IsValidCodePage(UINT CodePage) {
  // The CP_ aliases are not code pages themselves.
  if (CodePage == CP_ACP || CodePage == CP_OEMCP || CodePage == CP_THREAD_ACP) return FALSE;
  return FindInfo(CodePage) != nullptr;
}

BOOL GetCPInfoExA(UINT CodePage, DWORD dwFlags, LPCPINFOEXA lpCPInfoEx) {
  UINT resolved = zwin::ResolveCodePage(CodePage);
  const CodePageInfo* info = FindInfo(resolved);
  if (!info || !lpCPInfoEx) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::memset(lpCPInfoEx, 0, sizeof(*lpCPInfoEx));
  lpCPInfoEx->MaxCharSize = info->maxCharSize;
  lpCPInfoEx->DefaultChar[0] = '?';
  if (zwin::IsDbcsCodePage(resolved)) {
    lpCPInfoEx->LeadByte[0] = 0x81;
    lpCPInfoEx->LeadByte[1] = 0xFE;
  }
  lpCPInfoEx->UnicodeDefaultChar = resolved == 65001 ? 0xFFFD : L'?';
  lpCPInfoEx->CodePage = resolved;
  std::strncpy(lpCPInfoEx->CodePageName, info->name, MAX_PATH - 1);
  return TRUE;
}

BOOL GetCPInfo(UINT CodePage, LPCPINFO lpCPInfo) {
  if (!lpCPInfo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  CPINFOEXA ex;
  if (!GetCPInfoExA(CodePage, 0, &ex)) return FALSE;
  lpCPInfo->MaxCharSize = ex.MaxCharSize;
  std::memcpy(lpCPInfo->DefaultChar, ex.DefaultChar, sizeof(ex.DefaultChar));
  std::memcpy(lpCPInfo->LeadByte, ex.LeadByte, sizeof(ex.LeadByte));
  return TRUE;
}

BOOL IsDBCSLeadByte(BYTE TestChar) { return zwin::IsLeadByte(TestChar, 950); }

BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar) {
  UINT resolved = zwin::ResolveCodePage(CodePage);
  if (!resolved) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return zwin::IsDbcsCodePage(resolved) && zwin::IsLeadByte(TestChar, resolved);
}

LCID GetThreadLocale() { return t_threadLocale; }

BOOL SetThreadLocale(LCID Locale) {
  if (Locale == LOCALE_USER_DEFAULT || Locale == LOCALE_SYSTEM_DEFAULT) Locale = kDefaultLcid;
  // A locale is a language with a sublanguage and a sort; nothing else may be set.
  LANGID lang = LANGIDFROMLCID(Locale);
  bool invariant = Locale == LOCALE_INVARIANT;
  if (!invariant && ((Locale >> 20) != 0 || PRIMARYLANGID(lang) == LANG_NEUTRAL || SUBLANGID(lang) == 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  t_threadLocale = Locale;
  return TRUE;
}

LCID GetUserDefaultLCID() { return kDefaultLcid; }
LCID GetSystemDefaultLCID() { return kDefaultLcid; }
LANGID GetUserDefaultLangID() { return LANGIDFROMLCID(kDefaultLcid); }
LANGID GetSystemDefaultLangID() { return LANGIDFROMLCID(kDefaultLcid); }
