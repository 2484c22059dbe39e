// The order record: its checks before sending and their texts, the basket
// element, and the importers from the proxy's answers agreeing with the broker.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Order.h"
#include "OrderUtil.h"
#include "RegionResources.h"
#include "QuillQueries.h"
#include "TradeTestSupport.h"
#include "zwin/Utf8.h"

namespace {

using tradetest::Put;

// Checks the order record from both ends: what it refuses before sending, and what it holds after
// reading an answer. The import tests log in, send requests through the proxy to the simulated
// broker, wait on the tracker's event, and turn the raw result into a typed one whose records a
// COrder imports. The expected values come mostly from the broker itself or from the record the
// order returned, so proxy and importer are checked together. Requests, results and service
// objects are reference counted, and the tests must release them by hand. Overseas rows and state
// texts are tested on records filled in directly.
class OrderTest : public tradetest::TradeFixture {
 protected:
  zephtest::RegionResourceScope m_region;  // the order words
  // Leaves side, time in force, price type and trade type at the defaults of COrder. Those
  // defaults pass the checks, which is what the "valid" case below relies on.
  COrder Stock(double price, int vol) const {
    COrder o;
    o.m_strSymbolID = "2330.TW";
    o.m_strTSID = "SIMS";
    o.m_strAccount = "0012345";
    o.m_dPrice = price;
    o.m_nVol = vol;
    return o;
  }
  // Takes over the request: it is released here once its result has been fetched, and the caller
  // must release the result. The checks are EXPECT because ASSERT cannot be used in a function
  // that returns a value.
  ITSResult* Run(ITSRequest* rq) {
    int code = -1;
    EXPECT_EQ(rq->Call(0, 0, m_tracker.GetEvent()), 0);
    EXPECT_EQ(m_tracker.Wait(rq, 30, &code), 1);
    ITSResult* r = nullptr;
    EXPECT_EQ(rq->GetResult(&r), 1);
    rq->Release();
    return r;
  }
};

TEST_F(OrderTest, ChecksAnswerTheFirstFaultAndItsText) {
  CStockKey* key = StockMgr()->AddPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  double up = 0, down = 0;
  ASSERT_TRUE(StockMgr()->GetProdUpDowmLimit(key, up, down));
  // A price midway between the day's limits, moved onto the tick grid, passes every price check.
  // Each case can then spoil one thing and know which check answered.
  const double p = StockMgr()->FindNearestPrice(key, (up + down) / 2);
  // Each case changes an otherwise valid order of 2000 shares. 1500 is not a multiple of 1000, and
  // 500000 is 500 lots, one above the maximum. The odd-lot type refuses 2000 but takes 300. The
  // prices beyond the limits are rounded outwards to a valid tick, since otherwise the grid check
  // could answer in place of the limit check.
  struct Case {
    const char* name;
    std::function<void(COrder&)> change;
    int expect;
  } cases[] = {
      {"valid", [](COrder&) {}, ORDER_CHECK_OK},
      {"no symbol", [](COrder& o) { o.m_strSymbolID.Empty(); }, ORDER_CHECK_NO_SYMBOL},
      {"no service", [](COrder& o) { o.m_strTSID.Empty(); }, ORDER_CHECK_NO_SERVICE},
      {"no account", [](COrder& o) { o.m_strAccount.Empty(); }, ORDER_CHECK_NO_ACCOUNT},
      {"no side", [](COrder& o) { o.m_cBS = 'N'; }, ORDER_CHECK_BAD_SIDE},
      {"zero volume", [](COrder& o) { o.m_nVol = 0; }, ORDER_CHECK_BAD_VOLUME},
      {"part of a lot", [](COrder& o) { o.m_nVol = 1500; }, ORDER_CHECK_BAD_LOT},
      {"above 499 lots", [](COrder& o) { o.m_nVol = 500000; }, ORDER_CHECK_OVER_MAX},
      {"odd lot of a lot", [](COrder& o) { o.m_nTradeType = 1; }, ORDER_CHECK_BAD_LOT},
      {"odd lot", [](COrder& o) { o.m_nTradeType = 1, o.m_nVol = 300; }, ORDER_CHECK_OK},
      {"IOC odd lot", [](COrder& o) { o.m_nTradeType = 1, o.m_nVol = 300, o.m_cTIF = 'I'; }, ORDER_CHECK_BAD_TIF},
      {"IOC", [](COrder& o) { o.m_cTIF = 'I'; }, ORDER_CHECK_OK},
      {"bad TIF", [](COrder& o) { o.m_cTIF = 'X'; }, ORDER_CHECK_BAD_TIF},
      {"bad price type", [](COrder& o) { o.m_nPriceType = 3; }, ORDER_CHECK_BAD_PRICE_TYPE},
      {"market, no price", [](COrder& o) { o.m_nPriceType = 4, o.m_dPrice = 0; }, ORDER_CHECK_OK},
      {"no price", [](COrder& o) { o.m_dPrice = 0; }, ORDER_CHECK_BAD_PRICE},
      {"off the grid", [&](COrder& o) { o.m_dPrice = p + 0.01; }, ORDER_CHECK_OFF_GRID},
      {"above the limit", [&](COrder& o) { o.m_dPrice = StockMgr()->FindNearestPrice(key, up + 5, 1); },
       ORDER_CHECK_ABOVE_LIMIT},
      {"below the limit", [&](COrder& o) { o.m_dPrice = StockMgr()->FindNearestPrice(key, down - 5, -1); },
       ORDER_CHECK_BELOW_LIMIT},
      {"second leg missing", [](COrder& o) { o.m_nTradeType = 8; }, ORDER_CHECK_NO_LEG},
  };
  std::set<CString> texts;
  for (const Case& c : cases) {
    // A fresh order for each case keeps one change from leaking into the next.
    COrder o = Stock(p, 2000);
    c.change(o);
    const int got = o.IsValid(key);
    EXPECT_EQ(got, c.expect) << c.name;
    const CString text = COrderUtil::OrderCheckErrorString(got, o.m_strSymbolID, 999);
    // The text is empty exactly when the check passed, so a caller can test either one.
    EXPECT_EQ(text.IsEmpty(), got == ORDER_CHECK_OK) << c.name;
    // Messages start with the symbol and a colon. The "no symbol" case has nothing to put there,
    // so it is left out of this check.
    if (got != ORDER_CHECK_OK && !o.m_strSymbolID.IsEmpty()) {
      EXPECT_EQ(text.Find("2330.TW: "), 0) << c.name;
    }
  }
  // A set drops repeats, so 22 entries for the codes -1 to -22 mean that no two codes share a
  // text. A code outside the range, such as -99, falls back to the text of -22.
  for (int code = -1; code >= -22; --code) texts.insert(COrderUtil::OrderCheckErrorString(code, "", 999));
  EXPECT_EQ(texts.size(), 22u) << "one text per code";
  EXPECT_EQ(COrderUtil::OrderCheckErrorString(-99, "", 999), COrderUtil::OrderCheckErrorString(-22, "", 999));

  // A future needs neither symbol nor stock key for the volume check: its unit is one contract,
  // and 100 is the last volume accepted.
  COrder fut;
  fut.m_nDealKind = 1;
  fut.m_nVol = 101;
  EXPECT_EQ(fut.GetVolUnit(), 1);
  EXPECT_EQ(fut.GetVolUnitTypeString(), "口");
  EXPECT_FALSE(fut.CheckVolValid()) << "above 100 contracts";
  fut.m_nVol = 100;
  EXPECT_TRUE(fut.CheckVolValid());
  EXPECT_EQ(Stock(p, 1000).GetVolUnit(key), 1000);
  EXPECT_EQ(Stock(p, 1000).GetVolUnitTypeString(), "張");
}

TEST_F(OrderTest, BasketElementRoundTripsAndResetClearsTheAnswer) {
  COrder o = Stock(612.5, 3000);
  o.m_cBS = 'S';
  o.m_cTIF = 'F';
  o.m_nOrderType = 6;
  o.m_strSymbolName = "台積電";
  pugi::xml_document doc;
  pugi::xml_node e = doc.append_child("Order");
  // FALSE writes the order into the element and TRUE reads it back. The second save must overwrite
  // the attributes instead of appending them, as pugixml allows several of one name on a node.
  ASSERT_TRUE(o.DoPropExchange(e, FALSE));
  ASSERT_TRUE(o.DoPropExchange(e, FALSE)) << "saving twice keeps one attribute each";
  COrder back;
  ASSERT_TRUE(back.DoPropExchange(doc.child("Order"), TRUE));
  EXPECT_EQ(back.m_strSymbolID, "2330.TW");
  EXPECT_EQ(back.m_strSymbolName, "台積電");
  EXPECT_EQ(back.m_cBS, 'S');
  EXPECT_EQ(back.m_cTIF, 'F');
  EXPECT_EQ(back.m_nOrderType, 6);
  EXPECT_EQ(back.m_nVol, 3000);
  EXPECT_DOUBLE_EQ(back.m_dPrice, 612.5);
  EXPECT_EQ(back.m_strAccount, "0012345");
  // Reading from a null node reports failure, so a missing Order element can be told from one that
  // was read.
  EXPECT_FALSE(back.DoPropExchange(pugi::xml_node(), TRUE));

  back.m_strOrderNo = "A0001";
  back.m_nState = ORDER_STATE_REFUSED;
  back.m_strErrMsg = "x";
  back.m_nMatchVol = 1000;
  // The reset clears what the service answered, so the order can be sent anew: number, state,
  // error text and matched volume go, while the volume to order stays.
  back.ResetNewOrderResData();
  EXPECT_TRUE(back.m_strOrderNo.IsEmpty());
  EXPECT_EQ(back.m_nState, ORDER_STATE_NONE);
  EXPECT_TRUE(back.m_strErrMsg.IsEmpty());
  EXPECT_EQ(back.m_nMatchVol, 0);
  EXPECT_EQ(back.m_nVol, 3000) << "what is ordered stays";
}

TEST_F(OrderTest, ImportedOrdersFillsAndHoldingsAgreeWithTheBroker) {
  LogIn();
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
  // One filled at the ask, one resting below the bid.
  for (double price : {Level("2330.TW", true, 0), Level("2330.TW", false, 4)}) {
    // Zeroed for each order, so fields not set below, the order kind among them, go out as 0.
    QUILLP_ORDER_INFO oi{};
    Put(oi.account, "0012345");
    Put(oi.symbol, "2330.TW");
    oi.cSide = 'B';
    oi.cTif = 'R';
    oi.dPrice = price;
    oi.nQuantity = 1000;
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_NewOrder(obj, &rq, &oi));
    ITSResult* r = Run(rq);
    EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
    r->Release();
  }
  // The same broker the proxy sent the orders to, read directly here as the reference for the
  // imported rows.
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  QUILLP_QUERY_INFO q{};
  Put(q.account, "0012345");

  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_QueryAll(obj, &rq, &q));
  // The raw result and the typed one obtained from it are counted separately, which is why both
  // are released after the loop.
  ITSResult* r = Run(rq);
  ITSResultQueryOrder* orders = nullptr;
  ASSERT_TRUE(QuillPResult_QueryAll(r, &orders));
  const std::vector<sim::BrokerOrder> bo = broker->Orders("0012345");
  ASSERT_EQ(orders->GetCount(), 2);
  ASSERT_EQ(bo.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    QUILLP_QUERYORDER_RECORD rec{};
    ASSERT_EQ(orders->GetRecord(i, &rec), 1);
    COrder o;
    o.ImportQueryResData(rec);
    // Rows are paired by position, so this relies on the proxy and the broker listing the orders
    // in the same sequence. The number compared next would show a mismatch.
    const sim::BrokerOrder& b = bo[static_cast<size_t>(i)];
    EXPECT_EQ(o.m_strOrderNo, b.number.c_str());
    EXPECT_EQ(o.m_strSymbolID, "2330.TW");
    EXPECT_EQ(o.m_nDealKind, 0);
    EXPECT_EQ(o.m_nAccountKind, 1);
    EXPECT_EQ(o.m_cBS, 'B');
    EXPECT_EQ(o.m_nVol, b.request.quantity);
    EXPECT_EQ(o.m_nMatchVol, b.filled);
    EXPECT_EQ(o.m_nRemainVol, b.remaining);
    EXPECT_EQ(o.m_nBrokerState, static_cast<int>(b.state));
    EXPECT_EQ(o.m_nState, ORDER_STATE_OK);
    EXPECT_EQ(o.m_nTDate, b.date);
    // An order in a final state can no longer be acted on, so its flags must be 0; one still open
    // offers both cancel and change. The filled and the resting order cover the two outcomes.
    const bool open = !sim::IsFinal(b.state);
    EXPECT_EQ(o.m_nActionFlag, open ? ORDER_ACT_CANCEL | ORDER_ACT_CHANGE : 0);
    EXPECT_EQ((o.m_nReportFlag & ORDER_RPT_FILL) != 0, b.filled > 0);
    // The account pane's fill price: the fills' average, none before a fill.
    double value = 0;
    int64_t qty = 0;
    // Stock prices at the broker are in hundredths, hence the division. Weighting by quantity
    // gives the true average where an order filled at several prices.
    for (const sim::BrokerFill& f : broker->Fills("0012345"))
      if (f.number == b.number) value += f.price / 100.0 * f.quantity, qty += f.quantity;
    EXPECT_EQ(qty, b.filled);
    // The resting order has no fills, so qty is 0; the condition avoids dividing by it and expects
    // a price of 0.
    EXPECT_NEAR(o.m_dMatchPrice, qty ? value / qty : 0, 1e-9);
  }
  orders->Release();
  r->Release();

  // Run released the previous request, so rq is free to receive a new one.
  ASSERT_TRUE(QuillPRequest_QueryMatch(obj, &rq, &q));
  r = Run(rq);
  ITSResultQueryMatch* matches = nullptr;
  ASSERT_TRUE(QuillPResult_QueryMatch(r, &matches));
  const std::vector<sim::BrokerFill> bf = broker->Fills("0012345");
  ASSERT_EQ(matches->GetCount(), static_cast<int>(bf.size()));
  ASSERT_FALSE(bf.empty());
  int matched = 0;
  for (int i = 0; i < matches->GetCount(); ++i) {
    QUILLP_QUERYMATCH_RECORD rec{};
    ASSERT_EQ(matches->GetRecord(i, &rec), 1);
    COrder f;
    f.ImportMatchResData(rec);
    EXPECT_EQ(f.m_strOrderNo, bf[static_cast<size_t>(i)].number.c_str());
    EXPECT_EQ(f.m_nMatchVol, bf[static_cast<size_t>(i)].quantity);
    EXPECT_DOUBLE_EQ(f.m_dMatchPrice, bf[static_cast<size_t>(i)].price / 100.0);
    EXPECT_EQ(f.m_nReportFlag, ORDER_RPT_FILL);
    matched += f.m_nMatchVol;
  }
  // The order at the ask accounts for the whole 1000; the one below the bid adds nothing.
  EXPECT_EQ(matched, 1000);
  matches->Release();
  r->Release();

  // The query struct still holds the account; adding the product narrows the answer to one
  // holding, as the count below expects.
  Put(q.product, "2330.TW");
  ASSERT_TRUE(QuillPRequest_QueryHolding(obj, &rq, &q));
  r = Run(rq);
  ITSResultHolding* holdings = nullptr;
  ASSERT_TRUE(QuillPResult_QueryHolding(r, &holdings));
  ASSERT_EQ(holdings->GetCount(), 1);
  QUILLP_HOLDING_RECORD h{};
  ASSERT_EQ(holdings->GetRecord(0, &h), 1);
  COrder held;
  held.ImportStockHoldingRec(h);
  const std::vector<sim::Position> pos = broker->Positions("0012345");
  const sim::Position* p2330 = nullptr;
  // The broker returns all positions of the account, so the matching one has to be searched for.
  for (const sim::Position& p : pos)
    if (p.holding.symbol == "2330.TW") p2330 = &p;
  ASSERT_NE(p2330, nullptr);
  EXPECT_EQ(held.m_nHoldVol, p2330->holding.quantity);
  // The importer prepares the order that would close the holding: side S, cash type, and the full
  // quantity held as its volume.
  EXPECT_EQ(held.m_nVol, held.m_nHoldVol) << "a holding sells whole";
  EXPECT_EQ(held.m_cBS, 'S');
  EXPECT_EQ(held.m_nOrderType, 0);
  // The broker keeps cost in ten-thousandths, unlike fill prices, which are in hundredths.
  EXPECT_DOUBLE_EQ(held.m_dHoldCost, p2330->holding.cost / 10000.0);
  holdings->Release();
  r->Release();
  obj->Release();
}

}  // namespace

namespace {

// Runs a request to its answer and hands the result over.
ITSResult* Answer(ITSRequest* rq, CRequestTracker& tracker) {
  // Does the work of Run for the free functions, which cannot reach the fixture's tracker and so
  // get it passed in. The request is used up here, and the result is the caller's to release.
  int code = -1;
  EXPECT_EQ(rq->Call(0, 0, tracker.GetEvent()), 0);
  EXPECT_EQ(tracker.Wait(rq, 30, &code), 1);
  ITSResult* r = nullptr;
  EXPECT_EQ(rq->GetResult(&r), 1);
  rq->Release();
  return r;
}

// Rows of a typed result.
template <class Rec, class Typed>
std::vector<Rec> Rows(Typed* t) {
  // Sized from the count first, with value-initialised records, so a row that fails to read stays
  // zeroed and keeps its position.
  std::vector<Rec> out(static_cast<size_t>(t->GetCount()));
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(t->GetRecord(static_cast<int>(i), &out[i]), 1);
  // Rows consumes the typed result: after the call the pointer passed in must not be used again.
  // The records are copies and outlive it.
  t->Release();
  return out;
}

// A futures order through the proxy; its record.
QUILLP_QUERYORDER_RECORD FuturesOrder(ITSObject* obj, CRequestTracker& tracker, char side, double price, int qty,
                                      int kind) {
  QUILLP_ORDER_INFO oi{};
  Put(oi.account, "7654321");
  Put(oi.symbol, "TXF202601.TF");
  oi.cSide = side;
  oi.cTif = 'R';
  // Kind 10 opens and 11 closes a position, as the offsets 0 and 1 of the imported rows show.
  oi.nOrderKind = kind;
  oi.dPrice = price;
  oi.nQuantity = qty;
  ITSRequest* rq = nullptr;
  EXPECT_TRUE(QuillPRequest_NewOrder(obj, &rq, &oi));
  ITSResult* r = Answer(rq, tracker);
  EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
  ITSResultOrder* o = nullptr;
  QUILLP_QUERYORDER_RECORD rec{};
  EXPECT_TRUE(QuillPResult_Order(r, &o));
  // The check above does not stop the function, so a missing typed result must be skipped here;
  // the zeroed record then goes back to the caller.
  if (o) {
    EXPECT_EQ(o->GetRecord(0, &rec), 1);
    o->Release();
  }
  r->Release();
  return rec;
}

}  // namespace

// Futures orders, fills, open interest and order details, as the futures
// report windows import them, agree with what the broker holds.
TEST_F(OrderTest, FuturesRowsImportAsTheBrokerHoldsThem) {
  LogIn("SIMF");
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMF", &obj, nullptr));
  // Three contracts bought at the best ask fill at once, and the sell order placed higher up the
  // ask side rests. The test thus has one finished and one open order to tell apart.
  const QUILLP_QUERYORDER_RECORD bought = FuturesOrder(obj, m_tracker, 'B', Level("TXF202601.TF", true, 0), 3, 10);
  ASSERT_EQ(bought.nMatched, 3);
  const QUILLP_QUERYORDER_RECORD resting = FuturesOrder(obj, m_tracker, 'S', Level("TXF202601.TF", true, 4), 1, 11);
  ASSERT_EQ(resting.nMatched, 0);

  QUILLP_TFX_QUERY_INFO tq{};
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_TFXQueryAll(obj, &rq, &tq));
  ITSResult* r = Answer(rq, m_tracker);
  ITSResultTFXQueryOrder* orders = nullptr;
  ASSERT_TRUE(QuillPResult_TFXQueryAll(r, &orders));
  // The raw result can go before the rows are read, because the typed result holds its own
  // reference. Rows releases that one.
  r->Release();
  const auto orderRows = Rows<QUILLP_TFX_QUERYORDER_RECORD>(orders);
  ASSERT_EQ(orderRows.size(), 2u);
  for (const QUILLP_TFX_QUERYORDER_RECORD& rec : orderRows) {
    COrder o;
    ASSERT_TRUE(o.ImportQueryFutOptData(rec));
    // The rows are told apart by order number rather than by position, so their order in the
    // answer does not matter.
    const bool open = std::string(rec.order.number) == resting.number;
    EXPECT_EQ(o.m_nDealKind, 1);
    EXPECT_EQ(o.m_nAccountKind, 2);
    EXPECT_EQ(o.m_nTradeType, 5);
    EXPECT_EQ(o.m_cBS, open ? 'S' : 'B');
    EXPECT_EQ(o.m_nOffset, open ? 1 : 0);
    // A single contract has no second leg, and N marks that side as unused.
    EXPECT_EQ(o.m_cBS2, 'N');
    EXPECT_EQ(o.m_nState, ORDER_STATE_OK);
    EXPECT_EQ(o.m_nActionFlag, open ? ORDER_ACT_CANCEL | ORDER_ACT_CHANGE : 0);
    EXPECT_EQ(o.m_nMatchVol, open ? 0 : 3);
  }

  ASSERT_TRUE(QuillPRequest_TFXQueryMatch(obj, &rq, &tq));
  r = Answer(rq, m_tracker);
  ITSResultTFXQueryMatch* matches = nullptr;
  ASSERT_TRUE(QuillPResult_TFXQueryMatch(r, &matches));
  r->Release();
  int filled = 0;
  for (const QUILLP_TFX_QUERYMATCH_RECORD& rec : Rows<QUILLP_TFX_QUERYMATCH_RECORD>(matches)) {
    COrder f;
    ASSERT_TRUE(f.ImportFutOptQueryMatchData(rec));
    EXPECT_EQ(f.m_nDealKind, 1);
    // The fills all belong to the opening buy, so offset 0 holds for each. Their number is left
    // open, since the order may have met several smaller quotes; the sum of 3 is what counts.
    EXPECT_EQ(f.m_nOffset, 0);
    EXPECT_EQ(f.m_nReportFlag, ORDER_RPT_FILL);
    filled += f.m_nMatchVol;
  }
  EXPECT_EQ(filled, 3);

  ASSERT_TRUE(QuillPRequest_TFXQueryOI(obj, &rq, &tq));
  r = Answer(rq, m_tracker);
  ITSResultTFXQueryOI* oi = nullptr;
  ASSERT_TRUE(QuillPResult_TFXQueryOI(r, &oi));
  r->Release();
  const auto oiRows = Rows<QUILLP_TFX_OI_RECORD>(oi);
  // The contract and the spread the account started with, then the one bought.
  ASSERT_EQ(oiRows.size(), 3u);
  COrder spread;
  // Row 1 is the spread from the starting position. Open interest imports as the order that would
  // close it, so both legs come back with their sides reversed.
  ASSERT_TRUE(spread.ImportFutOptQueryOIData(oiRows[1]));
  EXPECT_EQ(spread.m_nTradeType, 10) << "a futures spread";
  EXPECT_EQ(spread.m_strSymbolID2, CString("MXF202703.TF"));
  EXPECT_EQ(spread.m_cBS, 'S') << "its bought leg closes with a sell";
  EXPECT_EQ(spread.m_cBS2, 'B') << "its sold leg with a buy";
  EXPECT_DOUBLE_EQ(spread.m_dAvgPrice2, 23040);
  COrder close;
  ASSERT_TRUE(close.ImportFutOptQueryOIData(oiRows[2]));
  EXPECT_EQ(close.m_cBS, 'S') << "a long position closes with a sell";
  // Offset 1 marks a closing order, though the position was opened with 0; the volume is the whole
  // position of 3.
  EXPECT_EQ(close.m_nOffset, 1);
  EXPECT_EQ(close.m_nVol, 3);
  EXPECT_EQ(close.m_nTradeType, 5);
  EXPECT_DOUBLE_EQ(close.m_dAvgPrice, oiRows[2].dAvgPrice);
  // A copy with the quantity set to zero leaves everything else plausible, so the refusal can come
  // from nothing but the quantity. The target must stay empty, not half filled.
  QUILLP_TFX_OI_RECORD flat = oiRows[2];
  flat.nQuantity = 0;
  COrder none;
  EXPECT_FALSE(none.ImportFutOptQueryOIData(flat)) << "no position, no row";
  EXPECT_TRUE(none.m_strSymbolID.IsEmpty());

  QUILLP_TFX_QUERY_INFO dq{};
  dq.nDate = 1;
  // This query passes the order number in the branch field, and the stock detail query below does
  // the same.
  Put(dq.branch, bought.number);
  ASSERT_TRUE(QuillPRequest_TFXQueryOrderDetail(obj, &rq, &dq));
  r = Answer(rq, m_tracker);
  ITSResultTFXQueryOrderDetail* detail = nullptr;
  ASSERT_TRUE(QuillPResult_TFXQueryOrderDetail(r, &detail));
  r->Release();
  const auto detailRows = Rows<QUILLP_TFX_QUERYORDERDETAIL_RECORD>(detail);
  // One row for the order itself and at least one for its fills; with fewer, the chain below would
  // prove nothing.
  ASSERT_GE(detailRows.size(), 2u);
  // Remaining quantities chained down the rows, as the detail window does.
  int remaining = 0;
  // The first row states the whole order, volume 3 and matched 3, and sets the start of the chain.
  // Later rows carry single steps that are taken off: 3 less the fills, and less any cancelled
  // quantity, must reach 0. Subtracting the first row's matched volume as well would count the
  // fills twice.
  for (size_t i = 0; i < detailRows.size(); ++i) {
    COrder d;
    ASSERT_TRUE(d.ImportFutOptQueryDetailData(detailRows[i]));
    EXPECT_EQ(d.m_strOrderNo, bought.number);
    EXPECT_EQ(d.m_nDealKind, 1);
    EXPECT_EQ(d.m_cTIF, 'R');
    EXPECT_EQ(d.m_nState, ORDER_STATE_OK);
    if (i == 0) {
      EXPECT_EQ(d.m_nReportFlag, ORDER_RPT_ORDER);
      EXPECT_EQ(d.m_nVol, 3);
      EXPECT_EQ(d.m_nMatchVol, 3);
      remaining = d.m_nVol;
    } else {
      EXPECT_EQ(d.m_nReportFlag, ORDER_RPT_FILL);
      remaining -= d.m_nMatchVol + d.m_nCancelVol;
    }
  }
  EXPECT_EQ(remaining, 0);
  obj->Release();
}

// Stock order details: the order row, then each fill deducting its own quantity.
TEST_F(OrderTest, StockDetailRowsChainTheRemainingQuantity) {
  LogIn();
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
  QUILLP_ORDER_INFO oi{};
  Put(oi.account, "0012345");
  Put(oi.symbol, "2330.TW");
  oi.cSide = 'B';
  oi.cTif = 'R';
  // The best ask makes the order fill at once, so the detail has fill rows to chain.
  oi.dPrice = Level("2330.TW", true, 0);
  oi.nQuantity = 1000;
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(obj, &rq, &oi));
  ITSResult* r = Answer(rq, m_tracker);
  ITSResultOrder* placed = nullptr;
  ASSERT_TRUE(QuillPResult_Order(r, &placed));
  QUILLP_QUERYORDER_RECORD rec{};
  ASSERT_EQ(placed->GetRecord(0, &rec), 1);
  placed->Release();
  r->Release();

  QUILLP_QUERY_INFO q{};
  Put(q.branch, rec.number);
  ASSERT_TRUE(QuillPRequest_QueryOrderDetail(obj, &rq, &q));
  r = Answer(rq, m_tracker);
  ITSResultQueryOrderDetail* detail = nullptr;
  ASSERT_TRUE(QuillPResult_QueryOrderDetail(r, &detail));
  r->Release();
  const auto rows = Rows<QUILLP_QUERYORDERDETAIL_RECORD>(detail);
  ASSERT_GE(rows.size(), 2u);
  COrder head;
  head.m_nRemainVol = 1000;  // as the detail dialog presets it
  ASSERT_TRUE(head.ImportQueryDetailData(rows[0]));
  EXPECT_EQ(head.m_nVol, 1000);
  // The order row already carries the total matched, which is why the loop below starts from the
  // ordered volume and skips row 0.
  EXPECT_EQ(head.m_nMatchVol, rec.nMatched);
  EXPECT_EQ(head.m_nRemainVol, 1000) << "the remaining quantity is the caller's to chain";
  EXPECT_EQ(head.m_nDeductVol1 + head.m_nDeductVol2, 0) << "the order's own step deducts nothing";
  EXPECT_FALSE(head.m_strOrderID.IsEmpty());
  EXPECT_EQ(head.m_nTDate, tradetest::kDay);
  EXPECT_EQ(head.m_nRowDate, tradetest::kDay);
  int remaining = head.m_nVol;
  for (size_t i = 1; i < rows.size(); ++i) {
    // Each fill starts as a copy of the order row, so the importer has to overwrite what differs.
    // A matched or deducted volume left over from head would show up in the checks below.
    COrder fill(head);
    ASSERT_TRUE(fill.ImportQueryDetailData(rows[i]));
    EXPECT_EQ(fill.m_nReportFlag, ORDER_RPT_FILL);
    EXPECT_EQ(fill.m_nCancelVol, 0);
    EXPECT_EQ(fill.m_nDeductVol1, fill.m_nMatchVol) << "a fill deducts its own volume";
    EXPECT_EQ(fill.m_nDeductVol2, 0);
    remaining -= fill.m_nMatchVol;
  }
  // The ordered 1000 less every fill must equal the remaining quantity the proxy reported when the
  // order was placed.
  EXPECT_EQ(remaining, rec.nRemaining);
  // A record of zeros describes no order, so the import is refused. It must decide this before
  // writing, or the copied volume of 1000 would be lost.
  QUILLP_QUERYORDERDETAIL_RECORD empty{};
  COrder kept(head);
  EXPECT_FALSE(kept.ImportQueryDetailData(empty));
  EXPECT_EQ(kept.m_nVol, 1000) << "a failed import leaves the order";
  obj->Release();
}

// Overseas rows (no overseas account in the install image: records as the
// proxy builds them): the currency, the overseas kinds, and 6918 for a row
// that can be cancelled.
TEST(OrderImport, OverseasRowsTakeTheirKindsAndCurrency) {
  QUILLP_QUERYORDER_RECORD_HK o{};
  Put(o.order.account, "3000001");
  Put(o.order.number, "H0001");
  Put(o.order.symbol, "0700.HK");
  o.order.nSide = 2;
  // Flag 1 marks the row as open to action; clearing it further down takes the action flags away.
  o.order.nFlags = 1;
  o.order.nQuantity = 200;
  o.order.nCode = 0;
  Put(o.currency, "HKD");
  o.nGroup = 5;
  COrder order;
  ASSERT_TRUE(order.ImportHKQueryResData(o));
  EXPECT_EQ(order.m_nDealKind, 4);
  EXPECT_EQ(order.m_nAccountKind, 3);
  EXPECT_EQ(order.m_nTradeType, 100);
  EXPECT_EQ(order.m_cBS, 'S');
  EXPECT_EQ(order.m_strCurrency, "HKD");
  // Overseas orders get their own change flag next to the common cancel flag, not the
  // ORDER_ACT_CHANGE of local ones.
  EXPECT_EQ(order.m_nActionFlag, ORDER_ACT_CANCEL | ORDER_ACT_HK_CHANGE);
  // The same order object is imported into again, so flags from the first pass must be replaced
  // and not added to. A code other than 0 becomes the error code as text, and the state text
  // serves as the error message.
  o.order.nFlags = 0;
  o.order.nCode = 31;
  Put(o.order.stateText, "rejected");
  ASSERT_TRUE(order.ImportHKQueryResData(o));
  EXPECT_EQ(order.m_nActionFlag, 0);
  EXPECT_EQ(order.m_strErrCode, "31");
  EXPECT_EQ(order.m_strErrMsg, "rejected");

  // No account or number is filled in here; the symbol and quantity are enough for the fill to be
  // accepted.
  QUILLP_QUERYMATCH_RECORD_HK m{};
  Put(m.match.symbol, "0700.HK");
  m.match.nQuantity = 100;
  Put(m.currency, "HKD");
  COrder fill;
  ASSERT_TRUE(fill.ImportHKMatchResData(m));
  EXPECT_EQ(fill.m_nDealKind, 4);
  EXPECT_EQ(fill.m_nMatchVol, 100);
  EXPECT_EQ(fill.m_strCurrency, "HKD");

  QUILLP_HOLDING_RECORD_HK h{};
  Put(h.holding.symbol, "0700.HK");
  h.holding.nQuantity = 300;
  Put(h.currency, "HKD");
  COrder held;
  ASSERT_TRUE(held.ImportHKHoldingRec(h));
  EXPECT_EQ(held.m_cBS, 'S');
  EXPECT_EQ(held.m_nVol, 300);
  EXPECT_EQ(held.m_nAccountKind, 3);

  // With no symbol and no quantity the row is refused, and the currency must still be empty, so
  // nothing was written before the refusal.
  QUILLP_HOLDING_RECORD_HK nothing{};
  COrder untouched;
  EXPECT_FALSE(untouched.ImportHKHoldingRec(nothing));
  EXPECT_TRUE(untouched.m_strCurrency.IsEmpty());
}

// The service's state texts (Big5) reach the order in the edition's code page and script.
TEST_F(OrderTest, TheServicesStateIsReadInTheEditionsLanguage) {
  QUILLP_QUERYORDER_RECORD r{};
  std::strcpy(r.symbol, "2330.TW");
  // Written as byte escapes so that the record holds Big5 whatever encoding the source file is
  // compiled with.
  std::strcpy(r.stateText, "\xa9\x65\xb0\x55\xa6\xa8\xa5\x5c");  // 委託成功 in Big5
  // The bytes stay the same and the code page alone decides the outcome: 936 expects simplified
  // characters, 950 the traditional ones as sent.
  const struct {
    unsigned codePage;
    const char8_t* state;
  } cases[] = {{936, u8"委托成功"}, {950, u8"委託成功"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    // The page has to be set before the import, because the text is converted while the order is
    // filled. The conversion to UTF-8 below then reads it under that same page.
    zwin::SetAnsiCodePage(c.codePage);
    COrder o;
    ASSERT_TRUE(o.ImportQueryResData(r));
    EXPECT_EQ(zwin::ToUtf8(std::string(o.m_strStateText)), reinterpret_cast<const char*>(c.state));
  }
}
