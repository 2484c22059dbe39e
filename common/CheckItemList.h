#pragma once
// CCheckItemList: the related-symbol choice of the single-symbol and chart
// windows: an ordered list of symbol ids, each ticked or not, of one of two
// kinds (0 the symbol's benchmarks, 1 the symbols of relation 7). Windows
// fill it from the stock manager's defaults, show it in a check-list box and
// keep the ticks in the quote cache's own storage for the symbol.
#include <afx.h>

#include <vector>

class CStockAttr;
class CStockKey;
class CStockList;

// What the list asks of the stock manager. Each call hands a new list to the
// caller (who deletes it) and answers FALSE when it has none.
class ICheckItemListStockMgr {
 public:
  virtual BOOL GetBenchmarkList(const CStockAttr* pAttr, CStockList** ppList) = 0;
  virtual BOOL GetRelatedSymbolList(const CStockAttr* pKey, int nRelation, CStockList** ppList) = 0;

 protected:
  ~ICheckItemListStockMgr() = default;
};

#define IDS_CHECKITEMLIST_KIND0 39125  // the names of the stored data
#define IDS_CHECKITEMLIST_KIND1 39126

struct CCheckItem {
  CString strText;    // a symbol id
  BYTE bChecked = 0;  // a BOOL kept in one byte
};

class CCheckItemList {
 public:
  enum { KIND_BENCHMARK = 0, KIND_RELATED = 1 };
  static constexpr int kRelatedRelation = 7;

  explicit CCheckItemList(int nKind = KIND_BENCHMARK) : m_nKind(nKind) {}
  CCheckItemList(const CCheckItemList& other) = default;
  CCheckItemList& operator=(CCheckItemList other) {
    Swap(other);
    return *this;
  }
  void Swap(CCheckItemList& other) noexcept {
    std::swap(m_nKind, other.m_nKind);
    m_items.swap(other.m_items);
  }

  int GetKind() const { return m_nKind; }
  std::vector<CCheckItem>& GetItems() { return m_items; }
  const std::vector<CCheckItem>& GetItems() const { return m_items; }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  int GetCheckedCount() const;
  // Indices in 0..GetCount()-1 (the caller's duty).
  CString GetItemText(int nIndex) const { return m_items[nIndex].strText; }
  BOOL IsItemChecked(int nIndex) const { return m_items[nIndex].bChecked != 0; }
  void SetItemChecked(int nIndex, BOOL bChecked) { m_items[nIndex].bChecked = bChecked ? 1 : 0; }

  // Gives every entry of pOther whose text is also here this list's tick
  // (first match). FALSE for a missing list or one of another kind.
  BOOL CopyCheckedTo(CCheckItemList* pOther) const;

  // The kind and entries under the kind's name in the key's per-symbol
  // data, then the cache writes its file. FALSE for a missing key, another
  // kind, or when the data cannot be stored or written.
  BOOL SaveToStockKey(CStockKey* pKey) const;
  // The entries stored under the kind's name (none stored: an empty list).
  BOOL LoadFromStockKey(CStockKey* pKey);
  // The stock manager's list for the key's symbol: kind 0 its benchmarks
  // (ticked as the list marks them), kind 1 relation 7 (all ticked); no
  // list from the manager leaves the items as they were.
  BOOL FillFromStockMgr(CStockKey* pKey);

  // The stock manager the defaults come from (set when it is made); null: none.
  static void SetStockMgr(ICheckItemListStockMgr* pMgr);
  static ICheckItemListStockMgr* GetStockMgr();

 private:
  CString StorageName() const;

  int m_nKind = KIND_BENCHMARK;
  std::vector<CCheckItem> m_items;
};

inline void swap(CCheckItemList& a, CCheckItemList& b) noexcept { a.Swap(b); }
