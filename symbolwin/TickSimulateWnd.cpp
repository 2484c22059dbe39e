/*
 * Two variants of the time and sales window, each with its own tick list and columns. One replaces
 * the list by a notice for symbols whose type is not 1. The other owns a settings object and
 * refreshes its fonts from the pane before passing creation, showing and font changes to the base,
 * so the base finds the new fonts when it asks for the settings.
 */
#include "TickSimulateWnd.h"

#include <zephStock.h>

#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TickRecord.h"

IMPLEMENT_DYNCREATE(CTickStockSimulate, CTickTSWnd)
IMPLEMENT_DYNCREATE(CTickPMSTSWnd, CTickTSWnd)

// ---- CTickStockSimulate

UINT CTickStockSimulate::GetColumnTitle(int nColumn) {
  // time, bid, ask, indicative price, volume that would match
  static const UINT heads[kColumns] = {39003, 39007, 39008, 39026, 39027};
  return nColumn >= 0 && nColumn < kColumns ? heads[nColumn] : 0;
}

BOOL CTickStockSimulate::NoticeChangesList(int nKind, const void* pRecord) {
  if (nKind != 6) return CTickTSWnd::NoticeChangesList(nKind, pRecord);
  const int list = tickrecord::SingleList(pRecord);
  return list == kExtendedListID || list == kSimList;
}

BOOL CTickStockSimulate::DrawListNotice(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  if (pKey->GetSymbolType() == 1) return FALSE;
  // This runs while drawing, so the bar is hidden only when it exists and is still visible.
  if (m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE)) m_wndScrollBar.ShowWindow(SW_HIDE);
  if (GetModeData()) DrawNoticeText(pDC, LoadTickText(41099));
  return TRUE;
}

// ---- CTickPMSTSWnd

BEGIN_MESSAGE_MAP(CTickPMSTSWnd, CTickTSWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CTickPMSTSWnd::CTickPMSTSWnd() : m_pModeData(std::make_unique<CTickModeData>()) {}

// Defined here, with TickModeData.h included, because the unique_ptr needs the complete type to
// delete the settings.
CTickPMSTSWnd::~CTickPMSTSWnd() = default;

void CTickPMSTSWnd::CopyPaneFonts() {
  if (!m_pModeData) return;
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  CTickModeData* pFrom = pPane ? pPane->GetTickModeData(1) : nullptr;
  // Without a pane or its settings the window keeps the fonts it has.
  if (!pFrom) return;
  m_pModeData->SetFontSize(pFrom->GetFontSize());
  m_pModeData->SetTextFontFace(pFrom->GetTextFontFace());
  m_pModeData->SetDigitFontFace(pFrom->GetDigitFontFace());
}

int CTickPMSTSWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  CopyPaneFonts();
  if (m_pModeData) {
    CString id;
    if (CStockKey* pKey = GetStockKey()) pKey->GetID(id);
    m_pModeData->SetActiveSymbol(id, 1, 0);
    m_pModeData->SetSubchart(40);
    m_pModeData->SetHTToggle(0);
  }
  return CTickTSWnd::OnCreate(lpCreateStruct);
}

void CTickPMSTSWnd::OnShowChild(BOOL bShown) {
  CopyPaneFonts();
  CTickTSWnd::OnShowChild(bShown);
}

void CTickPMSTSWnd::OnFontChange() {
  CopyPaneFonts();
  CTickTSWnd::OnFontChange();
}

BOOL CTickPMSTSWnd::FormatCell(CStockKey*, int nField, int nValue, CString& strText, int& nColour, int&) {
  const bool price = nField == 48 || nField == 49 || nField == 50;
  if (!price && nField != 51) return FALSE;
  // A negative price such as -5 passes both tests and returns FALSE with text and colour
  // untouched. So does 999999999 as a volume, since it is special for prices only.
  if (nValue == 0 || (price && nValue == kStockNoValue)) {
    strText = LoadTickText(39128);
  } else if (price && nValue == 999999999) {
    strText = LoadTickText(63594);
  } else {
    return FALSE;
  }
  nColour = 27;
  return TRUE;
}
