#include "TradeViewMenus.h"

#include <memory>

#include "XTPPropExchange.h"

namespace {
// The groups of order entry and of the orders' own queries.
BOOL IsOrderGroup(int nGroup) {
  switch (nGroup - 500) {
    case 0: case 1: case 5: case 9: case 11: case 12: return TRUE;
    default: return FALSE;
  }
}
}  // namespace

UINT TradeViewMenuCommand(int nGroup, int nTab) {
  if (nGroup < 500 || nGroup > 512 || nTab < 0 || nTab >= kTradeViewMenuTabs) return 0;
  return kTradeViewMenuFirstCmd + static_cast<UINT>((nGroup - 500) * kTradeViewMenuTabs + nTab);
}

BOOL DecodeTradeViewMenuCommand(UINT nID, int& nGroup, int& nTab) {
  if (nID < kTradeViewMenuFirstCmd || nID >= kTradeViewMenuFirstCmd + 13 * kTradeViewMenuTabs) return FALSE;
  const int n = static_cast<int>(nID - kTradeViewMenuFirstCmd);
  nGroup = 500 + n / kTradeViewMenuTabs;
  nTab = n % kTradeViewMenuTabs;
  return TRUE;
}

BOOL FillTradeSubMenus(CXTPPropExchangeXMLNode* pMenuNode, CMenu& menu) {
  if (!pMenuNode || !menu.GetSafeHmenu()) return FALSE;
  CMenu orders, accounts, settings;
  orders.CreatePopupMenu();
  accounts.CreatePopupMenu();
  settings.CreatePopupMenu();
  pMenuNode->SetLoading(TRUE);
  std::unique_ptr<CXTPPropExchangeEnumerator> items(pMenuNode->GetEnumerator("Item"));
  int lastGroup[2] = {-1, -1};
  for (POSITION pos = items ? items->GetPosition() : nullptr; pos;) {
    std::unique_ptr<CXTPPropExchangeXMLNode> item(items->GetNext(pos));
    item->SetCompactMode(TRUE);
    int group = 0, tab = 0;
    CString text;
    PX_Int(item.get(), "Group", group, 0);
    PX_Int(item.get(), "Tab", tab, 0);
    PX_String(item.get(), "Text", text, "");
    const UINT id = TradeViewMenuCommand(group, tab);
    if (!id || text.IsEmpty()) continue;
    const int which = IsOrderGroup(group) ? 0 : 1;
    CMenu& sub = which == 0 ? orders : accounts;
    // A separator between the groups.
    if (lastGroup[which] >= 0 && lastGroup[which] != group) sub.AppendMenu(MF_SEPARATOR);
    lastGroup[which] = group;
    sub.AppendMenu(MF_STRING, id, text);
  }
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(orders.Detach()), "委託(&O)");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(accounts.Detach()), "帳務(&A)");
  CString text;
  if (!text.LoadString(kCmdActReportSettings)) text = "回報通知設定...";
  settings.AppendMenu(MF_STRING, kCmdActReportSettings, text);
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(settings.Detach()), "交易設定(&S)");
  return TRUE;
}
