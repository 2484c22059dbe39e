// zephsimgen [--seed N] [--base yyyymmdd] <scenario.xml>
// Writes the simulated market's scenario: exchanges, tick rules, holidays and
// a universe of some 2,300 symbols (listed and OTC stocks, indices, futures,
// options, warrants, a few Hong Kong and mainland symbols, a few emerging-
// market stocks). Apart from a few well-known names, names are made up from
// common name characters; prices are made up. The well-known symbols, the
// indices and the emerging stocks also carry their alternative names
// (tables 155 English name, 156 full name, 157 alias, 164 short name). The
// output is the same for the same arguments. Each symbol carries the
// maker's type code and sub-type (symType, subType: see sim/Symbol.h);
// option and warrant references are Black-Scholes values at their
// volatility on the underlying's reference.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sim/Calendar.h"
#include "sim/Exchange.h"
#include "sim/Pricing.h"
#include "sim/Signal.h"
#include "sim/Symbol.h"

namespace {

struct Rng {
  unsigned long long s;
  unsigned long long Next() {
    s += 0x9E3779B97F4A7C15ull;
    unsigned long long x = s;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  }
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<unsigned long long>(hi - lo + 1)); }
  double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
};

sim::TickRule Rule(const char* id, std::vector<std::pair<double, double>> bands) {
  sim::TickRule r;
  r.id = id;
  for (auto [upTo, tick] : bands)
    r.bands.push_back({static_cast<int64_t>(std::llround(upTo * 10000)), static_cast<int64_t>(std::llround(tick * 10000))});
  return r;
}

const sim::TickRule kStock = Rule("TWSTK", {{10, 0.01}, {50, 0.05}, {100, 0.1}, {500, 0.5}, {1000, 1}, {0, 5}});
const sim::TickRule kWarrant = Rule("TWWRT", {{5, 0.01}, {10, 0.05}, {50, 0.1}, {100, 0.5}, {500, 1}, {0, 5}});
const sim::TickRule kIndex = Rule("TWIDX", {{0, 0.01}});
const sim::TickRule kFuture = Rule("TXF", {{0, 1}});
const sim::TickRule kOption = Rule("TXO", {{10, 0.1}, {50, 0.5}, {500, 1}, {1000, 5}, {0, 10}});
const sim::TickRule kHk = Rule("HKSTK", {{0.25, 0.001}, {0.5, 0.005}, {10, 0.01}, {20, 0.02}, {100, 0.05},
                                         {200, 0.1}, {500, 0.2}, {1000, 0.5}, {2000, 1}, {5000, 2}, {0, 5}});
const sim::TickRule kCn = Rule("CNSTK", {{0, 0.01}});
const sim::TickRule kEmgStock = Rule("TWEMG", {{0, 0.01}});
const sim::TickRule kRate = Rule("TWRATE", {{0, 0.0001}});

std::string Price(const sim::TickRule& r, double p, int decimals) {
  int64_t u = r.RoundNearest(static_cast<int64_t>(std::llround(p * 10000)));
  int64_t scale = 1;
  for (int i = decimals; i < 4; ++i) scale *= 10;
  if (u % scale) u = r.RoundUp(u + scale - u % scale);
  char buf[40];
  if (decimals == 0) std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(u / 10000));
  else std::snprintf(buf, sizeof buf, "%lld.%0*lld", static_cast<long long>(u / 10000), decimals,
                     static_cast<long long>(u % 10000 / scale));
  return buf;
}

// The live ranking symbols (sim/Rankings.h) and the names of their special groups.
const std::pair<const char*, const char*> kLiveRanks[] = {
    {"RKVOL.TW", "成交量排行"}, {"RKUP.TW", "漲幅排行"}, {"RKDN.TW", "跌幅排行"}};

struct Industry {
  const char* code;
  const char* name;
  std::vector<const char*> suffixes;
};

const std::vector<Industry> kIndustries = {
    {"01", "水泥工業", {"泥", "水泥"}},     {"02", "食品工業", {"食品", "食"}},
    {"03", "塑膠工業", {"塑", "塑膠"}},     {"04", "紡織纖維", {"紡", "纖"}},
    {"05", "電機機械", {"機", "精機"}},     {"06", "電器電纜", {"電纜", "電工"}},
    {"10", "鋼鐵工業", {"鋼", "鋼鐵"}},     {"12", "汽車工業", {"汽車", "車"}},
    {"14", "建材營造", {"建設", "營造"}},   {"15", "航運業", {"航", "海運"}},
    {"16", "觀光餐旅", {"飯店", "旅"}},     {"17", "金融保險", {"金", "銀", "證", "保"}},
    {"18", "貿易百貨", {"百貨", "貿易"}},   {"21", "化學工業", {"化", "化工"}},
    {"22", "生技醫療業", {"生技", "藥", "醫"}}, {"24", "半導體業", {"電", "半導體", "微", "晶"}},
    {"25", "電腦及週邊設備業", {"腦", "科"}}, {"26", "光電業", {"光電", "光"}},
    {"27", "通信網路業", {"通", "網"}},     {"28", "電子零組件業", {"電子", "科技"}},
    {"29", "電子通路業", {"電通", "資"}},   {"30", "資訊服務業", {"資訊", "軟"}},
    {"20", "其他業", {"實業", "工業"}},
};

const char* const kFirst[] = {"台", "聯", "華", "大", "新", "永", "宏", "國", "中", "長", "正", "東", "南", "富",
                              "信", "和", "泰", "元", "興", "光", "嘉", "建", "益", "達", "力", "昇", "全", "誠",
                              "凱", "榮", "豐", "佳", "勝", "德", "群", "寶", "鼎", "晶", "碩", "亞"};
const char* const kSecond[] = {"宇", "通", "盛", "昌", "茂", "聖", "揚", "鴻", "峰", "展", "創", "合",
                               "隆", "成", "億", "群", "強", "豪", "銘", "統", "邦", "源", "福", "祥"};

struct Known {
  const char* code;
  const char* name;
  const char* industry;
  double price;
};
// Well-known names only; the prices are the simulation's own.
const Known kKnown[] = {{"2330", "台積電", "24", 980},  {"2317", "鴻海", "28", 180},   {"2454", "聯發科", "24", 1250},
                        {"1301", "台塑", "03", 45},     {"2412", "中華電", "27", 125}, {"2882", "國泰金", "17", 62},
                        {"2881", "富邦金", "17", 85},   {"2303", "聯電", "24", 48},    {"2308", "台達電", "28", 390},
                        {"2002", "中鋼", "10", 22},     {"1216", "統一", "02", 78},    {"2603", "長榮", "15", 190}};

// Alternative names: 155 the English name, 156 the full (registered) name,
// 157 an alias (the English abbreviation; for mainland symbols the pinyin
// initials their quote screens are keyed by), 164 the short name.
struct AltNames {
  const char* id;
  const char* english;
  const char* full;
  const char* alias;
  const char* shortName;
};
const AltNames kAltNames[] = {
    {"TSE.TW", "TAIEX", "臺灣證券交易所發行量加權股價指數", "TAIEX", "加權"},
    {"OTC.TW", "TPEx Index", "證券櫃檯買賣中心櫃買指數", "TPEX", "櫃買"},
    {"TSE17.TW", "Finance and Insurance Index", "金融保險類股價指數", "", "金融"},
    {"TSE24.TW", "Semiconductor Index", "半導體類股價指數", "", "半導體"},
    {"TSE28.TW", "Electronic Parts and Components Index", "電子零組件類股價指數", "", "電零組"},
    {"TSE23.TW", "Electronics Index", "電子類股價指數", "", "電子"},
    {"TW50.TW", "FTSE TWSE Taiwan 50 Index", "臺灣50指數", "TW50", "台灣50"},
    {"FinloEI.TE", "TAIEX ex Finance and Electronics", "未含金融電子類股價指數", "", "未含金電"},
    {"2330.TW", "Taiwan Semiconductor Manufacturing Co., Ltd.", "台灣積體電路製造股份有限公司", "TSMC", "台積"},
    {"2317.TW", "Hon Hai Precision Industry Co., Ltd.", "鴻海精密工業股份有限公司", "Foxconn", "鴻海"},
    {"2454.TW", "MediaTek Inc.", "聯發科技股份有限公司", "MTK", "聯發"},
    {"1301.TW", "Formosa Plastics Corporation", "台灣塑膠工業股份有限公司", "FPC", "台塑"},
    {"2412.TW", "Chunghwa Telecom Co., Ltd.", "中華電信股份有限公司", "CHT", "中華電"},
    {"2882.TW", "Cathay Financial Holding Co., Ltd.", "國泰金融控股股份有限公司", "Cathay FHC", "國泰"},
    {"2881.TW", "Fubon Financial Holding Co., Ltd.", "富邦金融控股股份有限公司", "Fubon FHC", "富邦"},
    {"2303.TW", "United Microelectronics Corporation", "聯華電子股份有限公司", "UMC", "聯電"},
    {"2308.TW", "Delta Electronics, Inc.", "台達電子工業股份有限公司", "Delta", "台達"},
    {"2002.TW", "China Steel Corporation", "中國鋼鐵股份有限公司", "CSC", "中鋼"},
    {"1216.TW", "Uni-President Enterprises Corp.", "統一企業股份有限公司", "PEC", "統一"},
    {"2603.TW", "Evergreen Marine Corporation", "長榮海運股份有限公司", "EMC", "長榮"},
    {"HSI.HK", "Hang Seng Index", "恒生指數", "HSI", "恒指"},
    {"0700.HK", "Tencent Holdings Ltd.", "騰訊控股有限公司", "Tencent", "騰訊"},
    {"0005.HK", "HSBC Holdings plc", "匯豐控股有限公司", "HSBC", "匯豐"},
    {"0941.HK", "China Mobile Ltd.", "中國移動有限公司", "China Mobile", "中移動"},
    {"1299.HK", "AIA Group Ltd.", "友邦保險控股有限公司", "AIA", "友邦"},
    {"0388.HK", "Hong Kong Exchanges and Clearing Ltd.", "香港交易及結算所有限公司", "HKEX", "港交所"},
    {"2318.HK", "Ping An Insurance (Group) Co. of China, Ltd.", "中國平安保險(集團)股份有限公司", "Ping An", "平安"},
    {"0016.HK", "Sun Hung Kai Properties Ltd.", "新鴻基地產發展有限公司", "SHKP", "新地"},
    {"1398.HK", "Industrial and Commercial Bank of China Ltd.", "中國工商銀行股份有限公司", "ICBC", "工行"},
    {"3690.HK", "Meituan", "美團", "Meituan", "美團"},
    {"9988.HK", "Alibaba Group Holding Ltd.", "阿里巴巴集團控股有限公司", "Alibaba", "阿里"},
    {"0883.HK", "CNOOC Ltd.", "中國海洋石油有限公司", "CNOOC", "中海油"},
    {"000001.SH", "SSE Composite Index", "上海證券交易所綜合股價指數", "SZZS", "上證"},
    {"600519.SH", "Kweichow Moutai Co., Ltd.", "貴州茅台酒股份有限公司", "GZMT", "茅台"},
    {"601318.SH", "Ping An Insurance (Group) Co. of China, Ltd.", "中國平安保險(集團)股份有限公司", "ZGPA", "平安"},
    {"600036.SH", "China Merchants Bank Co., Ltd.", "招商銀行股份有限公司", "ZSYH", "招行"},
    {"601398.SH", "Industrial and Commercial Bank of China Ltd.", "中國工商銀行股份有限公司", "GSYH", "工行"},
    {"600900.SH", "China Yangtze Power Co., Ltd.", "中國長江電力股份有限公司", "CJDL", "長電"},
    {"399001.SZ", "SZSE Component Index", "深圳證券交易所成份股價指數", "SZCZ", "深成"},
    {"399106.SZ", "SZSE Composite Index", "深圳證券交易所綜合股價指數", "SZZZ", "深綜"},
    {"000001.SZ", "Ping An Bank Co., Ltd.", "平安銀行股份有限公司", "PAYH", "平銀"},
    {"000333.SZ", "Midea Group Co., Ltd.", "美的集團股份有限公司", "MDJT", "美的"},
    {"000858.SZ", "Wuliangye Yibin Co., Ltd.", "宜賓五糧液股份有限公司", "WLY", "五糧液"},
    {"002594.SZ", "BYD Co., Ltd.", "比亞迪股份有限公司", "BYD", "比亞迪"},
    {"300750.SZ", "Contemporary Amperex Technology Co., Ltd.", "寧德時代新能源科技股份有限公司", "NDSD", "寧德"},
};

// Emerging-market stocks (exchange 12, type code 12): made-up companies whose
// first characters the made-up listed names never start with. Quantities
// are shares, a lot is 1,000; no price limits, no odd-lot session.
struct EmergingStock {
  const char* code;
  const char* name;
  const char* industry;
  double price;
  int liquidity;
  AltNames alt;  // id unused
};
const EmergingStock kEmergingStocks[] = {
    {"9101", "瑞昇生技", "22", 45.6, 120, {"", "Ruisheng Biotech Co., Ltd.", "瑞昇生技股份有限公司", "RSB", "瑞昇"}},
    {"9102", "碧創光電", "26", 28.35, 90, {"", "Bichuang Optoelectronics Inc.", "碧創光電股份有限公司", "BCO", "碧創"}},
    {"9103", "安鼎能源", "20", 88.2, 60, {"", "Anding Energy Corp.", "安鼎能源股份有限公司", "ADE", "安鼎"}},
    {"9104", "君峰軟體", "30", 132.5, 40, {"", "Junfeng Software Inc.", "君峰軟體股份有限公司", "JFS", "君峰"}},
    {"9105", "舜揚精密", "05", 19.8, 150, {"", "Shunyang Precision Co., Ltd.", "舜揚精密股份有限公司", "SYP", "舜揚"}},
};

FILE* g_out;

void Sym(const std::string& attrs) { std::fprintf(g_out, "    <Symbol %s/>\n", attrs.c_str()); }

std::string A(const char* name, const std::string& v) { return std::string(name) + "=\"" + v + "\" "; }

std::string AltAttrs(const AltNames& a) {
  std::string r;
  for (auto [table, text] : {std::pair<const char*, const char*>{"T155", a.english}, {"T156", a.full},
                             {"T157", a.alias}, {"T164", a.shortName}})
    if (*text) r += A(table, text);
  return r;
}

// The alternative names of a symbol, when it has any.
std::string Alt(const std::string& id) {
  for (const AltNames& a : kAltNames)
    if (id == a.id) return AltAttrs(a);
  return std::string();
}

// Issued units of from to to millions, from the symbol's id (so that the
// random sequence of the rest stays as it was).
std::string IssuedMillions(const std::string& id, uint32_t from, uint32_t to) {
  uint32_t h = 2166136261u;
  for (unsigned char c : id) h = (h ^ c) * 16777619u;
  return std::to_string((from + h % (to - from + 1)) * 1000000ull);
}

// A stock's issued shares, 50 to 5,000 million.
std::string Shares(const std::string& id) { return IssuedMillions(id, 50, 5000); }

std::string Codes(int type, int sub) { return A("symType", std::to_string(type)) + A("subType", std::to_string(sub)); }

std::string Fixed(double v, int decimals) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Black-Scholes value per unit of the underlying, 'base' years before expiry.
double Theory(double spot, double strike, double years, double vol, bool call) {
  sim::OptionInputs in;
  in.spot = spot;
  in.strike = strike;
  in.years = years;
  in.vol = vol;
  in.call = call;
  sim::OptionValues v;
  return sim::PriceOption(in, &v) ? v.price : sim::IntrinsicValue(spot, strike, call);
}

int ThirdWednesday(int yyyymm) {
  int d = yyyymm * 100 + 1;
  int weds = 0;
  for (;; d = sim::AddDays(d, 1))
    if (sim::WeekdayOf(d) == 3 && ++weds == 3) return d;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long seed = 20260102;
  int base = 20260102;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--base") && i + 1 < argc) base = std::atoi(argv[++i]);
    else if (argv[i][0] != '-' && !path) path = argv[i];
    else return std::fprintf(stderr, "usage: zephsimgen [--seed N] [--base yyyymmdd] <scenario.xml>\n"), 2;
  }
  if (!path || !sim::IsValidDate(base)) return std::fprintf(stderr, "usage: zephsimgen [--seed N] [--base yyyymmdd] <scenario.xml>\n"), 2;
  const std::string tmp = std::string(path) + ".tmp";
  g_out = std::fopen(tmp.c_str(), "wb");
  if (!g_out) return std::perror(path), 1;
  Rng rng{seed};
  const int year = base / 10000;

  std::fprintf(g_out, "<?xml version=\"1.0\" encoding=\"Big5\"?>\n");
  std::fprintf(g_out, "<Scenario seed=\"%llu\" baseDate=\"%d\">\n", seed, base);
  // Holidays of the ten years of history before the base year, the base year
  // and the next (one calendar for every exchange).
  std::fprintf(g_out, "  <Holidays>\n");
  const int holidays[] = {101, 216, 217, 218, 219, 220, 227, 403, 406, 501, 619, 925, 1009};
  for (int y = year - 10; y <= year + 1; ++y)
    for (int md : holidays) {
      const int d = y * 10000 + md;
      if (sim::IsValidDate(d) && sim::WeekdayOf(d) != 0 && sim::WeekdayOf(d) != 6)
        std::fprintf(g_out, "    <Day date=\"%d\"/>\n", d);
    }
  std::fprintf(g_out, "  </Holidays>\n  <TickRules>\n");
  for (const sim::TickRule* r : {&kStock, &kWarrant, &kIndex, &kFuture, &kOption, &kHk, &kCn, &kEmgStock, &kRate}) {
    std::fprintf(g_out, "    <TickRule id=\"%s\">", r->id.c_str());
    for (const sim::TickBand& b : r->bands) {
      if (b.upTo) std::fprintf(g_out, "<Band upTo=\"%g\" tick=\"%g\"/>", b.upTo / 10000.0, b.tick / 10000.0);
      else std::fprintf(g_out, "<Band tick=\"%g\"/>", b.tick / 10000.0);
    }
    std::fprintf(g_out, "</TickRule>\n");
  }
  std::fprintf(g_out, "  </TickRules>\n  <Exchanges>\n");
  std::fprintf(g_out,
               "    <Exchange number=\"1\" code=\"TW\" name=\"台灣股市\" order=\"1\" utcOffset=\"480\">\n"
               "      <Session kind=\"PreOpen\" start=\"0830\" end=\"0900\"/>\n"
               "      <Session kind=\"Regular\" start=\"0900\" end=\"1330\"/>\n"
               "      <Session kind=\"OddLot\" start=\"1340\" end=\"1430\"/>\n    </Exchange>\n"
               "    <Exchange number=\"2\" code=\"TF\" name=\"台灣期貨\" order=\"2\" utcOffset=\"480\">\n"
               "      <Session kind=\"Night\" start=\"1500\" end=\"0500\"/>\n"
               "      <Session kind=\"PreOpen\" start=\"0830\" end=\"0845\"/>\n"
               "      <Session kind=\"Regular\" start=\"0845\" end=\"1345\"/>\n    </Exchange>\n"
               "    <Exchange number=\"7\" code=\"HK\" name=\"香港交易所\" order=\"3\" utcOffset=\"480\">\n"
               "      <Session kind=\"PreOpen\" start=\"0900\" end=\"0930\"/>\n"
               "      <Session kind=\"Regular\" start=\"0930\" end=\"1200\"/>\n"
               "      <Session kind=\"Regular\" start=\"1300\" end=\"1600\"/>\n    </Exchange>\n");
  for (auto [num, code, name, order] : {std::make_tuple(8, "SH", "上海證券交易所", 4), std::make_tuple(9, "SZ", "深圳證券交易所", 5)})
    std::fprintf(g_out,
                 "    <Exchange number=\"%d\" code=\"%s\" name=\"%s\" order=\"%d\" utcOffset=\"480\">\n"
                 "      <Session kind=\"PreOpen\" start=\"0915\" end=\"0925\"/>\n"
                 "      <Session kind=\"Regular\" start=\"0930\" end=\"1130\"/>\n"
                 "      <Session kind=\"Regular\" start=\"1300\" end=\"1500\"/>\n    </Exchange>\n",
                 num, code, name, order);
  // Emerging-market stocks: negotiated quotes through the day, no pre-open.
  std::fprintf(g_out,
               "    <Exchange number=\"12\" code=\"EM\" name=\"興櫃市場\" order=\"6\" utcOffset=\"480\">\n"
               "      <Session kind=\"Regular\" start=\"0900\" end=\"1500\"/>\n    </Exchange>\n");
  std::fprintf(g_out, "  </Exchanges>\n  <Symbols>\n");

  // Indices.
  // "components" names the group of an index's component stocks (its
  // industry group, the weighted stocks' list for the main index).
  // "shares" is the issued shares an index stands for (a stock's own below).
  struct Idx { const char* id; const char* name; double price; const char* components; const char* shares; };
  for (const Idx& x : {Idx{"TSE.TW", "發行量加權股價指數", 23000, "LumoSYSLIST1", "700000000000"},
                       Idx{"OTC.TW", "櫃買指數", 250, "", "80000000000"},
                       Idx{"TSE17.TW", "金融保險類指數", 2100, "G03170", "90000000000"},
                       Idx{"TSE24.TW", "半導體類指數", 1150, "G03240", "120000000000"},
                       Idx{"TSE28.TW", "電子零組件類指數", 2600, "G03280", "60000000000"},
                       // The index bar's other indexes.
                       Idx{"TSE23.TW", "電子類指數", 1300, "", "300000000000"},
                       Idx{"TW50.TW", "臺灣50指數", 18000, "", "450000000000"},
                       Idx{"FinloEI.TE", "未含金融電子指數", 21000, "", "250000000000"}}) {
    std::string id = x.id;
    Sym(A("id", id) + A("code", id.substr(0, id.find('.'))) + A("name", x.name) + A("exch", "TW") +
        A("sub", id.rfind("OTC", 0) == 0 ? "O" : "T") + A("type", "Index") + Codes(sim::code::kIndex, 0) +
        A("dec", "4") + A("tick", "TWIDX") + A("limit", "None") + A("ref", Price(kIndex, x.price, 4)) + A("liq", "1080") +
        (*x.components ? A("components", x.components) : std::string()) + A("shares", x.shares) + Alt(id));
  }
  // The market statistics of the Taiwan stocks: a symbol that never trades;
  // the quote cache serves its statistics lists.
  Sym(A("id", "TSEADV.TW") + A("code", "TSEADV") + A("name", "台股市場統計") + A("exch", "TW") + A("sub", "T") +
      A("type", "Other") + A("dec", "0") + A("tick", "TWIDX") + A("limit", "None") + A("ref", "1") + A("liq", "0") +
      A("bench", "TSE.TW"));
  // The live rankings of the listed stocks, the special groups' symbols: they
  // never trade; the quote cache serves the ranked stocks as tick list 10.
  for (const auto& [id, name] : kLiveRanks)
    Sym(A("id", id) + A("code", std::string(id, std::strlen(id) - 3)) + A("name", name) + A("exch", "TW") +
        A("sub", "T") + A("type", "Other") + A("dec", "0") + A("tick", "TWIDX") + A("limit", "None") + A("ref", "1") +
        A("liq", "0"));

  // Stocks: the well-known names, then made-up ones, listed then OTC.
  std::set<std::string> codes, names;
  struct Stock { std::string id, name, industry; char sub; double price; };
  std::vector<Stock> stocks;
  for (const Known& k : kKnown) {
    codes.insert(k.code);
    names.insert(k.name);
    stocks.push_back({std::string(k.code) + ".TW", k.name, k.industry, 'T', k.price});
  }
  for (int wanted : {900, 520}) {
    const char sub = wanted == 900 ? 'T' : 'O';
    int made = sub == 'T' ? static_cast<int>(stocks.size()) : 0;
    while (made < wanted) {
      const int code = sub == 'T' ? rng.Range(1101, 2999) + (rng.Range(0, 1) ? 0 : 6000) : rng.Range(3000, 8999);
      const std::string c = std::to_string(code);
      if (codes.count(c)) continue;
      const Industry& ind = kIndustries[static_cast<size_t>(rng.Range(0, static_cast<int>(kIndustries.size()) - 1))];
      std::string name = std::string(kFirst[rng.Range(0, 39)]) + kSecond[rng.Range(0, 23)] +
                         ind.suffixes[static_cast<size_t>(rng.Range(0, static_cast<int>(ind.suffixes.size()) - 1))];
      if (names.count(name)) continue;
      codes.insert(c);
      names.insert(name);
      stocks.push_back({c + ".TW", name, ind.code, sub, 8 * std::exp(rng.Uniform() * 4.2)});
      ++made;
    }
    // The last made-up listed stock becomes 1101 台泥, the report panes' second
    // symbol: the count, the random sequence and the news picks stay as they were.
    if (sub == 'T') stocks.back() = {"1101.TW", "台泥", "01", 'T', 33};
  }
  for (size_t i = 0; i < stocks.size(); ++i) {
    const Stock& s = stocks[i];
    std::string related;
    if (i < 40)  // the warrants below are written on the first forty
      for (int w = 0; w < 5; ++w) related += (w ? "," : "") + std::to_string(30000 + i * 5 + static_cast<size_t>(w)) + ".TW";
    Sym(A("id", s.id) + A("code", s.id.substr(0, s.id.find('.'))) + A("name", s.name) + A("exch", "TW") +
        A("sub", std::string(1, s.sub)) + A("type", "Stock") + Codes(sim::code::kStock, 0) + A("dec", "2") + A("lot", "1000") + A("tick", "TWSTK") +
        A("limit", "Own:10") + A("ref", Price(kStock, s.price, 2)) + A("liq", std::to_string(i < 12 ? 2000 : rng.Range(30, 600))) +
        A("industry", s.industry) + A("bench", s.sub == 'T' ? "TSE.TW" : "OTC.TW") + A("shares", Shares(s.id)) +
        (related.empty() ? std::string() : A("related", related)) + Alt(s.id));
  }

  // Futures and options: monthly contracts from the base month on.
  std::vector<int> months;
  for (int k = 0; k < 15; ++k) {
    const int y = year + (base / 100 % 100 - 1 + k) / 12, m = (base / 100 % 100 - 1 + k) % 12 + 1;
    months.push_back(y * 100 + m);
  }
  for (int month : months) {
    const std::string mm = std::to_string(month), exp = std::to_string(ThirdWednesday(month));
    Sym(A("id", "TXF" + mm + ".TF") + A("code", "TXF" + mm) + A("name", std::string("臺股期貨") + mm.substr(2)) +
        A("exch", "TF") + A("type", "Future") + Codes(sim::code::kFuture, sim::code::kSubContract) + A("dec", "0") +
        A("mult", "200") + A("tick", "TXF") + A("limit", "Own:10") +
        A("ref", Price(kFuture, 23000 + rng.Range(-60, 60), 0)) + A("liq", "3000") + A("under", "TSE.TW") +
        A("month", mm) + A("expiry", exp));
    Sym(A("id", "MXF" + mm + ".TF") + A("code", "MXF" + mm) + A("name", std::string("小型臺指") + mm.substr(2)) +
        A("exch", "TF") + A("type", "Future") + Codes(sim::code::kFuture, sim::code::kSubContract) + A("dec", "0") +
        A("mult", "50") + A("tick", "TXF") + A("limit", "Own:10") +
        A("ref", Price(kFuture, 23000 + rng.Range(-60, 60), 0)) + A("liq", "1500") + A("under", "TSE.TW") +
        A("month", mm) + A("expiry", exp));
  }
  for (size_t k = 0; k < 5; ++k)
    for (size_t mi = 0; mi < 3; ++mi) {
      const std::string mm = std::to_string(months[mi]);
      const std::string code = stocks[k].id.substr(0, 4);
      Sym(A("id", code + "F" + mm + ".TF") + A("code", code + "F" + mm) + A("name", stocks[k].name + "期" + mm.substr(2)) +
          A("exch", "TF") + A("type", "Future") +
          Codes(sim::code::kFuture, sim::code::kSubContract) + A("dec", "2") + A("mult", "2000") + A("tick", "TWSTK") +
          A("limit", "Own:10") + A("ref", Price(kStock, stocks[k].price, 2)) + A("liq", "200") + A("under", stocks[k].id) +
          A("month", mm) + A("expiry", std::to_string(ThirdWednesday(months[mi]))));
    }
  // TXO: 22000-24000 by 100 every month; the last three months (those still
  // trading a year after the base date) also 24200-30000 by 200, as the index
  // moves away from its base level; a weekly series (product TXOW, week 2 of
  // the first of them), its strikes 25000-28000 by 200. Priced as of the base date.
  const size_t lateMonths = months.size() - 3;
  auto txo = [&](const std::string& product, int month, int expiry, const std::string& week, int strike) {
    const std::string mm = std::to_string(month);
    const double years = std::max(1.0 / 365.0, static_cast<double>(sim::DaysFromDate(expiry) - sim::DaysFromDate(base)) / 365.0);
    for (char cp : {'C', 'P'}) {
      // A mild smile: out-of-the-money strikes a little dearer.
      const double vol = 0.18 + 0.03 * std::min(std::fabs(strike - 23000.0) / 1000.0, 4.0);
      // Never below the intrinsic value (a deep put's discounted value is).
      const double value = std::max(Theory(23000.0, strike, years, vol, cp == 'C'),
                                    std::max(0.0, cp == 'C' ? 23000.0 - strike : strike - 23000.0));
      const std::string s = std::to_string(strike);
      Sym(A("id", product + mm + cp + s + ".TF") + A("code", product + mm + cp + s) +
          A("name", std::string("臺指") + mm.substr(2) + week + (cp == 'C' ? "買權" : "賣權") + s) + A("exch", "TF") +
          A("type", "Option") + Codes(sim::code::kOption, 0) + A("dec", "1") + A("mult", "50") + A("tick", "TXO") + A("limit", "Underlying:10") +
          A("ref", Price(kOption, std::max(0.1, value), 1)) + A("liq", "150") + A("under", "TSE.TW") +
          A("month", mm) + A("expiry", std::to_string(expiry)) + A("cp", std::string(1, cp)) + A("strike", s) +
          A("vol", Fixed(vol, 3)) + (week.empty() ? std::string() : A("week", week)));
    }
  };
  for (size_t mi = 0; mi < months.size(); ++mi) {
    const int expiry = ThirdWednesday(months[mi]);
    for (int strike = 22000; strike <= 24000; strike += 100) txo("TXO", months[mi], expiry, "", strike);
    if (mi >= lateMonths)
      for (int strike = 24200; strike <= 30000; strike += 200) txo("TXO", months[mi], expiry, "", strike);
  }
  {
    int second = months[lateMonths] * 100 + 1, weds = 0;
    for (;; second = sim::AddDays(second, 1))
      if (sim::WeekdayOf(second) == 3 && ++weds == 2) break;
    for (int strike = 25000; strike <= 28000; strike += 200) txo("TXOW", months[lateMonths], second, "W2", strike);
  }
  // Stock options on the first two stocks (products CAO, CBO): the last three
  // months. Their strikes run from 0.8 to 1.7 times the base price, as TXO's
  // reach past the index's base level: a year on the stock trades well above
  // its base price (2330 near 1,320 from 980).
  for (size_t k = 0; k < 2; ++k)
    for (size_t mi = lateMonths; mi < months.size(); ++mi) {
      const std::string mm = std::to_string(months[mi]);
      const std::string product = std::string("C") + static_cast<char>('A' + k) + "O";
      const double spot = std::atof(Price(kStock, stocks[k].price, 2).c_str());
      const double step = spot >= 500 ? 50 : spot >= 100 ? 10 : spot >= 50 ? 5 : 1;
      const int expiry = ThirdWednesday(months[mi]);
      const double years = static_cast<double>(sim::DaysFromDate(expiry) - sim::DaysFromDate(base)) / 365.0;
      const int low = static_cast<int>(std::floor(spot * 0.8 / step)), high = static_cast<int>(std::ceil(spot * 1.7 / step));
      for (int i = low; i <= high; ++i) {
        const int strike = static_cast<int>(i * step);
        if (strike <= 0) continue;
        for (char cp : {'C', 'P'}) {
          const double value = std::max(Theory(spot, strike, years, 0.3, cp == 'C'),
                                        std::max(0.0, cp == 'C' ? spot - strike : strike - spot));
          const std::string s = std::to_string(strike);
          Sym(A("id", product + mm + cp + s + ".TF") + A("code", product + mm + cp + s) +
              A("name", stocks[k].name.substr(0, 4) + mm.substr(4) + (cp == 'C' ? "買" : "賣") + s) + A("exch", "TF") +
              A("type", "Option") + Codes(sim::code::kOption, 0) + A("dec", "2") + A("mult", "2000") + A("tick", "TWSTK") +
              A("limit", "Underlying:10") + A("ref", Price(kStock, std::max(0.01, value), 2)) + A("liq", "40") +
              A("under", stocks[k].id) + A("month", mm) + A("expiry", std::to_string(expiry)) + A("cp", std::string(1, cp)) +
              A("strike", s) + A("vol", "0.300"));
        }
      }
    }

  // Warrants on the first forty stocks: four calls and a put each.
  const char* const brokers[] = {"元大", "凱基", "群益", "統一", "富邦"};
  for (size_t k = 0; k < 40; ++k)
    for (int w = 0; w < 5; ++w) {
      const bool put = w == 4;
      const std::string code = std::to_string(30000 + k * 5 + static_cast<size_t>(w));
      const std::string shortName = stocks[k].name.substr(0, 4);  // two CP950 characters
      const int month = months[static_cast<size_t>(3 + w)];
      char serial[16];
      std::snprintf(serial, sizeof serial, "%02d", w + 1);
      const double spot = std::atof(Price(kStock, stocks[k].price, 2).c_str());
      const std::string strike = Price(kStock, stocks[k].price * (put ? 0.9 : 1.1), 2);
      const double ratio = put ? 0.1 : 0.2, vol = 0.3 + 0.2 * rng.Uniform();
      const int expiry = ThirdWednesday(month);
      const double years = static_cast<double>(sim::DaysFromDate(expiry) - sim::DaysFromDate(base)) / 365.0;
      const double value = ratio * Theory(spot, std::atof(strike.c_str()), years, vol, !put);
      Sym(A("id", code + ".TW") + A("code", code) +
          A("name", shortName + brokers[w] + std::to_string(month % 10000 / 100 % 10) + (put ? "售" : "購") + serial) +
          A("exch", "TW") + A("sub", std::string(1, stocks[k].sub)) + A("type", "Warrant") +
          Codes(sim::code::kStock, sim::code::kSubWarrant) +
          A("dec", "2") + A("lot", "1000") + A("tick", "TWWRT") + A("limit", "Underlying:10") +
          A("ref", Price(kWarrant, std::max(0.01, value), 2)) + A("liq", std::to_string(rng.Range(5, 80))) +
          A("under", stocks[k].id) + A("ratio", put ? "0.1" : "0.2") + A("cp", put ? "P" : "C") + A("strike", strike) +
          A("month", std::to_string(month)) + A("expiry", std::to_string(expiry)) + A("vol", Fixed(vol, 3)) +
          A("shares", IssuedMillions(code, 2, 50)));  // issued units
    }

  // A few Hong Kong and mainland symbols.
  struct Foreign { const char* id; const char* name; const char* exch; double price; int lot; const char* type; };
  const Foreign foreign[] = {
      {"HSI.HK", "恒生指數", "HK", 20000, 1, "Index"},      {"0700.HK", "騰訊控股", "HK", 380, 100, "Stock"},
      {"0005.HK", "匯豐控股", "HK", 70, 400, "Stock"},      {"0941.HK", "中國移動", "HK", 72, 500, "Stock"},
      {"1299.HK", "友邦保險", "HK", 60, 200, "Stock"},      {"0388.HK", "香港交易所", "HK", 280, 100, "Stock"},
      {"2318.HK", "中國平安", "HK", 40, 500, "Stock"},      {"0016.HK", "新鴻基地產", "HK", 75, 500, "Stock"},
      {"1398.HK", "工商銀行", "HK", 4.6, 1000, "Stock"},    {"3690.HK", "美團", "HK", 130, 100, "Stock"},
      {"9988.HK", "阿里巴巴", "HK", 85, 100, "Stock"},      {"0883.HK", "中國海洋石油", "HK", 18, 1000, "Stock"},
      {"000001.SH", "上證指數", "SH", 3200, 1, "Index"},    {"600519.SH", "貴州茅台", "SH", 1600, 100, "Stock"},
      {"601318.SH", "中國平安", "SH", 48, 100, "Stock"},    {"600036.SH", "招商銀行", "SH", 34, 100, "Stock"},
      {"601398.SH", "工商銀行", "SH", 5.6, 100, "Stock"},   {"600900.SH", "長江電力", "SH", 27, 100, "Stock"},
      {"399001.SZ", "深證成指", "SZ", 10000, 1, "Index"},   {"399106.SZ", "深證綜指", "SZ", 2000, 1, "Index"},
      {"000001.SZ", "平安銀行", "SZ", 10.5, 100, "Stock"},
      {"000333.SZ", "美的集團", "SZ", 62, 100, "Stock"},    {"000858.SZ", "五糧液", "SZ", 140, 100, "Stock"},
      {"002594.SZ", "比亞迪", "SZ", 250, 100, "Stock"},     {"300750.SZ", "寧德時代", "SZ", 190, 100, "Stock"},
  };
  for (const Foreign& f : foreign) {
    const bool hk = !std::strcmp(f.exch, "HK"), index = !std::strcmp(f.type, "Index");
    const std::string id = f.id;
    const std::pair<int, int> codes = sim::DefaultCodes(index ? sim::SymbolType::Index : sim::SymbolType::Stock, f.exch);
    Sym(A("id", id) + A("code", id.substr(0, id.find('.'))) + A("name", f.name) + A("exch", f.exch) + A("type", f.type) +
        Codes(codes.first, codes.second) +
        A("dec", index ? "2" : hk ? "3" : "2") + A("lot", std::to_string(f.lot)) + A("cur", hk ? "HKD" : "CNY") +
        A("tick", index ? "TWIDX" : hk ? "HKSTK" : "CNSTK") + A("limit", hk || index ? "None" : "Own:10") +
        A("ref", Price(index ? kIndex : hk ? kHk : kCn, f.price, index ? 2 : hk ? 3 : 2)) + A("liq", index ? "800" : "300") +
        // The data service's information texts of a Hong Kong share: board, index membership, listing.
        (hk && !index ? A("info188", "主板") + A("info189", "恒生指數成份股") + A("info190", "2004/06/16") +
                            A("info191", "上市日期")
                      : std::string()) +
        Alt(id));
  }
  // The data service's lists of the accumulated order cancellations of the
  // mainland stocks: symbols that never trade; the quote cache serves their
  // rankings as tick list 1.
  for (const char* id : {"04AB.SH", "04AA.SH", "04BB.SH", "04BA.SH"})
    Sym(A("id", id) + A("code", std::string(id, 4)) + A("name", "累計撤單排行") + A("exch", "SH") + A("type", "Other") +
        A("dec", "0") + A("tick", "CNSTK") + A("limit", "None") + A("ref", "1") + A("liq", "0"));
  for (const EmergingStock& e : kEmergingStocks) {
    if (codes.count(e.code) || names.count(e.name)) {
      std::fclose(g_out);
      std::remove(tmp.c_str());
      return std::fprintf(stderr, "zephsimgen: emerging stock %s clashes with a listed one\n", e.code), 1;
    }
    Sym(A("id", std::string(e.code) + ".EM") + A("code", e.code) + A("name", e.name) + A("exch", "EM") + A("type", "Stock") +
        Codes(sim::code::kEmerging, 0) + A("dec", "2") + A("lot", "1000") + A("tick", kEmgStock.id) + A("limit", "None") +
        A("ref", Price(kEmgStock, e.price, 2)) + A("liq", std::to_string(e.liquidity)) + A("industry", e.industry) +
        AltAttrs(e.alt));
  }
  // Money-market rates with four decimals, last so the other symbols keep
  // their places: the cheque rate's trade records (SIRQ.TW) and the
  // secondary (rit) and primary (ri) market rates of 1 to 12 months.
  // Their own symbol type: traded volumes, no index rules.
  constexpr int kRateType = 20;
  auto rate = [&](const std::string& id, const std::string& name, double pct, int liq) {
    Sym(A("id", id) + A("code", id.substr(0, id.find('.'))) + A("name", name) + A("exch", "TW") + A("sub", "T") +
        A("type", "Other") + Codes(kRateType, 0) + A("dec", "4") + A("tick", kRate.id) + A("limit", "None") +
        A("ref", Price(kRate, pct, 4)) + A("liq", std::to_string(liq)));
  };
  rate("SIRQ.TW", "商業本票成交利率", 1.685, 900);
  for (int m = 1; m <= 12; ++m) {
    char id[32], name[64];
    std::snprintf(id, sizeof id, "rit%02d.TW", m);
    std::snprintf(name, sizeof name, "次級市場利率%d個月", m);
    rate(id, name, 1.42 + 0.025 * m, 240);
    std::snprintf(id, sizeof id, "ri%02d.TW", m);
    std::snprintf(name, sizeof name, "初級市場利率%d個月", m);
    rate(id, name, 1.48 + 0.027 * m, 240);
  }
  // A quote-only rate (symbol type 17): the rate charts' linear grid kind.
  Sym(A("id", "TWDQ.TW") + A("code", "TWDQ") + A("name", "新台幣報價利率") + A("exch", "TW") + A("sub", "T") +
      A("type", "Other") + Codes(17, 0) + A("dec", "4") + A("tick", kRate.id) + A("limit", "None") +
      A("ref", Price(kRate, 1.55, 4)) + A("liq", "240"));
  // The index futures' continuous front month (symbol type 13), last as the
  // rates: it trades the futures exchange's night session, so its day holds
  // a second trading period before the regular one.
  Sym(A("id", "TXCN.TF") + A("code", "TXCN") + A("name", "臺指近月連續") + A("exch", "TF") + A("type", "Other") +
      Codes(13, 0) + A("dec", "0") + A("mult", "200") + A("tick", "TXF") + A("limit", "Own:10") +
      A("ref", Price(kFuture, 23000, 0)) + A("liq", "3000") + A("under", "TSE.TW"));
  // Currency rates against the New Taiwan dollar (symbol type 21, four
  // decimals), last as the other additions. Each is named after its foreign
  // currency; TWDKRW is quoted the other way round (won per dollar).
  struct Fx { const char* id; const char* name; double rate; };
  for (const Fx& f : {Fx{"USDTWD.TW", "美元", 32.45}, Fx{"JPYTWD.TW", "日圓", 0.2153}, Fx{"EURTWD.TW", "歐元", 35.12},
                      Fx{"CNYTWD.TW", "人民幣", 4.482}, Fx{"HKDTWD.TW", "港幣", 4.158}, Fx{"TWDKRW.TW", "韓元", 42.36}}) {
    const std::string id = f.id;
    Sym(A("id", id) + A("code", id.substr(0, id.find('.'))) + A("name", f.name) + A("exch", "TW") + A("sub", "T") +
        A("type", "Other") + Codes(21, 0) + A("dec", "4") + A("tick", kRate.id) + A("limit", "None") +
        A("ref", Price(kRate, f.rate, 4)) + A("liq", "600"));
  }
  // The data service's lists of the orders entered so far today on each
  // side of the mainland stocks, last so the other symbols keep their places.
  for (const char* id : {"01AB.SH", "01AA.SH", "01BB.SH", "01BA.SH"})
    Sym(A("id", id) + A("code", std::string(id, 4)) + A("name", "委託總量排行") + A("exch", "SH") + A("type", "Other") +
        A("dec", "0") + A("tick", "CNSTK") + A("limit", "None") + A("ref", "1") + A("liq", "0"));
  // And its industries by turnover with their members (Shanghai, Shenzhen).
  for (const char* id : {"02A.SH", "02B.SH"})
    Sym(A("id", id) + A("code", std::string(id, 3)) + A("name", "類股成交排行") + A("exch", "SH") + A("type", "Other") +
        A("dec", "0") + A("tick", "CNSTK") + A("limit", "None") + A("ref", "1") + A("liq", "0"));
  // And the largest single cancellations on each side.
  for (const char* id : {"03AB.SH", "03AA.SH", "03BB.SH", "03BA.SH"})
    Sym(A("id", id) + A("code", std::string(id, 4)) + A("name", "單筆撤單排行") + A("exch", "SH") + A("type", "Other") +
        A("dec", "0") + A("tick", "CNSTK") + A("limit", "None") + A("ref", "1") + A("liq", "0"));
  // A Hong Kong bond quoted by the brokers (symbol type 27): its book is the
  // brokers' quotes of both sides, last so the other symbols keep their places.
  Sym(A("id", "4221.HK") + A("code", "4221") + A("name", "港灣債券") + A("exch", "HK") + A("type", "Other") +
      Codes(sim::code::kSummary, 0) + A("dec", "3") + A("lot", "1000") + A("cur", "HKD") + A("tick", "HKSTK") +
      A("limit", "None") + A("ref", Price(kHk, 101.5, 3)) + A("liq", "60"));
  // The index options' continuous id, quoted at the index (its days and
  // trades are the index's), last so the other symbols keep their places.
  Sym(A("id", "TXO00.TF") + A("code", "TXO00") + A("name", "臺指選擇權") + A("exch", "TF") + A("type", "Other") +
      A("dec", "4") + A("tick", "TWIDX") + A("limit", "None") + A("ref", Price(kIndex, 23000, 4)) + A("liq", "1080") +
      A("quoted", "TSE.TW"));
  std::fprintf(g_out, "  </Symbols>\n  <Groups>\n");
  // The listed-stock groups of the symbol tree and the boards' list selectors
  // and the OTC ones (both category 1): one group per market whose
  // sub-groups are the industries that have members there.
  for (const auto& [category, sub, key, title] :
       {std::tuple<int, char, const char*, const char*>{1, 'T', "G03", "上市類股"},
        std::tuple<int, char, const char*, const char*>{1, 'O', "G04", "上櫃類股"}}) {
    std::string all;
    for (const Stock& s : stocks)
      if (s.sub == sub) all += (all.empty() ? "" : ",") + s.id;
    std::fprintf(g_out, "    <Group category=\"%d\" id=\"%s\" name=\"%s\" members=\"%s\"/>\n", category, key, title,
                 all.c_str());
    for (const Industry& ind : kIndustries) {
      std::string members;
      for (const Stock& s : stocks)
        if (s.sub == sub && s.industry == ind.code) members += (members.empty() ? "" : ",") + s.id;
      if (members.empty()) continue;
      std::fprintf(g_out, "    <Group category=\"%d\" id=\"%s%s0\" parent=\"%s\" name=\"%s\" members=\"%s\"/>\n",
                   category, key, ind.code, key, ind.name, members.c_str());
    }
  }
  // The industries of every Taiwan stock (category 12). Their ids are those
  // of the listed stocks' sub-groups, which come first so that a list id
  // names the sub-group.
  for (const Industry& ind : kIndustries) {
    std::string members;
    for (const Stock& s : stocks)
      if (s.industry == ind.code) members += (members.empty() ? "" : ",") + s.id;
    std::fprintf(g_out, "    <Group category=\"12\" id=\"G03%s0\" name=\"%s\" members=\"%s\"/>\n", ind.code, ind.name,
                 members.c_str());
  }
  // The index lists of the single-symbol pane's index windows: the listed
  // market's indexes, and the other Taiwan indexes (filtered by "指數" in
  // their names, so the statistics symbol among them is left out). Their
  // parent is no group of the tree: they are reached by their list text only.
  std::fprintf(g_out,
               "    <Group category=\"1\" id=\"G13010010\" parent=\"G13010\" name=\"%s\" "
               "members=\"TSE.TW,TSE17.TW,TSE24.TW,TSE28.TW,TSE23.TW\"/>\n",
               "上市指數");
  std::fprintf(g_out,
               "    <Group category=\"1\" id=\"G13010015\" parent=\"G13010\" name=\"%s\" "
               "members=\"OTC.TW,TW50.TW,TSEADV.TW,FinloEI.TE\"/>\n",
               "其他指數");
  // The alert groups (category 21): per market a group named with the
  // market's name, over its alert groups of alert ids.
  for (const auto& [exch, key, title] : {std::tuple<const char*, const char*, const char*>{"TW", "ALTW", "台股警示"},
                                         std::tuple<const char*, const char*, const char*>{"HK", "ALHK", "港股警示"},
                                         std::tuple<const char*, const char*, const char*>{"SH", "ALSH", "陸股警示"}}) {
    std::vector<std::pair<std::string, std::string>> groups;  // name, members
    for (const sim::AlertList& l : sim::AlertLists()) {
      if (l.exchange != exch) continue;
      auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == l.group; });
      if (it == groups.end()) it = groups.insert(groups.end(), {l.group, ""});
      it->second += (it->second.empty() ? "" : ",") + l.id;
    }
    std::fprintf(g_out, "    <Group category=\"21\" id=\"%s\" name=\"%s\" members=\"\"/>\n", key, title);
    for (size_t g = 0; g < groups.size(); ++g)
      std::fprintf(g_out, "    <Group category=\"21\" id=\"%s%zu\" parent=\"%s\" name=\"%s\" members=\"%s\"/>\n", key,
                   g + 1, key, groups[g].first.c_str(), groups[g].second.c_str());
  }
  // The bid/ask pane's markets (category 4): one sub-group per market, its
  // one member the market's index.
  std::fprintf(g_out, "    <Group category=\"4\" id=\"BA\" name=\"%s\" members=\"\"/>\n", "買賣力道");
  for (const auto& [key, title, index] : {std::tuple<const char*, const char*, const char*>{"BA1", "加權指數", "TSE.TW"},
                                          std::tuple<const char*, const char*, const char*>{"BA2", "櫃買指數", "OTC.TW"},
                                          std::tuple<const char*, const char*, const char*>{"BA3", "未含金電指數", "FinloEI.TE"}})
    std::fprintf(g_out, "    <Group category=\"4\" id=\"%s\" parent=\"BA\" name=\"%s\" members=\"%s\"/>\n", key, title,
                 index);
  // The special groups (category 3): each sub-group names one live ranking symbol.
  std::fprintf(g_out, "    <Group category=\"3\" id=\"RK\" name=\"%s\" members=\"\"/>\n", "即時排行");
  for (size_t i = 0; i < std::size(kLiveRanks); ++i)
    std::fprintf(g_out, "    <Group category=\"3\" id=\"RK%zu\" parent=\"RK\" name=\"%s\" members=\"%s\"/>\n", i + 1,
                 kLiveRanks[i].second, kLiveRanks[i].first);
  std::string top;
  for (size_t i = 0; i < 50; ++i) top += (i ? "," : "") + stocks[i].id;
  std::fprintf(g_out, "    <Group category=\"1\" id=\"LumoSYSLIST1\" name=\"%s\" members=\"%s\"/>\n", "權值股", top.c_str());
  // The Hong Kong tele pages: every Hong Kong symbol is a page, by kind.
  std::string hkAll, hkIndex, hkStock;
  for (const Foreign& f : foreign) {
    if (std::strcmp(f.exch, "HK")) continue;
    std::string& kind = std::strcmp(f.type, "Index") ? hkStock : hkIndex;
    kind += (kind.empty() ? "" : ",") + std::string(f.id);
    hkAll += (hkAll.empty() ? "" : ",") + std::string(f.id);
  }
  std::fprintf(g_out, "    <Group category=\"30\" id=\"HKTELE\" name=\"%s\" members=\"%s\"/>\n", "港股報價頁", hkAll.c_str());
  std::fprintf(g_out, "    <Group category=\"30\" id=\"HKTELE1\" parent=\"HKTELE\" name=\"%s\" members=\"%s\"/>\n", "指數",
               hkIndex.c_str());
  std::fprintf(g_out, "    <Group category=\"30\" id=\"HKTELE2\" parent=\"HKTELE\" name=\"%s\" members=\"%s\"/>\n", "股票",
               hkStock.c_str());
  std::fprintf(g_out, "  </Groups>\n  <Tables>\n    <Table name=\"Industry\">\n");
  for (const Industry& ind : kIndustries)
    std::fprintf(g_out, "      <Entry key=\"%s\" value=\"%s\"/>\n", ind.code, ind.name);
  std::fprintf(g_out, "    </Table>\n  </Tables>\n");
  // Two server groups of the simulated service; the first is the default.
  std::fprintf(g_out,
               "  <ServerGroups>\n"
               "    <ServerGroup id=\"A\" name=\"%s\" html=\"html-a.sim\" db=\"db-a.sim\" rt=\"rt-a.sim\" pull=\"pull-a.sim\" port=\"80\"/>\n"
               "    <ServerGroup id=\"B\" name=\"%s\" html=\"html-b.sim\" db=\"db-b.sim\" rt=\"rt-b.sim\" pull=\"pull-b.sim\" port=\"443\"/>\n"
               "  </ServerGroups>\n</Scenario>\n",
               "北區主機", "南區主機");
  const bool ok = !std::ferror(g_out);
  if (std::fclose(g_out) != 0 || !ok || std::rename(tmp.c_str(), path) != 0) return std::perror(path), 1;
  return 0;
}
