/*
 * Files each order under a text key of ladder price and side, and inside that bucket under its
 * number and state. IndexOrder puts an order in, RemoveIndexedOrder finds it again without knowing
 * its price, and the collecting methods hand out borrowed pointers that are good only until the
 * order is removed, replaced or cleared. Buckets that become empty stay in the map until Clear.
 */
#include "QTOrderIndex.h"

#include "DealMgr.h"
#include "Order.h"

namespace {

constexpr double kMarketPrice = 999999999.0;

}  // namespace

template <class Fn>
void CQTOrderIndex::ForEachBucket(Fn fn) const {
  // GetNextAssoc moves pos on before fn runs, so fn may delete the bucket object, as Clear does.
  // It must not add or remove entries of m_buckets.
  POSITION pos = m_buckets.GetStartPosition();
  while (pos) {
    CString key;
    void* p = nullptr;
    m_buckets.GetNextAssoc(pos, key, p);
    fn(key, static_cast<CMapStringToPtr*>(p));
  }
}

template <class Fn>
void CQTOrderIndex::ForEachOrder(Fn fn) const {
  ForEachBucket([&](const CString&, CMapStringToPtr* bucket) {
    POSITION pos = bucket->GetStartPosition();
    while (pos) {
      CString key;
      void* o = nullptr;
      bucket->GetNextAssoc(pos, key, o);
      fn(static_cast<COrder*>(o));
    }
  });
}

int CQTOrderIndex::GetCount() const {
  CPtrArray all;
  AllOrders(all);
  return (int)all.GetSize();
}

// Price 101.5 on side 66 gives "101.5000-66". Prices that agree to four decimals share a bucket,
// so no floating-point comparison is needed.
CString CQTOrderIndex::BucketKey(double dPrice, int nSide) {
  CString key;
  key.Format("%.4f-%d", dPrice, nSide);
  return key;
}

// The state is part of the key, so the same order number in a new state does not replace its older
// entry.
CString CQTOrderIndex::OrderKey(const COrder& order) {
  CString key;
  key.Format("%s-%d", (LPCSTR)order.m_strOrderNo, order.m_nState);
  return key;
}

double CQTOrderIndex::KeyPrice(const COrder& order) {
  return !CDealMgr::IsTradeSimType(0) && order.m_nPriceType == 4 ? kMarketPrice : order.m_dPrice;
}

BOOL CQTOrderIndex::IsClosed(const COrder& order) {
  return order.m_nState == ORDER_STATE_REFUSED || order.m_nState == ORDER_STATE_FINAL;
}

CMapStringToPtr* CQTOrderIndex::FindBucket(double dPrice, int nSide) const {
  void* p = nullptr;
  return m_buckets.Lookup(BucketKey(dPrice, nSide), p) ? static_cast<CMapStringToPtr*>(p) : nullptr;
}

CMapStringToPtr* CQTOrderIndex::IndexOrder(COrder* pOrder, CMapStringToPtr** ppZeroBucket) {
  if (ppZeroBucket) *ppZeroBucket = nullptr;
  if (!pOrder) return nullptr;
  const CString bucketKey = BucketKey(KeyPrice(*pOrder), pOrder->m_cBS);
  CMapStringToPtr* bucket = FindBucket(KeyPrice(*pOrder), pOrder->m_cBS);
  if (!bucket) {
    bucket = new CMapStringToPtr(10);
    m_buckets.SetAt(bucketKey, bucket);
  }
  // Looked up after the bucket exists, so for an order priced 0 both pointers are equal and the
  // zero-bucket step is skipped.
  CMapStringToPtr* zero = FindBucket(0, pOrder->m_cBS);
  const CString key = OrderKey(*pOrder);
  void* old = nullptr;
  if (zero && zero != bucket && zero->Lookup(key, old)) {
    delete static_cast<COrder*>(old);
    zero->RemoveKey(key);
  }
  if (bucket->Lookup(key, old)) {
    if (old != pOrder) delete static_cast<COrder*>(old);
    bucket->RemoveKey(key);
  }
  bucket->SetAt(key, pOrder);
  if (ppZeroBucket) *ppZeroBucket = zero;
  return bucket;
}

CMapStringToPtr* CQTOrderIndex::RemoveIndexedOrder(const COrder& order, double& dPrice) {
  const CString key = OrderKey(order);
  CMapStringToPtr* found = nullptr;
  ForEachBucket([&](const CString&, CMapStringToPtr* bucket) {
    void* stored = nullptr;
    // ForEachBucket cannot stop early; found makes the remaining calls do nothing.
    if (found || !bucket->Lookup(key, stored)) return;
    dPrice = static_cast<COrder*>(stored)->m_dPrice;
    delete static_cast<COrder*>(stored);
    bucket->RemoveKey(key);
    found = bucket;
  });
  return found;
}

void CQTOrderIndex::Rebuild(const CPtrArray& orders) {
  // The list must not hold this index's own orders, since they are deleted here before the copying
  // starts.
  Clear();
  for (INT_PTR i = 0; i < orders.GetSize(); i++) {
    const COrder* o = static_cast<const COrder*>(orders.GetAt(i));
    if (o && !IsClosed(*o)) IndexOrder(new COrder(*o));
  }
}

void CQTOrderIndex::Clear() {
  // Orders go first, because they are reached through their buckets.
  ForEachOrder([](COrder* o) { delete o; });
  ForEachBucket([](const CString&, CMapStringToPtr* bucket) { delete bucket; });
  m_buckets.RemoveAll();
}

void CQTOrderIndex::CollectCancellable(CMapStringToPtr* pBucket, CTypedPtrArray<CPtrArray, COrder*>& out,
                                       BOOL bMarkedOnly) {
  if (!pBucket) return;
  POSITION pos = pBucket->GetStartPosition();
  while (pos) {
    CString key;
    void* p = nullptr;
    pBucket->GetNextAssoc(pos, key, p);
    auto* o = static_cast<COrder*>(p);
    if (!o || IsClosed(*o) || (bMarkedOnly && !(o->m_nFlag & 1))) continue;
    // A negative m_nSavedFlag means nothing is saved. Flags 1 are saved as 1 and then cleared; a
    // second pass must not overwrite that 1 with 0.
    if (o->m_nSavedFlag < 0) o->m_nSavedFlag = o->m_nFlag;
    o->m_nFlag = 0;
    out.Add(o);
  }
}

void CQTOrderIndex::CollectSide(int nSide, CTypedPtrArray<CPtrArray, COrder*>& out) const {
  CString tail;
  tail.Format("%d", nSide);
  ForEachBucket([&](const CString& key, CMapStringToPtr* bucket) {
    // Compares the last two characters, so side codes need two digits: tail "66" matches
    // "101.5000-66".
    if (nSide == 'N' || key.Right(2) == tail) CollectCancellable(bucket, out, TRUE);
  });
}

void CQTOrderIndex::AllOrders(CPtrArray& out) const {
  ForEachOrder([&](COrder* o) { out.Add(o); });
}
