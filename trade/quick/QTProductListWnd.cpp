/*
 * Fills six product buttons from the id list in the window's settings record, or from built-in
 * products when that list is empty. Either way m_recent and m_recentIDs are rebuilt together, and
 * UpdateProductButtons then captions the buttons. Entry k of m_recent belongs to m_products[k +
 * 1], which is how a click finds the product to hand to the host.
 */
#include "QTProductListWnd.h"

#include <cstdlib>

#include "QTModeData.h"
#include "StockMgr2.h"
#include "StrUtil.h"
#include "TradeUtil.h"
#include "TradeUtilSources.h"
#include "ZephSymbolListMgr.h"
#include "zephStock.h"

namespace {

CZephSymbolListMgr* ListMgr() {
  ITradeStockMgr* p = tradeutil::TheSources().stockMgr;
  return p ? p->GetSymbolListMgr() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQTProductListWnd, CQTSideListWnd)
  ON_COMMAND_RANGE(kIdFirstProduct, kIdLastProduct, OnProduct)
END_MESSAGE_MAP()

BOOL CQTProductListWnd::CreateProducts(CFont* pFont) {
  // Seven buttons get the ids 1101 to 1107. They are created without WS_VISIBLE; LayoutProducts
  // shows all but the first, whose id lies outside the click range.
  for (int i = 0; i < 7; ++i) {
    const CString caption = i == 0 ? CStrUtil::LoadResourceString(59670) : CString();
    if (!m_products[i].Create(caption, WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 160, 20), this, kIdHiddenProduct + i))
      return FALSE;
    m_products[i].SetXButtonStyle(0x1000, TRUE);
    m_products[i].SetFontEx(pFont);
  }
  return TRUE;
}

int CQTProductListWnd::LayoutProducts(int w, int h) {
  m_products[0].ShowWindow(SW_HIDE);
  // The button takes 0.85 of the width and 0.075 is left on each side: w = 170 gives a width of
  // 139 and a left edge of 12 + 3 = 15.
  const int bw = (int)((w - 6) * 0.85);
  for (int i = 1; i < 7; ++i) {
    m_products[i].SetWindowPos(nullptr, 0, 0, bw, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_products[i].ShowWindow(SW_SHOW);
  }
  Stack(this, (int)(w * 0.075) + 3, 3, {1102, 1103, 1104, 1105, 1106, 1107});
  CRect last;
  m_products[6].GetWindowRect(&last);
  ScreenToClient(&last);
  // The first free y below the last button, in this window's coordinates.
  return last.bottom + 3;
}

// Goes into the same list that ReloadProducts reads.
void CQTProductListWnd::SaveRecentIDs(CQTModeData& mode, const std::vector<CString>& ids) { mode.SetFiveProdList(ids); }

void CQTProductListWnd::ReloadProducts() {
  if (!m_pHost) return;
  CQTModeData* mode = m_pHost->GetSetting();
  if (!mode) return;
  std::vector<CString> ids;
  mode->GetFiveProdList(ids);
  if (ids.empty()) {
    BuildDefaultProducts();
    LoadDefaultProducts();
    return;
  }
  m_recentIDs.RemoveAll();
  m_recent.RemoveAll();
  CStockMgr2* mgr = StockMgr();
  for (const CString& id : ids) {
    // The id is entered in the pool before the lookup and taken out on both paths, so key must not
    // be used after DelPoolStockKey. An id without a key is skipped and later products move up one
    // button.
    mgr->AddPoolStockKey(id, 0);
    CStockKey* key = mgr->GetPoolStockKey(id);
    if (!key) {
      mgr->DelPoolStockKey(id);
      continue;
    }
    RecentProduct p;
    p.strID = id;
    p.nDealKind = CTradeUtil::ConvertTradeKind(key->GetSymbolType(), key->GetSubType());
    mgr->DelPoolStockKey(id);
    m_recent.Add(p);
    m_recentIDs.SetAt(id, nullptr);
  }
  UpdateProductButtons();
  m_bNotLoaded = FALSE;
}

// Refills m_defaults only; the buttons change when LoadDefaultProducts runs. Each early return
// leaves what was gathered so far.
void CQTProductListWnd::BuildDefaultProducts() {
  m_defaults.RemoveAll();
  CZephSymbolListMgr* lists = ListMgr();
  if (!lists) return;
  CZephGroupHandle top, parent;
  const int count = lists->GetGroupCount(1, top);
  if (count < 0) return;
  BOOL found = FALSE;
  for (int i = 0; i < count; ++i) {
    GroupInfo info{};
    if (!lists->GetGroupInfo(1, top, i, &info)) continue;
    CZephGroupHandle h;
    // Every group that yields a handle becomes parent, so without "G01010" the last such group is
    // used.
    if (lists->GetGroupHandle(info.category, info.code, h, 0)) {
      parent = h;
      found = TRUE;
      if (CString(info.code) == "G01010") break;
    }
  }
  if (!found) return;
  const int subs = lists->GetGroupCount(1, parent);
  CStockMgr2* mgr = StockMgr();
  for (LPCSTR id : {"FITX*1.TF", "FITE*1.TF", "FITF*1.TF", "FIMTX*1.TF", "FITV*1.TF"}) {
    mgr->AddPoolStockKey(id, 0);
    CString readID;
    if (CStockKey* key = mgr->GetPoolStockKey(id))
      if (key->GetReadID(readID) && !readID.IsEmpty()) m_defaults.Add(readID);
  }
  CString optionGroup;
  for (int i = 0; i < subs; ++i) {
    GroupInfo info{};
    if (!lists->GetGroupInfo(1, parent, i, &info)) continue;
    // Likewise, the last group read stands in when "G11010110" is not there.
    optionGroup = info.code;
    if (optionGroup == "G11010110") break;
  }
  if (optionGroup.IsEmpty()) return;
  CString last = ReadPoolField("TXO00.TF", 48);
  if (last.IsEmpty()) last = "0";
  CString strike;
  // Cuts the value down to a full hundred: "17856" becomes 17800. An empty field gives "0".
  strike.Format("%d", (int)(atol(last) / 100 * 100));
  CZephGroupHandle options;
  if (!lists->GetGroupHandle(1, optionGroup, options, 0)) return;
  const int n = lists->GetGroupSymbolCount(options);
  CString pick;
  for (int i = 0; i < n; ++i) {
    SymbolInfo s{};
    if (!lists->GetGroupSymbolInfo(options, i, &s)) continue;
    pick = CString(s.id);
    // Takes the first id with the strike text after its first character, otherwise the last symbol
    // read.
    if (pick.Find(strike) > 0) break;
  }
  if (!pick.IsEmpty()) m_defaults.Add(pick);
}

void CQTProductListWnd::LoadDefaultProducts() {
  m_recentIDs.RemoveAll();
  m_recent.RemoveAll();
  for (int i = 0; i < m_defaults.GetSize(); ++i) {
    if (m_defaults[i].IsEmpty()) continue;
    RecentProduct p;
    p.strID = m_defaults[i];
    // Position 5 is the option, which relies on five futures standing before it in m_defaults.
    p.nDealKind = i == 5 ? 2 : 1;
    m_recent.Add(p);
    m_recentIDs.SetAt(p.strID, nullptr);
  }
  UpdateProductButtons();
  m_bNotLoaded = FALSE;
}

void CQTProductListWnd::UpdateProductButtons() {
  CStockMgr2* mgr = StockMgr();
  // Buttons beyond the list keep their old caption, so OnProduct checks k against m_recent as
  // well.
  for (int i = 0; i < m_recent.GetSize() && i < kMaxRecent; ++i) {
    const CString& id = m_recent[i].strID;
    mgr->AddPoolStockKey(id, 0);
    CStockKey* key = mgr->GetPoolStockKey(id);
    if (!key) {
      mgr->DelPoolStockKey(id);
      break;
    }
    key->UpdateQuote();
    CString name;
    key->GetName(name);
    if (m_products[1 + i].GetSafeHwnd()) m_products[1 + i].SetWindowText(name);
    mgr->DelPoolStockKey(id);
  }
}

void CQTProductListWnd::OnProduct(UINT nID) {
  // Id 1103 gives k = 1: button m_products[2] and entry m_recent[1].
  const int k = (int)nID - kIdFirstProduct;
  CString caption;
  if (k >= 0 && k < kMaxRecent && m_products[1 + k].GetSafeHwnd()) m_products[1 + k].GetWindowText(caption);
  if (!caption.IsEmpty() && k < m_recent.GetSize() && !m_recent[k].strID.IsEmpty() && m_pHost)
    m_pHost->SetProduct(m_recent[k].strID, m_recent[k].nDealKind, FALSE);
  FocusLadderInKeyMode();
}
