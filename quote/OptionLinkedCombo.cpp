// The option pane's linked symbol: the futures the arbitrage columns and the
// second header line compare the chain with, chosen in combo 1246 from the
// product's information table 21; and the printing of the pane's controls.
#include <algorithm>
#include <cctype>

#include "IStockMgr.h"
#include "ModeData.h"
#include "OptionModeData.h"
#include "OptionPaneWnd.h"
#include "TradeUtil.h"

namespace {
constexpr int kComboWidth = 160;
constexpr UINT kStrippedText = 43456;
}  // namespace

CString COptionPaneWnd::OptionProductCode() const {
  // The letters before a series code's first digit, from the first series of the index.
  for (INT_PTR i = 0; i < m_index.m_arrMonths.GetSize(); i++) {
    auto* e = static_cast<COptionMonthEntry*>(m_index.m_arrMonths[i]);
    for (const CPtrArray* list : {&e->callRows, &e->putRows})
      for (INT_PTR k = 0; k < list->GetSize(); k++)
        if (const COptionRow* r = RowAt(*list, k); r && r->id[0]) {
          int n = 0;
          while (r->id[n] && !std::isdigit(static_cast<unsigned char>(r->id[n])) && r->id[n] != '.') n++;
          return CString(r->id, n);
        }
  }
  return CString();
}

CString COptionPaneWnd::MonthSymbolOf(const CString& strLinkedID, const COptionContractKey& key) {
  const CString month(key.month);
  if (month.IsEmpty() || strLinkedID.IsEmpty()) return CString();
  if (strLinkedID.Find('*') > 0) {
    char text[10] = {};
    COptionChainIndex::FormatMonthText(key, text);
    return LinkedSymbolOfMonth(strLinkedID, text);
  }
  const int dot = strLinkedID.Find('.');
  if (dot < 2) return CString();
  CString s = strLinkedID;
  // "TXF202712.TF" for a 2028/01 chain: the year goes with the month, or the
  // contract of another year would be compared.
  BOOL digits = dot >= 6 && key.year >= 1000 && key.year <= 9999;
  for (int i = dot - 6; digits && i < dot; i++) digits = std::isdigit(static_cast<unsigned char>(s[i])) != 0;
  if (digits) {
    CString ym;
    ym.Format("%04d%s", key.year, static_cast<LPCSTR>(month));
    s.Delete(dot - 6, 6);
    s.Insert(dot - 6, ym);
    return s;
  }
  s.Delete(dot - 2, 2);
  s.Insert(dot - 2, month);
  return s;
}

CString COptionPaneWnd::MakeMonthSymbol() {
  if (!m_pChain) return CString();
  // The first call row with a contract (placeholders have none).
  for (INT_PTR i = 0; i < m_pChain->callRows.GetSize(); i++)
    if (const COptionRow* r = RowAt(m_pChain->callRows, i); r && r->key.month[0]) return MonthSymbolOf(m_strLinkedID, r->key);
  return CString();
}

void COptionPaneWnd::SetLinkedSymbols() {
  if (m_strLinkedID.IsEmpty()) return;
  m_strSelSymbol = MakeMonthSymbol();
  // The combo shows the contract compared when it lists it.
  for (INT_PTR i = 0; i < m_arrLinkedIDs.GetSize() && m_cbLinked.GetSafeHwnd(); i++)
    if (m_arrLinkedIDs[i].CompareNoCase(m_strSelSymbol) == 0) {
      if (m_cbLinked.GetCurSel() != static_cast<int>(i)) m_cbLinked.SetCurSel(static_cast<int>(i));
      break;
    }
  // A pattern ("TXF*") names no contract of its own.
  if (m_strLinkedID.Find('*') < 0) m_poolKeys.AddPoolStockKey(m_strLinkedID, 0, 1, 1);
  if (!m_strSelSymbol.IsEmpty()) m_poolKeys.AddPoolStockKey(m_strSelSymbol, 0, 1, 1);
}

void COptionPaneWnd::FillLinkedSymbolCombo() {
  if (!m_cbLinked.GetSafeHwnd()) return;
  m_cbLinked.ResetContent();
  m_arrLinkedIDs.RemoveAll();
  auto hide = [this]() {
    m_cbLinked.MoveWindow(0, 0, 0, 0, FALSE);
    m_cbLinked.ShowWindow(SW_HIDE);
  };
  if (!m_bShowArbitrage) return;
  if (m_strProduct.IsEmpty() || !m_poolKeys.GetPoolStockKey(m_strProduct)) return hide();
  // Table 21 files the linked futures under the option product; a product
  // named by its underlying ("TSE.TW") finds them under its series' code.
  CStockKey::AddInfoData(21);
  CStringArray records;
  if (!CStockKey::GetInfoStringArray(21, m_strProduct, &records, nullptr, 0)) {
    const CString code = OptionProductCode();
    if (code.IsEmpty() || !CStockKey::GetInfoStringArray(21, code, &records, nullptr, 0)) records.RemoveAll();
  }
  if (records.GetSize() < 2) return hide();
  CString strip;
  strip.LoadString(kStrippedText);
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  CString firstID;
  for (INT_PTR i = 1; i < records.GetSize(); i++) {
    CStringArray parts;
    CTradeUtil::SplitToStringArrayAll(records[i], ',', parts);
    for (INT_PTR k = 0; k < parts.GetSize(); k++) {
      CString id = parts[k];
      id.Trim();
      if (id.IsEmpty()) continue;
      m_poolKeys.AddPoolStockKey(id, 0, 1, 1);
      CString name;
      if (!pMgr || !pMgr->LookUpSymbolString(2, id, "", name) || name.IsEmpty()) continue;
      // The name loses the two characters where the string's text begins in it.
      if (!strip.IsEmpty()) {
        const int at = name.Find(strip);
        if (at >= 0) name.Delete(at, 4);
      }
      // Every entry keeps its id beside it, whichever record it came from.
      m_cbLinked.AddString(name);
      m_arrLinkedIDs.Add(id);
      if (firstID.IsEmpty()) firstID = id;
    }
  }
  if (m_arrLinkedIDs.GetSize() == 0) return hide();
  m_strLinkedID = firstID;
  CString text;
  m_cbLinked.GetLBText(0, text);
  m_cbLinked.SetCurSelString(text);
  m_cbLinked.SetCurSel(0);
  SetLinkedSymbols();
  m_cbLinked.ShowWindow(SW_SHOW);
}

void COptionPaneWnd::LayoutLinkedSymbolCombo() {
  if (!m_cbLinked.GetSafeHwnd()) return;
  if (!ShowsArbitrage() || m_cbLinked.GetCount() <= 0 || m_rcLinkedLine.IsRectEmpty()) {
    m_cbLinked.MoveWindow(0, 0, 0, 0, FALSE);
    m_cbLinked.ShowWindow(SW_HIDE);
    return;
  }
  // The combo opens the linked line; the line's quote follows it.
  const int x = m_rcLinkedLine.left;
  m_cbLinked.SetItemsHeight(std::max(m_rcLinkedLine.Height() - 6, 8));
  m_cbLinked.MoveWindow(x, m_rcLinkedLine.top, kComboWidth, 160);
  m_cbLinked.ShowWindow(SW_SHOW);
  m_rcLinkedLine.left = std::min(x + kComboWidth + 16, static_cast<int>(m_rcLinkedLine.right));
}

void COptionPaneWnd::OnSelLinked() {
  SetFocus();
  if (!m_cbLinked.GetSafeHwnd()) return;
  const int sel = m_cbLinked.GetCurSel();
  if (sel < 0 || sel >= m_arrLinkedIDs.GetSize()) return;
  const CString id = m_arrLinkedIDs[sel];
  if (id == m_strLinkedID) {
    m_cbLinked.Invalidate(TRUE);
    return;
  }
  m_strLinkedID = id;
  m_cbLinked.SetCurSel(sel);
  SetLinkedSymbols();
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, FALSE);
  RecalcLayout(TRUE);
  RefreshAll();
}

void COptionPaneWnd::PrintControls(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  for (CZephCustomizeComboBox* c : {&m_cbProduct, &m_cbChain, &m_cbCallSide, &m_cbPutSide, &m_cbLinked,
                                    m_nShowType == 4 ? m_pSpreadCombo.get() : nullptr, &m_cbStrikeGap}) {
    if (!c || !c->GetSafeHwnd() || !c->IsWindowVisible()) continue;
    CRect r;
    c->GetWindowRect(&r);
    ScreenToClient(&r);
    if (r.IsRectEmpty() || r.top >= client.bottom) continue;
    c->Printing(pDC, r.bottom > client.bottom ? client.bottom - r.top : 0);
  }
  // The scroll bar and its cycle button while rows overflow.
  if (m_pChain && m_nVisibleRows > 0 && GetRowTotal() > m_nVisibleRows) {
    if (m_scrollV.GetSafeHwnd() && m_scrollV.IsWindowVisible()) {
      CRect r;
      m_scrollV.GetWindowRect(&r);
      ScreenToClient(&r);
      m_scrollV.Printing(pDC, r);
    }
    if (m_btnCycle.GetSafeHwnd() && m_btnCycle.IsWindowVisible()) m_btnCycle.Printing(pDC);
  }
}
