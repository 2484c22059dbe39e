// The trade layout texts of the simulated trading services: one trade view
// group per trade kind the service type trades, each naming the trade and
// query views of the order entry and the account queries.
#include <string>
#include <utility>

#include "QuillServiceFacts.h"
#include "QuillProxy2.h"
#include "TradeBar.h"
#include "zwin/Utf8.h"

namespace {

struct View {
  const char* cls;
  const char* desc;
  int footer = 0;  // the view's footer number, 0 none
  // A tab container's own views (null-ended); null for a plain view.
  const struct View* tabs = nullptr;
  // A strategy gallery's cards (null-ended); null for none.
  const struct Card* cards = nullptr;
  // The view's data (a gallery's picture bitmap); -1: its place in the group.
  int data = -1;
  // The view's own settings (XML inside its section); null for none.
  const char* settings = nullptr;
};

// The strategy order list's shortcuts to the group's two galleries (tabs 0 and 1).
const char kStrategyButtons[] =
    "<StrategyButtons><StrategyButton RefView=\"0\"/><StrategyButton RefView=\"1\"/></StrategyButtons>";

// A card of a strategy gallery: its title, description and template class.
struct Card {
  const char* name;
  const char* desc;
  const char* rule;
};

// The one-month option strategies.
const Card kOneMonthCards[] = {
    {"買進買權", "看漲，損失有限，獲利無限", "CRule00"},
    {"賣出賣權", "不跌，收取權利金", "CRule01"},
    {"買權多頭價差", "溫和看漲，損益皆有限", "CRule02"},
    {"賣權多頭價差", "溫和看漲，收取權利金", "CRule03"},
    {"合成期貨多頭", "買權買進、賣權賣出，如同期貨多單", "CRule04"},
    {"買權逆比率價差", "大漲獲利，賣一買二", "CRule05"},
    {"買進賣權", "看跌，損失有限", "CRule10"},
    {"賣出買權", "不漲，收取權利金", "CRule11"},
    {"賣權空頭價差", "溫和看跌，損益皆有限", "CRule12"},
    {"買權空頭價差", "溫和看跌，收取權利金", "CRule13"},
    {"合成期貨空頭", "買權賣出、賣權買進，如同期貨空單", "CRule14"},
    {"賣權逆比率價差", "大跌獲利，賣一買二", "CRule15"},
    {"賣出跨式", "盤整，收取兩邊權利金", "CRule20"},
    {"賣出勒式", "區間盤整，收取兩邊權利金", "CRule21"},
    {"蝶式價差", "價平附近盤整，損益皆有限", "CRule24"},
    {"兀鷹價差", "區間盤整，損益皆有限", "CRule25"},
    {"買權比率價差", "溫和看漲，買一賣二", "CRule26"},
    {"賣權比率價差", "溫和看跌，買一賣二", "CRule27"},
    {"買進跨式", "大漲大跌皆獲利", "CRule30"},
    {"買進勒式", "大幅波動獲利，成本較低", "CRule31"},
    {nullptr, nullptr, nullptr}};

// The two-month and the futures strategies.
const Card kTwoMonthCards[] = {
    {"跨月買權多頭價差", "遠月買進、近月賣出買權", "CRule06"},
    {"跨月買權價差", "近月賣出低履約價買權", "CRule07"},
    {"跨月買權逆比率", "遠月買二、近月賣一", "CRule08"},
    {"買權時間價差", "同履約價，遠月買、近月賣", "CRule09"},
    {"跨月賣權空頭價差", "遠月買進、近月賣出賣權", "CRule16"},
    {"跨月賣權價差", "近月賣出高履約價賣權", "CRule17"},
    {"跨月賣權逆比率", "遠月買二、近月賣一", "CRule18"},
    {"賣權時間價差", "同履約價，遠月買、近月賣", "CRule19"},
    {"賣出買權時間價差", "近月賣出在前", "CRule22"},
    {"賣出賣權時間價差", "近月賣出在前", "CRule23"},
    {"雙重時間價差", "買權與賣權各一組時間價差", "CRule32"},
    {"掩護性買權", "買進小台、賣出買權", "CRule010"},
    {"掩護性賣權", "賣出小台、賣出賣權", "CRule110"},
    {nullptr, nullptr, nullptr}};

constexpr int kMaxViews = 6;

struct Group {
  int kind;      // trade kind: group 500 + kind
  unsigned need; // service type bits that trade it (0: every service)
  View views[kMaxViews];
};

// The accounts tab of the holdings group: holdings, orders and fills.
const View kAccountTabs[] = {{"CViewWendStockHolding", "庫存", 41003},
                             {"CViewWendStockQueryOrder", "委託查詢", 41001},
                             {"CViewWendStockQueryMatch", "成交查詢", 41002},
                             {nullptr, nullptr}};

// The service type bits: 1 securities, 2 futures, 4 options, 8 combinations,
// 16 overseas, 32 emerging, 64 the twelfth group's, 128 intraday odd lots.
const Group kGroups[] = {
    {0, 1, {{"CViewTradeM", "證券下單"}, {"CViewWendStockQueryOrder", "委託查詢", 41001}, {"CViewWendStockQueryMatch", "成交查詢", 41002}, {"CViewWendStockHoldingSell", "持股賣出"}, {"CViewWendStockHoldingBuy", "融(現)券回補"}, {"CViewWendStockHoldingEqual", "當日沖銷"}}},
    {1, 14, {{"CViewBromTradeM", "期權下單"}, {"CViewWendFutOptQueryOrder", "期權委託", 41011}, {"CViewWendFutOptQueryMatch", "期權成交", 41012}}},
    {2, 14, {{"CViewStrategy", "策略一", 0, nullptr, kOneMonthCards, 9581}, {"CViewStrategy", "策略二", 0, nullptr, kTwoMonthCards, 9582}, {"CViewStrategyDeal", "策略下單", 0, nullptr, nullptr, -1, kStrategyButtons}, {"CViewWendFutOptQueryOI", "未平倉", 41013}, {"CViewWendFutOptQueryEquity", "權益數"}}},
    {3, 0, {{"CViewWendStockBankAccount", "銀行餘額"}}},
    {4, 1, {{"CViewTabContainer", "帳務", 0, kAccountTabs}, {"CViewWendStockUnGain", "未實現損益"}, {"CViewWendRealizedGainLoss", "已實現損益"}, {"CViewWendRealizedGainLossTDate", "當日已實現損益"}, {"CViewWendStockUnGainsOld", "庫存損益試算"}}},
    {5, 128, {{"CViewTradeM", "盤中零股"}, {"CViewWendStockQueryOrder", "委託查詢"}}},
    {6, 1, {{"CViewWendStockQueryCredit", "信用額度"}, {"CViewWendQueryQuota", "資券配額"}, {"CViewWendStockTransPress", "信用交易追繳試算"}, {"CViewWendWarnStock", "警示股查詢"}}},
    {7, 14, {{"CViewWendFutOptHisOrder", "期權歷史委託"}, {"CViewWendFutOptHisMatch", "期權歷史成交"}}},
    {8, 0, {{"CViewWendStockHisOrder", "歷史委託"}, {"CViewWendStockHisMatch", "歷史成交"}, {"CViewWendStockBusinessTrans", "交割明細"}, {"CViewWendStockQueryTrans", "對帳單查詢"}}},
    {9, 16, {{"CViewBromTradeM", "海外下單"}, {"CViewWendHKQueryOrder", "海外委託"}}},
    {10, 16, {{"CViewWendHKHolding", "海外庫存"}}},
    {11, 32, {{"CViewTradeMEmerge", "興櫃下單"}, {"CViewWendStockQueryOrder", "委託查詢"}}},
    {12, 64, {{"CViewTradeM", "定期定額"}}},
};

// The titles and cards are spelt in Big5: they reach the views in the
// edition's code page.
std::string Attr(const char* name, const char* value) {
  std::string out = std::string(" ") + name + "=\"";
  const std::string text = zwin::ToAnsiCodePage(value ? value : "", 950);
  for (const char* p = text.c_str(); *p; ++p) switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      default: out += *p;
    }
  return out + "\"";
}
std::string Attr(const char* name, int value) { return Attr(name, std::to_string(value).c_str()); }

// One view's section; a tab container's holds its views' sections and its
// view data is their count.
std::string ViewXml(int nIndex, const View& v, int nViewData) {
  const std::string name = "View-" + std::to_string(nIndex);
  int tabs = 0;
  while (v.tabs && v.tabs[tabs].cls) ++tabs;
  std::string xml = "<" + name + Attr("Class", v.cls) + Attr("Description", v.desc) +
                    Attr("ViewData", v.tabs ? tabs : v.data >= 0 ? v.data : nViewData);
  if (v.footer) xml += Attr("Footer", v.footer);
  if (v.cards) {
    xml += ">";
    for (int i = 0; v.cards[i].name; ++i)
      xml += "<Strategy" + Attr("Name", v.cards[i].name) + Attr("Description", v.cards[i].desc) + Attr("IconIndex", i) +
             Attr("ClassRule", v.cards[i].rule) + "/>";
    return xml + "</" + name + ">";
  }
  if (v.settings) return xml + ">" + v.settings + "</" + name + ">";
  if (!v.tabs) return xml + "/>";
  xml += Attr("InitView", 0) + ">";
  for (int i = 0; i < tabs; ++i) xml += ViewXml(i, v.tabs[i], i);
  return xml + "</" + name + ">";
}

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
  // The group bar's buttons carry their captions (the layout has no group pictures).
  xml += "<BmpBar>2</BmpBar>";
  xml += "<TradeBar" + Attr("ClassBarLayoutHandler", "CTradeBarLayout") + "/>";
  for (const Group& g : kGroups) {
    if (g.need && !(g.need & type)) continue;
    int count = 0;
    while (count < kMaxViews && g.views[count].cls) ++count;
    // The group bar's button names the group by its first view.
    xml += "<GroupDoc" + Attr("ID", 500 + g.kind) + Attr("Description", g.views[0].desc) +
           Attr("Tips", g.views[0].desc) + Attr("ViewCount", count) + Attr("InitView", 0) + ">";
    for (int i = 0; i < count; ++i) xml += ViewXml(i, g.views[i], i);
    xml += "</GroupDoc>";
  }
  xml += "</GroupDocs>";
  return CString(xml.c_str());
}

CString CLayoutBuilder::GetMenuXML(int nServiceType, LPCSTR lpszTSID) {
  if (!KnownService(lpszTSID)) return CString();
  const unsigned type = static_cast<unsigned>(nServiceType);
  // The order groups are the trade menu's, the account groups the query menu's.
  auto orderGroup = [](int kind) { return kind == 0 || kind == 1 || kind == 5 || kind == 9 || kind == 11 || kind == 12; };
  // A group's views: each opens its document (500 + kind) at its view.
  auto groupItems = [](const Group& g) {
    std::string xml;
    for (int i = 0; i < kMaxViews && g.views[i].cls; ++i)
      xml += "<MenuItem" + Attr("Text", g.views[i].desc) + Attr("Url", (std::to_string(500 + g.kind) + ", " + std::to_string(i)).c_str()) + "/>";
    return xml;
  };
  std::string plain[2], bar[2];
  for (const Group& g : kGroups) {
    if (g.need && !(g.need & type)) continue;
    const int which = orderGroup(g.kind) ? 0 : 1;
    const std::string items = groupItems(g);
    plain[which] += "<PopupMenu" + Attr("Text", g.views[0].desc) + ">" + items + "</PopupMenu>";
    bar[which] += "<MenuItem" + Attr("Text", g.views[0].desc) + ">" + items + "</MenuItem>";
  }
  // The settings: items the main frame runs as commands (their code).
  auto command = [](const char* text, int code) {
    return "<MenuItem" + Attr("Text", text) + Attr("Url", "0, 0") + Attr("Param", "CMD") + Attr("Footer", code) + "/>";
  };
  std::string settings;
  for (const auto& [text, code] : {std::pair<const char*, int>{"交易設定", 6423}, {"交易安全設定", 6424}, {"預設帳號", 11074}})
    settings += command(text, code);
  std::string notices = command("回報通知設定...", 6427);
  // The broker's site: a handler item of the menu (its address the parameter).
  QUILLP_TSSETTINGS facts;
  if (QuillPGetTSSettings(lpszTSID, &facts) && !facts.webUrl.empty())
    notices += "<MenuItem" + Attr("Text", "券商網站") + Attr("Url", "0, 0") + Attr("Param", facts.webUrl.c_str()) +
               Attr("Footer", 9100) + Attr("Class", "CMenuCustomHandler") + "/>";
  std::string xml = "<TradeMenu" + Attr("Type", nServiceType) + ">";
  xml += "<Trade" + Attr("Text", "委託(&O)") + ">" + plain[0] + "</Trade>";
  xml += "<Query" + Attr("Text", "帳務(&A)") + ">" + plain[1] + "</Query>";
  xml += "<Book" + Attr("Text", "交易設定(&S)") + "><PopupMenu" + Attr("Text", "設定") + ">" + settings +
         "</PopupMenu><PopupMenu" + Attr("Text", "回報") + ">" + notices + "</PopupMenu></Book>";
  xml += "<TradeMenu2007><MenuItem" + Attr("Text", "委託(&O)") + ">" + bar[0] + "</MenuItem><MenuItem" +
         Attr("Text", "帳務(&A)") + ">" + bar[1] + "</MenuItem><MenuItem" + Attr("Text", "交易設定(&S)") + ">" +
         settings + notices + "</MenuItem></TradeMenu2007>";
  xml += "</TradeMenu>";
  return CString(xml.c_str());
}
