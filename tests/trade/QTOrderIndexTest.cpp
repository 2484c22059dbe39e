// The quick-trade order index: buckets by ladder price and side, the zero
// bucket an order leaves, market orders under the market row outside
// simulated trading, and cancels that never take an order twice.
#include <gtest/gtest.h>

#include "DealMgr.h"
#include "Order.h"
#include "QTOrderIndex.h"

namespace {

COrder* MakeOrder(LPCSTR no, char side, double price, int type = 0, int state = ORDER_STATE_OK, int flag = 1) {
  auto* o = new COrder;
  o->m_strOrderNo = no, o->m_cBS = side, o->m_dPrice = price, o->m_nPriceType = type;
  o->m_nState = state, o->m_nFlag = flag, o->m_nVol = 1;
  return o;
}

class QTOrderIndexTest : public ::testing::Test {
 protected:
  void TearDown() override { CDealMgr::SetActServiceTSID("", FALSE); }
  CQTOrderIndex index;
};

TEST_F(QTOrderIndexTest, OrdersFileByPriceAndSideAndLeaveTheZeroBucket) {
  EXPECT_EQ(CQTOrderIndex::BucketKey(100.5, 'B'), "100.5000-66");
  CDealMgr::SetActServiceTSID("REAL", FALSE);
  index.IndexOrder(MakeOrder("A1", 'B', 0));
  ASSERT_NE(index.FindBucket(0, 'B'), nullptr);
  CMapStringToPtr* zero = nullptr;
  CMapStringToPtr* bucket = index.IndexOrder(MakeOrder("A1", 'B', 100.5), &zero);
  EXPECT_EQ(bucket, index.FindBucket(100.5, 'B'));
  EXPECT_EQ(zero->GetCount(), 0) << "indexed again at a real price";
  EXPECT_EQ(index.GetCount(), 1);
  // The same key replaces; a market order goes under the market row, in
  // simulated trading under its own price.
  index.IndexOrder(MakeOrder("A1", 'B', 100.5));
  EXPECT_EQ(index.GetCount(), 1);
  index.IndexOrder(MakeOrder("M1", 'S', 0, 4));
  EXPECT_NE(index.FindBucket(999999999.0, 'S'), nullptr);
  CDealMgr::SetActServiceTSID("SIM", TRUE);
  index.IndexOrder(MakeOrder("M2", 'S', 0, 4));
  EXPECT_EQ(index.FindBucket(0, 'S')->GetCount(), 1);
  double price = -1.0;
  COrder probe;
  probe.m_strOrderNo = "A1", probe.m_nState = ORDER_STATE_OK;
  EXPECT_EQ(index.RemoveIndexedOrder(probe, price), index.FindBucket(100.5, 'B'));
  EXPECT_DOUBLE_EQ(price, 100.5);
  price = -1.0;
  EXPECT_EQ(index.RemoveIndexedOrder(probe, price), nullptr);
  EXPECT_DOUBLE_EQ(price, -1.0);
}

TEST_F(QTOrderIndexTest, CancelsTakeMarkedOpenOrdersOnceBySide) {
  index.IndexOrder(MakeOrder("B1", 'B', 10));
  index.IndexOrder(MakeOrder("B2", 'B', 11));
  index.IndexOrder(MakeOrder("B3", 'B', 11, 0, ORDER_STATE_FINAL));
  index.IndexOrder(MakeOrder("B4", 'B', 11, 0, ORDER_STATE_OK, 0));  // taken already
  index.IndexOrder(MakeOrder("S1", 'S', 12));
  struct Case {
    int side;
    int expect;
  } cases[] = {{'S', 1}, {'B', 2}, {'N', 0}};
  for (const Case& c : cases) {
    CTypedPtrArray<CPtrArray, COrder*> out;
    index.CollectSide(c.side, out);
    EXPECT_EQ(out.GetSize(), c.expect) << (char)c.side;
    for (INT_PTR i = 0; i < out.GetSize(); i++) {
      EXPECT_EQ(out[i]->m_nFlag, 0);
      EXPECT_EQ(out[i]->m_nSavedFlag, 1) << "kept for a failed cancel";
    }
  }
  // Without the marked-only rule a taken order is offered again; its first
  // saved flags stay.
  CTypedPtrArray<CPtrArray, COrder*> again;
  CQTOrderIndex::CollectCancellable(index.FindBucket(10, 'B'), again, FALSE);
  ASSERT_EQ(again.GetSize(), 1);
  EXPECT_EQ(again[0]->m_nSavedFlag, 1);
}

}  // namespace
