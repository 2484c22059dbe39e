#include "HelpPaneDlg.h"

#include "LumoPane.h"

BOOL CHelpPaneDlg::CreatePane(CWnd* pParent) { return Create(IDD, pParent); }

BOOL CHelpPaneDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ApplyFonts();
  return TRUE;
}

void CHelpPaneDlg::SelectKind(int nKind) {
  m_nKind = nKind;
  if (m_pManager) m_pManager->RememberHelpKind(nKind);
}

void CHelpPaneDlg::ApplyFonts() {
  if (!m_hWnd) return;
  CFont* pFont = CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
  SetFont(pFont, FALSE);
  for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    ::SendMessageA(h, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), FALSE);
}

int CHelpPaneDlg::HandleMenuCommand(UINT, LPCSTR) { return 0; }

BOOL CHelpPaneDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kArrowButton && m_pManager) {
    // Collapse to the remembered width, or restore.
    m_bCollapsed = !m_bCollapsed;
    m_pManager->CollapsePane(CLumoPaneMgr::kHelpPaneId, m_bCollapsed ? 0 : 1, -1);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
