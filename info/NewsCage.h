#pragma once
// The news provider store the stock manager owns: the proxy's categories,
// one entry per provider (subscribed while it lives, its news days and their
// handles), and every headline loaded so far in one order, newest first.
// Windows get their own filtered copies through CNewsHeadlineList.
// Main thread only.
#include <afx.h>

#include <NewsVelt.h>

#include <afxcoll.h>

#include <cstdint>
#include <functional>
#include <vector>

class CNewsProviderSet;
class CStockList;
class CNewsHeadlineStore;

// A local time value of a record's date (8 digits) and time (6 digits, else
// midnight); 0 for a bad date. 64 bits: no wrap in 2038.
int64_t MakeNewsTime(LPCSTR lpszDate, LPCSTR lpszTime);

// The news rights of the login: the provider codes it names as valid, read
// once per list. Rights that name none offer every provider.
class CNewsRights {
 public:
  CNewsRights();
  BOOL NamesAny() const { return !m_codes.empty(); }
  BOOL Offers(LPCSTR lpszCode) const;

 private:
  std::vector<CString> m_codes;
};

// One headline of the store, or a list's copy of it. The store's item owns
// its record's related and second blocks; a copy carries null for both.
class CNewsHeadlineItem {
 public:
  CNewsHeadlineItem() = default;
  virtual ~CNewsHeadlineItem();
  CNewsHeadlineItem(const CNewsHeadlineItem& other) { *this = other; }
  CNewsHeadlineItem& operator=(const CNewsHeadlineItem& other);

  // The filters of a set (null: passes) with sorted symbol and category codes.
  BOOL Matches(const CNewsProviderSet* pSet, const CStringArray* pSymbols, const CStringArray* pCategories) const;
  BOOL IsInDateRange(const CNewsProviderSet* pSet, LPCSTR lpszFrom, LPCSTR lpszTo) const;
  // Provider, date, time and title equal.
  BOOL IsSameHeadline(const NewsHeadlineRec* pRec) const;
  // Provider and date equal, the serial the notification's first.
  BOOL IsSameKey(const NewsNotifyRec* pRec) const;
  // Frees the owned blocks and zeroes the item (its shading back to 1).
  void ClearRecord();
  // Fills the related-symbol and related-category texts from the record's
  // related codes (with a symbol filter: up to the first listed symbol).
  void UpdateRelated(const CNewsProviderSet* pSet, const CStringArray* pSymbols);
  // Frees a record's owned blocks and nulls them.
  static void FreeBlocks(NewsHeadlineRec& rec);

  int m_nTag = 0;
  int64_t m_tTime = 0;
  CString m_strKey;
  CString m_strRelatedSymbols;
  CString m_strRelatedCategories;
  NewsHeadlineRec m_rec{};
  BYTE m_bAlternate = 1;
  int m_nDay = 0;  // yyyymmdd of the time value: the search's day
};

// The store's headlines, newest first; equal times by provider code
// descending, then serial descending.
class CNewsHeadlineStore {
 public:
  CNewsHeadlineStore() = default;
  virtual ~CNewsHeadlineStore();
  CNewsHeadlineStore(const CNewsHeadlineStore&) = delete;
  CNewsHeadlineStore& operator=(const CNewsHeadlineStore&) = delete;

  // Takes over the record (its source zeroed); an equal provider, date and
  // serial replaces the item in place, keeping its shading.
  void Insert(int nTag, int64_t tTime, const CString* pKey, NewsHeadlineRec* pRec);
  // The same for a day's batch (records of one provider and date), in the
  // order given: as many single inserts, with one pass over the store.
  struct Pending {
    int nTag;
    int64_t tTime;
    CString strKey;
    NewsHeadlineRec* pRec;
  };
  void InsertBatch(std::vector<Pending>& batch);
  void RemoveAll();
  // At the store's end: its headlines are kept to the process's end instead of
  // freed one at a time (the ones kept before are freed now, so one store's
  // worth at most is held).
  void Retire();
  CNewsHeadlineItem* GetAt(int nIndex) const;
  int GetCount() const { return static_cast<int>(m_items.size()); }
  void RemoveProvider(LPCSTR lpszCode);
  // The order: <0 when a sorts before (is newer than) b.
  static int Compare(int64_t tA, const NewsHeadlineRec& a, int64_t tB, const NewsHeadlineRec& b);

 private:
  // The first index whose item does not sort before the new one.
  size_t LowerBound(int64_t tTime, const NewsHeadlineRec& rec) const;
  // A serial loaded again: the row takes the record and keeps its shade.
  static void Replace(CNewsHeadlineItem& item, const Pending& b);
  static CNewsHeadlineItem* NewItem(int nTag, int64_t tTime, const CString& strKey, NewsHeadlineRec* pRec);
  static void Fill(CNewsHeadlineItem& item, int nTag, int64_t tTime, const CString& strKey, NewsHeadlineRec* pRec);
  std::vector<CNewsHeadlineItem*> m_items;
};

// One provider: its record, its news days with their handles, and the
// count of extra subscriptions callers asked for.
class CzephNewsProviderInfo {
 public:
  explicit CzephNewsProviderInfo(LPCSTR lpszAppId = "") : m_strAppId(lpszAppId ? lpszAppId : "") {}
  virtual ~CzephNewsProviderInfo();
  CzephNewsProviderInfo(const CzephNewsProviderInfo&) = delete;
  CzephNewsProviderInfo& operator=(const CzephNewsProviderInfo&) = delete;

  BOOL Setup(const NewsProviderRec* pRec, CNewsHeadlineStore* pStore);
  void Release(BOOL bForce);
  void AddNews();
  void RemoveNews();
  CString GetCode() const;
  int GetDayCount() const { return m_pDays ? m_nDays : 0; }
  const NewsDayRec* GetDay(int nIndex) const;
  void* GetDayHandle(int nIndex) const;
  int FindDay(LPCSTR lpszDate) const;
  BOOL LoadDayHeadlines(int nDay, int nStart, int nCount);
  int GetRefCount() const { return m_nRef; }
  const NewsProviderRec& GetRecord() const { return m_rec; }

 private:
  int m_nRef = 0;
  NewsProviderRec m_rec{};
  NewsDayRec* m_pDays = nullptr;
  int m_nDays = 0;
  CPtrArray m_handles;
  CNewsHeadlineStore* m_pStore = nullptr;
  CString m_strAppId;
};

class CNewsCage : public CObject {
  DECLARE_DYNCREATE(CNewsCage)

 public:
  CNewsCage() = default;
  ~CNewsCage() override;
  CNewsCage(const CNewsCage&) = delete;
  CNewsCage& operator=(const CNewsCage&) = delete;

  // The application id the proxy's headline and article calls carry.
  void SetAppId(LPCSTR lpszAppId) { m_strAppId = lpszAppId ? lpszAppId : ""; }
  LPCSTR GetAppId() const { return m_strAppId; }
  // Where the codes related to a symbol come from (the stock manager's
  // relation 5); without one a symbol has none.
  void SetRelatedSource(std::function<BOOL(LPCSTR, CStringArray&)> source) { m_related = std::move(source); }
  BOOL RelatedCodes(LPCSTR lpszSymbol, CStringArray& out) const { return m_related && m_related(lpszSymbol, out); }

  BOOL LoadCategories();
  void FreeCategories();
  // Reloads the provider entries (null: all; one code re-creates only that
  // entry while the proxy's list is unchanged).
  BOOL LoadProviders(LPCSTR lpszCode = nullptr);
  void DropProviders(LPCSTR lpszCode = nullptr);
  // Drops everything (start of a new log-in).
  void Reset() {
    DropProviders(nullptr);
    FreeCategories();
  }

  int GetCategoryCount() const { return m_nCategories; }
  BOOL GetCategory(int nIndex, void* pBuffer) const;
  int GetProviderCount() const { return static_cast<int>(m_providers.GetSize()); }
  BOOL GetProvider(int nIndex, void* pBuffer) const;
  BOOL GetProviderAt(int nIndex, CzephNewsProviderInfo** ppOut) const;
  CzephNewsProviderInfo* FindProvider(LPCSTR lpszCode) const;
  // Extra counted subscriptions (null or empty: of every provider).
  BOOL AddNews(LPCSTR lpszCode);
  BOOL RemoveNews(LPCSTR lpszCode);
  // The providers (those the news rights name, else all) and categories;
  // FALSE for a null set.
  BOOL FillProviderSet(CNewsProviderSet* pSet) const;
  BOOL FillProviderSet(CNewsProviderSet& set) const { return FillProviderSet(&set); }
  // The article of a headline: out1 a char** (new[]'d text), out2 an int*.
  BOOL FetchDetail(const NewsHeadlineRec* pRec, void* pOut1, void* pOut2) const;
  // The same as a text, by provider, date and serial.
  BOOL GetNewsDetail(LPCSTR lpszProvider, LPCSTR lpszDate, int nSerial, CString& strText) const;
  // Kinds 12, 16-19 and 23; nonzero when the windows are to hear it.
  virtual int OnNewsNotify(int nKind, const void* pData);

  int GetHeadlineCount() const { return m_store.GetCount(); }
  CNewsHeadlineItem* GetHeadlineAt(int nIndex) const { return m_store.GetAt(nIndex); }
  int FindHeadline(CString strCode, CString strDate, int nSerial) const;
  void ClearHeadlines() { m_store.RemoveAll(); }
  void RemoveProviderHeadlines(LPCSTR lpszCode) { m_store.RemoveProvider(lpszCode); }
  CNewsHeadlineStore& GetStore() { return m_store; }

  // The newest provider's newest and first day as "%08d"; FALSE (empty) for none.
  BOOL GetLatestNewsDate(CString& strText) const;
  BOOL GetFirstDayOfLatest(CString& strText) const;

  // Requests wait for nothing (the proxy answers at once); kept for the
  // callers that end their views.
  void ClearRequests() {}
  void ClearRequestsOf(LPCSTR) {}

 private:
  BOOL LatestPair(int& nNewest, int& nOldest) const;
  // Runs an entry operation on the entry of a code (null or empty: on every entry).
  BOOL ForProviders(LPCSTR lpszCode, void (CzephNewsProviderInfo::*fn)());
  NewsCategoryRec* m_pCategories = nullptr;
  int m_nCategories = 0;
  CPtrArray m_providers;
  CNewsHeadlineStore m_store;
  CString m_strAppId;
  std::function<BOOL(LPCSTR, CStringArray&)> m_related;
};

// A window's own filtered, ordered copy of the store's headlines.
class CNewsHeadlineList {
 public:
  CNewsHeadlineList() = default;
  explicit CNewsHeadlineList(CNewsCage* pCage) { Bind(pCage); }
  virtual ~CNewsHeadlineList();
  CNewsHeadlineList(const CNewsHeadlineList&) = delete;
  CNewsHeadlineList& operator=(const CNewsHeadlineList&) = delete;

  virtual void Release() { delete this; }
  // Rebuilds the entries from the store (nMax -1: all that pass); the codes
  // sorted byte-wise (CollectCategoryCodes, CollectSymbolNews).
  virtual BOOL LoadHeadlines(const CNewsProviderSet* pSet, const CStringArray* pSymbols,
                             const CStringArray* pCategories, LPCSTR lpszFrom, LPCSTR lpszTo, int nMax);
  // Adds the notification's headline where it stands; entries added (0, 1).
  virtual int LoadHeadline(const NewsNotifyRec* pNotify, const CNewsProviderSet* pSet, const CStringArray* pSymbols,
                           const CStringArray* pCategories, LPCSTR lpszFrom, LPCSTR lpszTo, int nMax);
  virtual BOOL CollectCategoryCodes(const CNewsProviderSet* pSet, CStringArray& out) const;
  virtual BOOL AddSymbolCodes(LPCSTR lpszSymbol, CStringArray& out) const;
  virtual int GetCount() const { return static_cast<int>(m_entries.size()); }
  virtual BOOL GetHeadline(int nIndex, void* pBuffer) const;
  BOOL GetHeadline(int nIndex, NewsHeadlineRec& rec) const { return GetHeadline(nIndex, static_cast<void*>(&rec)); }
  virtual int FindHeadline(const NewsHeadlineRec* pRec) const;
  virtual BOOL IsSameKeyAt(int nIndex, const NewsNotifyRec* pNotify) const;
  // Asks the proxy for fresh news (of each symbol, else of all) and empties the list.
  virtual void RequestUpdate(const CStringArray* pSymbols);

  BOOL Bind(CNewsCage* pCage);
  CNewsCage* GetCage() const { return m_pCage; }
  void Clear();
  CNewsHeadlineItem* GetEntry(int nIndex) const;
  // The record of entry i (its owned pointers null); null outside the list.
  const NewsHeadlineRec* GetAt(int nIndex) const;
  // The article of entry i through the store's FetchDetail.
  BOOL GetArticle(int nIndex, void* pOut1, void* pOut2) const;
  BOOL GetArticle(int nIndex, CString& strText) const;
  // The codes that name a list's symbols (or the quote key's), sorted.
  BOOL CollectSymbolNews(const CStockList* pList, const void* pQuoteKey, CStringArray& out) const;
  static void SortCodes(CStringArray& codes);
  // Takes an item into the list where it stands (tests and benchmarks feed
  // lists this way); its index, -1 when listed already.
  int AddEntry(const CNewsHeadlineItem& item);
  void RemoveAt(int nIndex);

 private:
  int InsertCopy(CNewsHeadlineItem* pCopy);
  CNewsCage* m_pCage = nullptr;
  std::vector<CNewsHeadlineItem*> m_entries;
};
