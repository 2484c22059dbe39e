// The FX rate table: cross rates from the currencies' quotes both ways
// round, a quote's row and column highlighted until a tick ends it, the
// scroll codes, and a reset while hidden kept until the table is shown.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FXTable.h"
#include "LinkGrid.h"
#include "PageDoc.h"
#include "PageView.h"
#include "RegionLibrary.h"
#include "ScopedMarket.h"
#include "VeltProxy.h"

namespace {

constexpr uint64_t kSerial = 1ull << 40;

// Bid and ask (fields 49, 50) and the last price (6) of a four-decimal rate.
void SetQuote(const char* id, double bid, double ask, double last = 0) {
  const int32_t pairs[] = {49, static_cast<int32_t>(bid * 10000 + 0.5), 50, static_cast<int32_t>(ask * 10000 + 0.5),
                           6, static_cast<int32_t>(last * 10000 + 0.5)};
  zstock::ApplyFields(id, pairs, 3);
}

std::vector<char> QuoteRecord(const char* id) {
  std::vector<char> rec(kVeltNotifySize, 0);
  std::memcpy(rec.data(), id, std::strlen(id));
  std::memcpy(rec.data() + kVeltSerialOffset, &kSerial, sizeof kSerial);
  return rec;
}

CString Text(const CFXRateMatrix& matrix, int i, int j) {
  CString text;
  matrix.GetCell(i, j, text);
  return text;
}

class FXTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_market);
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    CFXRateMatrix::SetClock([this] { return m_now; });
    GridViewHooks& h = GetGridViewHooks();
    h = GridViewHooks();
    h.fnAddNotifyWnd = [](HWND) { return 1; };
    h.fnRemoveNotifyWnd = [](HWND) { return 1; };
    h.fnGetModules = [this](int code, CString&, int&, CStringArray& names, CStringArray& urls, CDWordArray& flags) -> BOOL {
      auto it = m_lists.find(code);
      if (it == m_lists.end()) return FALSE;
      for (auto& [id, tag] : it->second) {
        names.Add(id.c_str());
        urls.Add(tag.c_str());
        flags.Add(0);
      }
      return TRUE;
    };
    m_lists[1601] = {{"USDTWD.TW", "f"}, {"JPYTWD.TW", "f"}, {"TWDKRW.TW", "t"}};
    ASSERT_TRUE(m_host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, NULL, NULL));
    m_doc = new CzephDoc;
    m_doc->m_bAutoDelete = FALSE;
    m_view = new CzephView;
    ASSERT_TRUE(m_view->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 400), &m_host, AFX_IDW_PANE_FIRST));
    m_doc->AddView(m_view);
  }
  void TearDown() override {
    if (m_view && m_view->m_hWnd) m_view->DestroyWindow();
    delete m_doc;
    m_host.DestroyWindow();
    GetGridViewHooks() = GridViewHooks();
    CFXRateMatrix::SetClock(nullptr);
    AfxSetResourceHandle(m_oldRes);
  }
  // The view of module 6 as the page makes it, by its class name.
  CFXTableViewWnd* Make(LPCSTR address, CSize size = CSize(700, 400)) {
    EXPECT_TRUE(m_doc->SetPageUrl(address));
    CRuntimeClass* cls = ModuleViewClass(6);
    EXPECT_EQ(cls, RUNTIME_CLASS(CFXTableViewWnd));
    auto* view = cls ? static_cast<CFXTableViewWnd*>(cls->CreateObject()) : nullptr;
    if (!view || !view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), size), m_view, 1)) return nullptr;
    return view;
  }
  // The colour inside a body cell's top-left corner, as the table draws it.
  static COLORREF CellColor(CFXTableWnd& table, int m, int n) {
    const CRect cell = table.GetBodyCellRect(m, n);
    if (cell.IsRectEmpty()) return CLR_INVALID;
    CRect rc;
    table.GetClientRect(&rc);
    CClientDC screen(&table);
    CDC mem;
    CBitmap bmp;
    if (!mem.CreateCompatibleDC(&screen) || !bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()))
      return CLR_INVALID;
    CBitmap* old = mem.SelectObject(&bmp);
    table.DrawTable(&mem, rc);
    const COLORREF c = mem.GetPixel(cell.left + 1, cell.top + 1);
    mem.SelectObject(old);
    return c;
  }
  static void Notify(CFXTableWnd& table, int kind, const std::vector<char>& rec) {
    table.SendMessage(WM_DATA_NOTIFY, kind, reinterpret_cast<LPARAM>(rec.data()));
  }

  zephtest::ScopedInstallMarket m_market;
  time_t m_now = 1000000;
  std::map<int, std::vector<std::pair<std::string, std::string>>> m_lists;
  HINSTANCE m_oldRes = NULL;
  CWnd m_host;
  CzephDoc* m_doc = nullptr;
  CzephView* m_view = nullptr;
};

}  // namespace

TEST_F(FXTableTest, CrossRatesFollowTheQuotesAndTheirDirection) {
  CStockKey usd, krw;
  ASSERT_TRUE(usd.Setup("USDTWD.TW"));
  ASSERT_TRUE(krw.Setup("TWDKRW.TW"));
  // The middle rate: bid and ask, each replaced by the last price when missing.
  struct Case { double bid, ask, last, mid; };
  for (const Case& c : {Case{32.40, 32.50, 0, 32.45}, Case{0, 32.50, 32.30, 32.40}, Case{0, 32.50, 0, 32.50},
                        Case{0, 0, 0, CFXRateMatrix::kNoRate}}) {
    SetQuote("USDTWD.TW", c.bid, c.ask, c.last);
    usd.UpdateQuote();
    EXPECT_NEAR(CFXRateMatrix::MidRate(&usd), c.mid, 1e-9) << c.bid << "/" << c.ask << "/" << c.last;
  }
  SetQuote("USDTWD.TW", 32.40, 32.50);
  SetQuote("TWDKRW.TW", 42.35, 42.37);
  usd.UpdateQuote();
  krw.UpdateQuote();
  CStringArray tags;
  tags.Add("f");
  tags.Add("t");
  CFXRateMatrix matrix;
  matrix.Create({&usd, &krw}, tags, 3);
  // Each cell: units of the column currency per unit of the row currency.
  const char* const expected[3][3] = {{"1.0000", "0.0308", "42.3600"},
                                      {"32.4500", "1.0000", "1374.5820"},
                                      {"0.0236", "0.0007", "1.0000"}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(Text(matrix, i, j), expected[i][j]) << i << "," << j;
      EXPECT_FALSE(matrix.IsChanged(i, j));
    }
  // A currency without a key shows "--" wherever it is needed.
  matrix.Create({&usd, nullptr}, tags, 3);
  EXPECT_EQ(Text(matrix, 0, 2), "--");
  EXPECT_EQ(Text(matrix, 1, 2), "--");
  EXPECT_EQ(Text(matrix, 2, 1), "--");
  EXPECT_EQ(Text(matrix, 1, 0), "32.4500");

  // A new quote of currency 1 changes its row and column only, stamped a second ahead.
  matrix.Create({&usd, &krw}, tags, 3);
  SetQuote("USDTWD.TW", 32.60, 32.70);
  usd.UpdateQuote();
  matrix.UpdateCurrency({&usd, &krw}, 1, tags);
  for (auto [i, j, changed] : {std::tuple{0, 1, true}, std::tuple{1, 0, true}, std::tuple{1, 2, true},
                               std::tuple{2, 1, false}, std::tuple{0, 2, false}, std::tuple{2, 0, false},
                               std::tuple{1, 1, false}}) {
    EXPECT_EQ(matrix.IsChanged(i, j), changed) << i << "," << j;
    if (changed) {
      EXPECT_EQ(matrix.GetChangeTime(i, j), m_now + 1);
    }
  }
  EXPECT_EQ(Text(matrix, 1, 2), "1383.0540");
  EXPECT_EQ(Text(matrix, 2, 1), "0.0007") << "text unchanged: not highlighted";
  matrix.ResetAll();
  EXPECT_EQ(Text(matrix, 1, 1), "--");
}

TEST_F(FXTableTest, AQuoteHighlightsItsRowAndColumnUntilATickEndsIt) {
  CFXTableViewWnd* view = Make("module://6?1601");
  ASSERT_NE(view, nullptr);
  CFXTableWnd& table = view->GetTable();
  ASSERT_EQ(table.GetCount(), 3);
  ASSERT_NE(table.GetMatrix(), nullptr);
  EXPECT_EQ(table.GetMatrix()->GetSize(), 4);
  const std::vector<char> usd = QuoteRecord("USDTWD.TW");
  // Each record once takes the market's quote; the same record again keeps
  // the cache's own, which the test sets.
  for (const char* id : {"USDTWD.TW", "JPYTWD.TW", "TWDKRW.TW"}) Notify(table, VELTS_QUOTE, QuoteRecord(id));
  SetQuote("JPYTWD.TW", 0.2150, 0.2156);
  SetQuote("TWDKRW.TW", 42.35, 42.37);
  for (const char* id : {"JPYTWD.TW", "TWDKRW.TW"}) Notify(table, VELTS_QUOTE, QuoteRecord(id));
  m_now += 10;
  table.OnTick();
  SetQuote("USDTWD.TW", 40.00, 40.10);
  Notify(table, VELTS_QUOTE, usd);
  const CFXRateMatrix& matrix = *table.GetMatrix();
  EXPECT_EQ(Text(matrix, 1, 0), "40.0500");
  EXPECT_TRUE(matrix.IsChanged(1, 3) && matrix.IsChanged(3, 1));
  EXPECT_FALSE(matrix.IsChanged(3, 2));
  // Row 3 is odd: its changed cell differs from its plain one until the highlight ends.
  EXPECT_NE(CellColor(table, 3, 1), CellColor(table, 3, 2));
  m_now += 1;
  table.OnTick();
  EXPECT_TRUE(matrix.IsChanged(3, 1)) << "stamped a second ahead: not yet older than a second ago";
  m_now += 2;
  table.OnTick();
  EXPECT_FALSE(matrix.IsChanged(3, 1));
  EXPECT_EQ(CellColor(table, 3, 1), CellColor(table, 3, 2));
  // A record of another symbol, and a tick record without trades, change nothing.
  SetQuote("USDTWD.TW", 41.00, 41.10);
  Notify(table, VELTS_QUOTE, QuoteRecord("2330.TW"));
  std::vector<char> ticks = usd;
  const int32_t one = 1;
  const uint16_t depth = 2;
  std::memcpy(ticks.data() + 20, &one, sizeof one);
  std::memcpy(ticks.data() + 24, &depth, sizeof depth);
  Notify(table, VELTS_TICK, ticks);
  EXPECT_EQ(Text(matrix, 1, 0), "40.0500");
  view->DestroyWindow();
}

TEST_F(FXTableTest, ScrollCodesMoveByRowColumnAndPageWhileTheGridDoesNotFit) {
  m_lists[1602] = {};
  for (const char* id : {"USDTWD.TW", "JPYTWD.TW", "EURTWD.TW", "CNYTWD.TW", "HKDTWD.TW", "TWDKRW.TW"})
    m_lists[1602].push_back({id, "f"});
  CFXTableViewWnd* view = Make("module://6?1602");
  ASSERT_NE(view, nullptr);
  CFXTableWnd& table = view->GetTable();
  // Two columns and three rows of cells in view.
  const int w = 2 * CFXTableWnd::kMargin + CFXTableWnd::kBar + 3 * table.GetColumnWidth() + 4;
  const int h = 2 * CFXTableWnd::kMargin + CFXTableWnd::kBar + 5 * table.GetRowHeight() + 4;
  view->MoveWindow(0, 0, w, h);
  ASSERT_TRUE(table.NeedsScroll(TRUE) && table.NeedsScroll(FALSE));
  const int vPage = table.GetPage(TRUE), hPage = table.GetPage(FALSE);
  struct Step { BOOL vert; int code, pos, offset; };
  for (const Step& s : {Step{FALSE, SB_LINEUP, 0, 0}, Step{FALSE, 6, 0, 0}, Step{FALSE, 7, 0, 1},
                        Step{FALSE, SB_LINEDOWN, 0, 1}, Step{FALSE, 6, 0, 0}, Step{FALSE, SB_PAGEDOWN, 0, hPage},
                        Step{FALSE, SB_THUMBPOSITION, 5, 5}, Step{FALSE, SB_PAGEDOWN, 0, 7 - hPage},
                        Step{FALSE, SB_PAGEUP, 0, std::max(0, 7 - 2 * hPage)},
                        Step{TRUE, SB_LINEUP, 0, 0}, Step{TRUE, SB_LINEDOWN, 0, 1}, Step{TRUE, 6, 0, 1},
                        Step{TRUE, SB_PAGEDOWN, 0, 1 + vPage}, Step{TRUE, SB_PAGEUP, 0, 1}}) {
    table.SendMessage(s.vert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(s.code, s.pos), 0);
    EXPECT_EQ(s.vert ? table.GetVOffset() : table.GetHOffset(), s.offset) << s.vert << " code " << s.code;
  }
  // A changed cell is found where the scrolled grid shows it.
  const int v = table.GetVOffset(), hOff = table.GetHOffset();
  EXPECT_TRUE(table.GetBodyCellRect(v - 1, hOff).IsRectEmpty()) << "scrolled off";
  const CRect first = table.GetBodyCellRect(v, hOff);
  EXPECT_EQ(first.top, table.GetTableRect().top + 2 * table.GetRowHeight() + 1);
  // Grown to fit, the offsets go back to 0.
  view->MoveWindow(0, 0, 1900, 1000);
  EXPECT_FALSE(table.NeedsScroll(TRUE) || table.NeedsScroll(FALSE));
  EXPECT_EQ(table.GetVOffset(), 0);
  EXPECT_EQ(table.GetHOffset(), 0);
  view->DestroyWindow();
}

TEST_F(FXTableTest, AResetWhileHiddenWaitsUntilTheTableIsShownAgain) {
  CFXTableViewWnd* view = Make("module://6?1601");
  ASSERT_NE(view, nullptr);
  CFXTableWnd& table = view->GetTable();
  const std::vector<char> usd = QuoteRecord("USDTWD.TW");
  Notify(table, VELTS_QUOTE, usd);
  SetQuote("USDTWD.TW", 40.00, 40.10);
  Notify(table, VELTS_QUOTE, usd);
  ASSERT_TRUE(table.GetMatrix()->IsChanged(0, 1));
  view->ShowWindow(SW_HIDE);
  std::vector<char> reset(kVeltNotifySize, 0);
  const int16_t tw = 1;
  std::memcpy(reset.data(), &tw, sizeof tw);
  Notify(table, VELTS_RESET, reset);
  EXPECT_TRUE(table.IsResetDeferred());
  EXPECT_TRUE(table.GetMatrix()->IsChanged(0, 1)) << "nothing rebuilt while hidden";
  view->EnableDataNotify(FALSE);
  EXPECT_EQ(table.GetKey(1), nullptr) << "the keys are let go while hidden";
  view->ShowWindow(SW_SHOW);
  view->EnableDataNotify(TRUE);
  EXPECT_FALSE(table.IsResetDeferred());
  ASSERT_NE(table.GetKey(1), nullptr);
  EXPECT_FALSE(table.GetMatrix()->IsChanged(0, 1)) << "rebuilt";
  // A page without a currency list: the base currency alone.
  CFXTableViewWnd* empty = Make("module://6?77");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetTable().GetCount(), 0);
  EXPECT_EQ(empty->GetTable().GetMatrix()->GetSize(), 1);
  EXPECT_EQ(Text(*empty->GetTable().GetMatrix(), 0, 0), "1.0000");
  EXPECT_FALSE(empty->GetTable().GetBodyCellRect(0, 0).IsRectEmpty());
  empty->DestroyWindow();
  view->DestroyWindow();
}
