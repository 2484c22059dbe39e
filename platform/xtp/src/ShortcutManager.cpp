/*
 * Keeps a list of ACCEL entries, builds a Windows accelerator table from it, matches keyboard
 * messages against that table and stores the list in the application profile. m_arrAccel is the
 * source and m_hAccel is derived from it, so SetEntries replaces the list and calls Rebuild in one
 * step. Looking up a command's shortcut and saving read the list, while TranslateAccelerator uses
 * the handle.
 */
#include "XTPShortcutManager.h"

#include <cstdio>

#include "XTPCommandBars.h"
#include "XtpDiag.h"

CXTPShortcutManager::~CXTPShortcutManager() {
  if (m_hAccel) ::DestroyAcceleratorTable(m_hAccel);
}

// The handle belongs to this object, so the old table is destroyed before it is replaced. An empty
// list gives NULL, which TranslateAccelerator treats as nothing to match.
void CXTPShortcutManager::Rebuild() {
  if (m_hAccel) ::DestroyAcceleratorTable(m_hAccel);
  m_hAccel = m_arrAccel.empty() ? NULL : ::CreateAcceleratorTableA(m_arrAccel.data(), int(m_arrAccel.size()));
}

BOOL CXTPShortcutManager::SetAccelerators(HACCEL hAccel) {
  if (!hAccel) return FALSE;
  // With a NULL buffer the call returns the number of entries, which sizes the vector for the
  // second call. The entries are copied, so hAccel is neither kept nor destroyed here.
  int n = ::CopyAcceleratorTableA(hAccel, NULL, 0);
  std::vector<ACCEL> entries(size_t(n > 0 ? n : 0));
  if (n > 0) ::CopyAcceleratorTableA(hAccel, entries.data(), n);
  SetEntries(entries);
  return TRUE;
}

BOOL CXTPShortcutManager::SetAccelerators(UINT nIDResource) {
  HACCEL hAccel = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
  if (!hAccel) {
    zxtp::diag::kCommandBar.Error("CXTPShortcutManager: accelerator table %u is missing", nIDResource);
    return FALSE;
  }
  return SetAccelerators(hAccel);
}

void CXTPShortcutManager::SetEntries(const std::vector<ACCEL>& entries) {
  m_arrAccel = entries;
  Rebuild();
}

BOOL CXTPShortcutManager::TranslateAccelerator(MSG* pMsg) {
  if (m_bDisabled || !m_hAccel || !pMsg) return FALSE;
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN && pMsg->message != WM_CHAR &&
      pMsg->message != WM_SYSCHAR)
    return FALSE;
  CWnd* pSite = m_pCommandBars ? m_pCommandBars->GetSite() : nullptr;
  if (!pSite || !pSite->m_hWnd) return FALSE;
  return ::TranslateAcceleratorA(pSite->m_hWnd, m_hAccel, pMsg) != 0;
}

CString AFX_CDECL CXTPShortcutManager::FormatAccel(const ACCEL& accel) {
  CString s;
  if (accel.fVirt & FCONTROL) s += "Ctrl+";
  if (accel.fVirt & FSHIFT) s += "Shift+";
  if (accel.fVirt & FALT) s += "Alt+";
  const WORD k = accel.key;
  char buf[16];
  // Virtual key codes of digits and letters equal their ASCII codes, so they print directly, as
  // does a key without FVIRTKEY, which is a character already. FCONTROL | FVIRTKEY with 'S' gives
  // "Ctrl+S".
  if (!(accel.fVirt & FVIRTKEY) || (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) {
    buf[0] = char(k);
    buf[1] = 0;
  } else if (k >= VK_F1 && k <= VK_F24) {
    std::snprintf(buf, sizeof(buf), "F%d", k - VK_F1 + 1);
  } else {
    switch (k) {
      case VK_DELETE: std::snprintf(buf, sizeof(buf), "Del"); break;
      case VK_INSERT: std::snprintf(buf, sizeof(buf), "Ins"); break;
      case VK_RETURN: std::snprintf(buf, sizeof(buf), "Enter"); break;
      case VK_ESCAPE: std::snprintf(buf, sizeof(buf), "Esc"); break;
      case VK_TAB: std::snprintf(buf, sizeof(buf), "Tab"); break;
      case VK_SPACE: std::snprintf(buf, sizeof(buf), "Space"); break;
      case VK_BACK: std::snprintf(buf, sizeof(buf), "Backspace"); break;
      case VK_HOME: std::snprintf(buf, sizeof(buf), "Home"); break;
      case VK_END: std::snprintf(buf, sizeof(buf), "End"); break;
      case VK_PRIOR: std::snprintf(buf, sizeof(buf), "PgUp"); break;
      case VK_NEXT: std::snprintf(buf, sizeof(buf), "PgDn"); break;
      case VK_LEFT: std::snprintf(buf, sizeof(buf), "Left"); break;
      case VK_RIGHT: std::snprintf(buf, sizeof(buf), "Right"); break;
      case VK_UP: std::snprintf(buf, sizeof(buf), "Up"); break;
      case VK_DOWN: std::snprintf(buf, sizeof(buf), "Down"); break;
      default: std::snprintf(buf, sizeof(buf), "#%u", unsigned(k)); break;
    }
  }
  return s + buf;
}

// When a command has several entries, the first in list order wins. On a miss the output string is
// emptied, not left as it was.
BOOL CXTPShortcutManager::FindDefaultAccelerator(UINT nCmd, CString& strShortcut) const {
  for (const ACCEL& a : m_arrAccel)
    if (a.cmd == nCmd) {
      strShortcut = FormatAccel(a);
      return TRUE;
    }
  strShortcut.Empty();
  return FALSE;
}

void CXTPShortcutManager::SaveShortcuts(LPCSTR lpszProfileName) const {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszProfileName) return;
  // One "fVirt,key,cmd" triple per entry, ';' between them.
  CString text;
  for (const ACCEL& a : m_arrAccel) {
    char buf[48];
    std::snprintf(buf, sizeof(buf), "%u,%u,%u;", unsigned(a.fVirt), unsigned(a.key), unsigned(a.cmd));
    text += buf;
  }
  CString section = CString(lpszProfileName) + "-Shortcuts";
  pApp->WriteProfileString(section, "Accelerators", text);
}

BOOL CXTPShortcutManager::LoadShortcuts(LPCSTR lpszProfileName) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszProfileName) return FALSE;
  CString section = CString(lpszProfileName) + "-Shortcuts";
  CString text = pApp->GetProfileString(section, "Accelerators", "");
  if (text.IsEmpty()) return FALSE;
  std::vector<ACCEL> entries;
  const char* s = text;
  while (*s) {
    unsigned v = 0, k = 0, c = 0;
    int used = 0;
    // %n is stored once the ';' has matched and is not counted in the result, so used == 0 means a
    // missing ';'. "9,83,100;" gives Ctrl+S for command 100 with used = 9. The range checks keep
    // the casts below from cutting off bits.
    if (std::sscanf(s, "%u,%u,%u;%n", &v, &k, &c, &used) != 3 || used == 0 || v > 0xFF || k > 0xFFFF ||
        c > 0xFFFF) {
      zxtp::diag::kCommandBar.Error("LoadShortcuts: the shortcuts of %s are unreadable; kept the current ones",
                                   lpszProfileName);
      return FALSE;
    }
    entries.push_back(ACCEL{BYTE(v), WORD(k), WORD(c)});
    s += used;
  }
  // Reached after the whole string has parsed, so a bad triple leaves the present table untouched.
  SetEntries(entries);
  return TRUE;
}
