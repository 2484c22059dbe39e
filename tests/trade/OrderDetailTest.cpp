// The order detail window over the simulated broker, its summary header and
// the order's error box.
#include <gtest/gtest.h>

#include "../zephTrade/TradeTestSupport.h"
#include "DealMgr.h"
#include "MessagePump.h"
#include "QuillSim.h"
#include "RegionLibrary.h"
#include "DialogDriver.h"
#include "detail/OrderDetailDlg.h"
#include "detail/OrderSummaryHeader.h"
#include "detail/ViewErrMsgBox.h"
#include "detail/ViewNabbDetailDlg.h"

namespace {

void Put(char* dst, const char* src) { strncpy(dst, src, 31); }
CString Res(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

class OrderDetailTest : public tradetest::TradeFixture {
 protected:
  void SetUp() override {
    TradeFixture::SetUp();
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, NULL, NULL));
    ASSERT_TRUE(DealMgr()->Init(m_frame.GetSafeHwnd()));
  }
  void TearDown() override {
    DealMgr()->Term();
    CDealMgr::SetActServiceTSID("");
    m_frame.DestroyWindow();
    AfxSetResourceHandle(m_oldResource);
    TradeFixture::TearDown();
  }
  // A stock order placed at the broker, as a query row would hold it.
  COrder PlaceStock(double price, int vol) { return Place("SIMS", "0012345", "2330.TW", 0, price, vol); }
  COrder Place(const char* tsid, const char* account, const char* symbol, int kind, double price, int vol) {
    ITSObject* obj = nullptr;
    EXPECT_TRUE(QuillPGetTSObject(tsid, &obj, nullptr));
    QUILLP_ORDER_INFO oi{};
    Put(oi.account, account);
    Put(oi.symbol, symbol);
    oi.nOrderKind = kind;
    oi.cSide = 'B';
    oi.cTif = 'R';
    oi.dPrice = price;
    oi.nQuantity = vol;
    ITSRequest* rq = nullptr;
    EXPECT_TRUE(QuillPRequest_NewOrder(obj, &rq, &oi));
    ITSResult* r = nullptr;
    EXPECT_TRUE(DealMgr()->HandleRequest(rq, &r, 0));
    rq->Release();
    ITSResultOrder* placed = nullptr;
    QUILLP_QUERYORDER_RECORD rec{};
    if (r && QuillPResult_Order(r, &placed)) {
      placed->GetRecord(0, &rec);
      placed->Release();
    }
    if (r) r->Release();
    obj->Release();
    COrder o;
    o.m_strTSID = tsid;
    o.m_strAccount = account;
    o.m_strSymbolID = symbol;
    o.m_cBS = 'B';
    o.m_dPrice = price;
    o.m_nVol = vol;
    o.m_strOrderNo = rec.number;
    o.m_nState = ORDER_STATE_OK;
    o.m_tCreate = rec.llCreateTime;
    return o;
  }
  // Opens the window modeless and waits for its first answer.
  bool OpenAndAnswer(CViewNabbDetailDlg& dlg) {
    if (!dlg.Create(CViewNabbDetailDlg::IDD, &m_frame)) return false;
    return zephtest::PumpUntil([&] { return !dlg.IsQueryPending(); }, 10000);
  }
  std::vector<CNabbDetailRec*> Rows(CViewNabbDetailDlg& dlg) {
    std::vector<CNabbDetailRec*> out;
    CXTPReportRecords* recs = dlg.GetGrid()->GetRecords();
    for (int i = 0; i < recs->GetCount(); ++i) out.push_back(dynamic_cast<CNabbDetailRec*>(recs->GetAt(i)));
    return out;
  }

  HINSTANCE m_oldResource = nullptr;
  CFrameWnd m_frame;
};

TEST_F(OrderDetailTest, StockOrderShowsItsDetailRowsFromTheBroker) {
  LogIn("SIMS");
  CDealMgr::SetActServiceTSID("SIMS");
  COrder order = PlaceStock(Level("2330.TW", true, 0), 2000);
  ASSERT_FALSE(order.m_strOrderNo.IsEmpty());

  CViewNabbDetailDlg dlg(0, &order, &m_frame);
  ASSERT_TRUE(OpenAndAnswer(dlg));
  EXPECT_EQ(dlg.GetState(), 0);
  const auto rows = Rows(dlg);
  ASSERT_GE(rows.size(), 2u) << "the order's row and its fills";
  for (CNabbDetailRec* r : rows) {
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->GetOrder(), nullptr);
    EXPECT_FALSE(r->IsMainRow()) << "an accepted order unchanged has no main row of its own";
  }
  EXPECT_EQ(rows[0]->GetValue(3), 2000) << "the order row carries the order's volume";
  double filled = 0;
  for (size_t i = 1; i < rows.size(); ++i) filled += rows[i]->GetValue(4);
  EXPECT_EQ(filled, 2000) << "the fills add up to the order";
  EXPECT_EQ(dlg.GetHeader()->GetSide(), 'B');
  EXPECT_NE(dlg.GetHeader()->GetLine(2).Find(order.m_strOrderNo), -1);
  CString price;
  price.Format("%.2f", order.m_dPrice);
  EXPECT_EQ(dlg.GetHeader()->GetLine(4).Left(1), "2") << "two lots";
  EXPECT_NE(dlg.GetHeader()->GetLine(4).Find(price), -1);

  // The query button asks again; the rows are made anew, not added.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CViewNabbDetailDlg::IDC_QUERY, BN_CLICKED), 0);
  EXPECT_EQ(dlg.GetState(), 1);
  EXPECT_FALSE(dlg.GetDlgItem(CViewNabbDetailDlg::IDC_QUERY)->IsWindowEnabled());
  ASSERT_TRUE(zephtest::PumpUntil([&] { return !dlg.IsQueryPending(); }, 10000));
  EXPECT_EQ(Rows(dlg).size(), rows.size());
  dlg.DestroyWindow();
}

// A past day's stock order (mode 2) asks the broker's history of its own
// day: the order's row, then its fills, each carrying the order's number.
TEST_F(OrderDetailTest, APastDaysStockOrderShowsItsDaysHistory) {
  LogIn("SIMS");
  CDealMgr::SetActServiceTSID("SIMS");
  COrder order = PlaceStock(Level("2330.TW", true, 0), 2000);
  ASSERT_FALSE(order.m_strOrderNo.IsEmpty());
  m_market->GetClock().SetTime(
      tradetest::Tw(m_market->GetUniverse().GetCalendar().NextTradingDay(tradetest::kDay), 100000));
  QuillSimStep();

  CViewNabbDetailDlg dlg(2, &order, &m_frame);
  ASSERT_TRUE(OpenAndAnswer(dlg));
  const auto rows = Rows(dlg);
  ASSERT_GE(rows.size(), 2u) << "the order's row and its fills";
  int filled = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_TRUE(rows[i] && rows[i]->GetOrder());
    const COrder& o = *rows[i]->GetOrder();
    EXPECT_EQ(o.m_strOrderNo, order.m_strOrderNo);
    EXPECT_EQ((o.m_nReportFlag & ORDER_RPT_FILL) != 0, i > 0) << "the order's row first, then the fills";
    if (i > 0) filled += o.m_nMatchVol;
  }
  EXPECT_EQ(filled, 2000) << "the past day's fills add up to the order";
  EXPECT_NE(dlg.GetHeader()->GetLine(2).Find(order.m_strOrderNo), -1);
  dlg.DestroyWindow();
}

TEST_F(OrderDetailTest, ARefusedOrderGetsItsOwnMainRowFirst) {
  LogIn("SIMS");
  CDealMgr::SetActServiceTSID("SIMS");
  COrder order = PlaceStock(Level("2330.TW", true, 0), 1000);
  CViewNabbDetailDlg accepted(0, &order, &m_frame);
  ASSERT_TRUE(OpenAndAnswer(accepted));
  const size_t answered = Rows(accepted).size();
  ASSERT_GE(answered, 1u);

  COrder refused = order;
  refused.m_nState = ORDER_STATE_REFUSED;
  CViewNabbDetailDlg dlg(0, &refused, &m_frame);
  ASSERT_TRUE(OpenAndAnswer(dlg));
  const auto rows = Rows(dlg);
  ASSERT_EQ(rows.size(), answered + 1) << "the main row, then the answer's rows in order";
  EXPECT_TRUE(rows[0]->IsMainRow());
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_FALSE(rows[i]->IsMainRow());
  accepted.DestroyWindow();
  dlg.DestroyWindow();
}

TEST_F(OrderDetailTest, CloseCancelsARunningQueryAndALateAnswerIsIgnored) {
  LogIn("SIMS");
  CDealMgr::SetActServiceTSID("SIMS");
  COrder order = PlaceStock(Level("2330.TW", true, 0), 1000);
  CViewNabbDetailDlg dlg(0, &order, &m_frame);
  ASSERT_TRUE(dlg.Create(CViewNabbDetailDlg::IDD, &m_frame));
  ASSERT_TRUE(dlg.IsQueryPending());
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CViewNabbDetailDlg::IDC_CLOSE, BN_CLICKED), 0);
  EXPECT_FALSE(dlg.IsQueryPending());
  EXPECT_EQ(dlg.GetState(), 0);
  EXPECT_TRUE(dlg.IsWindowVisible() || ::IsWindow(dlg.m_hWnd)) << "the first press cancels, it does not close";
  // A 1424 already on its way finds nothing pending.
  dlg.SendMessage(WM_NABB_DETAIL_RESULT, 0, 0);
  EXPECT_TRUE(Rows(dlg).empty());
  dlg.DestroyWindow();
}

TEST_F(OrderDetailTest, FuturesDetailChainsTheRemainingQuantityAndNumbersTheRows) {
  LogIn("SIMF");
  CDealMgr::SetActServiceTSID("SIMF");
  COrder order = Place("SIMF", "7654321", "TXF202601.TF", 10, Level("TXF202601.TF", true, 0), 3);
  ASSERT_FALSE(order.m_strOrderNo.IsEmpty());
  order.m_nDealKind = 1;
  order.m_nTradeType = 5;
  CViewNabbDetailDlg dlg(4, &order, &m_frame);
  ASSERT_TRUE(OpenAndAnswer(dlg));
  const auto rows = Rows(dlg);
  ASSERT_GE(rows.size(), 2u);
  double left = rows[0]->GetValue(7);
  EXPECT_EQ(left, 3);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->GetValue(0), static_cast<double>(i + 1)) << "numbered in display order";
    if (i == 0) continue;
    EXPECT_EQ(rows[i]->GetText(3), "--");
    left = std::max(0.0, left - rows[i]->GetValue(5) - (rows[i]->GetUserData() ? rows[i]->GetValue(6) : 0));
    EXPECT_EQ(rows[i]->GetValue(7), left) << i;
  }
  EXPECT_EQ(left, 0) << "the fills take the whole order";
  dlg.DestroyWindow();
}

TEST(OrderDetailMapTest, TradeTypesMapAsTheServiceKnowsThem) {
  const int cases[][2] = {{0, 0}, {6, 6}, {7, 8}, {8, 7}, {9, 9}, {11, 11}, {100, 199}, {199, 199}, {12, 99}, {-1, 99}};
  for (const auto& c : cases) EXPECT_EQ(CViewNabbDetailDlg::MapTradeType(c[0]), c[1]) << c[0];
}

// ---- the quick report pane's order detail (COrderDetailDlg)

class QuickOrderDetailTest : public OrderDetailTest {
 protected:
  // The dialog over a copy of the order, opened modeless, its first answer in.
  std::unique_ptr<COrderDetailDlg> Open(const COrder& order) {
    auto dlg = std::make_unique<COrderDetailDlg>(new COrder(order), &m_frame);
    EXPECT_TRUE(dlg->Create(COrderDetailDlg::IDD, &m_frame));
    EXPECT_TRUE(zephtest::PumpUntil([&] { return !dlg->IsQueryPending(); }, 10000));
    return dlg;
  }
  static std::vector<CDetailRec*> Steps(COrderDetailDlg& dlg) {
    std::vector<CDetailRec*> out;
    CXTPReportRecords* recs = dlg.GetGrid()->GetRecords();
    for (int i = 0; i < recs->GetCount(); ++i) out.push_back(dynamic_cast<CDetailRec*>(recs->GetAt(i)));
    return out;
  }
};

// The order's own step keeps its whole volume; each fill counts down from the
// step before it, in lots, to nothing left.
TEST_F(QuickOrderDetailTest, StepsCountTheRemainingQuantityDownFromTheOrder) {
  LogIn("SIMS");
  CDealMgr::SetActServiceTSID("SIMS");
  COrder order = PlaceStock(Level("2330.TW", true, 0), 2000);
  ASSERT_FALSE(order.m_strOrderNo.IsEmpty());
  auto dlg = Open(order);
  EXPECT_EQ(dlg->GetState(), 0);
  EXPECT_EQ(dlg->GetUnit(), 1000);
  const auto steps = Steps(*dlg);
  ASSERT_GE(steps.size(), 2u) << "the order's step and its fills";
  for (CDetailRec* s : steps) ASSERT_TRUE(s && s->GetOrder());
  EXPECT_EQ(steps[0]->GetOrder()->m_nRemainVol, 2000);
  EXPECT_EQ(steps[0]->GetRemaining(), 2) << "in lots";
  int left = 2000;
  for (size_t i = 1; i < steps.size(); ++i) {
    const COrder& o = *steps[i]->GetOrder();
    EXPECT_EQ(o.m_nReportFlag, ORDER_RPT_FILL);
    left -= o.m_nDeductVol1 + o.m_nDeductVol2;
    EXPECT_EQ(o.m_nRemainVol, left) << i;
    EXPECT_EQ(steps[i]->GetRemaining(), left / 1000) << i;
  }
  EXPECT_EQ(left, 0) << "the fills take the whole order";
  EXPECT_EQ(dlg->GetHeader()->GetSide(), 'B');
  EXPECT_NE(dlg->GetHeader()->GetLine(2).Find(order.m_strOrderNo), -1);
  EXPECT_EQ(dlg->GetHeader()->GetLine(4).Left(1), "2") << "two lots";
  EXPECT_NE(dlg->GetHeader()->GetLine(4).Find(Res(59252)), -1);

  // The query button asks again: the steps are made anew, not added.
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(COrderDetailDlg::IDC_QUERY, BN_CLICKED), 0);
  EXPECT_EQ(dlg->GetState(), 1);
  ASSERT_TRUE(zephtest::PumpUntil([&] { return !dlg->IsQueryPending(); }, 10000));
  EXPECT_EQ(Steps(*dlg).size(), steps.size());
  dlg->DestroyWindow();
}

// Steps that take more than was left show it below zero (this dialog does
// not clamp): the dialog's order says 1,000 shares, the broker filled 2,000.
TEST_F(QuickOrderDetailTest, DeductionsBeyondTheRemainingShowANegativeFigure) {
  LogIn("SIMS");
  CDealMgr::SetActServiceTSID("SIMS");
  COrder order = PlaceStock(Level("2330.TW", true, 0), 2000);
  order.m_nVol = 1000;
  auto dlg = Open(order);
  const auto steps = Steps(*dlg);
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0]->GetOrder()->m_nRemainVol, 1000);
  EXPECT_EQ(steps.back()->GetOrder()->m_nRemainVol, -1000);
  EXPECT_EQ(steps.back()->GetRemaining(), -1);
  dlg->DestroyWindow();
}

// Futures and options take the futures query; the remaining column is named
// for contracts.
TEST_F(QuickOrderDetailTest, FuturesStepsCountContracts) {
  LogIn("SIMF");
  CDealMgr::SetActServiceTSID("SIMF");
  COrder order = Place("SIMF", "7654321", "TXF202601.TF", 10, Level("TXF202601.TF", true, 0), 3);
  ASSERT_FALSE(order.m_strOrderNo.IsEmpty());
  order.m_nDealKind = 1;
  order.m_nTradeType = 5;
  auto dlg = Open(order);
  EXPECT_EQ(dlg->GetUnit(), 1);
  const auto steps = Steps(*dlg);
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0]->GetRemaining(), 3);
  EXPECT_EQ(steps.back()->GetRemaining(), 0);
  CXTPReportColumn* col = dlg->GetGrid()->GetColumns()->Find(CDetailRec::kRemainItem);
  ASSERT_TRUE(col);
  EXPECT_EQ(col->GetCaption(), Res(59269));
  dlg->DestroyWindow();
}

// A hyperlink of an accepted step (status 1) opens nothing; a refused step's
// opens the error box, which asks the broker for the order.
TEST_F(QuickOrderDetailTest, OnlyARefusedStepsLinkOpensTheErrorBox) {
  LogIn("SIMS");
  CDealMgr::SetActServiceTSID("SIMS");
  auto dlg = Open(PlaceStock(Level("2330.TW", true, 0), 1000));
  dlg->ShowWindow(SW_SHOW);
  auto steps = Steps(*dlg);
  ASSERT_GE(steps.size(), 1u);
  CXTPReportRow* row = dlg->GetGrid()->GetRows()->GetAt(0);
  ASSERT_TRUE(row && row->GetRecord() == steps[0]);
  auto click = [&] {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = dlg->GetGrid()->GetSafeHwnd();
    nm.hdr.idFrom = COrderDetailDlg::IDC_GRID;
    nm.hdr.code = XTP_NM_REPORT_HYPERLINK;
    nm.pRow = row;
    nm.nHyperlink = 0;
    dlg->SendMessage(WM_NOTIFY, COrderDetailDlg::IDC_GRID, reinterpret_cast<LPARAM>(&nm));
  };
  for (bool refused : {false, true}) {
    if (refused) steps[0]->GetOrder()->m_nState = ORDER_STATE_REFUSED;
    CString shown;
    bool opened = false;
    {
      dlgtest::Driver d({[&](HWND) {
        // The box among the open dialogs (the detail dialog is one too).
        for (HWND h = FindWindowA("#32770", nullptr); h; h = FindWindowExA(nullptr, h, "#32770", nullptr)) {
          if (auto* box = dynamic_cast<CViewErrMsgBox*>(CWnd::FromHandlePermanent(h))) {
            opened = true;
            shown = box->GetText();
            dlgtest::Ok(h);
            return;
          }
        }
        dlgtest::Driver::Waiting(false);
      }});
      click();
    }
    EXPECT_EQ(opened, refused);
    if (refused) {
      EXPECT_FALSE(shown.IsEmpty()) << "the broker's answer or a numbered failure";
    }
  }
  dlg->DestroyWindow();
}

TEST(OrderDetailMapTest, TheQuickDetailSendsTradeType11As99) {
  const int cases[][2] = {{0, 0}, {6, 6}, {7, 8}, {8, 7}, {9, 9}, {10, 10}, {11, 99}, {100, 199}, {199, 199}, {12, 99}};
  for (const auto& c : cases) EXPECT_EQ(COrderDetailDlg::MapTradeType(c[0]), c[1]) << c[0];
}

TEST_F(OrderDetailTest, TheQuickDetailWithoutAnOrderClosesAtOnce) {
  COrderDetailDlg dlg(nullptr, &m_frame);
  dlg.Create(COrderDetailDlg::IDD, &m_frame);
  EXPECT_FALSE(dlg.IsQueryPending());
  if (::IsWindow(dlg.m_hWnd)) dlg.DestroyWindow();
}

// ---- the summary header

class OrderSummaryHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_parent.CreateEx(0, NULL, "p", WS_POPUP | WS_VISIBLE, 0, 0, 400, 120, NULL, NULL));
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    AfxSetResourceHandle(m_oldResource);
  }
  void Make(COrderSummaryHeader& h) {
    ASSERT_TRUE(h.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 100), &m_parent, 651));
  }
  COLORREF Pixel(COrderSummaryHeader& h, CPoint pt) {
    h.Invalidate();
    h.UpdateWindow();
    CClientDC dc(&h);
    return dc.GetPixel(pt);
  }
  HINSTANCE m_oldResource = nullptr;
  CFrameWnd m_parent;
};

TEST_F(OrderSummaryHeaderTest, BadgeColoursFollowTheSide) {
  COrderSummaryHeader h(TRUE);
  Make(h);
  EXPECT_EQ(h.GetSide(), 'N');
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(h.GetLine(i).IsEmpty());
  struct Case {
    int side;
    BOOL reset;
    int expect, frame, inner;
  } cases[] = {{'N', FALSE, 'N', 5, 6}, {'B', FALSE, 'B', 0, 2}, {'N', FALSE, 'B', 0, 2},
               {'S', FALSE, 'S', 1, 3}, {'N', TRUE, 'N', 5, 6}};
  for (const Case& c : cases) {
    h.SetSummary(c.side, "", "", "", "", c.reset);
    EXPECT_EQ(h.GetSide(), c.expect);
    Pixel(h, CPoint(0, 0));  // paints, so the badge's place is known
    const CRect b = h.GetBadgeRect();
    ASSERT_FALSE(b.IsRectEmpty());
    EXPECT_EQ(Pixel(h, CPoint(b.left, b.top)), GetColor(c.frame)) << char(c.side);
    EXPECT_EQ(Pixel(h, CPoint(b.left + 3, b.top + 3)), GetColor(c.inner)) << char(c.side);
  }
}

TEST_F(OrderSummaryHeaderTest, EmptyLinesKeepOrSkipTheirRow) {
  for (BOOL skip : {TRUE, FALSE}) {
    COrderSummaryHeader h(skip);
    Make(h);
    h.SetSummary('B', "2026/12/30 10:00:00", "no:A0001", "", "2張 600.00元", FALSE);
    Pixel(h, CPoint(0, 0));
    const int row2 = h.GetLineRect(1).bottom + 6;
    if (skip)
      EXPECT_EQ(h.GetLineRect(4).top, row2) << "line 4 moves up to the second row";
    else
      EXPECT_GT(h.GetLineRect(4).top, row2) << "the blank line 3 keeps its row";
    // An empty line 3 without reset leaves the old one.
    h.SetSummary('N', "", "", "cash", "", FALSE);
    h.SetSummary('N', "", "", "", "", FALSE);
    EXPECT_EQ(h.GetLine(3), "cash");
    EXPECT_EQ(h.GetSide(), 'B');
    h.SetLine4("");
    EXPECT_TRUE(h.GetLine(4).IsEmpty());
    h.DestroyWindow();
  }
}

// ---- the error box

TEST_F(OrderDetailTest, ErrorBoxShowsGivenTextsOrAsksTheBroker) {
  CViewErrMsgBox given("SIMS", "bad price", "E123", &m_frame);
  ASSERT_TRUE(given.Create(CViewErrMsgBox::IDD, &m_frame));
  EXPECT_EQ(given.GetText(), FormatOrderError("E123", "bad price", "\r\n"));
  EXPECT_NE(given.GetText().Find("E123"), -1);
  CString shown;
  given.GetDlgItemText(CViewErrMsgBox::IDC_MESSAGE, shown);
  EXPECT_EQ(shown, given.GetText());
  given.DestroyWindow();

  // No service logged in: the first step fails, numbered.
  COrder order;
  order.m_strOrderID = "1";
  CViewErrMsgBox failed("SIMS", &order, &m_frame);
  ASSERT_TRUE(failed.Create(CViewErrMsgBox::IDD, &m_frame));
  EXPECT_NE(failed.GetText().Find("1"), -1) << failed.GetText().GetString();
  failed.DestroyWindow();

  // A wide one-line text widens the box and centres OK again.
  CViewErrMsgBox wide("SIMS", CString('x', 300), "E1", &m_frame);
  ASSERT_TRUE(wide.Create(CViewErrMsgBox::IDD, &m_frame));
  CRect rcDlg, rcOk;
  wide.GetWindowRect(&rcDlg);
  wide.GetDlgItem(IDOK)->GetWindowRect(&rcOk);
  EXPECT_GT(rcDlg.Width(), 400);
  EXPECT_NEAR(rcOk.CenterPoint().x - rcDlg.left, rcDlg.Width() / 2, 4) << "centred within the frame's border";
  wide.DestroyWindow();
}

}  // namespace
