// The trade book's layout: the query views of what the service trades.
#include <string>
#include <vector>

#include "QuillServiceFacts.h"
#include "TradeBar.h"
#include "TradeTexts.h"

namespace {

struct BookView {
  // A view is taken when any of its bits is in the service's type, so 6 (2 | 4) serves futures and
  // options alike.
  unsigned need;  // service type bits (1 securities, 2 futures, 4 options)
  const char* cls;
  UINT desc;  // its title, a string of the region's table
  int footer;
};

// Row order becomes view numbering, and GetTradeBookXML names view 1 as the match view. Each
// service kind's rows must therefore start with the order query followed directly by the match
// query.
const BookView kBookViews[] = {
    {1, "CViewWendStockQueryOrder", 52521, 41001},  {1, "CViewWendStockQueryMatch", 52522, 41002},
    {1, "CViewWendStockHolding", 52520, 41003},         {6, "CViewWendFutOptQueryOrder", 52528, 41011},
    {6, "CViewWendFutOptQueryMatch", 52529, 41012}, {6, "CViewWendFutOptQueryOI", 52533, 41013},
};

std::string Attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }
std::string Attr(const char* name, int value) { return Attr(name, std::to_string(value)); }

}  // namespace

// Gives an empty string for a null, empty or unknown service id.
CString CLayoutBuilder::GetTradeBookXML(LPCSTR lpszTSID) {
  QUILLP_TSFACTS facts{};
  if (!lpszTSID || !*lpszTSID || !QuillPGetTSFacts(lpszTSID, &facts)) return CString();
  const unsigned type = QuillGetTSServiceType(lpszTSID);
  std::vector<const BookView*> views;
  // A type of 0 takes all six rows; type 2 takes only the three with need 6, which become views 0
  // to 2.
  for (const BookView& v : kBookViews)
    if (!type || (v.need & type)) views.push_back(&v);
  const int n = static_cast<int>(views.size());
  std::string xml = "<DovekConfig><GroupDoc" + Attr("ID", 513) + Attr("ViewCount", n) + Attr("PreCreate", 0) +
                    Attr("InitView", 0) + Attr("QueryView", "0, 0") + Attr("MatchView", n > 1 ? "0, 1" : "-1, -1") + ">";
  for (int i = 0; i < n; ++i) {
    const std::string name = "View-" + std::to_string(i);
    xml += "<" + name + Attr("Class", views[i]->cls) + Attr("Description", std::string(TradeText(views[i]->desc))) +
           Attr("Footer", views[i]->footer) + Attr("ViewData", 0) + "/>";
  }
  xml += "</GroupDoc></DovekConfig>";
  return CString(xml.c_str());
}
