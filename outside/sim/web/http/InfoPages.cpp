/*
 * Builds market information pages as complete HTML strings from a sim::Universe and a request's
 * path, page number or symbol. The numbered pages are table-driven: a PageSpec names the columns
 * and a callback fills one row from a Draw seeded by symbol and page, so no figures are stored
 * between requests. The profile page runs that builder and cuts the table out of its result, while
 * the symbol, focus and help pages assemble their own markup. Each builder returns false for a
 * request it does not serve. Several pages embed scripts that call the host program through
 * window.external.
 */
#include "simweb/InfoPages.h"

#include <cctype>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "sim/Calendar.h"
#include "sim/Clock.h"
#include "sim/News.h"
#include "sim/TextCodes.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

// The symbol's own sequence: the same figures at every request.
class Draw {
 public:
  // The page number enters the start value and the key's bytes are then hashed in one by one, so
  // two pages of one symbol run through different sequences. The key text has to stay the same for
  // a symbol, or its figures change.
  explicit Draw(const std::string& key, int page) {
    m_state = 1469598103934665603ull ^ static_cast<uint64_t>(page);
    for (unsigned char c : key) m_state = (m_state ^ c) * 1099511628211ull;
  }
  // Uniform in [lo, hi].
  int64_t Next(int64_t lo, int64_t hi) {
    // A xorshift step: each call replaces the state, so a figure depends on how many draws came
    // before it. Adding, dropping or reordering a draw in a row changes the figures that follow on
    // that page.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    // Both ends are included, hence the + 1: Next(0, 3) takes the remainder by 4 and yields 0 to
    // 3, which fits an array of four. hi must not be below lo; at one less than lo the divisor
    // would be zero.
    return lo + static_cast<int64_t>(m_state % static_cast<uint64_t>(hi - lo + 1));
  }

 private:
  uint64_t m_state;
};

// The format must hold exactly one conversion, for a double. snprintf cuts longer text at 63
// characters rather than overrun the buffer.
std::string Fmt(const char* f, double v) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), f, v);
  return buf;
}
std::string Num(int64_t v) {
  const bool neg = v < 0;
  std::string s = std::to_string(neg ? -v : v), out;
  for (size_t i = 0; i < s.size(); i++) {
    // A comma goes in where the digits still to come are a multiple of three, but not before the
    // first: 1234567 has seven digits, so commas precede indexes 1 and 4 and give 1,234,567. The
    // sign is kept aside so that it does not count as a digit.
    if (i && (s.size() - i) % 3 == 0) out += ',';
    out += s[i];
  }
  return neg ? "-" + out : out;
}
// Each input character is looked at once, so the ampersands written here are not escaped again.
// Walking bytes does not break Big5 text, because the second byte of a Big5 character is 0x40 or
// higher and the three characters tested lie below that.
std::string Html(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// BuildInfoPage calls the row callback with r from 0 to rows - 1 and sets its cells under the
// columns by position, so a callback has to return as many cells as there are columns. Where a
// callback indexes a fixed array by r itself, rows must not exceed that array's length.
struct PageSpec {
  int page;
  const char* title;
  std::vector<const char*> columns;
  // One row's cells for row r (0 the newest).
  std::function<std::vector<std::string>(Draw&, const sim::Symbol&, int r)> row;
  int rows;
};

// Months back from the base date: "2026/12", "2026/11", ...
std::string Month(int baseDate, int back) {
  // The month may drop to zero or below here and the loop then borrows years, as many as needed:
  // 20260115 with back 1 gives month 0, which becomes 2025/12, and back 13 gives -12, which takes
  // two borrows to reach 2024/12.
  int y = baseDate / 10000, m = baseDate / 100 % 100 - back;
  while (m <= 0) m += 12, y--;
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%04d/%02d", y, m);
  return buf;
}
std::string Day(int baseDate, int back) {
  // A borrowed month counts as 28 days, a length every month has, so stepping back never yields a
  // day the month lacks. 20260101 with back 1 gives day 0, which becomes 12/28. The year is
  // tracked but not printed.
  int y = baseDate / 10000, m = baseDate / 100 % 100, d = baseDate % 100 - back;
  while (d <= 0) {
    if (--m <= 0) m = 12, y--;
    d += 28;
  }
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%02d/%02d", m, d);
  return buf;
}

// The quarters back from the last one ended before the base date: "2025Q4", "2025Q3", ...
std::string Quarter(int baseDate, int back) {
  // Quarters are numbered in one run, year * 4 plus 0 to 3, so going back is plain subtraction
  // across years. For 20260115 and back 0 that is 8104 + 0 - 1 = 8103, which splits into 2025 and
  // remainder 3, printed as 2025Q4.
  const int index = baseDate / 10000 * 4 + (baseDate / 100 % 100 - 1) / 3 - 1 - back;
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%04dQ%d", index / 4, index % 4 + 1);
  return buf;
}

// Made at each request: the pages are served from several threads.
std::vector<PageSpec> Specs(int baseDate) {
  // Callbacks that need the date capture it by value, because they run after this function has
  // returned. Cells stand in braced lists, which C++ evaluates from left to right, so draws
  // written inside a list happen in column order.
  return {
      {3, "三大法人買賣超", {"日期", "外資", "投信", "自營商", "合計"},
       [baseDate](Draw& d, const sim::Symbol&, int r) {
         // The draws are held in constants because the last column is their sum: 4000, -500 and
         // 300 give 3,800.
         const int64_t a = d.Next(-9000, 9000), b = d.Next(-1500, 1500), c = d.Next(-800, 800);
         return std::vector<std::string>{Day(baseDate, r), Num(a), Num(b), Num(c), Num(a + b + c)};
       }, 10},
      {4, "融資融券", {"日期", "融資餘額", "融資增減", "融券餘額", "融券增減", "券資比(%)"},
       [baseDate](Draw& d, const sim::Symbol&, int r) {
         // The ratio column is derived from these two balances: 1500 against 20000 prints 7.50.
         // The lower bound of 8000 for m also keeps the division away from zero.
         const int64_t m = d.Next(8000, 40000), s = d.Next(200, 3000);
         return std::vector<std::string>{Day(baseDate, r), Num(m), Num(d.Next(-900, 900)), Num(s),
                                         Num(d.Next(-200, 200)), Fmt("%.2f", 100.0 * s / m)};
       }, 10},
      {5, "主力進出", {"券商", "買進(張)", "賣出(張)", "買賣超"},
       [](Draw& d, const sim::Symbol&, int r) {
         // The remainder by 8 keeps the index inside the eight names even if the row count grows.
         static const char* kBrokers[] = {"凱基台北", "元大", "富邦", "摩根大通", "美林", "國泰", "永豐金", "群益金鼎"};
         const int64_t b = d.Next(100, 6000), s = d.Next(100, 6000);
         return std::vector<std::string>{kBrokers[r % 8], Num(b), Num(s), Num(b - s)};
       }, 8},
      {7, "財務報表(季)", {"季別", "營業收入(百萬)", "營業毛利(百萬)", "稅後淨利(百萬)", "每股盈餘(元)"},
       [baseDate](Draw& d, const sim::Symbol&, int r) {
         // Each figure is a percentage of the one before, so net stays below gross and gross below
         // revenue. Revenue 100000 at 40 and then 50 percent gives 40000 and 20000, and the last
         // column divides by the same 2593 for every symbol: 7.71.
         const int64_t rev = d.Next(20000, 700000), gross = rev * d.Next(20, 60) / 100, net = gross * d.Next(30, 70) / 100;
         const std::string q = Quarter(baseDate, r);
         return std::vector<std::string>{q, Num(rev), Num(gross), Num(net), Fmt("%.2f", net / 2593.0)};
       }, 8},
      {8, "重要行事曆", {"日期", "事件"},
       [baseDate](Draw& d, const sim::Symbol&, int r) {
         static const char* kEvents[] = {"董事會", "法人說明會", "股東常會", "除息交易日", "現金股利發放日", "月營收公告"};
         return std::vector<std::string>{Month(baseDate, -r - 1) + "/" + std::to_string(d.Next(10, 28)), kEvents[r % 6]};
       }, 6},
      {18, "信用評等", {"評等機構", "長期評等", "短期評等", "展望"},
       [](Draw& d, const sim::Symbol&, int r) {
         static const char* kAgencies[] = {"中華信評", "穆迪", "惠譽"};
         static const char* kLong[] = {"twAAA", "twAA+", "twAA", "twA+"};
         static const char* kOutlook[] = {"穩定", "正向", "負向"};
         // Here r is the index itself, so a fourth row would read past the three agencies. The
         // draws' upper bounds, 3 and 2, are the last indexes of their arrays and must follow any
         // change in length.
         return std::vector<std::string>{kAgencies[r], kLong[d.Next(0, 3)], "twA-1+", kOutlook[d.Next(0, 2)]};
       }, 3},
      {20, "獲利預估", {"年度", "營收預估(百萬)", "EPS預估(元)", "本益比"},
       [baseDate](Draw& d, const sim::Symbol& s, int r) {
         // Drawn ahead of the row because two cells use it: the estimate and the ratio of price to
         // it. refPrice counts hundredths, so 60000 is 600.00, and at an estimate of 20.00 the
         // ratio prints 30.0. The years run forward from the base year.
         const double eps = d.Next(100, 6000) / 100.0;
         const double price = s.refPrice / 100.0;
         return std::vector<std::string>{std::to_string(baseDate / 10000 + r), Num(d.Next(30000, 900000)),
                                         Fmt("%.2f", eps), Fmt("%.1f", eps > 0 ? price / eps : 0)};
       }, 3},
      {21, "籌碼分析", {"持股級距(張)", "人數", "持股比例(%)"},
       [](Draw& d, const sim::Symbol&, int r) {
         static const char* kBands[] = {"1-5", "5-10", "10-50", "50-100", "100-400", "400-1000", "1000以上"};
         // Dividing by r + 1 lowers the ceiling of the head count band by band: up to 400,000 in
         // the first row, but 57,142 in the seventh.
         return std::vector<std::string>{kBands[r], Num(d.Next(500, 400000) / (r + 1)), Fmt("%.2f", d.Next(50, 3000) / 100.0)};
       }, 7},
      {39, "董監持股", {"職稱", "姓名", "持股(張)", "質押比(%)"},
       [](Draw& d, const sim::Symbol&, int r) {
         static const char* kTitles[] = {"董事長", "副董事長", "董事", "董事", "獨立董事", "監察人"};
         static const char* kNames[] = {"陳建宏", "林美玲", "王志明", "張淑芬", "李俊傑", "黃雅婷"};
         return std::vector<std::string>{kTitles[r], kNames[r], Num(d.Next(100, 90000)), Fmt("%.2f", d.Next(0, 4000) / 100.0)};
       }, 6},
      {40, "股利政策", {"年度", "現金股利(元)", "股票股利(元)", "殖利率(%)"},
       [baseDate](Draw& d, const sim::Symbol& s, int r) {
         const double cash = d.Next(0, 1800) / 100.0;
         const double price = s.refPrice / 100.0;
         // The yield is cash over price in percent: 9.00 on a price of 600.00 prints 1.50. A
         // symbol with no reference price gets 0 instead of a division by zero. Years start with
         // the one before the base year.
         return std::vector<std::string>{std::to_string(baseDate / 10000 - 1 - r), Fmt("%.2f", cash),
                                         Fmt("%.2f", d.Next(0, 100) / 100.0), Fmt("%.2f", price > 0 ? 100 * cash / price : 0)};
       }, 6},
      {41, "月營收", {"月份", "營收(千元)", "月增率(%)", "年增率(%)"},
       [baseDate](Draw& d, const sim::Symbol&, int r) {
         // r + 1 leaves out the base month, which is not over yet: with base date 20260115 the
         // first row is 2025/12.
         return std::vector<std::string>{Month(baseDate, r + 1), Num(d.Next(1000000, 300000000)),
                                         Fmt("%.2f", d.Next(-3000, 3000) / 100.0), Fmt("%.2f", d.Next(-4000, 6000) / 100.0)};
       }, 12},
      {55, "每股淨值", {"季別", "每股淨值(元)", "股價淨值比"},
       [baseDate](Draw& d, const sim::Symbol& s, int r) {
         // The ratio column uses the same drawn value as the cell before it, so the two agree:
         // price 600.00 over 150.00 prints 4.00.
         const double nav = d.Next(800, 30000) / 100.0, price = s.refPrice / 100.0;
         const std::string q = Quarter(baseDate, r);
         return std::vector<std::string>{q, Fmt("%.2f", nav), Fmt("%.2f", nav > 0 ? price / nav : 0)};
       }, 8},
      {10, "基金資料", {"項目", "內容"},
       [baseDate](Draw& d, const sim::Symbol& s, int r) {
         static const char* kItems[] = {"基金名稱", "基金類型", "經理公司", "成立日期", "基金規模(億)", "單位淨值(元)", "經理費(%)"};
         static const char* kKinds[] = {"股票型", "平衡型", "指數型", "債券型"};
         std::string v;
         // Only one case runs per row, so fixed rows such as the name take no draw. The last
         // label, index 6, is served by the default case.
         switch (r) {
           case 0: v = s.name; break;
           case 1: v = kKinds[d.Next(0, 3)]; break;
           case 2: v = "模擬投信"; break;
           // The month is drawn from 1 to 9, so the fixed 0 in front makes it two digits.
           case 3: v = std::to_string(baseDate / 10000 - d.Next(2, 20)) + "/0" + std::to_string(d.Next(1, 9)) + "/01"; break;
           case 4: v = Fmt("%.2f", d.Next(100, 900000) / 100.0); break;
           case 5: v = Fmt("%.2f", s.refPrice / 100.0); break;
           default: v = Fmt("%.2f", d.Next(30, 180) / 100.0); break;
         }
         return std::vector<std::string>{kItems[r], v};
       }, 7},
      {11, "基本資料", {"項目", "內容"},
       [](Draw& d, const sim::Symbol& s, int r) {
         static const char* kItems[] = {"名稱", "代號", "產業", "交易單位", "董事長", "發言人", "主要業務"};
         static const char* kPeople[] = {"陳建宏", "林美玲", "王志明", "張淑芬", "李俊傑", "黃雅婷"};
         std::string v;
         switch (r) {
           case 0: v = s.name; break;
           case 1: v = s.code; break;
           // A symbol without an industry shows a dash pair rather than an empty cell.
           case 2: v = s.industry.empty() ? "--" : s.industry; break;
           case 3: v = Num(s.lotSize); break;
           case 4: case 5: v = kPeople[d.Next(0, 5)]; break;
           default: v = "製造、銷售及相關服務"; break;
         }
         return std::vector<std::string>{kItems[r], v};
       }, 7},
      {12, "除權息", {"年度", "除息日", "現金股利(元)", "除權日", "股票股利(元)"},
       [baseDate](Draw& d, const sim::Symbol&, int r) {
         const std::string year = std::to_string(baseDate / 10000 - 1 - r);
         // Drawn first because it decides two cells. At zero the date cell is "--" and its day is
         // not drawn at all, so the later rows continue from a different point of the sequence
         // than they would with a stock dividend.
         const int64_t stock = d.Next(0, 150);
         return std::vector<std::string>{year, year + "/0" + std::to_string(d.Next(6, 9)) + "/" + std::to_string(d.Next(10, 28)),
                                         Fmt("%.2f", d.Next(0, 1800) / 100.0), stock ? year + "/08/" + std::to_string(d.Next(10, 28)) : "--",
                                         Fmt("%.2f", stock / 100.0)};
       }, 6},
      {13, "股本形成", {"年度", "現金增資(百萬)", "盈餘轉增資(百萬)", "實收資本額(百萬)"},
       [baseDate](Draw& d, const sim::Symbol&, int r) {
         return std::vector<std::string>{std::to_string(baseDate / 10000 - 1 - r), Num(d.Next(0, 3000)), Num(d.Next(0, 5000)),
                                         Num(d.Next(20000, 300000) - 3000 * r)};
       }, 8},
      {14, "歷史股價", {"月份", "開盤", "最高", "最低", "收盤", "成交量(張)"},
       [baseDate](Draw& d, const sim::Symbol& s, int r) {
         const double ref = s.refPrice / 100.0;
         const double open = ref * d.Next(80, 120) / 100, close = ref * d.Next(80, 120) / 100;
         // The high is 100 to 110 percent of the larger of open and close, the low 90 to 100
         // percent of the smaller, so both prices lie within the range. With open 110 and close
         // 95, the high is at least 110 and the low at most 95.
         const double high = std::max(open, close) * d.Next(100, 110) / 100, low = std::min(open, close) * d.Next(90, 100) / 100;
         return std::vector<std::string>{Month(baseDate, r + 1), Fmt("%.2f", open), Fmt("%.2f", high), Fmt("%.2f", low),
                                         Fmt("%.2f", close), Num(d.Next(5000, 900000))};
       }, 12},
      {19, "價值分析", {"季別", "本益比", "股價淨值比", "殖利率(%)", "股東權益報酬率(%)"},
       [baseDate](Draw& d, const sim::Symbol&, int r) {
         const std::string q = Quarter(baseDate, r);
         // Of these columns only the last may go negative: its draw from -500 to 3500 prints as
         // -5.00 to 35.00.
         return std::vector<std::string>{q, Fmt("%.1f", d.Next(50, 400) / 10.0), Fmt("%.2f", d.Next(50, 900) / 100.0),
                                         Fmt("%.2f", d.Next(0, 800) / 100.0), Fmt("%.2f", d.Next(-500, 3500) / 100.0)};
       }, 8},
      {16, "公司基本資料", {"項目", "內容"},
       [](Draw& d, const sim::Symbol& s, int r) {
         static const char* kItems[] = {"公司名稱", "股票代號", "產業類別", "成立日期", "上市日期", "實收資本額(百萬)", "員工人數"};
         std::string v;
         switch (r) {
           case 0: v = s.name; break;
           case 1: v = s.code; break;
           case 2: v = s.industry.empty() ? "--" : s.industry; break;
           case 3: v = std::to_string(d.Next(1950, 2005)) + "/0" + std::to_string(d.Next(1, 9)) + "/15"; break;
           case 4: v = std::to_string(d.Next(1962, 2015)) + "/0" + std::to_string(d.Next(1, 9)) + "/20"; break;
           case 5: v = Num(d.Next(1000, 300000)); break;
           default: v = Num(d.Next(200, 70000)); break;
         }
         return std::vector<std::string>{kItems[r], v};
       }, 7},
  };
}

// The result points into the caller's vector, so that vector has to outlive every use of it.
// nullptr means the page number is not in the table.
const PageSpec* FindSpec(const std::vector<PageSpec>& specs, int page) {
  for (const PageSpec& s : specs)
    if (s.page == page) return &s;
  return nullptr;
}

}  // namespace

// Any date would do here: it only feeds the row callbacks, and none of them runs. The temporary
// table lives until the comparison is done, and the pointer is not kept beyond it.
bool IsInfoPage(int page) { return FindSpec(Specs(20260101), page) != nullptr; }

bool BuildInfoPage(const sim::Universe& universe, int page, const std::string& symbol, std::string& html) {
  // The table needs a name of its own because spec points into it through the whole build.
  const std::vector<PageSpec> specs = Specs(universe.BaseDate());
  const PageSpec* spec = FindSpec(specs, page);
  const sim::Symbol* s = universe.FindSymbol(symbol);
  if (!spec || !s) return false;
  // Seeded with the id of the symbol found, not with the text of the request. The base date is no
  // part of the seed: when it moves, the date labels move while the drawn numbers stay.
  Draw draw(s->id, page);
  html = "<!DOCTYPE html><html><head><meta charset=\"big5\"><style id=\"css\"></style>"
         "<style>table{border-collapse:collapse;width:100%}td,th{padding:2px 6px;text-align:right}"
         "td:first-child,th:first-child{text-align:left}h3{margin:4px 6px}</style>"
         "<script>function OnSetCSS(){if(window.external&&window.external.GetExternalValue)"
         "Promise.resolve(window.external.GetExternalValue('CSSTYPE')).then(function(c){"
         "document.getElementById('css').textContent=c;});}</script></head>"
         "<body onload=\"OnSetCSS()\"><h3>";
  html += Html(s->name + " " + s->code + " " + spec->title);
  // BuildProfilePage finds the table by this exact tag, so giving it an attribute would make that
  // page fail to build.
  html += "</h3><table><tr>";
  for (const char* c : spec->columns) html += std::string("<th>") + c + "</th>";
  html += "</tr>";
  // One Draw runs through all rows in turn, so the rows have to be made in this order to repeat
  // the same figures. Cells are escaped here, which lets the callbacks return plain text.
  for (int r = 0; r < spec->rows; r++) {
    html += "<tr>";
    for (const std::string& cell : spec->row(draw, *s, r)) html += "<td>" + Html(cell) + "</td>";
    html += "</tr>";
  }
  html += "</table></body></html>";
  return true;
}

// The company profile's sub-pages by "@funcid": the information pages that carry them.
struct ProfileTab {
  int funcId;
  const char* title;
  int infoPage;
};
// infoPage has to be a page number present in Specs, otherwise BuildInfoPage refuses it and the
// tab cannot be opened.
constexpr ProfileTab kProfileTabs[] = {
    {1, "公司簡介", 16}, {2, "營收", 41}, {3, "股利", 40}, {4, "財務比率", 19}, {5, "股權結構", 21}};

// A page reports its address and title to the program once loaded (its
// place in the program's page history).
const char kPageInfoScript[] =
    "<script>window.addEventListener('load',function(){var x=window.external;"
    "if(x&&x.SetPageInfo)x.SetPageInfo(location.href,document.title);});</script>";

// Serves two paths with one builder. Both show code, name and industry; BaseInfo adds market, lot
// size and a live quote, Industry adds a list of peers. On false, html is left as it was.
bool BuildSymbolPage(const sim::Universe& universe, const std::string& path, const std::string& symbol,
                     std::string& html) {
  const bool industryPage = path == "/SIMS/Industry.aspx";
  if (!industryPage && path != "/SIMS/BaseInfo.aspx") return false;
  const sim::Symbol* s = universe.FindSymbol(symbol);
  if (!s) return false;
  // The symbol holds a key into the "Industry" table, whose entry is the text to show. The dash
  // pair stays when the table, the key or the entry is absent.
  std::string industry = "--";
  if (const auto* t = universe.Table("Industry"))
    if (auto it = t->find(s->industry); !s->industry.empty() && it != t->end()) industry = it->second;
  html = "<!DOCTYPE html><html><head><meta charset=\"big5\"><title>";
  html += Html(s->name + " " + (industryPage ? "產業" : "基本資料"));
  html += std::string("</title>") + kPageInfoScript + "</head><body><h3>" + Html(s->name + " " + s->code) +
          "</h3><table>";
  // Only the value is escaped; the label goes in as it is and should therefore be a literal.
  auto row = [&html](const char* label, const std::string& value) {
    html += std::string("<tr><td>") + label + "</td><td>" + Html(value) + "</td></tr>";
  };
  row("代碼", s->code);
  row("名稱", s->name);
  row("產業", industry);
  if (!industryPage) {
    // 'T' and 'O' have labels of their own; for other values the exchange text itself is shown.
    row("市場", s->subExchange == 'T' ? "上市" : s->subExchange == 'O' ? "上櫃" : s->exchange);
    row("交易單位", Num(s->lotSize));
    // The symbol's quote from the program (its quote list), kept current by its notices.
    std::string id;
    // The id is put into a quoted script string below, so characters such as quotes and angle
    // brackets, which could end it, are dropped. The cast is needed because isalnum is undefined
    // for negative char values.
    for (char c : symbol)
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_') id += c;
    // The script below fills these cells by their ids; they show dashes until a quote arrives.
    html += "<tr><td>成交</td><td id=\"q48\">--</td></tr><tr><td>漲跌</td><td id=\"q78\">--</td></tr>"
            "<tr><td>總量</td><td id=\"q52\">--</td></tr>";
    // ShowQuote takes the text between the first colon and the next semicolon and splits it at
    // commas: "2330:600,5,1200;" fills 600, 5 and 1200. The order of ids in forEach must match the
    // field list '48,78,52'. On load the quote list is set first and read once that is done; later
    // changes come through OnSymbolQuoteChange.
    html += "<script>var SYM='" + id +
            "';function ShowQuote(){var x=window.external;if(!x||!x.GetQuoteFields)return;"
            "Promise.resolve(x.GetQuoteFields(SYM,'48,78,52')).then(function(t){var m=/:([^;]*);/.exec(t||'');"
            "if(!m)return;var v=m[1].split(',');['q48','q78','q52'].forEach(function(n,i){"
            "document.getElementById(n).textContent=v[i]||'--';});});}"
            "function OnSymbolQuoteChange(s,k){if(s==SYM)ShowQuote();}"
            "function OnGetHtmlMenuData(page,region){var x=window.external;x.SetHtmlMenuParams('SYMBOL$'+SYM);"
            "x.SetHtmlMenuData('<Menu><PopupMenu Text=\"個股\"><MenuItem Text=\"走勢圖\" Url=\"ExecTick\" Code=\"1\"/>"
            "<MenuItem Text=\"技術分析\" Url=\"ExecK\" Code=\"2\"/>"
            "<MenuItem Text=\"產業\" Url=\"/SIMS/Industry.aspx?id=SYMBOL\" Code=\"3\"/></PopupMenu></Menu>');}"
            "window.addEventListener('load',function(){var x=window.external;if(!x||!x.SetQuoteList)return;"
            "if(x.SetSymbolPage)x.SetSymbolPage('',SYM,'');if(x.RequestHtmlMenu)x.RequestHtmlMenu('SYMBOL',SYM);"
            "Promise.resolve(x.SetQuoteList(SYM)).then(ShowQuote);"
            "document.querySelector('h3').addEventListener('contextmenu',function(e){e.preventDefault();"
            "x.ShowSymbolMenu(SYM);});});</script>";
  } else if (!s->industry.empty()) {
    // The first members of the industry in the scenario's order, enough for a short page.
    std::string members;
    // The counter stands last in the condition, so it advances only for symbols of the same
    // industry, type and exchange, and no more than twenty are listed. The symbol itself is not
    // left out.
    int listed = 0;
    for (const sim::Symbol& m : universe.Symbols())
      if (m.industry == s->industry && m.type == s->type && m.exchange == s->exchange && listed++ < 20)
        members += (members.empty() ? "" : "、") + m.name;
    row("同業", members);
  }
  html += "</table></body></html>";
  return true;
}

// Runs BuildInfoPage for the page number of the chosen tab and reuses just the table element of
// that document. As symbol and page give the same seed, the figures equal those of the numbered
// page.
bool BuildProfilePage(const sim::Universe& universe, const std::string& path, const std::string& symbol,
                      int funcId, std::string& html) {
  if (path != "/F10/Profile.aspx") return false;
  const sim::Symbol* s = universe.FindSymbol(symbol);
  const ProfileTab* tab = nullptr;
  // A funcId of 0 opens the first tab, while an unknown one such as 9 leaves tab null and the
  // request is refused.
  for (const ProfileTab& t : kProfileTabs)
    if (t.funcId == (funcId ? funcId : 1)) tab = &t;
  if (!s || !tab) return false;
  std::string table;
  if (!BuildInfoPage(universe, tab->infoPage, symbol, table)) return false;
  // The information page's table only, under the profile's tabs.
  const size_t from = table.find("<table>"), to = table.rfind("</table>");
  // Cells are escaped, so data cannot add a table tag of its own and the search meets only the
  // builder's.
  if (from == std::string::npos || to == std::string::npos) return false;
  std::string id;
  for (char c : symbol)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_') id += c;
  // The page takes the program's style sheet ("CSSTYPE"), again at every
  // "OnSetCSS", and reports its address and title.
  html = "<!DOCTYPE html><html><head><meta charset=\"big5\"><title>";
  html += Html(s->name + " " + tab->title);
  html += "</title><style id=\"css\"></style>"
          "<style>table{border-collapse:collapse;width:100%}td,th{padding:2px 6px;text-align:right}"
          "td:first-child,th:first-child{text-align:left}h3{margin:4px 6px}.tabs{margin:4px 6px}"
          ".tabs a{margin-right:12px}.tabs b{margin-right:12px}.note{margin:8px 6px;font-size:smaller}</style>"
          "<script>function OnSetCSS(){var x=window.external;if(!x||!x.GetUserValue)return;"
          "Promise.resolve(x.GetUserValue('CSSTYPE','','')).then(function(c){"
          "if(c)document.getElementById('css').textContent=c;});}"
          "window.addEventListener('load',function(){var x=window.external;"
          "if(x&&x.SetSymbolPage)x.SetSymbolPage('','" + id + "','');});</script>";
  html += kPageInfoScript;
  html += "</head><body onload=\"OnSetCSS()\"><h3>" + Html(s->name + " " + s->code + " 公司資料") +
          "</h3><div class=\"tabs\">";
  for (const ProfileTab& t : kProfileTabs) {
    // Comparing addresses works because both loops walk the same array by reference. The current
    // tab is bold text, the others are links.
    if (&t == tab)
      html += std::string("<b>") + t.title + "</b>";
    else
      html += "<a href=\"/F10/Profile.aspx?@symbolid=" + id + "&amp;@funcid=" + std::to_string(t.funcId) + "\">" +
              t.title + "</a>";
  }
  // The 8 is the length of the closing tag, which the cut has to include.
  html += "</div>" + table.substr(from, to + 8 - from);
  html += "<p class=\"note\">本頁資料為模擬資料，僅供測試參考。</p></body></html>";
  return true;
}

// The focus page's live list: the service's HTML data "FOCUS", "NEWS"
// ("hh:mm|id|headline" lines), read at load and again at each change the
// program tells; its help menu: this page and the newest item's symbol page.
const char kFocusLiveScript[] =
    "<script>var FIRST='';function ShowLive(){var x=window.external;if(!x||!x.AddHtmlData)return;"
    "x.AddHtmlData('FOCUS','NEWS','');return Promise.resolve(x.GetHtmlData('FOCUS','NEWS','')).then(function(t){"
    "var tb=document.getElementById('live');if(!t)return;tb.textContent='';"
    "t.split('\\n').forEach(function(l){if(!l)return;var f=l.split('|');if(!FIRST&&f[1])FIRST=f[1];"
    "var tr=tb.insertRow();[f[0],f.slice(2).join('|')].forEach(function(v){tr.insertCell().textContent=v;});});});}"
    "function OnHtmlDataChange(a,b,c){if(a=='FOCUS'&&b=='NEWS')ShowLive();}"
    "function OnGetHtmlMenuData(page,region){var x=window.external;if(!x||!x.SetHtmlMenuData)return;"
    "x.SetHtmlMenuParams('SYMBOL$'+FIRST);x.SetHtmlMenuData('<Menu><PopupMenu Text=\"資訊\">"
    "<MenuItem Text=\"市場焦點\" Url=\"/News/MarketFocus.aspx\" Code=\"1\"/>'+(FIRST?"
    "'<MenuItem Text=\"最新焦點個股\" Url=\"/SIMS/BaseInfo.aspx?id=SYMBOL\" Code=\"2\"/>':'')+"
    "'</PopupMenu></Menu>');x.SetHtmlMenuTitle('1');}</script>";

bool BuildFocusPage(const sim::Universe& universe, const std::string& path, int64_t nowMs, std::string& html) {
  if (path != "/News/MarketFocus.aspx") return false;
  // The day the user is in, not the scenario's base date: the market runs on to today.
  const int offset = universe.Exchanges().empty() ? 480 : universe.Exchanges().front().utcOffsetMinutes;
  // The offset falls back to 480 minutes, UTC+8, if there is no exchange. It decides the date
  // around midnight: 17:00 UTC is already 01:00 of the next day there.
  const int date = universe.GetCalendar().PrevTradingDay(sim::Clock::LocalDate(nowMs, offset));
  // The desk's items are the same for the same seed and date as the market's.
  sim::NewsDesk desk;
  // Build has to come before the desk is asked for the day's items or for a provider.
  desk.Build(universe);
  const std::vector<sim::NewsItem>& items = desk.Day(date);
  char day[32];
  std::snprintf(day, sizeof day, "%04d/%02d/%02d", date / 10000, date / 100 % 100, date % 100);
  // The page asks for the program's font commands, then for its style sheet
  // (again at every "OnSetCSS" the program sends).
  html = "<!DOCTYPE html><html><head><meta charset=\"big5\"><title>市場焦點</title><style id=\"css\"></style>"
         "<style>table{border-collapse:collapse;width:100%}td{padding:2px 6px}h3{margin:4px 6px}</style>"
         "<script>function OnSetCSS(){if(window.external&&window.external.GetExternalValue)"
         "Promise.resolve(window.external.GetExternalValue('CSSTYPE')).then(function(c){"
         "if(c)document.getElementById('css').textContent=c;});}"
         "function OnPageLoad(){var x=window.external;if(x&&x.EnableFontCommands)"
         "Promise.resolve(x.EnableFontCommands('0','1')).then(OnSetCSS);else OnSetCSS();"
         "Promise.resolve(ShowLive()).then(function(){if(x&&x.RequestHtmlMenu)x.RequestHtmlMenu('FOCUS','1');});}"
         "</script>";
  html += kPageInfoScript;
  // OnPageLoad calls ShowLive from this script, so the page needs both. The menu is requested only
  // after the list has been read, because the reading sets FIRST, the symbol the menu offers. A
  // headline that contains the separator is joined together again.
  html += kFocusLiveScript;
  html += "</head><body onload=\"OnPageLoad()\"><h3>即時焦點</h3><table id=\"live\"><tr><td>--</td></tr></table>"
          "<h3>市場焦點 ";
  html += day;
  html += "</h3><table>";
  // The day's newest items first, at most twenty.
  int listed = 0;
  // Walking backwards puts the newest first, which relies on the items being in rising order of
  // time.
  for (auto it = items.rbegin(); it != items.rend() && listed < 20; ++it, ++listed) {
    // If no provider is found, the item's own provider text is shown in place of the name.
    const sim::NewsProvider* provider = desk.FindProvider(it->provider);
    char at[16];
    // The time is a number of the form hhmmss: 93015 gives 9 and 930 % 100 = 30, printed as 09:30.
    std::snprintf(at, sizeof at, "%02d:%02d", it->time / 10000, it->time / 100 % 100);
    html += std::string("<tr><td>") + at + "</td><td>" + Html(provider ? provider->name : it->provider) + "</td><td>";
    if (!it->symbols.empty())
      html += "<a href=\"/SIMS/BaseInfo.aspx?id=" + Html(it->symbols.front()) + "\">" + Html(it->headline) + "</a>";
    else
      html += Html(it->headline);
    html += "</td></tr>";
  }
  if (!listed) html += "<tr><td>--</td></tr>";
  // The day's quote file through the program's downloader (its progress
  // dialog; the file lands in the program's own folder).
  html += "</table><h3>資料下載</h3><p><a href=\"#\" id=\"dlink\" onclick=\"return FetchQuotes()\">"
          "每日行情檔 DailyQuotes.csv (8 MB)</a> <span id=\"dl\"></span></p>"
          "<script>function FetchQuotes(){var x=window.external;if(!x||!x.DownloadFile)return false;"
          "Promise.resolve(x.DownloadFile('','http://[PELO.HTMLSERVER]/Download/DailyQuotes.csv','')).then("
          "function(r){document.getElementById('dl').textContent=r?'下載完成':'未下載';});return false;}</script>"
          "<p class=\"note\">本頁資料為模擬資料，僅供測試參考。</p></body></html>";
  return true;
}

// The text is composed as UTF-8 and converted at the end, so the result of the conversion is also
// the result of this function.
bool BuildHelpPage(const std::string& path, bool simplified, std::string& html) {
  if (path != "/Help/Index.aspx") return false;
  // Each edition's page names the menus and buttons as that edition shows them.
  const char8_t* body =
      simplified
          ? u8"<h2>peloWend 行情交易系统 说明</h2>"
            u8"<h3>商品</h3><p>在工具栏的“商品”栏输入代码（例如 2330）后按 Enter 打开该商品。"
            u8"下拉列表列出最近使用的商品，重新启动后仍保留；可于 工具 → 系统参数设置 → 高级 的“清除列表”清除。</p>"
            u8"<h3>版面</h3><p>文件 → 新建版面 建立新的版面；各版面的窗口与设置会自动保存。</p>"
            u8"<h3>快捷键</h3><p>默认 F1 切换窗口、F2 切换页面，可于 工具 → 系统参数设置 → 一般 更改。</p>"
            u8"<h3>交易</h3><p>由“交易”菜单登录模拟券商后即可下单；模拟证券的委托不会送往交易所。</p>"
            u8"<p class=\"note\">本说明由模拟服务提供，仅供测试参考。</p>"
          : u8"<h2>peloWend 行情交易系統 說明</h2>"
            u8"<h3>商品</h3><p>在工具列的「商品」欄輸入代碼（例如 2330）後按 Enter 開啟該商品。"
            u8"下拉清單列出最近使用的商品，重新啟動後仍保留；可於 工具 → 系統參數設定 → 進階 的「清除清單」清除。</p>"
            u8"<h3>版面</h3><p>檔案 → 新增版面 建立新的版面；各版面的視窗與設定會自動儲存。</p>"
            u8"<h3>快速鍵</h3><p>預設 F1 切換視窗、F2 切換頁面，可於 工具 → 系統參數設定 → 一般 變更。</p>"
            u8"<h3>交易</h3><p>由「交易」選單登入模擬券商後即可下單；模擬證券的委託不會送往交易所。</p>"
            u8"<p class=\"note\">本說明由模擬服務提供，僅供測試參考。</p>";
  // The charset named here has to match the target of the conversion below: gbk with GBK, big5
  // with CP950. The u8 literals stay UTF-8 whatever character set the build uses, and the casts
  // only change the pointer type for std::string.
  const std::string page = std::string("<!DOCTYPE html><html><head><meta charset=\"") +
                           (simplified ? "gbk\"><title>peloWend " : "big5\"><title>peloWend ") +
                           reinterpret_cast<const char*>(simplified ? u8"说明" : u8"說明") +
                           "</title><style>body{font-size:15px;margin:12px 18px}h3{margin:14px 0 4px}"
                           "p{margin:2px 0 6px}.note{color:#666;margin-top:18px}</style></head><body>" +
                           reinterpret_cast<const char*>(body) + "</body></html>";
  return sim::detail::ConvertText("UTF-8", simplified ? "GBK" : "CP950", page, html);
}

}  // namespace simweb
