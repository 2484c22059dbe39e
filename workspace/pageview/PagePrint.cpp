// Page view printing: the whole page as on screen, or its active pane alone,
// scaled to the paper with a header and footer.
#include <afxdlgs.h>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "MsgWnd.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "PrintFit.h"
#include "TabBar.h"

namespace {
constexpr int kNewsPane = 11, kQuoteBoardPane = 4;

COLORREF SchemeColor(CWnd* pWnd, int nEntry, COLORREF clrDefault) {
  auto& hooks = GetDrawHelperHooks();
  CColorScheme* pScheme = hooks.fnColorScheme ? hooks.fnColorScheme(pWnd) : nullptr;
  return pScheme ? pScheme->GetColor(nEntry) : clrDefault;
}
}  // namespace

int CPageViewWnd::PrintPaneKind(CPaneWnd* pPane) {
  CPaneRecord* pRecord = pPane ? pPane->GetPaneRecord() : nullptr;
  return pRecord ? pRecord->GetMode() : -1;
}

void CPageViewWnd::OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) {
  if (!pDC) return;
  BOOL bPreview = pInfo ? pInfo->m_bPreview : FALSE;
  DWORD dwFlags = pInfo ? (DWORD)pInfo->m_bDocObject : 0;  // the flags word: printing a document object
  UINT nHeader = pInfo && pInfo->m_pPD ? pInfo->m_pPD->m_pd.nMaxPage : 0;
  UINT nPage = pInfo ? pInfo->m_nCurPage : 0;
  if (nScope == 3 || IsZoomed()) PrintActivePane(pDC, nOrientation, bPreview, nHeader, dwFlags, nPage);
  else PrintPage(pDC, nOrientation, bPreview, nHeader, nPage);
}

void CPageViewWnd::PrintHeaderFooter(CDC* pDC, const CSize& sizeScreen, UINT nPage, UINT nPages) {
  CString title;
  if (CWnd* pMain = GetMainFrame()) pMain->GetWindowText(title);
  DrawPrintPageBands(pDC, sizeScreen, title, nPage, nPages, SchemeColor(this, 46, RGB(0, 0, 0)));
}

void CPageViewWnd::PrintPage(CDC* pDC, int nOrientation, BOOL bPreview, UINT nHeader, UINT nPage) {
  CRect rcClient;
  GetClientRect(&rcClient);
  const CSize size = rcClient.Size();
  const int nHorz = pDC->GetDeviceCaps(HORZRES), nVert = pDC->GetDeviceCaps(VERTRES);
  const int s = PrintFitScale(nHorz, nVert, size.cx, size.cy);
  const CPoint at = PrintFitOffset(nHorz, size.cx, s, nOrientation);
  if (nHeader) PrintHeaderFooter(pDC, size, nPage, nHeader);

  int nSaved = pDC->SaveDC();
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(size.cx > 0 ? size.cx : 1, size.cy > 0 ? size.cy : 1);
  pDC->SetViewportExt(s * (size.cx > 0 ? size.cx : 1), s * (size.cy > 0 ? size.cy : 1));
  pDC->OffsetViewportOrg(at.x, at.y);
  DrawTabGap(pDC);
  if (m_spTabBar && m_spTabBar->GetSafeHwnd() && m_spTabBar->IsWindowVisible()) m_spTabBar->Print(pDC, s);
  for (int i = 0; i < GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = GetPaneFrame(i);
    if (!pFrame || !pFrame->GetSafeHwnd()) continue;
    CRect rc = FrameRectInView(pFrame);
    CRect border = rc;
    border.InflateRect(1, 1);
    CBrush brush(SchemeColor(this, pFrame == m_pActiveFrame ? 1 : 2, RGB(128, 128, 128)));
    pDC->FrameRect(&border, &brush);
    pFrame->PrintFrame(pDC, s, rc.left * s, rc.top * s);
    CMsgWnd* pMsg = pFrame->GetMsgWnd();
    if (pMsg && pMsg->GetSafeHwnd() && pMsg->IsWindowVisible()) continue;  // the message stands for the pane
    CPaneWnd* pPane = pFrame->GetActivePane();
    if (!pPane || !pPane->GetSafeHwnd()) continue;
    CRect rcPane;
    pPane->GetWindowRect(&rcPane);
    ScreenToClient(&rcPane);
    pDC->OffsetViewportOrg(rcPane.left * s, rcPane.top * s);
    pPane->DrawToDC(pDC, s);
    pDC->OffsetViewportOrg(-rcPane.left * s, -rcPane.top * s);
  }
  pDC->OffsetViewportOrg(-at.x, -at.y);
  pDC->RestoreDC(nSaved);
}

void CPageViewWnd::PrintActivePane(CDC* pDC, int nOrientation, BOOL bPreview, UINT nHeader, DWORD dwFlags,
                                   UINT nPage) {
  CPaneFrame* pFrame = m_pActiveFrame;
  CPaneWnd* pPane = GetActivePane();
  if (!pFrame || !pFrame->GetSafeHwnd() || !pPane) return;
  CRect rcFrame;
  pFrame->GetClientRect(&rcFrame);
  const CSize size = rcFrame.Size();
  const int nHorz = pDC->GetDeviceCaps(HORZRES), nVert = pDC->GetDeviceCaps(VERTRES);
  const int s = PrintFitScale(nHorz, nVert, size.cx, size.cy);
  CPoint at = PrintFitOffset(nHorz, size.cx, s, nOrientation);
  int nZoom = s;
  if (nHeader && !pPane->GetPrintZoom(&nZoom)) nZoom = s;
  else if (nHeader) at = PrintPageRect(nHorz, nVert, nOrientation).TopLeft();  // it paged itself to that rectangle
  if (nZoom < 1) nZoom = 1;
  if (nHeader) PrintHeaderFooter(pDC, size, nPage, nHeader);

  int nSaved = pDC->SaveDC();
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(size.cx > 0 ? size.cx : 1, size.cy > 0 ? size.cy : 1);
  pDC->SetViewportExt(nZoom * (size.cx > 0 ? size.cx : 1), nZoom * (size.cy > 0 ? size.cy : 1));
  pDC->OffsetViewportOrg(at.x, at.y);
  if (pPane->GetPaneRecord()) {
    const int nKind = PrintPaneKind(pPane);
    if (dwFlags || nKind != kNewsPane) {
      if (nKind == kQuoteBoardPane && !nHeader) pPane->DrawToDC(pDC, nZoom);
      else pPane->PrintPaneAt(pDC, !bPreview, static_cast<int>(nPage), rcFrame, rcFrame.left, rcFrame.top);
    } else if (nHeader) {
      if (bPreview)
        pPane->PrintPreviewHtml();
      else
        pPane->PrintAsHtml();
    } else {
      pPane->DrawToDC(pDC, nZoom);
    }
  }
  pDC->OffsetViewportOrg(-at.x, -at.y);
  pDC->RestoreDC(nSaved);
}
