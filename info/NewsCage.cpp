#include "NewsCage.h"

#include <VeltProxy.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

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

std::vector<std::string> CNewsCage::GetProviderCodes() const {
  std::vector<std::string> out;
  for (const NewsProviderRec& r : m_providers) out.push_back(Code(r.code, sizeof r.code));
  return out;
}

// ---- CNewsHeadlineList

namespace {

std::string Trimmed(const char* p, size_t n) {
  std::string s(p, strnlen(p, n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int DateNumber(LPCSTR lpsz) { return lpsz ? atoi(lpsz) : 0; }

// Newest first: date, then time, then the serial.
bool Newer(const NewsHeadlineRec& a, const NewsHeadlineRec& b) {
  const int c = strncmp(a.date, b.date, sizeof a.date);
  if (c) return c > 0;
  const int t = strncmp(a.time, b.time, sizeof a.time);
  if (t) return t > 0;
  return a.serial > b.serial;
}

}  // namespace

void CNewsHeadlineList::Free(NewsHeadlineRec& rec) {
  delete[] rec.related;
  rec.related = nullptr;
  rec.relatedCount = 0;
}

void CNewsHeadlineList::RemoveAll() {
  for (NewsHeadlineRec& rec : m_entries) Free(rec);
  m_entries.clear();
}

void CNewsHeadlineList::RequestUpdate(LPCSTR lpszSymbol) {
  VeltUpdateNews(lpszSymbol ? lpszSymbol : "");
  RemoveAll();
}

BOOL CNewsHeadlineList::CollectSymbolNews(LPCSTR lpszSymbol, std::vector<std::string>& ids) {
  ids.clear();
  const std::string id = lpszSymbol ? Trimmed(lpszSymbol, strlen(lpszSymbol)) : std::string();
  if (id.empty()) return FALSE;
  ids.push_back(id);
  return TRUE;
}

bool CNewsHeadlineList::Concerns(const NewsHeadlineRec& rec, const std::vector<std::string>& ids) {
  if (ids.empty()) return true;
  for (int i = 0; rec.related && i < rec.relatedCount; i++) {
    const std::string code = Trimmed(rec.related[i], kNewsRelatedSize);
    for (const std::string& id : ids)
      if (code == id) return true;
  }
  return false;
}

void CNewsHeadlineList::ReadDay(const std::string& provider, const std::string& date, int nFrom,
                                const std::vector<std::string>& ids, std::vector<NewsHeadlineRec>& out) const {
  void* day = VeltGetNewsSymbol(provider.c_str(), date.c_str());
  if (!day) return;
  constexpr int kChunk = 64;
  NewsHeadlineRec buf[kChunk];
  for (int start = nFrom;;) {
    memset(buf, 0, sizeof buf);
    const int n = VeltGetNewsHeadline(day, buf, start, kChunk, "");
    for (int i = 0; i < n; i++) {
      if (Concerns(buf[i], ids))
        out.push_back(buf[i]);
      else
        Free(buf[i]);
      start = std::max(start, buf[i].serial + 1);
    }
    if (n < kChunk) break;
  }
  VeltReleaseNewsSymbol(day);
}

int CNewsHeadlineList::LoadHeadlines(const CNewsProviderSet* pSet, const std::vector<std::string>& ids,
                                     LPCSTR lpszFrom, LPCSTR lpszTo, int nCount) {
  RemoveAll();
  std::vector<std::string> providers;
  if (pSet) {
    NewsProviderRec rec;
    for (int i = 0; pSet->GetProvider(i, rec); i++) providers.push_back(Trimmed(rec.code, sizeof rec.code));
  } else if (m_pCage) {
    providers = m_pCage->GetProviderCodes();
  }
  const int from = DateNumber(lpszFrom), to = DateNumber(lpszTo);
  if (from <= 0 || to < from) return 0;
  for (const std::string& provider : providers) {
    NewsDayRec* days = nullptr;
    int count = 0;
    if (!VeltGetNewsSymbolInfos(provider.c_str(), &days, &count)) continue;
    std::unique_ptr<NewsDayRec[]> owned(days);
    for (int i = 0; i < count; i++)
      if (days[i].tag >= from && days[i].tag <= to)
        ReadDay(provider, Trimmed(days[i].date, sizeof days[i].date), 1, ids, m_entries);
  }
  std::stable_sort(m_entries.begin(), m_entries.end(), Newer);
  if (nCount >= 0 && GetCount() > nCount) {
    for (size_t i = size_t(nCount); i < m_entries.size(); i++) Free(m_entries[i]);
    m_entries.resize(size_t(nCount));
  }
  return GetCount();
}

BOOL CNewsHeadlineList::LoadHeadline(const NewsNotifyRec* pRec, const CNewsProviderSet* pSet,
                                     const std::vector<std::string>& ids, LPCSTR lpszFrom, LPCSTR lpszTo) {
  if (!pRec) return FALSE;
  const std::string provider = Trimmed(pRec->code, sizeof pRec->code), date = Trimmed(pRec->date, sizeof pRec->date);
  const int d = atoi(date.c_str());
  if (d <= 0 || d < DateNumber(lpszFrom) || d > DateNumber(lpszTo)) return FALSE;
  if (pSet) {
    bool listed = false;
    NewsProviderRec rec;
    for (int i = 0; pSet->GetProvider(i, rec); i++) listed = listed || Trimmed(rec.code, sizeof rec.code) == provider;
    if (!listed) return FALSE;
  }
  std::vector<NewsHeadlineRec> got;
  ReadDay(provider, date, std::max(1, pRec->first), ids, got);
  BOOL added = FALSE;
  for (NewsHeadlineRec& rec : got) {
    if (rec.serial >= pRec->first + std::max(1, pRec->count) || IndexOf(rec) >= 0) {
      Free(rec);
      continue;
    }
    m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), rec, Newer), rec);
    added = TRUE;
  }
  return added;
}

const NewsHeadlineRec* CNewsHeadlineList::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? &m_entries[size_t(nIndex)] : nullptr;
}

BOOL CNewsHeadlineList::GetHeadline(int nIndex, NewsHeadlineRec& rec) const {
  const NewsHeadlineRec* p = GetAt(nIndex);
  if (!p) return FALSE;
  rec = *p;
  return TRUE;
}

int CNewsHeadlineList::IndexOf(const NewsHeadlineRec& rec) const {
  for (int i = 0; i < GetCount(); i++) {
    const NewsHeadlineRec& e = m_entries[size_t(i)];
    if (e.serial == rec.serial && !strncmp(e.code, rec.code, sizeof e.code) &&
        !strncmp(e.date, rec.date, sizeof e.date))
      return i;
  }
  return -1;
}
