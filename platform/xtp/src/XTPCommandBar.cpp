/*
 * Holds a bar's controls and paint manager, deleting them after its window, and finds the site
 * through the command bars or else the parent window.
 */
#include "XTPCommandBar.h"

#include <zwin/Dbcs.h>

#include "XTPCommandBars.h"
#include "XTPPaintManager.h"

IMPLEMENT_DYNAMIC(CXTPCommandBar, CWnd)
IMPLEMENT_DYNCREATE(CXTPCommandBars, CCmdTarget)

CXTPCommandBar::CXTPCommandBar() : m_pControls(new CXTPControls) { m_pControls->SetCommandBar(this); }

CXTPCommandBar::~CXTPCommandBar() {
  if (m_hWnd) DestroyWindow();
  delete m_pControls;
  delete m_pPaintManager;
}

CWnd* CXTPCommandBar::GetSite() const {
  if (m_pCommandBars && m_pCommandBars->GetSite()) return m_pCommandBars->GetSite();
  return m_hWnd ? CWnd::FromHandle(::GetParent(m_hWnd)) : nullptr;
}

void CXTPCommandBar::Redraw(LPCRECT lpRect, BOOL) {
  if (m_hWnd) ::InvalidateRect(m_hWnd, lpRect, TRUE);
}

// The paint manager's helper lives with the bars whose titles it cleans.
void CXTPPaintManager::StripMnemonics(CString& strClear) {
  CString out;
  const char* s = strClear;
  for (size_t i = 0; s[i];) {
    // A double-byte character is copied as a pair, so its second byte is never tested as a mark.
    if (zwin::IsLeadByte(static_cast<unsigned char>(s[i])) && s[i + 1]) {
      out += s[i];
      out += s[i + 1];
      i += 2;
      continue;
    }
    // "Save && E&xit" becomes "Save & Exit"; a single ampersand at the end is dropped.
    if (s[i] == '&') {
      ++i;  // "&&" keeps one ampersand
      if (s[i] == '&') out += s[i++];
      continue;
    }
    out += s[i++];
  }
  strClear = out;
}
