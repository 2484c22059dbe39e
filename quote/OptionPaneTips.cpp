// The option board's tool tips and its state label. The page buttons and the
// chain combo say what they do; each strike cell names the row's series (its
// id and name). While the at-the-money call trades in a trial session
// (quote field 5: 52 or 53) the header line shows the state label and the
// arbitrage columns show no value.
#include <afxcmn.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "OptionChain.h"
#include "OptionModeData.h"
#include "OptionPaneWnd.h"

namespace {
constexpr UINT kPrevColumnTip = 43405, kNextColumnTip = 43406, kStateLabel = 43457, kCycleTip = 43671;
constexpr int kTrialStates[] = {52, 53};
}  // namespace

void COptionPaneWnd::CreateTips() {
  m_pTip = std::make_unique<CToolTipCtrl>();
  if (!m_pTip->Create(this, TTS_ALWAYSTIP)) {
    // Without a tip window the pointer goes back to null, which RelayTip and UpdateRowTooltips
    // test; the board then works without tips.
    m_pTip.reset();
    return;
  }
  for (UINT id = 1102; id <= 1105; id++)
    m_pTip->AddTool(&GetPageButton(id), id <= 1103 ? kNextColumnTip : kPrevColumnTip);
  m_pTip->AddTool(&m_cbChain, m_nType == 1 ? 43403 : 43404);
  m_pTip->AddTool(&m_btnCycle, kCycleTip);
  m_pTip->Activate(TRUE);
}

void COptionPaneWnd::RelayTip(MSG* pMsg) {
  if (m_pTip && m_pTip->GetSafeHwnd() && pMsg && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
    m_pTip->RelayEvent(pMsg);
}

CString COptionPaneWnd::RowTipText(BOOL bCall, int nChainRow) const {
  const CString id = RowSeriesID(bCall, nChainRow);
  // An empty text tells UpdateRowTooltips to add no tip for this row. When the stock manager or
  // the name is missing, the id alone is the tip.
  if (id.IsEmpty()) return id;
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  CString name;
  if (!pMgr || !pMgr->LookUpSymbolString(2, id, "", name) || name.IsEmpty()) return id;
  CString text;
  text.Format("%s, %s", static_cast<LPCSTR>(id), static_cast<LPCSTR>(name));
  return text;
}

void COptionPaneWnd::UpdateRowTooltips() {
  m_rowTips.clear();
  if (!m_pTip || !m_pTip->GetSafeHwnd()) return;
  // The cells' rectangles and series go stale with each scroll or layout, so the old tools go
  // before new ones are added. Their ids are 100 plus the visible row.
  for (int i = 0; i < m_nTipRows; i++) m_pTip->DelTool(this, 100 + static_cast<UINT_PTR>(i));
  m_nTipRows = 0;
  if (!m_pChain || m_nShowType == 4 || IsMultiMonth()) return;
  const BOOL call = m_nShowType != 3;
  const COptionQuoteGrid& grid = call ? m_gridCall : m_gridPut;
  if (!grid.GetSafeHwnd() || m_rcStrikeColumn.IsRectEmpty()) return;
  auto& g = const_cast<COptionQuoteGrid&>(grid);
  const int head = g.GetHeaderHeight(), rh = std::max(g.GetRowHeight(), 1);
  const int rows = GetGridRowCount(call);
  for (int i = 0; i < rows; i++) {
    const CString text = RowTipText(call, m_pChain->topRow + i);
    if (text.IsEmpty()) continue;
    const int top = m_rcStrikeColumn.top + head + i * rh;
    CRect cell(m_rcStrikeColumn.left, top, m_rcStrikeColumn.right, top + rh);
    m_pTip->AddTool(this, text, &cell, 100 + static_cast<UINT_PTR>(i));
    m_rowTips.push_back(text);
    // Holds the last row used plus one, not the number of tips: with series in rows 0 and 2 only
    // it is 3, so the next pass removes ids 100 to 102 and none is left behind.
    m_nTipRows = i + 1;
  }
  m_pTip->UpdateTipText(m_nType == 1 ? 43403 : 43404, &m_cbChain);
}

BOOL COptionPaneWnd::IsStateLabelDue() {
  // A negative row means no at-the-money row was found. The row itself comes from
  // CenterOnAtTheMoney.
  if (!m_pChain || m_nAtmRow < 0) return FALSE;
  CStockKey* pKey = m_poolQuote.GetPoolStockKey(RowSeriesID(TRUE, m_nAtmRow));
  if (!pKey) return FALSE;
  const int state = pKey->GetField(5);
  return std::find(std::begin(kTrialStates), std::end(kTrialStates), state) != std::end(kTrialStates);
}

void COptionPaneWnd::LayoutStateLabel() {
  // The rectangle is also the label's on/off state: empty means not shown. It is emptied first so
  // that the early return leaves the label off.
  m_rcTitleLabel.SetRectEmpty();
  COptionModeData* p = GetOptionModeData();
  CFontRef* pRef = p ? p->GetFont(0) : nullptr;
  if (!pRef || !pRef->GetFont() || !IsStateLabelDue() || !m_hWnd) return;
  CString text;
  text.LoadString(kStateLabel);
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pRef->GetFont());
  const int w = dc.GetTextExtent(text).cx + 8;
  dc.SelectObject(pOld);
  // After the two combos at the left of the header line.
  CRect combo;
  int left = m_rcTitle.left;
  if (m_cbChain.GetSafeHwnd()) {
    m_cbChain.GetWindowRect(&combo);
    // GetWindowRect answers in screen coordinates, while the title's rectangle is in the pane's
    // own.
    ScreenToClient(&combo);
    left = std::max(left, static_cast<int>(combo.right) + 4);
  }
  // Cut at the title's right edge. If the combo already reaches past that edge the rectangle has
  // no width, counts as empty, and DrawStateLabel draws nothing.
  m_rcTitleLabel = CRect(left, m_rcTitle.top, std::min(left + w, static_cast<int>(m_rcTitle.right)), m_rcTitle.bottom);
}

void COptionPaneWnd::DrawStateLabel(CDC* pDC) {
  COptionModeData* p = GetOptionModeData();
  CFontRef* pRef = p ? p->GetFont(0) : nullptr;
  if (m_rcTitleLabel.IsRectEmpty() || !pRef || !pRef->GetFont()) return;
  LOGFONT lf{};
  pRef->GetFont()->GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  CFont bold;
  bold.CreateFontIndirect(&lf);
  CString text;
  text.LoadString(kStateLabel);
  pDC->FillSolidRect(&m_rcTitleLabel, GetGridColor(20));
  CFont* pOld = pDC->SelectObject(&bold);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetGridColor(475));
  CRect rc = m_rcTitleLabel;
  pDC->DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The bold font is local, so it has to leave the device context before its destructor deletes
  // it.
  pDC->SelectObject(pOld);
}

// Equal values mean the screen is out of step: due (1) with an empty rectangle (1), or not due (0)
// with a filled one (0). In the other two cases nothing is laid out or repainted.
void COptionPaneWnd::CheckStateLabel() {
  // The label comes and goes with the at-the-money call's trading state.
  if (IsStateLabelDue() == m_rcTitleLabel.IsRectEmpty()) {
    const CRect old = m_rcTitleLabel;
    LayoutStateLabel();
    CRect both;
    // Covers the old place and the new one; UnionRect ignores whichever is empty, so showing and
    // hiding both repaint the right area.
    both.UnionRect(&old, &m_rcTitleLabel);
    InvalidateRect(&both, FALSE);
  }
}
