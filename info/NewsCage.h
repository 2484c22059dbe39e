#pragma once
// The news provider store the stock manager owns: the providers and
// categories the market-data proxy lists, and the providers whose news this
// program subscribed to. It tells the stock manager which news notifications
// concern it (the others go no further). Main thread only.
#include <afx.h>

#include <NewsVelt.h>

#include <set>
#include <string>
#include <vector>

class CNewsProviderSet;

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
  std::vector<std::string> GetProviderCodes() const;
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

// A list of headlines bound to the store it was made for: the entries of
// the store's providers that pass a filter (the related symbols, the days),
// newest first. Each entry keeps its own copy of the related codes.
class CNewsHeadlineList {
 public:
  explicit CNewsHeadlineList(CNewsCage* pCage) : m_pCage(pCage) {}
  ~CNewsHeadlineList() { RemoveAll(); }
  CNewsHeadlineList(const CNewsHeadlineList&) = delete;
  CNewsHeadlineList& operator=(const CNewsHeadlineList&) = delete;
  CNewsCage* GetCage() const { return m_pCage; }

  // Asks the proxy for fresh news (null: every symbol) and empties the list.
  void RequestUpdate(LPCSTR lpszSymbol);
  // The codes whose headlines concern the symbol (its id); FALSE for none.
  static BOOL CollectSymbolNews(LPCSTR lpszSymbol, std::vector<std::string>& ids);
  // Rebuilds the entries from the store: every listed provider's headlines
  // of the days from..to (yyyymmdd texts) that name one of the ids (empty:
  // any); at most nCount (-1: all). The number of entries.
  int LoadHeadlines(const CNewsProviderSet* pSet, const std::vector<std::string>& ids, LPCSTR lpszFrom, LPCSTR lpszTo,
                    int nCount);
  // One headline of a kind-18 record, put in front when it passes the same
  // filters and is not listed yet; TRUE when added.
  BOOL LoadHeadline(const NewsNotifyRec* pRec, const CNewsProviderSet* pSet, const std::vector<std::string>& ids,
                    LPCSTR lpszFrom, LPCSTR lpszTo);
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // Copies an entry (its related pointer is the list's, not to be freed);
  // FALSE outside the list.
  BOOL GetHeadline(int nIndex, NewsHeadlineRec& rec) const;
  const NewsHeadlineRec* GetAt(int nIndex) const;
  // The entry of the same provider, date and serial; -1 when absent.
  int IndexOf(const NewsHeadlineRec& rec) const;
  void RemoveAll();

 private:
  // The provider's headlines of one day that pass the filter, in the proxy's order.
  void ReadDay(const std::string& provider, const std::string& date, int nFrom,
               const std::vector<std::string>& ids, std::vector<NewsHeadlineRec>& out) const;
  static bool Concerns(const NewsHeadlineRec& rec, const std::vector<std::string>& ids);
  static void Free(NewsHeadlineRec& rec);
  CNewsCage* m_pCage;
  std::vector<NewsHeadlineRec> m_entries;
};
