#include "CommentTextDlg.h"

#include <MyXTColorPopup.h>
#include <commctrl.h>
#include <zephCommon.h>

#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"

#ifndef TBSTYLE_FLAT
#define TBSTYLE_FLAT 0x0800
#endif

namespace {

// One scroll hook for the thread, shared by the dialogs (one at a time).
HHOOK g_hScrollHook = NULL;

const int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72};

// The toolbar's images from bitmap nID in cx x cy cells. Blue is their
// transparent colour; the toolbar draws light grey as transparent, so the
// blue of the bitmap becomes that grey in the toolbar's copy.
BOOL LoadToolbarImages(CToolBar& bar, UINT nID, int cx, int cy) {
  CBitmap strip;
  BITMAP bm{};
  if (!strip.LoadBitmap(nID) || !strip.GetBitmap(&bm)) return FALSE;
  HDC screen = ::GetDC(NULL);
  HDC src = ::CreateCompatibleDC(screen);
  HDC dst = ::CreateCompatibleDC(screen);
  HBITMAP well = ::CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
  ::ReleaseDC(NULL, screen);
  BOOL bOk = src && dst && well;
  if (bOk) {
    HGDIOBJ oldSrc = ::SelectObject(src, strip.GetSafeHandle());
    HGDIOBJ oldDst = ::SelectObject(dst, well);
    ::BitBlt(dst, 0, 0, bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
    for (int y = 0; y < bm.bmHeight; y++)
      for (int x = 0; x < bm.bmWidth; x++)
        if (::GetPixel(dst, x, y) == RGB(0, 0, 255)) ::SetPixel(dst, x, y, RGB(192, 192, 192));
    ::SelectObject(src, oldSrc);
    ::SelectObject(dst, oldDst);
  }
  if (src) ::DeleteDC(src);
  if (dst) ::DeleteDC(dst);
  if (!bOk) {
    if (well) ::DeleteObject(well);
    return FALSE;
  }
  bar.SetSizes(CSize(cx + 7, cy + 7), CSize(cx, cy));
  return bar.SetBitmap(well);
}

}  // namespace

// ---- the colour field

BEGIN_MESSAGE_MAP(CColorSwatchWnd, CZephColorPicker)
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_ZEPH_COLOR_SELENDOK, OnColorChosen)
END_MESSAGE_MAP()

void CColorSwatchWnd::OnLButtonDown(UINT, CPoint) {
  if (GetPopup()) return;
  CRect rc;
  GetWindowRect(&rc);
  rc.DeflateRect(1, 1);
  COLORREF colors[64] = {};
  int nCount = 0;
  if (CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme(this))
    nCount = pScheme->LoadSelectSymbolColors(64, colors, 0);
  auto* pPopup = new CMyXTColorPopup;
  if (!pPopup->Create(rc, this, 64, GetColor(), RGB(255, 0, 0), colors, nCount)) {
    delete pPopup;
    return;
  }
  m_hPopup = pPopup->GetSafeHwnd();
  // Kept inside the dialog's right edge.
  CRect rcPopup, rcDlg;
  pPopup->GetWindowRect(&rcPopup);
  if (CWnd* pDlg = GetParent()) {
    pDlg->GetWindowRect(&rcDlg);
    if (rcPopup.right > rcDlg.right)
      pPopup->SetWindowPos(NULL, rcDlg.right - rcPopup.Width(), rcPopup.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  pPopup->SetFocus();
}

LRESULT CColorSwatchWnd::OnColorChosen(WPARAM wParam, LPARAM) {
  m_hPopup = NULL;
  SetColor(static_cast<COLORREF>(wParam));
  if (CWnd* pDlg = GetParent()) pDlg->PostMessage(WM_COMMENT_TEXTCOLOR, wParam, 0);
  return 0;
}

// ---- the dialog

BEGIN_MESSAGE_MAP(CCommentTextDlg, COwnerDrawCaptionDlg)
  ON_MESSAGE(WM_COMMENT_REFRESH, OnRefresh)
  ON_MESSAGE(WM_COMMENT_TEXTCOLOR, OnTextColor)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_COMMAND_RANGE(ID_COMMENT_BOLD, ID_COMMENT_UNDERLINE, OnStyle)
  ON_COMMAND_RANGE(ID_COMMENT_ALIGN_FIRST, ID_COMMENT_ALIGN_LAST, OnAlign)
  ON_BN_CLICKED(ID_COMMENT_APPLY, OnApply)
  ON_CBN_SELENDOK(IDC_COMMENT_SIZE, OnSizeSelEndOk)
  ON_EN_SETFOCUS(IDC_COMMENT_EDIT, OnEditSetFocus)
  ON_EN_CHANGE(IDC_COMMENT_EDIT, OnEditChange)
  ON_CONTROL(EN_HSCROLL, IDC_COMMENT_EDIT, OnEditScroll)
  ON_CONTROL(EN_VSCROLL, IDC_COMMENT_EDIT, OnEditScroll)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CCommentTextDlg::CCommentTextDlg(CWnd* pParent) : COwnerDrawCaptionDlg(IDD_COMMENT_TEXT, pParent) {
  m_strText.LoadString(IDS_COMMENT_PROMPT);
}

CCommentTextDlg::~CCommentTextDlg() { delete m_pEditFont; }

void CCommentTextDlg::SetColor(COLORREF clr) {
  m_clrFigure = clr;
  m_clrText = clr;
  m_wndSwatch.SetColor(clr);
}

void CCommentTextDlg::SetFontSize(int nSize) {
  m_nSize = nSize;
  m_strSize.Format("%d", nSize);
}

void CCommentTextDlg::SetText(LPCSTR lpszText) {
  m_strText = lpszText ? lpszText : "";
  m_bPrompt = FALSE;
}

void CCommentTextDlg::SetPreviewTarget(ICommentPreviewTarget* pTool, CWnd* pChart, int nFigure) {
  m_pTool = pTool;
  m_pChart = pChart;
  m_nFigure = nFigure;
}

int CCommentTextDlg::GetFontSize() const { return std::atoi(m_strSize); }

void CCommentTextDlg::DoDataExchange(CDataExchange* pDX) {
  COwnerDrawCaptionDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_COMMENT_EDIT, m_strText);
  DDX_CBString(pDX, IDC_COMMENT_SIZE, m_strSize);
}

BOOL CCommentTextDlg::OnInitDialog() {
  if (CWnd* pSize = GetDlgItem(IDC_COMMENT_SIZE)) {
    for (int n : kFontSizes) {
      CString s;
      s.Format("%d", n);
      pSize->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(s)));
    }
  }
  COwnerDrawCaptionDlg::OnInitDialog();
  const DWORD dwBar = WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY;
  if (!m_tbStyle.CreateEx(this, TBSTYLE_FLAT, dwBar, CRect(0, 0, 0, 0), IDR_COMMENT_STYLES) ||
      !m_tbStyle.LoadToolBar(IDR_COMMENT_STYLES) ||
      !m_tbAlign.CreateEx(this, TBSTYLE_FLAT, dwBar, CRect(0, 0, 0, 0), IDR_COMMENT_ALIGN) ||
      !m_tbAlign.LoadToolBar(IDR_COMMENT_ALIGN)) {
    EndDialog(-1);
    return FALSE;
  }
  m_wndSwatch.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_COMMENT_SWATCH);
  m_wndSwatch.SetColor(m_clrText);
  LoadToolbarImages(m_tbStyle, IDR_COMMENT_STYLES, 20, 15);
  LoadToolbarImages(m_tbAlign, IDR_COMMENT_ALIGN, 22, 16);

  if (CWnd* pSize = GetDlgItem(IDC_COMMENT_SIZE)) {
    CRect rc;
    pSize->GetWindowRect(&rc);
    ScreenToClient(&rc);
    const int h = rc.Height();
    m_tbStyle.MoveWindow(rc.right + 5, rc.top, 93, h);
    m_tbAlign.MoveWindow(rc.right + 103, rc.top, 98, h);
    m_wndSwatch.MoveWindow(rc.right + 201, rc.top, 50, h);
  }
  SendDlgItemMessage(IDC_COMMENT_EDIT, EM_LIMITTEXT, 512, 0);
  ::GetClipCursor(&m_rcClip);
  ApplyFont(FALSE);
  UpdateToolbarButtons();
  PostMessage(WM_COMMENT_REFRESH, 0, 0);
  InstallScrollHook();
  m_bHooked = TRUE;
  return TRUE;
}

void CCommentTextDlg::ApplyFont(BOOL bPreview) {
  CWnd* pEdit = GetDlgItem(IDC_COMMENT_EDIT);
  if (!pEdit) return;
  LOGFONTA lf{};
  CClientDC dc(this);
  lf.lfHeight = -MulDiv(m_nSize, dc.GetDeviceCaps(LOGPIXELSY), 72);
  lf.lfWeight = (m_nStyle & COMMENT_BOLD) ? 700 : 400;
  lf.lfItalic = (m_nStyle & COMMENT_ITALIC) ? 1 : 0;
  lf.lfUnderline = (m_nStyle & COMMENT_UNDERLINE) ? 1 : 0;
  auto* pFont = new CFont;
  if (!pFont->CreateFontIndirect(&lf)) {
    delete pFont;
    return;
  }
  pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), TRUE);
  delete m_pEditFont;
  m_pEditFont = pFont;
  m_lfEdit = lf;
  pEdit->Invalidate();
  pEdit->UpdateWindow();
  UpdateData(TRUE);
  if (bPreview && !m_bPrompt) Preview();
}

void CCommentTextDlg::Preview() {
  if (m_pTool) m_pTool->UpdateComment(m_pChart, m_strText, m_nSize, m_nAlign, m_clrFigure, m_nStyle, m_nFigure);
}

void CCommentTextDlg::UpdateToolbarButtons() {
  for (int i = 0; i < 3; i++) {
    if (m_tbStyle.GetSafeHwnd()) {
      const UINT s = m_tbStyle.GetButtonStyle(i) & ~TBBS_CHECKED;
      m_tbStyle.SetButtonStyle(i, s | ((m_nStyle & (1 << i)) ? TBBS_CHECKED : 0));
    }
    if (m_tbAlign.GetSafeHwnd()) {
      const UINT s = m_tbAlign.GetButtonStyle(i) & ~TBBS_CHECKED;
      m_tbAlign.SetButtonStyle(i, s | (m_nAlign == i ? TBBS_CHECKED : 0));
    }
  }
}

LRESULT CCommentTextDlg::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  UpdateToolbarButtons();
  return 0;
}

LRESULT CCommentTextDlg::OnRefresh(WPARAM wParam, LPARAM) {
  if (wParam == 1) {
    ApplyFont(TRUE);
  } else if (CWnd* pEdit = GetDlgItem(IDC_COMMENT_EDIT)) {
    pEdit->Invalidate();
    pEdit->UpdateWindow();
  }
  return 0;
}

LRESULT CCommentTextDlg::OnTextColor(WPARAM wParam, LPARAM) {
  // The chosen colour is the figure's too, or the chart would not follow it.
  m_clrText = static_cast<COLORREF>(wParam);
  m_clrFigure = m_clrText;
  ApplyFont(TRUE);
  return 0;
}

void CCommentTextDlg::OnStyle(UINT nID) {
  m_nStyle ^= 1 << (nID - ID_COMMENT_BOLD);
  UpdateToolbarButtons();
  ApplyFont(TRUE);
}

void CCommentTextDlg::OnAlign(UINT nID) {
  const int nIndex = static_cast<int>(nID - ID_COMMENT_ALIGN_FIRST);
  m_nAlign = nIndex == m_nAlign ? 0 : nIndex;
  UpdateToolbarButtons();
  ApplyFont(TRUE);
}

void CCommentTextDlg::OnApply() {
  if (m_bPrompt) SetDlgItemText(IDC_COMMENT_EDIT, "");
  UpdateData(TRUE);
  if (m_bPrompt) m_strText.Empty();
  Preview();
}

void CCommentTextDlg::OnSizeSelEndOk() {
  UpdateData(TRUE);
  const int nSel = static_cast<int>(SendDlgItemMessage(IDC_COMMENT_SIZE, CB_GETCURSEL, 0, 0));
  if (nSel != CB_ERR) {
    char szSize[32] = {};
    if (SendDlgItemMessage(IDC_COMMENT_SIZE, CB_GETLBTEXTLEN, nSel, 0) < static_cast<LRESULT>(sizeof szSize) &&
        SendDlgItemMessage(IDC_COMMENT_SIZE, CB_GETLBTEXT, nSel, reinterpret_cast<LPARAM>(szSize)) != CB_ERR)
      m_strSize = szSize;
  }
  m_nSize = std::atoi(m_strSize);
  PostMessage(WM_COMMENT_REFRESH, 1, 0);
}

void CCommentTextDlg::OnEditSetFocus() {
  if (!m_bPrompt) return;
  m_bPrompt = FALSE;
  m_strText.Empty();
  SetDlgItemText(IDC_COMMENT_EDIT, "");
  ApplyFont(TRUE);
}

void CCommentTextDlg::OnEditChange() { ApplyFont(TRUE); }

void CCommentTextDlg::OnEditScroll() { OnRefresh(0, 0); }

BOOL CCommentTextDlg::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  UINT_PTR nID = pNMHDR->idFrom;
  const bool bWide = pNMHDR->code == TTN_NEEDTEXTW;
  const UINT uFlags = bWide ? reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR)->uFlags
                            : reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR)->uFlags;
  if (uFlags & TTF_IDISHWND) nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
  if (nID == 0) return FALSE;
  CString strFull, strTip;
  if (strFull.LoadString(static_cast<UINT>(nID))) {
    const int nNewline = strFull.Find('\n');
    strTip = nNewline >= 0 ? strFull.Mid(nNewline + 1) : CString();
  }
  if (bWide) {
    auto* p = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
    ::MultiByteToWideChar(CP_ACP, 0, strTip, -1, p->szText, 80);
    p->szText[79] = 0;
  } else {
    auto* p = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    std::strncpy(p->szText, strTip, 79);
    p->szText[79] = 0;
  }
  *pResult = 0;
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
  return TRUE;
}

HBRUSH CCommentTextDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH hbr = COwnerDrawCaptionDlg::OnCtlColor(pDC, pWnd, nCtlColor);
  if (pWnd && pWnd->GetDlgCtrlID() == IDC_COMMENT_EDIT) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrText);
  }
  return hbr;
}

void CCommentTextDlg::OnOK() {
  if (m_bPrompt) SetDlgItemText(IDC_COMMENT_EDIT, "");
  UpdateData(TRUE);
  if (m_bPrompt) m_strText.Empty();
  if (m_strText.IsEmpty()) {
    zephShowMessage(m_hWnd, IDS_COMMENT_EMPTY, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  ::LoadKeyboardLayoutA("00000409", KLF_ACTIVATE);
  EndDialog(IDOK);
}

void CCommentTextDlg::OnCancel() {
  ::LoadKeyboardLayoutA("00000409", KLF_ACTIVATE);
  COwnerDrawCaptionDlg::OnCancel();
}

void CCommentTextDlg::OnSize(UINT nType, int cx, int cy) {
  COwnerDrawCaptionDlg::OnSize(nType, cx, cy);
  if (m_rcClip.IsRectEmpty()) ::GetClipCursor(&m_rcClip);
}

void CCommentTextDlg::OnDestroy() {
  if (m_tbStyle.GetSafeHwnd()) m_tbStyle.DestroyWindow();
  if (m_tbAlign.GetSafeHwnd()) m_tbAlign.DestroyWindow();
  if (m_wndSwatch.GetSafeHwnd()) m_wndSwatch.DestroyWindow();
  if (CWnd* pEdit = GetDlgItem(IDC_COMMENT_EDIT)) pEdit->SendMessage(WM_SETFONT, 0, FALSE);
  delete m_pEditFont;
  m_pEditFont = nullptr;
  if (m_bHooked) RemoveScrollHook();
  m_bHooked = FALSE;
  COwnerDrawCaptionDlg::OnDestroy();
}

void CCommentTextDlg::InstallScrollHook() {
  RemoveScrollHook();
  g_hScrollHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, ScrollHookProc, NULL, ::GetCurrentThreadId());
}

void CCommentTextDlg::RemoveScrollHook() {
  if (g_hScrollHook) ::UnhookWindowsHookEx(g_hScrollHook);
  g_hScrollHook = NULL;
}

// A scrolled window's parent is told to refresh (the edit's own scroll bar).
LRESULT CALLBACK CCommentTextDlg::ScrollHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode >= 0) {
    const auto* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (p && p->message == WM_VSCROLL) {
      if (HWND hParent = ::GetParent(p->hwnd)) ::PostMessageA(hParent, WM_COMMENT_REFRESH, 0, 0);
    }
  }
  return ::CallNextHookEx(g_hScrollHook, nCode, wParam, lParam);
}
