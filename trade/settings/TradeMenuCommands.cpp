#include "TradeMenuCommands.h"

#include "QuillProxy2.h"
#include "QuillServiceFacts.h"
#include "TradeBar.h"
#include "XmlDoc.h"
#include "XmlUtil.h"

std::vector<TradeMenuCommand> GetTradeMenuCommands(LPCSTR lpszTSID) {
  std::vector<TradeMenuCommand> out;
  if (!lpszTSID || !*lpszTSID) return out;
  const CString xml = CLayoutBuilder::GetMenuXML(static_cast<int>(QuillGetTSServiceType(lpszTSID)), lpszTSID);
  CXmlDoc doc;
  if (xml.IsEmpty() || !doc.LoadStringA(xml)) return out;
  for (const pugi::xpath_node& n : doc.SelectNodes("/TradeMenu/Book/PopupMenu[1]/MenuItem[@Param='CMD']")) {
    int code = 0;
    CString text;
    if (!CXmlUtil::GetAttrInt(n.node(), "Footer", code) || code <= 0) continue;
    CXmlUtil::GetAttrText(n.node(), "Text", text);
    out.push_back({text, static_cast<UINT>(code)});
  }
  return out;
}

int AppendTradeMenuCommands(CMenu& menu, LPCSTR lpszTSID) {
  const std::vector<TradeMenuCommand> items = GetTradeMenuCommands(lpszTSID);
  if (items.empty() || !menu.GetSafeHmenu()) return 0;
  if (menu.GetMenuItemCount() > 0) menu.AppendMenu(MF_SEPARATOR);
  for (const TradeMenuCommand& c : items) menu.AppendMenu(MF_STRING, c.nCode, c.strText);
  return static_cast<int>(items.size());
}
