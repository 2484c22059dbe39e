#include "TABaseWnd.h"

#include <FrequencyUtility.h>

#include <zephDoModal.h>

#include "ColorScheme.h"
#include "FontRef.h"
#include "FontSet.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "ModalGuard.h"
#include "ModifyTool.h"
#include "PaneRecord.h"
#include "TickChild.h"
#include "ToolPenDlgs.h"
#include "ZephAppBase.h"
#include "zephStock.h"

// CToolPaneBase carries no run-time class of its own.
IMPLEMENT_DYNCREATE(CTABaseWnd, CWnd)

BEGIN_MESSAGE_MAP(CTABaseWnd, CToolPaneBase)
  ON_COMMAND(ID_TOOL_FIGURE_COLORS, OnFigureColors)
  ON_COMMAND(ID_TOOL_FIGURE_PEN, OnFigureLineStyle)
  ON_WM_CANCELMODE()
  ON_WM_CAPTURECHANGED()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(CToolPaneBase::WM_TOOLS_ERASED, OnToolsChanged)
  ON_WM_TIMER()
END_MESSAGE_MAP()

void CTABaseWnd::TrackNameHover(CPoint pt) {
  const BOOL over = !m_rcTitle.IsRectEmpty() && m_rcTitle.PtInRect(pt);
  if (over == m_bNameHover || !m_hWnd) return;
  m_bNameHover = over;
  InvalidateRect(&m_rcTitle, FALSE);
  // No move comes once the cursor leaves the window: the timer looks.
  if (over) SetTimer(kNameHoverTimer, 200, nullptr);
}

void CTABaseWnd::DrawNameHover(CDC* pDC, int nTextHeight, COLORREF clr) const {
  if (!pDC || !m_bNameHover || m_rcTitle.IsRectEmpty()) return;
  const int y = m_rcTitle.top + (m_rcTitle.Height() + nTextHeight) / 2 - 1;
  pDC->FillSolidRect(m_rcTitle.left, y, m_rcTitle.Width(), 1, clr);
}

void CTABaseWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kNameHoverTimer) {
    CPoint pt;
    ::GetCursorPos(&pt);
    if (::WindowFromPoint(pt) == m_hWnd) return;
    KillTimer(kNameHoverTimer);
    if (m_bNameHover) {
      m_bNameHover = FALSE;
      InvalidateRect(&m_rcTitle, FALSE);
      UpdateWindow();
    }
    return;
  }
  CToolPaneBase::OnTimer(nIDEvent);
}

void CTABaseWnd::OnCancelMode() {
  CancelToolMode();
  CWnd::OnCancelMode();
}

void CTABaseWnd::OnCaptureChanged(CWnd* pWnd) {
  if (ToolTracks() && pWnd != this) CancelToolMode();
  CWnd::OnCaptureChanged(pWnd);
}

void CTABaseWnd::OnContextMenu(CWnd* pWnd, CPoint point) {
  CPoint pt = point;
  ScreenToClient(&pt);
  CModifyTool* pTool = GetModifyTool(GetToolMgr());
  const int nFigure = (point.x == -1 && point.y == -1) || !pTool ? -1 : pTool->FindFigure(this, pt, nullptr);
  if (nFigure >= 0 && !IsToolTracking() && TrackFigureMenu(nFigure, point)) return;
  CWnd::OnContextMenu(pWnd, point);
}

IToolDataRecord* CTABaseWnd::GetPaneRecord() {
  CKChartPaneWnd* pPane = GetPaneWnd();
  return pPane ? pPane->GetPaneRecord() : nullptr;
}

CKChartPaneWnd* CTABaseWnd::GetPaneWnd() const {
  return m_hWnd ? dynamic_cast<CKChartPaneWnd*>(GetParent()) : nullptr;
}

void CTABaseWnd::FitToolFont(CFontSet* pFonts) {
  CKChartModeData* pData = GetModeData();
  if (!pFonts || !pData) return;
  pFonts->SetFontSize(pData->GetFontSize());
  for (int i = 0; i < 4 && pFonts->CanDecreaseFontSize(); i++) pFonts->DecreaseFontSize();
}

CKChartModeData* CTABaseWnd::GetModeData() const {
  CKChartPaneWnd* pPane = GetPaneWnd();
  return pPane ? pPane->GetKChartModeData() : nullptr;
}

CStockKey* CTABaseWnd::GetStockKey() const {
  CKChartPaneWnd* pPane = GetPaneWnd();
  return pPane ? pPane->GetStockKey() : nullptr;
}

int CTABaseWnd::GetEffectiveFreq(CStockKey* pKey, CKChartModeData* pData) {
  if (!pKey || !pData) return 8;
  int nFreq = pData->GetFreq();
  const int nType = pData->GetMainChartType(nFreq);
  if (CFrequencyUtility::IsTick(nFreq) && (nType == 4 || nType == 6)) return 8;
  if (!pKey->IsAdjustDataAvailable() && CFrequencyUtility::IsAdjustDWM(nFreq)) nFreq -= 3;
  // Exchange 7's type-16 symbols have no ticks to chart.
  if (pKey->GetExchID() == 7 && pKey->GetSymbolType() == 16 && CFrequencyUtility::IsTick(nFreq)) return 8;
  return nFreq;
}

BOOL CTABaseWnd::CanShowData() {
  CKChartPaneWnd* pPane = GetPaneWnd();
  return !pPane || !pPane->IsIntradayUnavailable();
}

BOOL CTABaseWnd::DrawNoDataNotice(CDC* pDC, CRect rcArea) {
  if (CanShowData()) return FALSE;
  IColorScheme* pScheme = GetColorScheme(this);
  if (!pScheme) return FALSE;
  pDC->FillSolidRect(&rcArea, pScheme->GetColor(20));
  CFont* pFont = nullptr;
  if (CKChartModeData* pData = GetModeData())
    if (CFontRef* pRef = pData->GetFont(0)) pFont = pRef->GetFont();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  CString strFormat, strTitle, strNotice;
  strFormat.LoadString(63779);
  strTitle.LoadString(36011);
  strNotice.Format(strFormat, (LPCSTR)strTitle);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pScheme->GetColor(21));
  pDC->DrawText(strNotice, &rcArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (pOld) pDC->SelectObject(pOld);
  return TRUE;
}

namespace {

// The selection tool of the chart's manager while it is the working tool.
CModifyTool* SelectionTool(CToolMgr* pMgr) {
  return pMgr && (pMgr->GetActiveToolID() & 0xFFFF) == 0 ? GetModifyTool(pMgr) : nullptr;
}

}  // namespace

BOOL CTABaseWnd::RemoveFigure(int nFigure) {
  auto* pRecord = dynamic_cast<CPaneRecord*>(GetPaneRecord());
  if (!pRecord || nFigure < 0 || nFigure >= pRecord->GetToolCount()) return FALSE;
  if (CModifyTool* pTool = GetModifyTool(GetToolMgr())) pTool->Select(this, -1);
  if (pRecord->RemoveTools(&nFigure, 1) != 1) return FALSE;
  if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
  NotifyToolsErased();
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

BOOL CTABaseWnd::HandleSelectionKey(UINT nKey, UINT nRepeat, UINT nFlags) {
  CModifyTool* pTool = SelectionTool(GetToolMgr());
  return pTool && HandleToolResult(pTool->OnKeyMsg(this, WM_KEYDOWN, nKey, nRepeat, nFlags));
}

BOOL CTABaseWnd::TrackFigureMenu(int nFigure, CPoint ptScreen) {
  CModifyTool* pTool = SelectionTool(GetToolMgr());
  if (!pTool || !m_hWnd) return FALSE;
  pTool->Select(this, nFigure);
  if (pTool->GetSelected(this) < 0) return FALSE;
  Invalidate(FALSE);
  CMenu menu;
  CMenu* pPopup = menu.LoadMenu(IDM_TOOL_FIGURE) ? menu.GetSubMenu(0) : nullptr;
  if (!pPopup) return FALSE;
  const UINT nID = static_cast<UINT>(pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                            ptScreen.x, ptScreen.y, this));
  if (nID) SendMessage(WM_COMMAND, nID, 0);
  return TRUE;
}

void CTABaseWnd::OnFigureColors() {
  CModifyTool* pTool = SelectionTool(GetToolMgr());
  if (!pTool) return;
  CModalGuard guard(this);
  if (!guard) return;
  CToolRange pen;
  int nKind = 0;
  if (!pTool->GetSelectedPen(this, &pen, &nKind)) return;
  CToolColorDlg dlg(this);
  dlg.SetPen(&pen);
  dlg.SetDefaultColors(CModifyTool::GetDefaultLineColor(this, nKind), CModifyTool::GetDefaultFillColor(this, nKind));
  dlg.m_bFillEnabled = nKind == 17 || nKind == 18;
  if (IColorScheme* pScheme = GetColorScheme(this)) {
    COLORREF colors[64] = {};
    dlg.SetPalette(colors, pScheme->LoadSelectSymbolColors(64, colors, 0));
  }
  if (zephDoModal(&dlg, 0, 1, 0) != IDOK) return;
  dlg.GetPen(&pen);
  pTool->SetSelectedPen(this, &pen);
  if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
}

void CTABaseWnd::OnFigureLineStyle() {
  CModifyTool* pTool = SelectionTool(GetToolMgr());
  if (!pTool) return;
  CModalGuard guard(this);
  if (!guard) return;
  CToolRange pen;
  if (!pTool->GetSelectedPen(this, &pen, nullptr)) return;
  CToolPenDlg dlg(this);
  dlg.SetPen(&pen);
  if (zephDoModal(&dlg, 0, 1, 0) != IDOK) return;
  dlg.GetPen(&pen);
  pTool->SetSelectedPen(this, &pen);
  if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
}

void CTABaseWnd::DrawSymbolAlertIcon(CDC* pDC, const CRect& rcIcon, BOOL bDraw) {
  CString id;
  if (CStockKey* pKey = GetStockKey()) pKey->GetID(id);
  if (!id.IsEmpty()) SyncAlertIcon(pDC, m_alertIcon, id, rcIcon, bDraw);
}

void CTABaseWnd::SyncAlertIcon(CDC* pDC, SymbolAlertIconItem& reg, const CString& strSymbolID, const CRect& rcIcon,
                               BOOL bDraw) {
  if (strSymbolID.IsEmpty()) {
    RemoveAlertIcon(reg);
    return;
  }
  ILumoSymbolAlertMgr* pMgr = GetILumoSymbolAlertMgr();
  // The icons open the alert windows from the trade bar: none without it.
  const auto& fnBar = GetTickChildHooks().fnAlertIconBar;
  CWnd* pBar = fnBar ? fnBar(this) : nullptr;
  if (!pMgr || !pBar || !pBar->GetSafeHwnd()) return;
  SymbolAlertIconItem item;
  item.strSymbolID = strSymbolID;
  item.rcIcon = rcIcon;
  if (reg.strSymbolID.IsEmpty()) {
    reg = item;
    pMgr->RegisterAlertIcons(m_hWnd, SymbolAlertIconItems{reg}, 0, pBar, nullptr);
  } else if (reg.strSymbolID != item.strSymbolID) {
    // Another symbol: the old icon goes before the new one is taken.
    pMgr->RemoveAlertIcons(m_hWnd, SymbolAlertIconItems{reg}, 1, 0);
    reg = item;
    pMgr->RegisterAlertIcons(m_hWnd, SymbolAlertIconItems{reg}, 0, pBar, nullptr);
  } else if (!::EqualRect(&reg.rcIcon, &item.rcIcon)) {
    reg = item;
    pMgr->MoveAlertIcons(m_hWnd, SymbolAlertIconItems{reg}, 1, 0);
  }
  if (bDraw && pDC) pMgr->DrawAlertIcons(m_hWnd, pDC, SymbolAlertIconItems{reg}, 0);
}

void CTABaseWnd::RemoveSymbolAlertIcon() { RemoveAlertIcon(m_alertIcon); }

void CTABaseWnd::RemoveAlertIcon(SymbolAlertIconItem& reg) {
  if (ILumoSymbolAlertMgr* pMgr = GetILumoSymbolAlertMgr(); pMgr && !reg.strSymbolID.IsEmpty())
    pMgr->RemoveAlertIcons(m_hWnd, SymbolAlertIconItems{reg}, 1, 0);
  reg = SymbolAlertIconItem();
}

void CTABaseWnd::ReportAlertIconMouse(int nCode, CPoint pt) {
  if (ILumoSymbolAlertMgr* pMgr = GetILumoSymbolAlertMgr(); pMgr && !m_alertIcon.strSymbolID.IsEmpty())
    pMgr->OnAlertIconMouse(nCode, m_hWnd, pt, 0);
}
