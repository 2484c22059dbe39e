/*
 * Runs a modal message box around one CHtmlMessageWnd. The setters only store values, so they take
 * effect when called before DoModal: OnInitDialog sizes the dialog, creates the HTML area, places
 * everything and then loads the text or address. LayoutControls does the placing at start and
 * again on each later size change. The HTML area is deleted in OnDestroy, and the destructor
 * covers the case where that did not run.
 */
#include "HtmlMessageDlg.h"

#include "StrUtil.h"

BEGIN_MESSAGE_MAP(CHtmlMessageDlg, CXTResizeDialog)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CHtmlMessageDlg::CHtmlMessageDlg(CWnd* pParent, int nWidth, int nHeight)
    : CXTResizeDialog(IDD, pParent), m_nWidth(nWidth), m_nHeight(nHeight) {}

CHtmlMessageDlg::~CHtmlMessageDlg() { delete m_pHtmlWnd; }

BOOL CHtmlMessageDlg::OnInitDialog() {
  // Sized first: the resizing dialog takes its size at start as its smallest.
  if (m_nWidth != 0 && m_nHeight != 0) {
    // The stored size is that of the client area, so the frame and caption are added to get the
    // window size.
    CRect outer(0, 0, m_nWidth, m_nHeight);
    ::AdjustWindowRectEx(&outer, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(NULL, 0, 0, outer.Width(), outer.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CXTResizeDialog::OnInitDialog();
  if (!m_pHtmlWnd) {
    m_pHtmlWnd = new CHtmlMessageWnd;
    if (!m_pHtmlWnd->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kIdView)) {
      delete m_pHtmlWnd;
      m_pHtmlWnd = nullptr;
      return FALSE;
    }
    // A message longer than the dialog scrolls inside its area.
    m_pHtmlWnd->SetScroll(TRUE);
  }
  if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
  CenterWindow();
  LayoutControls();
  // The text wins: an address is opened only for a dialog without one.
  if (!m_strHtml.IsEmpty())
    m_pHtmlWnd->SetHTML(m_strHtml);
  else if (!m_strUrl.IsEmpty())
    m_pHtmlWnd->Navigate(m_strUrl);
  if (m_bBringToTop) BringWindowToTop();
  return TRUE;
}

// Buttons sit 8 pixels above the bottom edge and the HTML area takes the rest. With a 400 x 300
// client and 75 x 23 buttons, OK goes to x 113, Cancel to x 212, both at y 269, and the area ends
// at y 263.
void CHtmlMessageDlg::LayoutControls() {
  if (!m_pHtmlWnd || !m_pHtmlWnd->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  CRect button(0, 0, 0, 28 - 14);
  if (ok) {
    ok->GetWindowRect(&button);
    button.OffsetRect(-button.left, -button.top);
  }
  const int bw = button.Width(), bh = button.Height();
  if (m_nButtonMode == kModeOkCancel) {
    if (ok) ok->SetWindowPos(NULL, w / 2 - bw - 12, h - bh - 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    if (cancel) cancel->SetWindowPos(NULL, w / 2 + 12, h - bh - 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  } else if (m_nButtonMode == kModeOne) {
    // The template always has its Cancel button; one missing means another dialog's.
    if (!cancel) return;
    cancel->ShowWindow(SW_HIDE);
    if (ok) {
      ok->SetWindowPos(NULL, w / 2 - bw / 2, h - bh - 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
      ok->SetWindowText(CStrUtil::LoadResourceString(m_nButtonTextId));
    }
  }
  if (ok) ok->Invalidate();
  if (cancel) cancel->Invalidate();
  const int bottom = h - bh - 14;
  m_pHtmlWnd->MoveWindow(6, 6, w - 12 > 0 ? w - 12 : 0, bottom - 6 > 0 ? bottom - 6 : 0);
}

// A size message can arrive before the HTML area exists; LayoutControls returns at once then.
void CHtmlMessageDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) LayoutControls();
}

void CHtmlMessageDlg::OnDestroy() {
  if (m_pHtmlWnd) {
    if (m_pHtmlWnd->GetSafeHwnd()) m_pHtmlWnd->DestroyWindow();
    delete m_pHtmlWnd;
    // Cleared so that the destructor's delete does nothing.
    m_pHtmlWnd = nullptr;
  }
  CXTResizeDialog::OnDestroy();
}
