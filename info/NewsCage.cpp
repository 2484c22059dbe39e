#include "NewsCage.h"

#include <VeltProxy.h>

#include <StockList.h>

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

// ---- the headline list

void CNewsHeadlineList::CollectSymbolNews(const CStockList* pList, CStringArray& ids) {
  ids.RemoveAll();
  if (!pList) return;
  for (int i = 0; i < pList->GetCount(); i++) {
    CString id;
    if (pList->GetSymbolID(i, id) && !id.IsEmpty()) ids.Add(id);
  }
}

bool CNewsHeadlineList::InRange(int nDate, const Filter& filter) {
  return filter.nFromDate <= 0 || (nDate >= filter.nFromDate && nDate <= filter.nToDate);
}

BOOL CNewsHeadlineList::Passes(const NewsHeadlineRec& rec, const Filter& filter) {
  if (filter.pSet && !filter.pSet->PassesProvider(CNewsProviderSet::FieldText(rec.code, sizeof rec.code))) return FALSE;
  auto related = [&](bool symbols, const CStringArray& wanted) {
    for (int i = 0; rec.related && i < rec.relatedCount; i++) {
      const CString code = CNewsProviderSet::FieldText(rec.related[i], kNewsRelatedSize);
      // Symbol ids carry their exchange after a dot; category codes none.
      if ((code.Find('.') >= 0) != symbols) continue;
      for (int k = 0; k < wanted.GetSize(); k++)
        if (code.CompareNoCase(wanted[k]) == 0) return true;
    }
    return false;
  };
  if (filter.pSymbols && !related(true, *filter.pSymbols)) return FALSE;
  if (filter.pCategories && !related(false, *filter.pCategories)) return FALSE;
  if (filter.pRelated && !filter.pRelated->empty()) {
    bool named = false;
    for (int i = 0; !named && rec.related && i < rec.relatedCount; i++) {
      CString code = CNewsProviderSet::FieldText(rec.related[i], kNewsRelatedSize);
      code.TrimRight();
      for (const std::string& id : *filter.pRelated) named = named || code == id.c_str();
    }
    if (!named) return FALSE;
  }
  return TRUE;
}

void CNewsHeadlineList::AddDay(const char* code, const char* date, int nFirst, int nCount, const Filter& filter,
                               std::vector<Entry>& out) const {
  void* day = VeltGetNewsSymbol(code, date);
  if (!day) return;
  constexpr int kChunk = 64;
  NewsHeadlineRec buf[kChunk];
  for (int start = nFirst; nCount < 0 || start < nFirst + nCount;) {
    const int want = nCount < 0 ? kChunk : std::min(kChunk, nFirst + nCount - start);
    std::memset(buf, 0, sizeof buf);
    const int got = VeltGetNewsHeadline(day, buf, start, want, "");
    for (int i = 0; i < got && i < want; i++) {
      Entry e;
      e.rec = buf[i];
      e.related.reset(buf[i].related);  // the record's block is ours to free
      if (Passes(e.rec, filter)) out.push_back(std::move(e));
    }
    if (got < want) break;
    start += got;
  }
  VeltReleaseNewsSymbol(day);
}

bool CNewsHeadlineList::Newer(const NewsHeadlineRec& a, const NewsHeadlineRec& b) {
  const int d = strncmp(a.date, b.date, sizeof a.date);
  if (d) return d > 0;
  const int t = strncmp(a.time, b.time, sizeof a.time);
  if (t) return t > 0;
  return a.serial > b.serial;
}

void CNewsHeadlineList::SortNewestFirst(std::vector<Entry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return Newer(a.rec, b.rec); });
}

int CNewsHeadlineList::Insert(Entry&& e) {
  if (IndexOf(e.rec) >= 0) return -1;
  // After the entries newer than it or as new: the list stays newest first.
  auto at = std::upper_bound(m_entries.begin(), m_entries.end(), e,
                             [](const Entry& x, const Entry& y) { return Newer(x.rec, y.rec); });
  at = m_entries.insert(at, std::move(e));
  return int(at - m_entries.begin());
}

int CNewsHeadlineList::AddHeadline(const NewsHeadlineRec& rec) {
  Entry e;
  e.rec = rec;
  e.rec.related = nullptr;
  e.rec.relatedCount = 0;
  if (rec.related && rec.relatedCount > 0) {
    e.related.reset(new char[rec.relatedCount][kNewsRelatedSize]);
    std::memcpy(e.related.get(), rec.related, size_t(rec.relatedCount) * kNewsRelatedSize);
    e.rec.related = e.related.get();
    e.rec.relatedCount = rec.relatedCount;
  }
  return Insert(std::move(e));
}

BOOL CNewsHeadlineList::LoadHeadlines(const Filter& filter, int nCount) {
  if (!m_pCage || !filter.pSet) return FALSE;
  m_pCage->AddNews(nullptr);
  std::vector<Entry> loaded;
  for (int p = 0; p < filter.pSet->GetProviderCount(); p++) {
    NewsProviderRec prov{};
    if (!filter.pSet->GetProvider(p, prov)) continue;
    const CString code = CNewsProviderSet::FieldText(prov.code, sizeof prov.code);
    if (!filter.pSet->PassesProvider(code)) continue;
    NewsDayRec* days = nullptr;
    int n = 0;
    if (!VeltGetNewsSymbolInfos(code, &days, &n)) continue;
    for (int d = 0; d < n; d++)
      if (InRange(days[d].tag, filter))
        AddDay(code, CNewsProviderSet::FieldText(days[d].date, sizeof days[d].date), 1, -1, filter, loaded);
    delete[] days;
  }
  SortNewestFirst(loaded);
  if (nCount >= 0 && loaded.size() > size_t(nCount)) loaded.resize(size_t(nCount));
  m_entries = std::move(loaded);
  return TRUE;
}

int CNewsHeadlineList::LoadHeadline(const NewsNotifyRec& rec, const Filter& filter) {
  const CString code = CNewsProviderSet::FieldText(rec.code, sizeof rec.code);
  const CString date = CNewsProviderSet::FieldText(rec.date, sizeof rec.date);
  if (code.IsEmpty() || date.IsEmpty() || rec.first < 1 || rec.count < 1 || !InRange(atoi(date), filter)) return 0;
  std::vector<Entry> fresh;
  AddDay(code, date, rec.first, std::min(rec.count, 10000), filter, fresh);
  int added = 0;
  for (Entry& e : fresh)
    if (Insert(std::move(e)) >= 0) added++;
  return added;
}

void CNewsHeadlineList::RequestUpdate(const CStringArray*) {
  m_entries.clear();
  VeltUpdateNews("");
}

BOOL CNewsHeadlineList::GetHeadline(int nIndex, NewsHeadlineRec& rec) const {
  const NewsHeadlineRec* p = GetAt(nIndex);
  if (!p) return FALSE;
  rec = *p;
  return TRUE;
}

const NewsHeadlineRec* CNewsHeadlineList::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? &m_entries[size_t(nIndex)].rec : nullptr;
}

BOOL CNewsHeadlineList::SameHeadline(const NewsHeadlineRec& a, const NewsHeadlineRec& b) {
  return strncmp(a.code, b.code, sizeof a.code) == 0 && strncmp(a.date, b.date, sizeof a.date) == 0 &&
         a.serial == b.serial;
}

int CNewsHeadlineList::IndexOf(const NewsHeadlineRec& rec) const {
  for (size_t i = 0; i < m_entries.size(); i++)
    if (SameHeadline(m_entries[i].rec, rec)) return int(i);
  return -1;
}

BOOL CNewsHeadlineList::GetArticle(int nIndex, CString& strText) const {
  strText.Empty();
  const NewsHeadlineRec* p = GetAt(nIndex);
  if (!p || !m_pCage) return FALSE;
  return m_pCage->GetNewsDetail(CNewsProviderSet::FieldText(p->code, sizeof p->code),
                                CNewsProviderSet::FieldText(p->date, sizeof p->date), p->serial, strText, "");
}
