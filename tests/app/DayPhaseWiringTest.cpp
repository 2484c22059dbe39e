// The program's start-up wiring of the quote cells' day-phase checks: a key of
// the simulated market at a given time answers through the wired hooks, and
// the status mark painted from its fields is the letter of that phase. The
// symbol's own state (field 5) never reads as suspended while it trades.
#include <gtest/gtest.h>

#include <memory>

#include "AppWiring.h"
#include "ColorScheme.h"
#include "FontMgr2.h"
#include "QuoteCell.h"
#include "QuoteCellHooks.h"
#include "QuoteStatusBadge.h"
#include "RegionLibrary.h"
#include "ScenarioUniverse.h"
#include "VeltSim.h"
#include "ZephTitleMgr.h"
#include "SymbolTableMgr.h"
#include "StatusBadge.h"
#include <cstdlib>
#include <optional>
#include "zephStock.h"
#include "ServiceWiringScope.h"

namespace {

using zephtest::RegionLibrary;

int64_t Tw(int yyyymmdd, int hhmmss) { return sim::Clock::LocalToMs(yyyymmdd, hhmmss, 480); }

class DayPhaseWiringTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegionLibrary(), nullptr);
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    // The quote cells' test colour set: every numbered colour differs.
    ASSERT_TRUE(CColorScheme::LoadColorSet(142, GetModuleHandleA(nullptr)));
    ASSERT_TRUE(m_scheme.LoadStyle(0));
    m_scheme.SetStyle(0);
    ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(m_bitmap.CreateBitmap(kW, kH, 1, 32, nullptr));
    m_pOld = m_dc.SelectObject(&m_bitmap);
    m_dc.SetBkMode(TRANSPARENT);
    ASSERT_TRUE(m_fonts.Init());
    ASSERT_TRUE(m_fonts.GetFontRef(0, "", 15, &m_font));
    m_wiring.emplace(WireAppServices);
    // The column sets and symbol tables of a program without its user files.
    GetQuoteCellHooks().fnTitleMgr = [this]() -> const CZephTitleMgr* { return &m_titles; };
    GetQuoteCellHooks().fnSymbolTableMgr = [this]() -> const CSymbolTableMgr* { return &m_tables; };
  }
  void TearDown() override {
    m_dc.SelectObject(m_pOld);
    CGdiObject::DeleteTempMap();
    m_fonts.Term();
    ResetQuoteCellHooks();
    zephStockFini();
    VeltAttachMarket(nullptr);
    AfxSetResourceHandle(m_oldRes);
    m_wiring.reset();
  }
  std::optional<zephtest::ServiceWiringScope> m_wiring;

  // A fresh cache over the market stepped on to t.
  std::unique_ptr<CStockKey> KeyAt(const char* id, int64_t t) {
    zephStockFini();
    if (!m_market) {
      m_market = std::make_shared<sim::Market>(zephtest::InstallUniverse());
      m_market->GetClock().SetStepped(t);
      VeltAttachMarket(m_market);
    }
    m_market->GetClock().SetTime(t);
    m_market->Step();
    auto key = std::make_unique<CStockKey>();
    EXPECT_TRUE(key->Setup(id));
    key->UpdateQuote();
    return key;
  }

  // Whether the status mark painted from the key's fields shows colour n.
  bool MarkShows(CStockKey& key, int n) {
    m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
    const RECT left = DrawStatusMark(&m_dc, m_font, &m_scheme, {0, 0, kW, kH}, key.GetField(5), key.GetField(48),
                                     key.GetField(82), m_scheme.GetColor(21), m_scheme.GetColor(28),
                                     m_scheme.GetColor(29), key.GetExchID(), key.GetField(714), 1);
    return Shows({left.right, 0, kW, kH}, n);
  }
  bool Shows(RECT r, int n) {
    const COLORREF c = m_scheme.GetColor(n);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (m_dc.GetPixel(x, y) == c) return true;
    return false;
  }
  // The key's last price as a grid paints it, status marks on; the text drawn.
  CString PaintPrice(CStockKey& key) {
    m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
    CString text;
    DrawQuoteCell(nullptr, &m_dc, &m_scheme, 48, 0, &key, &m_symbols, {0, 0, kW, kH}, m_font, {0, 0, 0, 0}, 0, 0, 0,
                  0, 0, &text, nullptr, 0, nullptr, 1, 1, 0, 0, 1);
    return text;
  }

  static constexpr int kW = 80, kH = 24;
  static constexpr COLORREF kPaper = RGB(255, 255, 255);
  std::shared_ptr<sim::Market> m_market;
  HINSTANCE m_oldRes = nullptr;
  CColorScheme m_scheme;
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_pOld = nullptr;
  CFontMgr2 m_fonts;
  CFontRef* m_font = nullptr;
  CZephTitleMgr m_titles;
  CSymbolTableMgr m_tables;
  std::vector<CString> m_symbols = {"2330.TW"};
};

}  // namespace

TEST_F(DayPhaseWiringTest, HooksAndMarksAnswerFromTheMarketsDay) {
  // Marks: "e" colour 546, "c" 547, "d" 545; a suspended symbol's "!" 470.
  // A listed stock's pre-open matching is its alternate trading period ('4').
  constexpr int kOrdinary = '0', kTrial = '3', kAlt = '4';
  const struct {
    const char* id;
    int date, time;
    int state;  // field 5
    BOOL eod, closed;
    int mark;  // colour of the letter, 0 = none of the three
  } rows[] = {
      // In time order (one market); 2026-01-10 is a Saturday, 2026-02-16 a holiday.
      {"2330.TW", 20260105, 10000, kOrdinary, FALSE, FALSE, 0},         // before the open
      {"2330.TW", 20260105, 84000, kAlt, FALSE, FALSE, 0},              // the pre-open's trial matching
      {"TSE.TW", 20260105, 84000, kTrial, FALSE, FALSE, 0},             // of a symbol that is no listed stock
      {"2330.TW", 20260105, 100000, kOrdinary, FALSE, FALSE, 0},        // trading
      {"2330.TW", 20260105, 140000, kOrdinary, FALSE, FALSE, 0},        // odd lots
      {"2330.TW", 20260105, 150000, kOrdinary, TRUE, FALSE, 546},       // after the close
      {"TXF202602.TF", 20260105, 200000, kOrdinary, FALSE, FALSE, 0},   // the futures' night session
      {"TXF202602.TF", 20260110, 100000, kOrdinary, FALSE, TRUE, 547},  // no session on a Saturday
      {"2330.TW", 20260216, 100000, kOrdinary, FALSE, TRUE, 547},       // nor on a holiday
  };
  CString trial;
  ASSERT_TRUE(trial.LoadString(40115));
  const QuoteCellHooks& h = GetQuoteCellHooks();
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.id << " " << r.date << " " << r.time);
    std::unique_ptr<CStockKey> key = KeyAt(r.id, Tw(r.date, r.time));
    const int exch = key->GetExchID(), state = key->GetField(714);
    EXPECT_EQ(key->GetField(5), r.state);
    EXPECT_EQ(h.fnIsEOD(exch, state), r.eod);
    EXPECT_EQ(h.fnIsTWClose(exch, state), r.closed);
    EXPECT_FALSE(h.fnIsDelay(exch, state)) << "the simulated feed is real time";
    EXPECT_EQ(h.fnIsInTradingTime(key->GetField(5)), r.state != kAlt);
    for (int n : {545, 546, 547}) EXPECT_EQ(MarkShows(*key, n), n == r.mark) << "colour " << n;
    EXPECT_FALSE(MarkShows(*key, 470)) << "never suspended";
    // The badge's status text: trial matching in the pre-open, none otherwise.
    CString text;
    EXPECT_EQ(GetActCaption(key->GetField(5), key->GetField(12), text), r.state == kTrial ? TRUE : FALSE);
    if (r.state == kTrial) {
      EXPECT_EQ(text, trial);
    }
  }
}

TEST_F(DayPhaseWiringTest, ATradingPriceCellShowsNoSuspension) {
  std::unique_ptr<CStockKey> key = KeyAt("2330.TW", Tw(20260105, 100000));
  ASSERT_NE(key->GetField(48), static_cast<int>(0x80000000u)) << "2330 has traded by 10:00";
  CString caption;
  COLORREF text = 0, box = 0;
  EXPECT_FALSE(GetActColorPair(key->GetField(5), key->GetField(12), caption, text, box, &m_scheme)) << "no badge";
  CString price;
  key->GetFieldString(48, price);
  EXPECT_EQ(PaintPrice(*key), price);
  EXPECT_FALSE(Shows({0, 0, kW, kH}, 470)) << "no suspended mark";

  // The same cell of a suspended symbol has the mark, and the badge.
  const int32_t suspended[] = {5, '2'};
  zstock::ApplyFields("2330.TW", suspended, 1);
  key->UpdateQuote();
  EXPECT_EQ(PaintPrice(*key), price);
  EXPECT_TRUE(Shows({0, 0, kW, kH}, 470));
  EXPECT_TRUE(GetActColorPair(key->GetField(5), key->GetField(12), caption, text, box, &m_scheme));
}

TEST_F(DayPhaseWiringTest, AStatusBadgeTakesRoomOnlyForACodedSymbolWithSpace) {
  std::unique_ptr<CStockKey> key = KeyAt("2330.TW", Tw(20260105, 100000));
  CFont* pOld = m_dc.SelectObject(m_font->GetFont());
  LOGFONTA lf = {};
  ASSERT_TRUE(m_font->GetFont()->GetLogFont(&lf));
  const int b = std::abs(static_cast<int>(lf.lfHeight));
  CRect rect(0, 0, kW, kH);
  DrawStatusBadge(&m_dc, rect, key.get(), &m_scheme);
  EXPECT_EQ(rect, CRect(0, 0, kW, kH)) << "an ordinary symbol has no badge";

  const int32_t suspended[] = {5, '2'};
  zstock::ApplyFields("2330.TW", suspended, 1);
  key->UpdateQuote();
  CRect narrow(10, 0, 10 + b + 3, kH);
  DrawStatusBadge(&m_dc, narrow, key.get(), &m_scheme);
  EXPECT_EQ(narrow, CRect(10, 0, 10 + b + 3, kH)) << "no room";
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  DrawStatusBadge(&m_dc, rect, key.get(), &m_scheme);
  EXPECT_EQ(rect.left, b + 8);
  EXPECT_TRUE(Shows({4, 0, 4 + b, kH}, 556)) << "the suspended badge's box";
  EXPECT_FALSE(Shows({b + 8, 0, kW, kH}, 556)) << "nothing right of the badge";
  m_dc.SelectObject(pOld);

  CString text;
  EXPECT_TRUE(GetStatusText('2', 0, text));
  EXPECT_FALSE(GetStatusText('0', '0', text));
  COLORREF clr = 0;
  EXPECT_FALSE(GetStatusTextAndColor('2', 0, text, clr, nullptr)) << "no scheme";
  EXPECT_TRUE(GetStatusTextAndColor('2', 0, text, clr, &m_scheme));
  EXPECT_EQ(clr, m_scheme.GetColor(548));

  EXPECT_TRUE(HasOddLotTradeTime(key.get())) << "the stock exchange has an odd-lot session";
  std::unique_ptr<CStockKey> future = KeyAt("TXF202602.TF", Tw(20260105, 100000));
  EXPECT_FALSE(HasOddLotTradeTime(future.get()));
  EXPECT_FALSE(HasOddLotTradeTime(nullptr));
}
