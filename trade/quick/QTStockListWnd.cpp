/*
 * Draws and fills the button grid of the stock side list. The saved list, the account's lists and
 * the system list all end in LoadStockProducts, which drops ids whose deal kind is not 0, writes
 * the kept ones back to the slot's setting and refills the grid. Grid cell i stands for
 * m_recent[i]: UpdateProductButtons fills the cells in that order, and OnGridNotify turns a
 * clicked cell back into a product for the host.
 */
#include "QTStockListWnd.h"

#include <XTPColorManager.h>

#include "QTModeData.h"
#include "StockMgr2.h"
#include "StrUtil.h"
#include "TradeUtil.h"
#include "zephStock.h"

// ---- the grid

BEGIN_MESSAGE_MAP(CGridButtonCtrlStk, CGridButtonCtrl)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

void CGridButtonCtrlStk::DrawGridCell(int nRow, int nCol, const CRect& rc, CDC* pDC) {
  const int cell = nRow * GetColumns() + nCol;
  if (!IsValidGrid(cell)) return;
  CRect text = rc;
  text.left += 1, text.top += 1;
  // A marked cell gets neither fill nor edge here, just another text colour; the selected one gets
  // a sunken edge without a fill.
  if (!IsMarked(cell)) {
    if (cell == GetSelected()) {
      ::DrawEdge(pDC->GetSafeHdc(), &text, EDGE_SUNKEN, BF_RECT);
    } else {
      CRect inner = text;
      inner.DeflateRect(2, 2);
      pDC->FillSolidRect(&inner, m_clrBack);
      if (m_bFrame) ::DrawEdge(pDC->GetSafeHdc(), &inner, BDR_RAISEDINNER, BF_RECT);
    }
  }
  CString caption = GetGridText(cell);
  caption.TrimLeft("\r\n");
  if (caption.IsEmpty()) return;
  // The scaled font is a local object, so RestoreDC has to take it out of the DC before the
  // function ends and the destructor deletes it.
  const int saved = pDC->SaveDC();
  CFont scaled;
  if (m_fFontScale != 0 && GetFont()) {
    LOGFONT lf{};
    GetFont()->GetLogFont(&lf);
    lf.lfHeight = (LONG)(lf.lfHeight * m_fFontScale);
    if (scaled.CreateFontIndirect(&lf)) pDC->SelectObject(&scaled);
  }
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetBkColor(m_clrBack);
  pDC->SetTextColor(IsMarked(cell) ? m_clrMark : m_clrText);
  const int lines = GetStringLineCount(caption), th = pDC->GetTextExtent("X").cy;
  // DT_VCENTER works only together with DT_SINGLELINE, so the block of lines is centred by hand:
  // two lines of 14 in a height of 40 start 6 lower.
  if (lines * th < text.Height()) text.top += (text.Height() - lines * th) / 2;
  pDC->DrawText(caption, &text, m_nTextFormat | DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER);
  pDC->RestoreDC(saved);
}

void CGridButtonCtrlStk::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (::GetFocus() != m_hWnd) SetFocus();
  CGridButtonCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---- the list

BEGIN_MESSAGE_MAP(CQTStockListWnd, CQTSideListWnd)
  ON_WM_DESTROY()
  ON_BN_CLICKED(kIdAccountList, OnAccountLists)
  ON_BN_CLICKED(kIdSystemList, OnSystemList)
  ON_MESSAGE(WM_GRIDBUTTON_NOTIFY, OnGridNotify)
  ON_MESSAGE(kMsgRefresh, OnRefreshRequest)
END_MESSAGE_MAP()

BOOL CQTStockListWnd::CreateProducts(CFont* pFont) {
  if (!m_system.Create(CStrUtil::LoadResourceString(59695) + "1", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 77, 20), this,
                       kIdSystemList) ||
      !m_account.Create(CStrUtil::LoadResourceString(59696), WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 77, 20), this,
                        kIdAccountList))
    return FALSE;
  m_system.SetFontEx(pFont);
  m_account.SetFontEx(pFont);
  if (!m_grid.Create(WS_CHILD | WS_TABSTOP, CRect(0, 0, 160, 100), this, kIdGrid)) return FALSE;
  m_grid.SetFont(pFont);
  m_grid.SetTextColor(RGB(0, 0, 255));
  m_grid.SetBkColor(XTPColorManager()->GetColor(30));
  m_grid.SetMarkTextColor(0);
  m_grid.SetCellFrame(TRUE);
  ResetGrid();
  return TRUE;
}

void CQTStockListWnd::ResetGrid() {
  m_grid.SetFontScale(1.0f);
  m_grid.SetTextFormat(DT_CENTER);
  m_grid.SetHeiRatio(1.5f);
  m_grid.Term();
  m_grid.Init(1, kMaxRecent);
}

void CQTStockListWnd::OnDestroy() {
  if (m_grid.GetSafeHwnd()) m_grid.Term();
  CQTSideListWnd::OnDestroy();
}

// For w = 160 the buttons share 151: 75 at x = 3 and 76 at x = 81, with 3 free at both sides and
// between them. For h = 20 the grid covers y 26 to 126 and the shared part starts at 129.
int CQTStockListWnd::LayoutProducts(int w, int h) {
  const int c = w - 9, left = c / 2, right = c / 2 + c % 2;
  m_account.MoveWindow(3, 0, left, h);
  m_system.MoveWindow(w - 3 - right, 0, right, h);
  m_account.ShowWindow(SW_SHOW);
  m_system.ShowWindow(SW_SHOW);
  m_grid.MoveWindow(3, h + 6, w - 6, 5 * h);
  m_grid.ShowWindow(SW_SHOW);
  if (w - 6 != m_nGridWidth) {
    m_nGridWidth = w - 6;
    UpdateProductButtons();
  }
  return h + 6 + 5 * h + 3;
}

void CQTStockListWnd::UpdateProductButtons() {
  ResetGrid();
  for (int i = 0; i < m_recent.GetSize() && i < kMaxRecent; ++i) {
    CString name;
    // A stock without a name in the symbol table shows its id.
    if (!CStaticKey::GetFieldString(m_recent[i].strID, 2, name) || name.IsEmpty()) name = m_recent[i].strID;
    m_grid.SetGridInfo(i, name, nullptr, 0);
  }
}

void CQTStockListWnd::SaveRecentIDs(CQTModeData& mode, const std::vector<CString>& ids) { mode.SetProdList(ids); }

BOOL CQTStockListWnd::FocusOnRelease(HWND hTarget) const {
  // The grid and the two list buttons settle the focus in their own handlers, so a release on them
  // must not move it to the ladder.
  return hTarget != m_grid.GetSafeHwnd() && hTarget != m_system.GetSafeHwnd() && hTarget != m_account.GetSafeHwnd();
}

// Keeps the order and the spelling of the ids: "1234.TW, 5678.tw,ABC," gives "1234.TW" and
// "5678.tw". Empty fields drop out, and so does a bare ".tw", as the dot may not be the first
// character.
void CQTStockListWnd::TakeStockIDs(const CString& strText, std::vector<CString>& ids) {
  ids.clear();
  int pos = 0;
  while (pos >= 0 && pos <= strText.GetLength()) {
    const int comma = strText.Find(',', pos);
    CString field = comma < 0 ? strText.Mid(pos) : strText.Mid(pos, comma - pos);
    pos = comma < 0 ? -1 : comma + 1;
    field.Trim();
    const int dot = field.ReverseFind('.');
    if (dot > 0 && field.Mid(dot + 1).CompareNoCase("tw") == 0) ids.push_back(field);
  }
}

void CQTStockListWnd::ReloadProducts() {
  if (!m_pHost || !m_pHost->GetSetting()) return;
  std::vector<CString> ids;
  m_pHost->GetSetting()->GetProdList(ids);
  if (!ids.empty())
    LoadStockProducts(ids);
  else
    LoadAccountLists();
  m_bNotLoaded = FALSE;
}

void CQTStockListWnd::LoadStockProducts(const std::vector<CString>& ids) {
  m_recentIDs.RemoveAll();
  m_recent.RemoveAll();
  CStockMgr2* mgr = StockMgr();
  std::vector<CString> kept;
  for (const CString& id : ids) {
    // The id is put into the pool just for this lookup. The key is read before DelPoolStockKey and
    // not touched afterwards; an id without a key counts as kind -1 and is dropped.
    mgr->AddPoolStockKey(id, 0);
    CStockKey* key = mgr->GetPoolStockKey(id);
    const int deal = key ? CTradeUtil::ConvertTradeKind(key->GetSymbolType(), key->GetSubType()) : -1;
    mgr->DelPoolStockKey(id);
    if (deal != 0 || m_recent.GetSize() >= kMaxRecent) continue;
    RecentProduct p;
    p.strID = id;
    p.nDealKind = 0;
    m_recent.Add(p);
    m_recentIDs.SetAt(id, nullptr);
    kept.push_back(id);
  }
  // The saved list shrinks to what was kept. If that is nothing, the next ReloadProducts turns to
  // the account's lists.
  if (CQTModeData* mode = m_pHost ? m_pHost->GetSetting() : nullptr) mode->SetProdList(kept);
  UpdateProductButtons();
}

void CQTStockListWnd::LoadAccountLists() {
  if (!m_pHost) return;
  CString text;
  const BOOL got = m_pHost->GetAccountSymbolLists(text);
  LoadListText(got, text);
}

// A list the host could not give leaves the grid and the saved list as they were.
void CQTStockListWnd::LoadListText(BOOL bGot, const CString& strText) {
  if (!bGot) return;
  std::vector<CString> ids;
  TakeStockIDs(strText, ids);
  // A text that was given but holds no stock id still goes through and empties both the grid and
  // the saved list.
  LoadStockProducts(ids);
}

void CQTStockListWnd::OnAccountLists() {
  if (!m_pHost) return;
  LoadAccountLists();
  m_grid.SetFocus();
}

void CQTStockListWnd::OnSystemList() {
  if (!m_pHost) return;
  CString text;
  const BOOL got = m_pHost->GetListSymbols("LumoSYSLIST1", text);
  LoadListText(got, text);
  m_grid.SetFocus();
}

LRESULT CQTStockListWnd::OnGridNotify(WPARAM wParam, LPARAM) {
  const int event = LOWORD(wParam), cell = HIWORD(wParam);
  if (event != 0 && event != 2) return 1;
  const CString text = m_grid.GetGridText(cell);
  if (!text.IsEmpty() && cell < m_recent.GetSize()) {
    // A copy, so that the strings passed to the host do not depend on m_recent staying unchanged
    // during the call.
    const RecentProduct p = m_recent[cell];
    if (p.nDealKind != 99 && !p.strID.IsEmpty() && m_pHost) m_pHost->SetProduct(p.strID, p.nDealKind, 0);
  }
  FocusLadderInKeyMode();
  return 1;
}

LRESULT CQTStockListWnd::OnRefreshRequest(WPARAM wParam, LPARAM) {
  if (wParam != 1) return 0;
  OnRefresh();
  return 1;
}
