#include "NewsCage.h"

#include <VeltProxy.h>

#include <cstring>

#include "NewsProviderSet.h"

CNewsCage::~CNewsCage() { Reset(); }

std::string CNewsCage::Code(const char* p, size_t n) {
  std::string s(p, strnlen(p, n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void CNewsCage::Reset() {
  DropProviders(nullptr);
  m_categories.clear();
  m_loaded = false;
}

BOOL CNewsCage::LoadProviders(LPCSTR lpszProvider) {
  NewsProviderRec* block = nullptr;
  int count = 0;
  if (!VeltGetNewsProviderInfos(&block, &count)) return FALSE;
  std::vector<NewsProviderRec> listed(block, block + (count > 0 ? count : 0));
  delete[] block;
  const std::string one = lpszProvider ? Code(lpszProvider, strlen(lpszProvider)) : std::string();
  if (one.empty()) {
    m_providers = listed;
    NewsCategoryRec* cats = nullptr;
    int n = 0;
    m_categories.clear();
    if (VeltGetNewsCategoryInfos(&cats, &n)) {
      m_categories.assign(cats, cats + (n > 0 ? n : 0));
      delete[] cats;
    }
    m_loaded = true;
  } else {
    const NewsProviderRec* found = nullptr;
    for (const NewsProviderRec& r : listed)
      if (Code(r.code, sizeof r.code) == one) found = &r;
    if (!found) return FALSE;
    bool replaced = false;
    for (NewsProviderRec& r : m_providers)
      if (Code(r.code, sizeof r.code) == one) {
        r = *found;
        replaced = true;
      }
    if (!replaced) m_providers.push_back(*found);
    m_loaded = true;
  }
  // A subscription of a provider the proxy no longer lists goes.
  for (auto it = m_subscribed.begin(); it != m_subscribed.end();) {
    bool listedNow = false;
    for (const NewsProviderRec& r : m_providers) listedNow = listedNow || Code(r.code, sizeof r.code) == *it;
    if (listedNow) {
      ++it;
    } else {
      VeltRemoveNews(it->c_str());
      it = m_subscribed.erase(it);
    }
  }
  return TRUE;
}

void CNewsCage::DropProviders(LPCSTR lpszProvider) {
  const std::string one = lpszProvider ? Code(lpszProvider, strlen(lpszProvider)) : std::string();
  RemoveNews(one.c_str());
  if (one.empty()) {
    m_providers.clear();
    return;
  }
  for (auto it = m_providers.begin(); it != m_providers.end();)
    it = Code(it->code, sizeof it->code) == one ? m_providers.erase(it) : it + 1;
}

BOOL CNewsCage::AddNews(LPCSTR lpszProvider) {
  const std::string one = lpszProvider ? Code(lpszProvider, strlen(lpszProvider)) : std::string();
  BOOL any = FALSE;
  for (const NewsProviderRec& r : m_providers) {
    const std::string code = Code(r.code, sizeof r.code);
    if ((!one.empty() && code != one) || m_subscribed.count(code)) continue;
    if (VeltAddNews(code.c_str())) {
      m_subscribed.insert(code);
      any = TRUE;
    }
  }
  return any;
}

BOOL CNewsCage::RemoveNews(LPCSTR lpszProvider) {
  const std::string one = lpszProvider ? Code(lpszProvider, strlen(lpszProvider)) : std::string();
  BOOL any = FALSE;
  for (auto it = m_subscribed.begin(); it != m_subscribed.end();) {
    if (!one.empty() && *it != one) {
      ++it;
      continue;
    }
    VeltRemoveNews(it->c_str());
    it = m_subscribed.erase(it);
    any = TRUE;
  }
  return any;
}

BOOL CNewsCage::IsSubscribed(LPCSTR lpszProvider) const {
  return lpszProvider && m_subscribed.count(Code(lpszProvider, strlen(lpszProvider))) != 0;
}

int CNewsCage::HandleNotify(int nKind, const void* pRecord) const {
  const bool news = nKind == 12 || (nKind >= 16 && nKind <= 19) || nKind == 23;
  if (!news || !pRecord) return 0;
  const char* code = static_cast<const char*>(pRecord);
  return m_subscribed.count(Code(code, sizeof(NewsProviderRec::code))) ? 1 : 0;
}

BOOL CNewsCage::FillProviderSet(CNewsProviderSet& set) const {
  if (!m_loaded) return FALSE;
  set.Assign(m_providers, m_categories);
  return TRUE;
}

BOOL CNewsCage::NewestProviderDays(int& nNewest, int& nEarliest) const {
  BOOL any = FALSE;
  for (const NewsProviderRec& r : m_providers) {
    NewsDayRec* days = nullptr;
    int count = 0;
    if (!VeltGetNewsSymbolInfos(Code(r.code, sizeof r.code).c_str(), &days, &count)) continue;
    int newest = 0, earliest = 0;
    for (int i = 0; i < count; i++) {
      if (days[i].tag > newest) newest = days[i].tag;
      if (earliest == 0 || days[i].tag < earliest) earliest = days[i].tag;
    }
    delete[] days;
    if (count > 0 && (!any || newest > nNewest)) {
      nNewest = newest;
      nEarliest = earliest;
      any = TRUE;
    }
  }
  return any;
}

BOOL CNewsCage::GetLatestStamp(int& nDate) const {
  int earliest = 0;
  return NewestProviderDays(nDate, earliest);
}

BOOL CNewsCage::GetEarliestStamp(int& nDate) const {
  int newest = 0;
  return NewestProviderDays(newest, nDate);
}

BOOL CNewsCage::GetNewsDetail(LPCSTR lpszProvider, LPCSTR lpszDate, int nSerial, CString& strText,
                              LPCSTR lpszAppId) const {
  strText.Empty();
  if (!lpszProvider || !lpszDate) return FALSE;
  const std::string code = Code(lpszProvider, strlen(lpszProvider));
  bool listed = false;
  for (const NewsProviderRec& r : m_providers) listed = listed || Code(r.code, sizeof r.code) == code;
  if (!listed) return FALSE;
  void* day = VeltGetNewsSymbol(code.c_str(), lpszDate);
  if (!day) return FALSE;
  char* text = nullptr;
  int length = 0;
  const BOOL ok = VeltGetNewsDetail(day, nSerial, &text, &length, lpszAppId ? lpszAppId : "");
  VeltReleaseNewsSymbol(day);
  if (!ok) return FALSE;
  if (text && length > 0) strText = CString(text, length);
  delete[] text;
  return TRUE;
}
