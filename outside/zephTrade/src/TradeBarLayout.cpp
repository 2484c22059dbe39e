// The trade layout texts of the simulated trading services: one trade view
// group per trade kind the service type trades, each naming the trade and
// query views of the order entry and the account queries.
#include <string>
#include <utility>

#include "QuillServiceFacts.h"
#include "QuillProxy2.h"
#include "TradeBar.h"
#include "TradeTexts.h"

namespace {

struct View {
  const char* cls;
  UINT desc;  // its title, a string of the region's table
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

// A card of a strategy gallery: its title and description (strings of the
// region's table) and template class.
struct Card {
  UINT name;
  UINT desc;
  const char* rule;
};

// The one-month option strategies.
const Card kOneMonthCards[] = {
    {52580, 52620, "CRule00"},
    {52581, 52621, "CRule01"},
    {52582, 52622, "CRule02"},
    {52583, 52623, "CRule03"},
    {52584, 52624, "CRule04"},
    {52585, 52625, "CRule05"},
    {52586, 52626, "CRule10"},
    {52587, 52627, "CRule11"},
    {52588, 52628, "CRule12"},
    {52589, 52629, "CRule13"},
    {52590, 52630, "CRule14"},
    {52591, 52631, "CRule15"},
    {52592, 52632, "CRule20"},
    {52593, 52633, "CRule21"},
    {52594, 52634, "CRule24"},
    {52595, 52635, "CRule25"},
    {52596, 52636, "CRule26"},
    {52597, 52637, "CRule27"},
    {52598, 52638, "CRule30"},
    {52599, 52639, "CRule31"},
    {0, 0, nullptr}};

// The two-month and the futures strategies.
const Card kTwoMonthCards[] = {
    {52600, 52640, "CRule06"},
    {52601, 52641, "CRule07"},
    {52602, 52642, "CRule08"},
    {52603, 52643, "CRule09"},
    {52604, 52644, "CRule16"},
    {52605, 52645, "CRule17"},
    {52606, 52642, "CRule18"},
    {52607, 52643, "CRule19"},
    {52608, 52646, "CRule22"},
    {52609, 52646, "CRule23"},
    {52610, 52647, "CRule32"},
    {52611, 52648, "CRule010"},
    {52612, 52649, "CRule110"},
    {0, 0, nullptr}};

constexpr int kMaxViews = 6;

struct Group {
  int kind;      // trade kind: group 500 + kind
  unsigned need; // service type bits that trade it (0: every service)
  View views[kMaxViews];
};

// The accounts tab of the holdings group: holdings, orders and fills.
const View kAccountTabs[] = {{"CViewWendStockHolding", 52520, 41003},
                             {"CViewWendStockQueryOrder", 52521, 41001},
                             {"CViewWendStockQueryMatch", 52522, 41002},
                             {nullptr, 0}};

// The service type bits: 1 securities, 2 futures, 4 options, 8 combinations,
// 16 overseas, 32 emerging, 64 the twelfth group's, 128 intraday odd lots.
const Group kGroups[] = {
    {0, 1, {{"CViewTradeM", 52523}, {"CViewWendStockQueryOrder", 52521, 41001}, {"CViewWendStockQueryMatch", 52522, 41002}, {"CViewWendStockHoldingSell", 52524}, {"CViewWendStockHoldingBuy", 52525}, {"CViewWendStockHoldingEqual", 52526}}},
    {1, 14, {{"CViewBromTradeM", 52527}, {"CViewWendFutOptQueryOrder", 52528, 41011}, {"CViewWendFutOptQueryMatch", 52529, 41012}}},
    {2, 14, {{"CViewStrategy", 52530, 0, nullptr, kOneMonthCards, 9581}, {"CViewStrategy", 52531, 0, nullptr, kTwoMonthCards, 9582}, {"CViewStrategyDeal", 52532, 0, nullptr, nullptr, -1, kStrategyButtons}, {"CViewWendFutOptQueryOI", 52533, 41013}, {"CViewWendFutOptQueryEquity", 52534}}},
    {3, 0, {{"CViewWendStockBankAccount", 52535}}},
    {4, 1, {{"CViewTabContainer", 52536, 0, kAccountTabs}, {"CViewWendStockUnGain", 52537}, {"CViewWendRealizedGainLoss", 52538}, {"CViewWendRealizedGainLossTDate", 52539}, {"CViewWendStockUnGainsOld", 52540}}},
    {5, 128, {{"CViewTradeM", 52541}, {"CViewWendStockQueryOrder", 52521}}},
    {6, 1, {{"CViewWendStockQueryCredit", 52542}, {"CViewWendQueryQuota", 52543}, {"CViewWendStockTransPress", 52544}, {"CViewWendWarnStock", 52545}}},
    {7, 14, {{"CViewWendFutOptHisOrder", 52546}, {"CViewWendFutOptHisMatch", 52547}}},
    {8, 0, {{"CViewWendStockHisOrder", 52548}, {"CViewWendStockHisMatch", 52549}, {"CViewWendStockBusinessTrans", 52550}, {"CViewWendStockQueryTrans", 52551}}},
    {9, 16, {{"CViewBromTradeM", 52552}, {"CViewWendHKQueryOrder", 52553}}},
    {10, 16, {{"CViewWendHKHolding", 52554}}},
    {11, 32, {{"CViewTradeMEmerge", 52555}, {"CViewWendStockQueryOrder", 52521}}},
    {12, 64, {{"CViewTradeM", 52556}}},
};

std::string Attr(const char* name, const char* value) {
  std::string out = std::string(" ") + name + "=\"";
  for (const char* p = value ? value : ""; *p; ++p) switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      default: out += *p;
    }
  return out + "\"";
}
std::string Attr(const char* name, int value) { return Attr(name, std::to_string(value).c_str()); }
// A title or card text: the region's own, so each edition reads its language.
std::string TextAttr(const char* name, UINT nID) { return Attr(name, TradeText(nID)); }

// One view's section; a tab container's holds its views' sections and its
// view data is their count.
std::string ViewXml(int nIndex, const View& v, int nViewData) {
  const std::string name = "View-" + std::to_string(nIndex);
  int tabs = 0;
  while (v.tabs && v.tabs[tabs].cls) ++tabs;
  std::string xml = "<" + name + Attr("Class", v.cls) + TextAttr("Description", v.desc) +
                    Attr("ViewData", v.tabs ? tabs : v.data >= 0 ? v.data : nViewData);
  if (v.footer) xml += Attr("Footer", v.footer);
  if (v.cards) {
    xml += ">";
    for (int i = 0; v.cards[i].name; ++i)
      xml += "<Strategy" + TextAttr("Name", v.cards[i].name) + TextAttr("Description", v.cards[i].desc) + Attr("IconIndex", i) +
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
    xml += "<GroupDoc" + Attr("ID", 500 + g.kind) + TextAttr("Description", g.views[0].desc) +
           TextAttr("Tips", g.views[0].desc) + Attr("ViewCount", count) + Attr("InitView", 0) + ">";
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
      xml += "<MenuItem" + TextAttr("Text", g.views[i].desc) + Attr("Url", (std::to_string(500 + g.kind) + ", " + std::to_string(i)).c_str()) + "/>";
    return xml;
  };
  std::string plain[2], bar[2];
  for (const Group& g : kGroups) {
    if (g.need && !(g.need & type)) continue;
    const int which = orderGroup(g.kind) ? 0 : 1;
    const std::string items = groupItems(g);
    plain[which] += "<PopupMenu" + TextAttr("Text", g.views[0].desc) + ">" + items + "</PopupMenu>";
    bar[which] += "<MenuItem" + TextAttr("Text", g.views[0].desc) + ">" + items + "</MenuItem>";
  }
  // The settings: items the main frame runs as commands (their code).
  auto command = [](UINT text, int code) {
    return "<MenuItem" + TextAttr("Text", text) + Attr("Url", "0, 0") + Attr("Param", "CMD") + Attr("Footer", code) + "/>";
  };
  std::string settings;
  for (const auto& [text, code] : {std::pair<UINT, int>{52557, 6423}, {52558, 6424}, {52559, 11074}})
    settings += command(text, code);
  std::string notices = command(52560, 6427);
  // The broker's pages: handler items of the menu (the address their parameter).
  // The site is the service's own page where it serves one, else its web address.
  QUILLP_TSSETTINGS facts;
  const bool known = QuillPGetTSSettings(lpszTSID, &facts);
  auto page = [&](const char* name) {
    for (const auto& [key, value] : facts.config)
      if (key == name) return value;
    return std::string();
  };
  auto handler = [](UINT text, const std::string& url, int code, const char* cls) {
    return url.empty() ? std::string()
                       : "<MenuItem" + TextAttr("Text", text) + Attr("Url", "0, 0") + Attr("Param", url.c_str()) +
                             Attr("Footer", code) + Attr("Class", cls) + "/>";
  };
  if (known) {
    const std::string home = page("Home");
    notices += handler(52561, home.empty() ? facts.webUrl : home, 9100, "CMenuCustomHandler");
    notices += handler(52567, page("Purchase"), 9101, "CMenuPurchaseHandler");
    notices += handler(52568, page("Member"), 9102, "CTradeMenuCustomHandler");
  }
  std::string xml = "<TradeMenu" + Attr("Type", nServiceType) + ">";
  xml += "<Trade" + TextAttr("Text", 52562) + ">" + plain[0] + "</Trade>";
  xml += "<Query" + TextAttr("Text", 52563) + ">" + plain[1] + "</Query>";
  xml += "<Book" + TextAttr("Text", 52564) + "><PopupMenu" + TextAttr("Text", 52565) + ">" + settings +
         "</PopupMenu><PopupMenu" + TextAttr("Text", 52566) + ">" + notices + "</PopupMenu></Book>";
  xml += "<TradeMenu2007><MenuItem" + TextAttr("Text", 52562) + ">" + bar[0] + "</MenuItem><MenuItem" +
         TextAttr("Text", 52563) + ">" + bar[1] + "</MenuItem><MenuItem" + TextAttr("Text", 52564) + ">" +
         settings + notices + "</MenuItem></TradeMenu2007>";
  xml += "</TradeMenu>";
  return CString(xml.c_str());
}
