#pragma once
// The quick-trade window's index of the user's working orders of its
// product: buckets by ladder price and side ("%.4f-%d"), each a map from
// "%s-%d" of order number and state to the order, which the index owns.
// Outside simulated trading a market order is filed under the ladder's
// market-row price 999999999.
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

class COrder;

class CQTOrderIndex {
 public:
  CQTOrderIndex() = default;
  ~CQTOrderIndex() { Clear(); }
  CQTOrderIndex(const CQTOrderIndex&) = delete;
  CQTOrderIndex& operator=(const CQTOrderIndex&) = delete;

  static CString BucketKey(double dPrice, int nSide);
  static CString OrderKey(const COrder& order);
  static double KeyPrice(const COrder& order);
  // Orders that are over (refused, final) are never offered for cancelling.
  static BOOL IsClosed(const COrder& order);

  // Takes pOrder over: it replaces an order of the same key in its bucket
  // and leaves the side's zero bucket. Its bucket and the zero bucket (either may be null).
  CMapStringToPtr* IndexOrder(COrder* pOrder, CMapStringToPtr** ppZeroBucket = nullptr);
  // Deletes the stored order with pOrder's key; its bucket (null when none),
  // dPrice the stored order's price when found.
  CMapStringToPtr* RemoveIndexedOrder(const COrder& order, double& dPrice);
  // Rebuilt from copies of the list's orders that are not over.
  void Rebuild(const CPtrArray& orders);
  void Clear();
  CMapStringToPtr* FindBucket(double dPrice, int nSide) const;

  // Appends the bucket's cancellable orders (bit 0 of their flags set with
  // bMarkedOnly), saving and clearing their flags so they are not taken twice.
  static void CollectCancellable(CMapStringToPtr* pBucket, CTypedPtrArray<CPtrArray, COrder*>& out, BOOL bMarkedOnly);
  // Every cancellable order of one side ('N' both).
  void CollectSide(int nSide, CTypedPtrArray<CPtrArray, COrder*>& out) const;
  // Every order, for the ladder's sums.
  void AllOrders(CPtrArray& out) const;
  int GetCount() const;

 private:
  template <class Fn>
  void ForEachBucket(Fn fn) const;  // fn(key, bucket)
  template <class Fn>
  void ForEachOrder(Fn fn) const;   // fn(order)
  CMapStringToPtr m_buckets;
};
