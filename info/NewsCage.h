#pragma once
// The news provider store the stock manager owns: the providers and
// categories the market-data proxy lists, and the providers whose news this
// program subscribed to. It tells the stock manager which news notifications
// concern it (the others go no further). Main thread only.
#include <afx.h>

#include <NewsVelt.h>

#include <afxcoll.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

class CNewsProviderSet;
class CStockList;

class CNewsCage {
 public:
  CNewsCage() = default;
  ~CNewsCage();
  CNewsCage(const CNewsCage&) = delete;
  CNewsCage& operator=(const CNewsCage&) = delete;

  // Drops the subscriptions and the providers.
  void Reset();
  // Reads the proxy's providers again (null or empty: all of them; else only
  // that one); FALSE without market data or for a provider the proxy does
  // not list. Subscriptions of providers no longer listed are dropped.
  BOOL LoadProviders(LPCSTR lpszProvider = nullptr);
  // Drops a provider (null or empty: every one) and its subscription.
  void DropProviders(LPCSTR lpszProvider = nullptr);

  // Subscribes a provider's news at the proxy (null or empty: every
  // provider); FALSE when nothing was subscribed.
  BOOL AddNews(LPCSTR lpszProvider);
  BOOL RemoveNews(LPCSTR lpszProvider);
  BOOL IsSubscribed(LPCSTR lpszProvider) const;

  // A news notification of kind 12, 16-19 or 23: nonzero when its record
  // (the provider code first) names a subscribed provider.
  int HandleNotify(int nKind, const void* pRecord) const;

  // The newest news day over the providers, and the earliest day of the
  // provider whose newest is the highest (dates yyyymmdd); FALSE without one.
  BOOL GetLatestStamp(int& nDate) const;
  BOOL GetEarliestStamp(int& nDate) const;

  // The article of a provider's headline (its date yyyymmdd and serial);
  // FALSE for a provider the store does not list or an article the proxy
  // does not give.
  BOOL GetNewsDetail(LPCSTR lpszProvider, LPCSTR lpszDate, int nSerial, CString& strText, LPCSTR lpszAppId) const;

  // The providers and categories into the set; FALSE before they were loaded.
  BOOL FillProviderSet(CNewsProviderSet& set) const;
  // The listed providers' codes, in the proxy's order.
  int GetProviderCount() const { return static_cast<int>(m_providers.size()); }

  // Pending requests: the store asks the proxy synchronously, so none waits
  // and there is nothing to drop; kept for the callers that end their views.
  void ClearRequests() {}
  void ClearRequestsOf(LPCSTR) {}

 private:
  static std::string Code(const char* p, size_t n);
  // The newest provider's newest and earliest day; FALSE without any day.
  BOOL NewestProviderDays(int& nNewest, int& nEarliest) const;
  std::vector<NewsProviderRec> m_providers;
  std::vector<NewsCategoryRec> m_categories;
  bool m_loaded = false;
  std::set<std::string> m_subscribed;
};

// A list of headlines bound to the store it was made for: the store's
// headlines that pass a provider set's filters, newest first. Each entry
// owns its record's related-code block.
class CNewsHeadlineList {
 public:
  explicit CNewsHeadlineList(CNewsCage* pCage) : m_pCage(pCage) {}
  CNewsHeadlineList(const CNewsHeadlineList&) = delete;
  CNewsHeadlineList& operator=(const CNewsHeadlineList&) = delete;
  CNewsCage* GetCage() const { return m_pCage; }

  // The filters of one load: the set's providers; with the symbol filter the
  // ids of the watch list (a headline about none of them is left out); with
  // the category filter the category codes.
  // With related codes a headline naming none of them is left out (symbol
  // or category alike); with a day range (yyyymmdd, 0: every day) only the
  // news days in it are read.
  struct Filter {
    const CNewsProviderSet* pSet = nullptr;
    const CStringArray* pSymbols = nullptr;
    const CStringArray* pCategories = nullptr;
    const std::vector<std::string>* pRelated = nullptr;
    int nFromDate = 0, nToDate = 0;
  };
  // The symbol ids of a list, for the symbol filter.
  static void CollectSymbolNews(const CStockList* pList, CStringArray& ids);
  // Rebuilds the entries from the store's news days (nCount -1: all);
  // subscribes the providers so that new headlines are told. FALSE without
  // a store or a set.
  BOOL LoadHeadlines(const Filter& filter, int nCount = -1);
  // Adds the headlines of a notification (kind 18 or 19) that pass; how many.
  int LoadHeadline(const NewsNotifyRec& rec, const Filter& filter);
  // Whether a headline passes the filters.
  static BOOL Passes(const NewsHeadlineRec& rec, const Filter& filter);
  // Adds a copy of a record (its related codes copied) where it stands by
  // date, time and serial; its index, -1 when the list holds it already.
  int AddHeadline(const NewsHeadlineRec& rec);
  // Asks the data service for fresh news and drops the entries.
  void RequestUpdate(const CStringArray* pProviders);

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // A copy of the record (its related block stays the list's); FALSE
  // outside the list.
  BOOL GetHeadline(int nIndex, NewsHeadlineRec& rec) const;
  const NewsHeadlineRec* GetAt(int nIndex) const;
  // The entry with the record's provider, date and serial; -1 when absent.
  int IndexOf(const NewsHeadlineRec& rec) const;
  static BOOL SameHeadline(const NewsHeadlineRec& a, const NewsHeadlineRec& b);
  // The article of an entry; FALSE when the store gives none (yet).
  BOOL GetArticle(int nIndex, CString& strText) const;
  void Clear() { m_entries.clear(); }
  void RemoveAt(int nIndex) {
    if (nIndex >= 0 && nIndex < GetCount()) m_entries.erase(m_entries.begin() + nIndex);
  }

 private:
  struct Entry {
    NewsHeadlineRec rec{};
    std::unique_ptr<char[][kNewsRelatedSize]> related;
  };
  void AddDay(const char* code, const char* date, int nFirst, int nCount, const Filter& filter,
              std::vector<Entry>& out) const;
  static bool Newer(const NewsHeadlineRec& a, const NewsHeadlineRec& b);
  static bool InRange(int nDate, const Filter& filter);
  static void SortNewestFirst(std::vector<Entry>& entries);
  int Insert(Entry&& e);

  CNewsCage* m_pCage;
  std::vector<Entry> m_entries;
};
