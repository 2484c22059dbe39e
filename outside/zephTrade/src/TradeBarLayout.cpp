// The trade layout texts of the simulated trading services: one trade view
// group per trade kind the service type trades, each naming the trade and
// query views of the order entry and the account queries.
#include <string>

#include "QuillServiceFacts.h"
#include "QuillProxy2.h"
#include "TradeBar.h"

namespace {

struct View {
  const char* cls;
  const char* desc;
};

struct Group {
  int kind;      // trade kind: group 500 + kind
  unsigned need; // service type bits that trade it (0: every service)
  View views[4];
};

// The service type bits: 1 securities, 2 futures, 4 options, 8 combinations,
// 16 overseas, 32 emerging, 64 the twelfth group's, 128 intraday odd lots.
const Group kGroups[] = {
    {0, 1, {{"CViewTradeM", "證券下單"}, {"CViewWendStockQueryOrder", "委託查詢"}, {"CViewWendStockQueryMatch", "成交查詢"}}},
    {1, 14, {{"CViewTradeMFutOpt", "期權下單"}, {"CViewWendFutOptQueryOrder", "期權委託"}, {"CViewWendFutOptQueryMatch", "期權成交"}}},
    {2, 14, {{"CViewWendFutOptQueryOI", "未平倉"}, {"CViewWendFutOptQueryEquity", "權益數"}}},
    {3, 0, {{"CViewWendStockBankAccount", "銀行餘額"}}},
    {4, 1, {{"CViewWendStockHolding", "庫存"}, {"CViewWendStockUnGain", "未實現損益"}, {"CViewWendRealizedGainLoss", "已實現損益"}}},
    {5, 128, {{"CViewTradeM", "盤中零股"}, {"CViewWendStockQueryOrder", "委託查詢"}}},
    {6, 1, {{"CViewWendStockQueryCredit", "信用額度"}, {"CViewWendQueryQuota", "資券配額"}}},
    {7, 14, {{"CViewWendFutOptHisOrder", "歷史委託"}, {"CViewWendFutOptHisMatch", "歷史成交"}}},
    {8, 0, {{"CViewWendStockHisOrder", "歷史委託"}, {"CViewWendStockHisMatch", "歷史成交"}, {"CViewWendStockBusinessTrans", "交割明細"}}},
    {9, 16, {{"CViewTradeMHK", "海外下單"}, {"CViewWendHKQueryOrder", "海外委託"}}},
    {10, 16, {{"CViewWendHKHolding", "海外庫存"}}},
    {11, 32, {{"CViewTradeMEmerge", "興櫃下單"}, {"CViewWendStockQueryOrder", "委託查詢"}}},
    {12, 64, {{"CViewTradeM", "定期定額"}}},
};

std::string Attr(const char* name, const char* value) { return std::string(" ") + name + "=\"" + value + "\""; }
std::string Attr(const char* name, int value) { return Attr(name, std::to_string(value).c_str()); }

BOOL KnownService(LPCSTR lpszTSID) {
  QUILLP_TSFACTS facts{};
  return lpszTSID && *lpszTSID && QuillPGetTSFacts(lpszTSID, &facts);
}

}  // namespace

CString CLayoutBuilder::GetLayoutXML(int nServiceType, LPCSTR lpszTSID) {
  if (!KnownService(lpszTSID)) return CString();
  // What the service trades, as the proxy has it, stands over the type asked for.
  const unsigned support = QuillGetTSServiceType(lpszTSID);
  const unsigned type = support ? support : static_cast<unsigned>(nServiceType);
  std::string xml = "<GroupDocs>";
  if (support) xml += "<SupportTrade>" + std::to_string(support) + "</SupportTrade>";
  xml += "<TradeBar" + Attr("ClassBarLayoutHandler", "CTradeBarLayout") + "/>";
  for (const Group& g : kGroups) {
    if (g.need && !(g.need & type)) continue;
    int count = 0;
    while (count < 4 && g.views[count].cls) ++count;
    // The group bar's button names the group by its first view.
    xml += "<GroupDoc" + Attr("ID", 500 + g.kind) + Attr("Description", g.views[0].desc) +
           Attr("Tips", g.views[0].desc) + Attr("ViewCount", count) + Attr("InitView", 0) + ">";
    for (int i = 0; i < count; ++i) {
      const std::string name = "View-" + std::to_string(i);
      xml += "<" + name + Attr("Class", g.views[i].cls) + Attr("Description", g.views[i].desc) + Attr("ViewData", i) +
             "/>";
    }
    xml += "</GroupDoc>";
  }
  xml += "</GroupDocs>";
  return CString(xml.c_str());
}

CString CLayoutBuilder::GetMenuXML(int nServiceType, LPCSTR lpszTSID) {
  if (!KnownService(lpszTSID)) return CString();
  const unsigned type = static_cast<unsigned>(nServiceType);
  // One item per group view: the group and tab it opens.
  std::string xml = "<TradeMenu" + Attr("Type", nServiceType) + ">";
  for (const Group& g : kGroups) {
    if (g.need && !(g.need & type)) continue;
    for (int i = 0; i < 4 && g.views[i].cls; ++i)
      xml += "<Item" + Attr("Group", 500 + g.kind) + Attr("Tab", i) + Attr("Text", g.views[i].desc) + "/>";
  }
  xml += "</TradeMenu>";
  return CString(xml.c_str());
}
