/*
 * Runs a prompt whose reminder button needs one press or two, depending on whether the caller
 * passed a text. The constructor loads the icon and keeps the text pointer; the icon then serves
 * the title bar, the drag query and the minimized painting.
 */
#include "TradeLoginPromptDlg.h"

#include <afxgdi.h>

#include "DrawHelpers.h"

namespace {
const UINT kAppIconGroup = 2;
const WPARAM kIconSmall = 0;
const WPARAM kIconBig = 1;

// The application icon: the resource library's, else the program's own.
HICON LoadAppIcon() {
  HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAppIconGroup));
  if (!icon) icon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kAppIconGroup));
  return icon;
}
}  // namespace

BEGIN_MESSAGE_MAP(CTradeLoginPromptDlg, CDialog)
  ON_WM_PAINT()
  ON_MESSAGE(WM_QUERYDRAGICON, OnQueryDragIcon)
  ON_COMMAND(CTradeLoginPromptDlg::kIdReminder, OnReminder)
END_MESSAGE_MAP()

CTradeLoginPromptDlg::CTradeLoginPromptDlg(CWnd* pParent, CString* pText)
    : CDialog(IDD, pParent), m_hIcon(LoadAppIcon()), m_pText(pText) {}

BOOL CTradeLoginPromptDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_hIcon) {
    SendMessage(WM_SETICON, kIconBig, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, kIconSmall, reinterpret_cast<LPARAM>(m_hIcon));
  }
  BringWindowToTop();
  return TRUE;
}

void CTradeLoginPromptDlg::OnPaint() {
  // Without an icon, even a minimized dialog is painted the default way.
  if (!IsIconic() || !m_hIcon) {
    CDialog::OnPaint();
    return;
  }
  PaintMinimizedIcon(this, m_hIcon);
}

LRESULT CTradeLoginPromptDlg::OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hIcon); }

// With a text of the caller the first press only moves on to the second state.
void CTradeLoginPromptDlg::OnReminder() {
  // Only the pointer is tested, so an empty text also needs two presses; with null the first press
  // ends the dialog with 8.
  if (m_pText && m_nState == 1) {
    m_nState = 2;
    return;
  }
  EndDialog(kIdReminder);
}
