/*
 * Keeps the headlines of the feed's news providers in one store, newest first, and cuts filtered
 * lists of copies from it. OnNewsNotify turns a notification into a reload of providers,
 * categories or a run of serials; a provider entry reads its days from the feed and hands their
 * headlines to the shared store in batches. The store's rows own the records' memory blocks and
 * item assignment leaves them there, so matching on related codes has to run on the store's rows
 * before a copy is taken. Code arrays given as filters must be in SortCodes order, because they
 * are searched by halving. Article texts are not kept here but fetched through the provider's day
 * handle.
 */
#include "NewsCage.h"

#include <KorrProxy.h>
#include <StockList.h>
#include <VeltProxy.h>
#include <zephStock.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <vector>

#include "NewsProviderSet.h"
#include "ZephLog.h"

namespace {

CZephLog s_log;  // the main log

// Stops at the first character that is not a digit, a terminator included, and gives -1, so a part
// that ends early is not read past its end. "09" with n = 2 gives 9.
int Digits(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; i++) {
    if (p[i] < '0' || p[i] > '9') return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

// The record fields have a fixed width and may be filled to the last byte without a terminator, so
// the length is bounded by the field and not left to strlen.
CString Field(const char* p, size_t n) { return CString(p, int(strnlen(p, n))); }

// A related code field without its blanks; empty for a blank-started one.
CString RelatedCode(const char* p) {
  if (p[0] == ' ') return CString();
  CString s = Field(p, kNewsRelatedSize);
  s.Trim();
  return s;
}

// A binary search in strcmp order: the array must have been through SortCodes, otherwise present
// codes are missed. Duplicates do no harm, and a null array contains nothing, so a filter that is
// on but has no list lets no headline through.
bool InSorted(const CStringArray* pCodes, const CString& code) {
  if (!pCodes) return false;
  INT_PTR lo = 0, hi = pCodes->GetSize();
  while (lo < hi) {
    const INT_PTR mid = (lo + hi) / 2;
    const int c = strcmp(pCodes->GetAt(mid), code);
    if (c == 0) return true;
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return false;
}

// February gets its 29th day in 2024 and 2000 but not in 1900. The month is tested before it
// indexes the table.
bool CalendarDate(int y, int m, int d) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// The day (yyyymmdd) a time value falls on.
int DayOf(int64_t t, const char* date) {
  const int y = Digits(date, 4), m = Digits(date + 4, 2), d = Digits(date + 6, 2);
  // A real calendar date is taken as written; another one goes by the time value, which mktime has
  // already rolled over. "20240230" is stored under 20240301, the same day FindHeadline works out
  // for that text.
  if (CalendarDate(y, m, d)) return y * 10000 + m * 100 + d;
  const time_t tt = static_cast<time_t>(t);
  struct tm tm {};
  localtime_r(&tt, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// Compares at most the field's width, so both sides must be at least that long or end earlier.
int CodeCompare(const char* a, const char* b) { return strncmp(a, b, sizeof(NewsHeadlineRec::code)); }

}  // namespace

// Local time in seconds from "yyyymmdd" and "hhmmss"; 0 means no usable date, and LoadDayHeadlines
// drops such records. A time that is absent or not six characters long counts as midnight, and a
// time part with a non-digit counts as 0.
int64_t MakeNewsTime(LPCSTR lpszDate, LPCSTR lpszTime) {
  if (!lpszDate || strlen(lpszDate) != 8) return 0;
  const int y = Digits(lpszDate, 4), mo = Digits(lpszDate + 4, 2), d = Digits(lpszDate + 6, 2);
  if (y <= 0 || mo <= 0 || d <= 0) return 0;
  int h = 0, mi = 0, s = 0;
  if (lpszTime && strlen(lpszTime) == 6) {
    h = std::max(0, Digits(lpszTime, 2));
    mi = std::max(0, Digits(lpszTime + 2, 2));
    s = std::max(0, Digits(lpszTime + 4, 2));
  }
  // One local conversion per hour of a date: a day's load asks the same hour again and again.
  thread_local int lastKey = -1;
  thread_local int64_t lastHour = 0;
  // Distinct for real months, days and hours, and within int up to the year 9999. Minutes and
  // seconds stay out of the key because they are added to the cached hour: 09:30:15 is the value
  // for 09:00 plus 1815.
  const int key = ((y * 13 + mo) * 32 + d) * 100 + h;
  if (key != lastKey) {
    struct tm tm {};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    // Leaves it to mktime whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    const time_t t = mktime(&tm);
    // Returns before the key is stored, so a failed conversion never becomes the cached hour.
    if (t == time_t(-1)) return 0;
    lastKey = key;
    lastHour = static_cast<int64_t>(t);
  }
  return lastHour + mi * 60 + s;
}

// ---- headline item

CNewsHeadlineItem::~CNewsHeadlineItem() { FreeBlocks(m_rec); }

// The pointers are cleared after the delete, so calling this again on the same record does
// nothing. LoadDayHeadlines relies on that for slots whose blocks have moved to an item.
void CNewsHeadlineItem::FreeBlocks(NewsHeadlineRec& rec) {
  delete[] rec.related;
  delete[] static_cast<char*>(rec.block);
  rec.related = nullptr;
  rec.block = nullptr;
}

// The target's own blocks go first, which is why self-assignment must leave early. The copy keeps
// relatedCount although its related pointer is null, so code that walks the related codes must
// test the pointer and not just the count.
CNewsHeadlineItem& CNewsHeadlineItem::operator=(const CNewsHeadlineItem& other) {
  if (this == &other) return *this;
  FreeBlocks(m_rec);
  m_nTag = other.m_nTag;
  m_tTime = other.m_tTime;
  m_strKey = other.m_strKey;
  m_strRelatedSymbols = other.m_strRelatedSymbols;
  m_strRelatedCategories = other.m_strRelatedCategories;
  m_rec = other.m_rec;
  m_rec.related = nullptr;  // the blocks stay the store's
  m_rec.block = nullptr;
  m_bAlternate = other.m_bAlternate;
  m_nDay = other.m_nDay;
  return *this;
}

// Resets the shade to 1 as well, so a caller that wants to keep the row's look has to save it
// first, as Replace does.
void CNewsHeadlineItem::ClearRecord() {
  FreeBlocks(m_rec);
  m_nTag = 0;
  m_tTime = 0;
  m_nDay = 0;
  std::memset(&m_rec, 0, sizeof m_rec);
  m_bAlternate = 1;
}

// Compares what a reader sees, provider, date, time and title, but not the serial. IsSameKey is
// the counterpart that goes by provider, date and serial.
BOOL CNewsHeadlineItem::IsSameHeadline(const NewsHeadlineRec* p) const {
  return p && CodeCompare(m_rec.code, p->code) == 0 && strncmp(m_rec.date, p->date, sizeof p->date) == 0 &&
         strncmp(m_rec.time, p->time, sizeof p->time) == 0 && strncmp(m_rec.title, p->title, sizeof p->title) == 0;
}

BOOL CNewsHeadlineItem::IsSameKey(const NewsNotifyRec* p) const {
  return p && CodeCompare(m_rec.code, p->code) == 0 && strncmp(m_rec.date, p->date, sizeof p->date) == 0 &&
         m_rec.serial == p->first;
}

// The filters that are switched on must all pass: tag, provider, category, symbol. Without a set
// everything matches. With a set naming providers A and B, a headline of C fails even while the
// provider filter is off; with that filter on and only A selected, B fails too.
BOOL CNewsHeadlineItem::Matches(const CNewsProviderSet* pSet, const CStringArray* pSymbols,
                                const CStringArray* pCategories) const {
  if (!pSet) return TRUE;
  if (pSet->GetFilterTagged() && m_nTag == 0) return FALSE;
  // A set naming providers offers only those (the login's news rights):
  // another provider's headline never shows, filtered by provider or not.
  if (pSet->GetFilterProvider() || pSet->GetProviderCount() > 0) {
    // The search ends at the first entry with the headline's code, and that entry's selection
    // decides.
    bool offered = false, chosen = false;
    for (int i = 0; !offered && i < pSet->GetProviderCount(); i++) {
      NewsProviderRec p{};
      offered = pSet->GetProvider(i, p) && CodeCompare(p.code, m_rec.code) == 0;
      chosen = offered && pSet->GetProviderSel(i);
    }
    if (!offered || (pSet->GetFilterProvider() && !chosen)) return FALSE;
  }
  // True when at least one related code is in the list. An item without its related block has no
  // codes to offer and fails both the category and the symbol filter, so this must be asked of the
  // store's rows and not of assigned copies.
  auto named = [&](const CStringArray* pCodes) {
    for (int i = 0; m_rec.related && i < m_rec.relatedCount; i++) {
      const CString code = RelatedCode(m_rec.related[i]);
      if (!code.IsEmpty() && InSorted(pCodes, code)) return true;
    }
    return false;
  };
  if (pSet->GetFilterCategory() && !named(pCategories)) return FALSE;
  if (pSet->GetFilterSymbol() && !named(pSymbols)) return FALSE;
  return TRUE;
}

// Dates written as yyyymmdd sort as text in calendar order, so strcmp is enough. Both ends belong
// to the range, and if either bound is null or empty the range is not applied at all.
BOOL CNewsHeadlineItem::IsInDateRange(const CNewsProviderSet* pSet, LPCSTR lpszFrom, LPCSTR lpszTo) const {
  if (!pSet || !pSet->GetFilterDate() || !lpszFrom || !*lpszFrom || !lpszTo || !*lpszTo) return TRUE;
  const CString date = Field(m_rec.date, sizeof m_rec.date);
  return strcmp(lpszFrom, date) <= 0 && strcmp(date, lpszTo) <= 0;
}

// Appends to the two text lists and at the end strips their last comma. Callers must empty both
// first: a second run on "2330.TW" would otherwise append the next code with no comma between.
void CNewsHeadlineItem::UpdateRelated(const CNewsProviderSet* pSet, const CStringArray* pSymbols) {
  if (!m_rec.related || m_rec.relatedCount <= 0) return;
  const bool stopAtSymbol = pSet && pSet->GetFilterSymbol();
  for (int i = 0; i < m_rec.relatedCount; i++) {
    const CString code = RelatedCode(m_rec.related[i]);
    if (code.IsEmpty()) continue;
    // With the symbol filter on, the walk ends at the first code that is itself a filter symbol;
    // that code and those after it are left out. Related codes 2317.TW, IND01, 2330.TW, 2454.TW
    // with 2330.TW filtered give symbols "2317.TW" and categories "IND01", since a dot marks a
    // symbol.
    if (stopAtSymbol && InSorted(pSymbols, code)) break;
    CString& text = code.Find('.') >= 0 ? m_strRelatedSymbols : m_strRelatedCategories;
    // Whole entries only: "2330.TW" is not in "12330.TW,".
    if (("," + text).Find("," + code + ",") < 0) text += code + ",";
  }
  if (m_strRelatedSymbols.Right(1) == ",") m_strRelatedSymbols.Delete(m_strRelatedSymbols.GetLength() - 1);
  if (m_strRelatedCategories.Right(1) == ",") m_strRelatedCategories.Delete(m_strRelatedCategories.GetLength() - 1);
}

// ---- headline store

CNewsHeadlineStore::~CNewsHeadlineStore() { RemoveAll(); }

// Negative when a stands above b: the later time first, then the higher code, then the higher
// serial. At equal time and code, serial 7 stands above serial 5. Zero means the same row, which
// inserts then replace. LowerBound, InsertBatch and CNewsHeadlineList::InsertCopy depend on this
// one order.
int CNewsHeadlineStore::Compare(int64_t tA, const NewsHeadlineRec& a, int64_t tB, const NewsHeadlineRec& b) {
  if (tA != tB) return tA > tB ? -1 : 1;
  const int c = CodeCompare(a.code, b.code);
  if (c) return c > 0 ? -1 : 1;
  if (a.serial != b.serial) return a.serial > b.serial ? -1 : 1;
  return 0;
}

// The first row that does not stand above the given key, or the row count if there is none. With
// rows at times 300, 200 and 100, a headline at 250 gets index 1. The 0 passed as the searched
// value is a dummy; the comparison uses the captured time and record.
size_t CNewsHeadlineStore::LowerBound(int64_t tTime, const NewsHeadlineRec& rec) const {
  return size_t(std::lower_bound(m_items.begin(), m_items.end(), 0,
                                 [&](const CNewsHeadlineItem* p, int) {
                                   return Compare(p->m_tTime, p->m_rec, tTime, rec) < 0;
                                 }) -
                m_items.begin());
}

// Moves the record into the item. The item must hold no blocks when this is called, because they
// are overwritten without being freed. The day has to be worked out before the source is zeroed,
// as it reads the source's date.
void CNewsHeadlineStore::Fill(CNewsHeadlineItem& item, int nTag, int64_t tTime, const CString& strKey,
                              NewsHeadlineRec* pRec) {
  item.m_nTag = nTag;
  item.m_tTime = tTime;
  item.m_strKey = strKey;
  item.m_rec = *pRec;
  item.m_nDay = DayOf(tTime, pRec->date);
  std::memset(pRec, 0, sizeof *pRec);  // the blocks are the item's now
}

void CNewsHeadlineStore::Replace(CNewsHeadlineItem& item, const Pending& b) {
  const BYTE shade = item.m_bAlternate;
  item.ClearRecord();
  Fill(item, b.nTag, b.tTime, b.strKey, b.pRec);
  item.m_bAlternate = shade;
}

// When memory runs out the source record is left untouched and still owns its blocks, so the
// caller frees them.
CNewsHeadlineItem* CNewsHeadlineStore::NewItem(int nTag, int64_t tTime, const CString& strKey, NewsHeadlineRec* pRec) {
  auto* p = new (std::nothrow) CNewsHeadlineItem;
  if (p) Fill(*p, nTag, tTime, strKey, pRec);
  return p;
}

void CNewsHeadlineStore::Insert(int nTag, int64_t tTime, const CString* pKey, NewsHeadlineRec* pRec) {
  if (!pRec) return;
  std::vector<Pending> one{{nTag, tTime, pKey ? *pKey : CString(), pRec}};
  InsertBatch(one);
}

// Each pending record must be non-null. Records that are taken over come back zeroed; one dropped
// for lack of memory keeps its blocks for the caller. Both paths below have to yield the same rows
// and shades, so a change to the rules of one must be made in the other.
void CNewsHeadlineStore::InsertBatch(std::vector<Pending>& batch) {
  if (batch.empty()) return;
  // A small batch goes in one by one; a day's load merges once. Either way
  // each new row is shaded against the row below it at the moment it comes
  // in (or the row above when it is last; 1 into an empty store).
  if (batch.size() < 8) {
    for (Pending& b : batch) {
      const size_t at = LowerBound(b.tTime, *b.pRec);
      // A row with the same time, code and serial is overwritten in place; nothing moves and its
      // neighbours' shades stay right.
      if (at < m_items.size() && Compare(m_items[at]->m_tTime, m_items[at]->m_rec, b.tTime, *b.pRec) == 0) {
        Replace(*m_items[at], b);
        continue;
      }
      CNewsHeadlineItem* p = NewItem(b.nTag, b.tTime, b.strKey, b.pRec);
      if (!p) continue;  // no memory: the headline is dropped
      if (at < m_items.size())
        p->m_bAlternate = !m_items[at]->m_bAlternate;
      else
        p->m_bAlternate = m_items.empty() ? 1 : !m_items.back()->m_bAlternate;
      m_items.insert(m_items.begin() + std::ptrdiff_t(at), p);
    }
    return;
  }
  // The merge: every batch row's final place, then its shade as the single
  // inserts in the batch's order would give it.
  struct Row {
    CNewsHeadlineItem* item;
    int order;  // batch order; -1 an item already stored
  };
  std::vector<int> byOrder(batch.size());
  for (size_t i = 0; i < batch.size(); i++) byOrder[i] = int(i);
  // Sorts indexes, because the batch order is needed again for the shades. Stable, so records with
  // equal keys stay in batch order and the later one is the last to overwrite the row.
  std::stable_sort(byOrder.begin(), byOrder.end(), [&](int a, int b) {
    return Compare(batch[size_t(a)].tTime, *batch[size_t(a)].pRec, batch[size_t(b)].tTime, *batch[size_t(b)].pRec) < 0;
  });
  std::vector<Row> merged;
  merged.reserve(m_items.size() + batch.size());
  std::vector<size_t> placeOf(batch.size(), size_t(-1));  // merged index of each batch row
  size_t s = 0;
  for (size_t k = 0; k < byOrder.size(); k++) {
    Pending& b = batch[size_t(byOrder[k])];
    while (s < m_items.size() && Compare(m_items[s]->m_tTime, m_items[s]->m_rec, b.tTime, *b.pRec) < 0)
      merged.push_back({m_items[s++], -1});
    // The stored row is not yet passed over here: s stays put, so a further record with the same
    // key meets it again, and a later pass or the closing loop carries it into the merged list.
    if (s < m_items.size() && Compare(m_items[s]->m_tTime, m_items[s]->m_rec, b.tTime, *b.pRec) == 0) {
      // A serial loaded again: the stored row takes the record and keeps its shade.
      Replace(*m_items[s], b);
      continue;
    }
    if (!merged.empty() && merged.back().order >= 0 &&
        Compare(merged.back().item->m_tTime, merged.back().item->m_rec, b.tTime, *b.pRec) == 0) {
      // The same serial twice in one batch: the later record wins the row.
      Replace(*merged.back().item, b);
      continue;
    }
    CNewsHeadlineItem* p = NewItem(b.nTag, b.tTime, b.strKey, b.pRec);
    if (!p) continue;
    // Stays at size_t(-1) for records that replaced a row or found no memory, and the shading pass
    // skips those.
    placeOf[size_t(byOrder[k])] = merged.size();
    merged.push_back({p, byOrder[k]});
  }
  while (s < m_items.size()) merged.push_back({m_items[s++], -1});
  // Shades in batch order: the row below a new one is the next merged row
  // already present (stored, or of an earlier batch row).
  std::vector<size_t> nextStored(merged.size() + 1, size_t(-1)), prevStored(merged.size() + 1, size_t(-1));
  // The nearest stored row at or below i, and with the next loop the nearest one strictly above i;
  // size_t(-1) stands for none. For the rows new, stored, new, stored the first array reads 1, 1,
  // 3, 3, none and the second none, none, 1, 1, 3.
  for (size_t i = merged.size(); i-- > 0;) nextStored[i] = merged[i].order < 0 ? i : nextStored[i + 1];
  for (size_t i = 0; i < merged.size(); i++)
    prevStored[i + 1] = merged[i].order < 0 ? i : prevStored[i];
  // Merged indexes of the batch rows already shaded; together with the stored rows they are what
  // single inserts would have found present so far.
  std::set<size_t> placed;
  for (size_t k = 0; k < batch.size(); k++) {
    const size_t at = placeOf[k];
    if (at == size_t(-1)) continue;
    size_t below = nextStored[at + 1];
    auto it = placed.upper_bound(at);
    // The nearer of the next stored row and the next shaded batch row counts as the row below. Say
    // one stored row has shade 1 and two batch rows land above it, the upper one first in the
    // batch: the upper gets 0 from the stored row, and the lower, coming in between, also gets 0.
    if (it != placed.end() && (below == size_t(-1) || *it < below)) below = *it;
    CNewsHeadlineItem* p = merged[at].item;
    if (below != size_t(-1)) {
      p->m_bAlternate = !merged[below].item->m_bAlternate;
    } else {
      size_t above = prevStored[at];
      if (it != placed.begin()) {
        // The row itself is not in the set yet, so the element before it is the closest shaded
        // batch row above. Adding it to the set must therefore wait until its shade is settled.
        const size_t prevPlaced = *std::prev(it);
        if (above == size_t(-1) || prevPlaced > above) above = prevPlaced;
      }
      p->m_bAlternate = above == size_t(-1) ? 1 : !merged[above].item->m_bAlternate;
    }
    placed.insert(at);
  }
  m_items.clear();
  // Every earlier stored pointer is in the merged list exactly once, so refilling the vector loses
  // no item and frees none.
  for (const Row& r : merged) m_items.push_back(r.item);
}

void CNewsHeadlineStore::RemoveAll() {
  for (CNewsHeadlineItem* p : m_items) delete p;
  m_items.clear();
}

namespace {

std::mutex& RetiredLock() {
  static auto* m = new std::mutex;
  return *m;
}

std::vector<CNewsHeadlineItem*>& RetiredHeadlines() {
  static auto* kept = new std::vector<CNewsHeadlineItem*>;  // never destroyed
  return *kept;
}

}  // namespace

// Hands the rows to a process-wide list and leaves the store empty. Only the last retired set is
// kept: what an earlier call left there is deleted now, after the lock is released so that another
// thread does not wait for the deletes.
void CNewsHeadlineStore::Retire() {
  std::vector<CNewsHeadlineItem*> before;
  {
    std::lock_guard<std::mutex> g(RetiredLock());
    before.swap(RetiredHeadlines());
    RetiredHeadlines().swap(m_items);
  }
  for (CNewsHeadlineItem* p : before) delete p;
}

CNewsHeadlineItem* CNewsHeadlineStore::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_items[size_t(nIndex)] : nullptr;
}

void CNewsHeadlineStore::RemoveProvider(LPCSTR lpszCode) {
  if (!lpszCode) return;
  char code[sizeof(NewsHeadlineRec::code)] = {};
  std::memcpy(code, lpszCode, strnlen(lpszCode, sizeof code));  // a fixed field, not always ended
  // remove_if asks about each element exactly once, so deleting inside the predicate frees each
  // matching row once. The pointers it leaves behind the new end may be stale and are only erased,
  // not followed.
  auto end = std::remove_if(m_items.begin(), m_items.end(), [&](CNewsHeadlineItem* p) {
    if (CodeCompare(p->m_rec.code, code) != 0) return false;
    delete p;
    return true;
  });
  m_items.erase(end, m_items.end());
}

// ---- provider entry

CzephNewsProviderInfo::~CzephNewsProviderInfo() { Release(TRUE); }

CString CzephNewsProviderInfo::GetCode() const { return Field(m_rec.code, sizeof m_rec.code); }

// Starts over for a provider: its old rows, day handles and day list go, then each day that
// reports serials is loaded from 1 to its highest. Release has to come before m_rec is
// overwritten, since it finds the old rows by the old code.
BOOL CzephNewsProviderInfo::Setup(const NewsProviderRec* pRec, CNewsHeadlineStore* pStore) {
  Release(FALSE);
  if (!pRec || !pStore) return FALSE;
  const CString code = Field(pRec->code, sizeof pRec->code);
  s_log(64).Write("CzephNewsProviderInfo::Setup call VeltAddNews %s", LPCSTR(code));
  VeltAddNews(code);
  m_rec = *pRec;
  m_pStore = pStore;
  NewsDayRec* days = nullptr;
  int count = 0;
  if (!VeltGetNewsSymbolInfos(code, &days, &count)) {
    // The day list is not in m_pDays yet, so Release would not free it and it is deleted here.
    delete[] days;
    Release(FALSE);
    return FALSE;
  }
  m_pDays = days;
  m_nDays = days ? std::max(0, count) : 0;
  // Handles run parallel to the day records: an index from FindDay is valid for both. A day whose
  // handle is null stays in the list but loads nothing.
  m_handles.SetSize(m_nDays);
  for (int i = 0; i < m_nDays; i++) {
    void* h = VeltGetNewsSymbol(Field(m_pDays[i].code, sizeof m_pDays[i].code),
                                Field(m_pDays[i].date, sizeof m_pDays[i].date));
    m_handles.SetAt(i, h);
    if (h && m_pDays[i].maxSerial != 0) LoadDayHeadlines(i, 1, m_pDays[i].maxSerial);
  }
  return TRUE;
}

void CzephNewsProviderInfo::Release(BOOL bForce) {
  const CString code = GetCode();
  if (m_pStore && !code.IsEmpty()) m_pStore->RemoveProvider(code);
  for (INT_PTR i = 0; i < m_handles.GetSize(); i++)
    if (void* h = m_handles.GetAt(i)) VeltReleaseNewsSymbol(h);
  m_handles.RemoveAll();
  delete[] m_pDays;
  m_pDays = nullptr;
  m_nDays = 0;
  // Setup calls VeltAddNews without counting it in m_nRef. A plain release at count 0 therefore
  // leaves that registration standing, while the destructor forces the VeltRemoveNews call.
  if ((m_nRef != 0 || bForce) && !code.IsEmpty()) {
    s_log(64).Write("CzephNewsProviderInfo::Release call VeltRemoveNews %s", LPCSTR(code));
    VeltRemoveNews(code);
  }
}

// Only the step from 0 to 1 reaches the feed, and in RemoveNews only the step from 1 to 0. Three
// adds followed by two removes leave the count at 1 after a single VeltAddNews. The logged number
// is the count before the change.
void CzephNewsProviderInfo::AddNews() {
  s_log(64).Write("CzephNewsProviderInfo::AddNews Start RefCount = %d", m_nRef);
  if (++m_nRef == 1) {
    VeltAddNews(GetCode());
    s_log(64).Write("CzephNewsProviderInfo::AddNews call VeltAddNews");
  }
}

void CzephNewsProviderInfo::RemoveNews() {
  s_log(64).Write("CzephNewsProviderInfo::RemoveNews Start RefCount = %d", m_nRef);
  // A remove without a matching add is ignored, so the count cannot fall below zero.
  if (m_nRef == 0) return;
  if (--m_nRef == 0) {
    VeltRemoveNews(GetCode());
    s_log(64).Write("CzephNewsProviderInfo::RemoveNews call VeltRemoveNews");
  }
}

const NewsDayRec* CzephNewsProviderInfo::GetDay(int nIndex) const {
  return m_pDays && nIndex >= 0 && nIndex < m_nDays ? &m_pDays[nIndex] : nullptr;
}

void* CzephNewsProviderInfo::GetDayHandle(int nIndex) const {
  return nIndex >= 0 && nIndex < m_handles.GetSize() ? m_handles.GetAt(nIndex) : nullptr;
}

int CzephNewsProviderInfo::FindDay(LPCSTR lpszDate) const {
  if (!lpszDate || !m_pDays) return -1;
  for (int i = 0; i < m_nDays; i++)
    if (Field(m_pDays[i].date, sizeof m_pDays[i].date) == lpszDate) return i;
  return -1;
}

// Reads up to nCount headlines beginning at serial nStart and passes the usable ones to the store.
// TRUE means the request was made, even if no headline came back; FALSE means there was no store,
// day, handle, count or memory.
BOOL CzephNewsProviderInfo::LoadDayHeadlines(int nDay, int nStart, int nCount) {
  NewsDayRec* day = m_pDays && nDay >= 0 && nDay < m_nDays ? &m_pDays[nDay] : nullptr;
  void* h = GetDayHandle(nDay);
  if (!m_pStore || !day || !h || nCount <= 0) return FALSE;
  // The trailing parentheses zero the slots. The closing loop frees blocks over all nCount of
  // them, including those the feed did not fill, and needs null pointers there.
  std::unique_ptr<NewsHeadlineRec[]> slots(new (std::nothrow) NewsHeadlineRec[size_t(nCount)]());
  if (!slots) return FALSE;
  // Capped at the array's size. The batch holds pointers into these slots, so they must stay in
  // place until InsertBatch has returned.
  const int n = std::min(nCount, VeltGetNewsHeadline(h, slots.get(), nStart, nCount, m_strAppId));
  std::vector<CNewsHeadlineStore::Pending> batch;
  batch.reserve(size_t(std::max(0, n)));
  for (int i = 0; i < n; i++) {
    NewsHeadlineRec& r = slots[size_t(i)];
    const CString date = Field(r.date, sizeof r.date), time = Field(r.time, sizeof r.time);
    const int64_t t = MakeNewsTime(date, time);
    if (t == 0 || Field(r.title, sizeof r.title).IsEmpty()) continue;
    CString key;
    key.Format("%s,%s,%d", LPCSTR(Field(r.code, sizeof r.code)), LPCSTR(date), int(r.serial));
    batch.push_back({day->tag, t, key, &r});
  }
  m_pStore->InsertBatch(batch);
  // The day's highest serial only grows: start 41 with count 5 raises it to 45. It is held at
  // 32767, the most the 16-bit field can take.
  if (nStart + nCount - 1 > day->maxSerial) day->maxSerial = int16_t(std::min(nStart + nCount - 1, 32767));
  for (int i = 0; i < nCount; i++) CNewsHeadlineItem::FreeBlocks(slots[size_t(i)]);  // those not taken over
  return TRUE;
}

// ---- the store

IMPLEMENT_DYNCREATE(CNewsCage, CObject)

CNewsCage::~CNewsCage() {
  // Thousands of headlines at a close: the process's end frees them at once.
  m_store.Retire();
  // Providers hold a pointer to m_store and use it in their destructors, so they must go while it
  // still exists. As its rows were retired just before, their removals have nothing to scan.
  DropProviders(nullptr);
  FreeCategories();
}

// The new block is fetched before the old one is freed, so a failed request leaves the present
// categories in use.
BOOL CNewsCage::LoadCategories() {
  NewsCategoryRec* block = nullptr;
  int count = 0;
  if (!VeltGetNewsCategoryInfos(&block, &count)) {
    delete[] block;
    return FALSE;
  }
  FreeCategories();
  m_pCategories = block;
  m_nCategories = block ? std::max(0, count) : 0;
  return TRUE;
}

void CNewsCage::FreeCategories() {
  delete[] m_pCategories;
  m_pCategories = nullptr;
  m_nCategories = 0;
}

// With a code, only that provider is built again; with null, all are. The fresh list is compared
// with the slots by position, so a different count, order or code turns a single reload into a
// full one. TRUE also comes back when a provider's setup failed on the way.
BOOL CNewsCage::LoadProviders(LPCSTR lpszCode) {
  NewsProviderRec* block = nullptr;
  int count = 0;
  if (!VeltGetNewsProviderInfos(&block, &count) || !block) {
    delete[] block;
    return FALSE;
  }
  std::unique_ptr<NewsProviderRec[]> owned(block);
  if (count <= 0) return FALSE;
  bool changed = m_providers.GetSize() != count;
  for (int i = 0; !changed && i < count; i++) {
    auto* p = static_cast<CzephNewsProviderInfo*>(m_providers.GetAt(i));
    // An empty slot counts as a change too, so slots left by a failed setup lead to a full rebuild
    // at the next call.
    changed = !p || CodeCompare(p->GetRecord().code, block[i].code) != 0;
  }
  if (changed) lpszCode = nullptr;
  DropProviders(lpszCode);
  // After a full drop the array is empty, and this makes one null slot per provider. After a
  // single drop the other slots still hold their entries, and the loop fills only the null one.
  if (!lpszCode) m_providers.SetSize(count);
  for (int i = 0; i < count; i++) {
    if (m_providers.GetAt(i)) continue;
    auto* p = new (std::nothrow) CzephNewsProviderInfo(m_strAppId);
    if (!p) break;
    if (!p->Setup(&block[i], &m_store)) {
      delete p;
      break;  // this slot and the following stay empty until the next reload
    }
    m_providers.SetAt(i, p);
  }
  return TRUE;
}

void CNewsCage::DropProviders(LPCSTR lpszCode) {
  if (!lpszCode) {
    // Emptying the store first saves each provider's destructor from searching it for its own
    // rows.
    m_store.RemoveAll();
    for (INT_PTR i = 0; i < m_providers.GetSize(); i++) delete static_cast<CzephNewsProviderInfo*>(m_providers.GetAt(i));
    m_providers.RemoveAll();
    return;
  }
  for (INT_PTR i = 0; i < m_providers.GetSize(); i++) {
    auto* p = static_cast<CzephNewsProviderInfo*>(m_providers.GetAt(i));
    if (p && p->GetCode() == lpszCode) {
      delete p;
      // The slot is set to null and not removed, so the other providers keep the positions
      // LoadProviders compares.
      m_providers.SetAt(i, nullptr);
    }
  }
}

BOOL CNewsCage::GetCategory(int nIndex, void* pBuffer) const {
  if (!pBuffer || !m_pCategories || nIndex < 0 || nIndex >= m_nCategories) return FALSE;
  std::memcpy(pBuffer, &m_pCategories[nIndex], sizeof(NewsCategoryRec));
  return TRUE;
}

BOOL CNewsCage::GetProviderAt(int nIndex, CzephNewsProviderInfo** ppOut) const {
  if (nIndex < 0 || nIndex >= GetProviderCount()) return FALSE;
  auto* p = static_cast<CzephNewsProviderInfo*>(m_providers.GetAt(nIndex));
  if (!p) return FALSE;
  if (ppOut) *ppOut = p;
  return TRUE;
}

// The buffer must have room for a whole NewsProviderRec. An index below the provider count can
// still fail, because a slot may be empty.
BOOL CNewsCage::GetProvider(int nIndex, void* pBuffer) const {
  CzephNewsProviderInfo* p = nullptr;
  if (!pBuffer || !GetProviderAt(nIndex, &p)) return FALSE;
  std::memcpy(pBuffer, &p->GetRecord(), sizeof(NewsProviderRec));
  return TRUE;
}

CzephNewsProviderInfo* CNewsCage::FindProvider(LPCSTR lpszCode) const {
  if (!lpszCode || !*lpszCode) return nullptr;
  for (INT_PTR i = 0; i < m_providers.GetSize(); i++) {
    auto* p = static_cast<CzephNewsProviderInfo*>(m_providers.GetAt(i));
    if (p && p->GetCode() == lpszCode) return p;
  }
  return nullptr;
}

// A null or empty code means every provider. The result tells whether at least one entry was
// called.
BOOL CNewsCage::ForProviders(LPCSTR lpszCode, void (CzephNewsProviderInfo::*fn)()) {
  const bool one = lpszCode && *lpszCode;
  BOOL any = FALSE;
  for (INT_PTR i = 0; i < m_providers.GetSize(); i++) {
    auto* p = static_cast<CzephNewsProviderInfo*>(m_providers.GetAt(i));
    if (!p || (one && p->GetCode() != lpszCode)) continue;
    (p->*fn)();
    any = TRUE;
    if (one) break;
  }
  return any;
}

BOOL CNewsCage::AddNews(LPCSTR lpszCode) { return ForProviders(lpszCode, &CzephNewsProviderInfo::AddNews); }
BOOL CNewsCage::RemoveNews(LPCSTR lpszCode) { return ForProviders(lpszCode, &CzephNewsProviderInfo::RemoveNews); }

CNewsRights::CNewsRights() {
  BYTE* auth = nullptr;
  int authCount = 0;
  // Only entries marked valid are kept. The buffer is freed afterwards whenever one was handed
  // out, even if the call itself failed.
  if (KorrGetLoginInfoAuth(1, &auth, &authCount) && auth) {
    const auto* recs = reinterpret_cast<const KORR_AUTH*>(auth);
    for (int k = 0; k < authCount; k++)
      if (recs[k].nValid != 0) m_codes.push_back(Field(recs[k].szID, sizeof recs[k].szID));
  }
  if (auth) KorrFreeBuffer(auth);
}

// A login without any listed code is offered everything. Once codes exist, an empty code is
// refused and the rest compare without regard to case or the asked code's trailing blanks.
BOOL CNewsRights::Offers(LPCSTR lpszCode) const {
  CString code = lpszCode ? lpszCode : "";
  code.TrimRight(' ');
  if (m_codes.empty()) return TRUE;
  if (code.IsEmpty()) return FALSE;
  for (const CString& c : m_codes)
    if (code.CompareNoCase(c) == 0) return TRUE;
  return FALSE;
}

BOOL CNewsCage::FillProviderSet(CNewsProviderSet* pSet) const {
  if (!pSet) return FALSE;
  std::vector<NewsProviderRec> providers(static_cast<size_t>(GetProviderCount()));
  for (int i = 0; i < GetProviderCount(); i++) GetProvider(i, &providers[size_t(i)]);  // an empty slot stays zeroed
  std::vector<NewsCategoryRec> categories(m_pCategories, m_pCategories + m_nCategories);
  const CNewsRights rights;
  std::vector<NewsProviderRec> allowed;
  for (const NewsProviderRec& p : providers) {
    const CString code = Field(p.code, sizeof p.code);
    // Empty slots have no code and are left out here; they stay in the set only when the full
    // provider list is used.
    if (rights.NamesAny() && !code.IsEmpty() && rights.Offers(code)) allowed.push_back(p);
  }
  // None offered: every provider stays.
  if (!allowed.empty()) providers = std::move(allowed);
  pSet->Assign(std::move(providers), std::move(categories));
  return TRUE;
}

// pOut1 must point to a char* and pOut2 to an int. The text handed out becomes the caller's, to be
// freed with delete[] as GetNewsDetail does. An unknown provider, or a date without a day entry or
// handle, fails before the feed is asked.
BOOL CNewsCage::FetchDetail(const NewsHeadlineRec* pRec, void* pOut1, void* pOut2) const {
  if (!pRec || !pOut1 || !pOut2) return FALSE;
  CzephNewsProviderInfo* p = FindProvider(Field(pRec->code, sizeof pRec->code));
  if (!p) return FALSE;
  const int day = p->FindDay(Field(pRec->date, sizeof pRec->date));
  void* h = p->GetDayHandle(day);
  if (day < 0 || !h) return FALSE;
  return VeltGetNewsDetail(h, pRec->serial, static_cast<char**>(pOut1), static_cast<int*>(pOut2), m_strAppId) != 0;
}

BOOL CNewsCage::GetNewsDetail(LPCSTR lpszProvider, LPCSTR lpszDate, int nSerial, CString& strText) const {
  strText.Empty();
  if (!lpszProvider || !lpszDate) return FALSE;
  NewsHeadlineRec rec{};
  strncpy(rec.code, lpszProvider, sizeof rec.code - 1);
  strncpy(rec.date, lpszDate, sizeof rec.date - 1);
  rec.serial = int16_t(nSerial);
  char* text = nullptr;
  int length = 0;
  if (!FetchDetail(&rec, &text, &length)) {
    delete[] text;
    return FALSE;
  }
  if (text && length > 0) strText = CString(text, length);
  delete[] text;
  return TRUE;
}

// 1 when the kind was handled, 0 for an unknown kind or when 17, 18 or 19 arrive without a record.
// A code with no provider entry leads to a full reload in those three kinds.
int CNewsCage::OnNewsNotify(int nKind, const void* pData) {
  const auto* rec = static_cast<const NewsNotifyRec*>(pData);
  const CString code = rec ? Field(rec->code, sizeof rec->code) : CString();
  switch (nKind) {
    case 12:
      LoadProviders(nullptr);
      return 1;
    case 16:
      LoadProviders(rec && !code.IsEmpty() ? LPCSTR(code) : nullptr);
      return 1;
    case 17: {
      if (!rec) return 0;
      CzephNewsProviderInfo* p = FindProvider(code);
      if (!p) {
        LoadProviders(nullptr);
        return 1;
      }
      // Setup rewrites the entry's own record from its argument, so it is given a copy. If it
      // fails the entry has already lost its rows and days, and all providers are loaded again.
      const NewsProviderRec own = p->GetRecord();
      if (!p->Setup(&own, &m_store)) LoadProviders(nullptr);
      return 1;
    }
    case 18:
    case 19: {
      if (!rec) return 0;
      CzephNewsProviderInfo* p = FindProvider(code);
      if (!p) {
        LoadProviders(nullptr);
        return 1;
      }
      const int day = p->FindDay(Field(rec->date, sizeof rec->date));
      // Kind 18 means one headline at serial first, kind 19 a run of them: first 41 and count 5
      // load serials 41 to 45.
      if (day >= 0) p->LoadDayHeadlines(day, rec->first, nKind == 18 ? 1 : rec->count);
      return 1;
    }
    case 23:
      LoadCategories();
      return 1;
    default:
      return 0;
  }
}

// The store index of a headline, or -1. The date goes through MakeNewsTime and back, so a date
// past the month's end is looked for on the day its row was filed under.
int CNewsCage::FindHeadline(CString strCode, CString strDate, int nSerial) const {
  const int64_t t = MakeNewsTime(strDate, "000000");
  if (t == 0) return -1;
  const time_t tt = static_cast<time_t>(t);
  struct tm tm {};
  localtime_r(&tt, &tm);
  const int wanted = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  char code[sizeof(NewsHeadlineRec::code)] = {};
  std::memcpy(code, (LPCSTR)strCode, strnlen(strCode, sizeof code));  // a fixed field, not always ended
  for (int i = 0; i < m_store.GetCount(); i++) {
    const CNewsHeadlineItem* p = m_store.GetAt(i);
    if (p->m_nDay > wanted) continue;
    if (p->m_nDay < wanted) return -1;
    // Within a day the order is by time first: another provider's or a
    // lower serial's row may stand above the one sought, so only an older
    // day ends the walk.
    if (CodeCompare(p->m_rec.code, code) == 0 && p->m_rec.serial == nSerial) return i;
  }
  return -1;
}

// The pair belongs to one provider: the one with the newest day, and on a tie the one whose oldest
// day is later. With A covering 20240103 to 20240105 and B 20240104 to 20240105 the result is
// 20240105 and 20240104, in whichever order they are stored.
BOOL CNewsCage::LatestPair(int& nNewest, int& nOldest) const {
  bool any = false;
  nNewest = nOldest = 0;
  for (INT_PTR i = 0; i < m_providers.GetSize(); i++) {
    auto* p = static_cast<CzephNewsProviderInfo*>(m_providers.GetAt(i));
    if (!p || p->GetDayCount() == 0) continue;
    int newest = 0, oldest = 0;
    for (int d = 0; d < p->GetDayCount(); d++) {
      // A date that does not start with digits becomes 0, which the two callers treat as no date.
      const int v = atoi(Field(p->GetDay(d)->date, sizeof p->GetDay(d)->date));
      if (d == 0 || v > newest) newest = v;
      if (d == 0 || v < oldest) oldest = v;
    }
    if (!any || newest > nNewest || (newest == nNewest && oldest >= nOldest)) {
      nNewest = newest;
      nOldest = oldest;
      any = true;
    }
  }
  return any;
}

BOOL CNewsCage::GetLatestNewsDate(CString& strText) const {
  strText.Empty();
  int newest = 0, oldest = 0;
  if (!LatestPair(newest, oldest) || newest <= 0) return FALSE;
  strText.Format("%08d", newest);
  return TRUE;
}

BOOL CNewsCage::GetFirstDayOfLatest(CString& strText) const {
  strText.Empty();
  int newest = 0, oldest = 0;
  if (!LatestPair(newest, oldest) || oldest <= 0) return FALSE;
  strText.Format("%08d", oldest);
  return TRUE;
}

// ---- the headline list

CNewsHeadlineList::~CNewsHeadlineList() { Clear(); }

// The list keeps only the pointer and never deletes the cage, so the cage must outlive its use
// here. Entries of the previous cage are dropped.
BOOL CNewsHeadlineList::Bind(CNewsCage* pCage) {
  Clear();
  m_pCage = pCage;
  return TRUE;
}

void CNewsHeadlineList::Clear() {
  for (CNewsHeadlineItem* p : m_entries) delete p;
  m_entries.clear();
}

CNewsHeadlineItem* CNewsHeadlineList::GetEntry(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_entries[size_t(nIndex)] : nullptr;
}

// Points into the entry itself, so it is valid only until that entry is removed or the list is
// cleared or reloaded.
const NewsHeadlineRec* CNewsHeadlineList::GetAt(int nIndex) const {
  const CNewsHeadlineItem* p = GetEntry(nIndex);
  return p ? &p->m_rec : nullptr;
}

void CNewsHeadlineList::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  delete m_entries[size_t(nIndex)];
  m_entries.erase(m_entries.begin() + nIndex);
}

BOOL CNewsHeadlineList::LoadHeadlines(const CNewsProviderSet* pSet, const CStringArray* pSymbols,
                                      const CStringArray* pCategories, LPCSTR lpszFrom, LPCSTR lpszTo, int nMax) {
  Clear();
  if (!m_pCage) return FALSE;
  const int total = m_pCage->GetHeadlineCount();
  if (nMax == -1) nMax = total;
  try {
    // The store runs newest first, so stopping at nMax leaves the newest matches.
    for (int i = 0; i < total && GetCount() < nMax; i++) {
      CNewsHeadlineItem* p = m_pCage->GetHeadlineAt(i);
      if (!p) continue;
      if (pSet && (!p->Matches(pSet, pSymbols, pCategories) || !p->IsInDateRange(pSet, lpszFrom, lpszTo))) continue;
      // The related texts are built on the store's row before it is copied, because UpdateRelated
      // needs the related block, which assignment does not carry over.
      p->m_strRelatedSymbols.Empty();
      p->m_strRelatedCategories.Empty();
      p->UpdateRelated(pSet, pSymbols);
      // The unique_ptr owns the copy until push_back has succeeded; if that throws, the copy is
      // freed and the handler clears the list.
      auto copy = std::make_unique<CNewsHeadlineItem>(*p);
      // Filtering leaves gaps in the store's shading, so each copy is shaded against the entry
      // above it; the first keeps the store's shade.
      if (!m_entries.empty()) copy->m_bAlternate = !m_entries.back()->m_bAlternate;
      m_entries.push_back(copy.get());
      copy.release();
    }
  } catch (const std::bad_alloc&) {
    Clear();
    return FALSE;
  }
  return TRUE;
}

// Takes over pCopy: it is either listed, and its index returned, or deleted as a duplicate with
// -1. The walk passes the entries that stand above it and checks the first one that does not.
int CNewsHeadlineList::InsertCopy(CNewsHeadlineItem* pCopy) {
  size_t at = 0;
  for (; at < m_entries.size(); at++) {
    const CNewsHeadlineItem* e = m_entries[at];
    const int c = CNewsHeadlineStore::Compare(e->m_tTime, e->m_rec, pCopy->m_tTime, pCopy->m_rec);
    if (c < 0) continue;
    // The second test catches the same provider, date and serial under a different time, which
    // Compare alone would treat as another row.
    if (c == 0 || (CodeCompare(e->m_rec.code, pCopy->m_rec.code) == 0 && e->m_rec.serial == pCopy->m_rec.serial &&
                   strncmp(e->m_rec.date, pCopy->m_rec.date, sizeof e->m_rec.date) == 0)) {
      delete pCopy;
      return -1;  // listed already
    }
    break;
  }
  if (at < m_entries.size())
    pCopy->m_bAlternate = !m_entries[at]->m_bAlternate;
  else if (!m_entries.empty())
    pCopy->m_bAlternate = !m_entries.back()->m_bAlternate;
  m_entries.insert(m_entries.begin() + std::ptrdiff_t(at), pCopy);
  return int(at);
}

// Adds one announced headline to the present list instead of reloading it. Rows beyond nMax then
// fall off the end, the oldest first; -1 sets no limit. 0 means that the headline is not in the
// store, does not pass the filter or is listed already, so the list is unchanged.
int CNewsHeadlineList::LoadHeadline(const NewsNotifyRec* pNotify, const CNewsProviderSet* pSet,
                                    const CStringArray* pSymbols, const CStringArray* pCategories, LPCSTR lpszFrom,
                                    LPCSTR lpszTo, int nMax) {
  if (!m_pCage || !pNotify) return 0;
  const int i = m_pCage->FindHeadline(Field(pNotify->code, sizeof pNotify->code),
                                      Field(pNotify->date, sizeof pNotify->date), pNotify->first);
  CNewsHeadlineItem* p = m_pCage->GetHeadlineAt(i);
  if (!p) return 0;
  if (pSet && (!p->Matches(pSet, pSymbols, pCategories) || !p->IsInDateRange(pSet, lpszFrom, lpszTo))) return 0;
  p->m_strRelatedSymbols.Empty();
  p->m_strRelatedCategories.Empty();
  p->UpdateRelated(pSet, pSymbols);
  auto* copy = new (std::nothrow) CNewsHeadlineItem(*p);
  if (!copy || InsertCopy(copy) < 0) return 0;
  while (nMax != -1 && GetCount() > nMax) RemoveAt(GetCount() - 1);
  return 1;
}

// Neither a filter nor a row limit applies here; the index of the new entry comes back, or -1 for
// a duplicate or no memory.
int CNewsHeadlineList::AddEntry(const CNewsHeadlineItem& item) {
  auto* copy = new (std::nothrow) CNewsHeadlineItem(item);
  return copy ? InsertCopy(copy) : -1;
}

BOOL CNewsHeadlineList::GetHeadline(int nIndex, void* pBuffer) const {
  const NewsHeadlineRec* p = GetAt(nIndex);
  if (!p || !pBuffer) return FALSE;
  std::memcpy(pBuffer, p, sizeof *p);
  return TRUE;
}

int CNewsHeadlineList::FindHeadline(const NewsHeadlineRec* pRec) const {
  if (!pRec) return -1;
  for (size_t i = 0; i < m_entries.size(); i++)
    if (m_entries[i]->IsSameHeadline(pRec)) return int(i);
  return -1;
}

BOOL CNewsHeadlineList::IsSameKeyAt(int nIndex, const NewsNotifyRec* pNotify) const {
  const CNewsHeadlineItem* p = GetEntry(nIndex);
  return p && pNotify && p->IsSameKey(pNotify);
}

// The entries are cleared at once, so the list stays empty until headlines are loaded again.
void CNewsHeadlineList::RequestUpdate(const CStringArray* pSymbols) {
  if (pSymbols)
    for (INT_PTR i = 0; i < pSymbols->GetSize(); i++) VeltUpdateNews(pSymbols->GetAt(i));
  else
    VeltUpdateNews("");
  Clear();
}

BOOL CNewsHeadlineList::GetArticle(int nIndex, void* pOut1, void* pOut2) const {
  const NewsHeadlineRec* p = GetAt(nIndex);
  return m_pCage && p && m_pCage->FetchDetail(p, pOut1, pOut2);
}

BOOL CNewsHeadlineList::GetArticle(int nIndex, CString& strText) const {
  strText.Empty();
  char* text = nullptr;
  int length = 0;
  const BOOL ok = GetArticle(nIndex, &text, &length);
  if (ok && text && length > 0) strText = CString(text, length);
  // The text starts as null, so this also holds when the fetch failed before setting it.
  delete[] text;
  return ok;
}

// Byte order by strcmp, the same as InSorted uses; a locale or caseless order here would break its
// search.
void CNewsHeadlineList::SortCodes(CStringArray& codes) {
  std::vector<CString> v;
  for (INT_PTR i = 0; i < codes.GetSize(); i++) v.push_back(codes[i]);
  std::sort(v.begin(), v.end(), [](const CString& a, const CString& b) { return strcmp(a, b) < 0; });
  codes.RemoveAll();
  for (const CString& s : v) codes.Add(s);
}

// Adds the selected categories to what out already holds and sorts the whole. Trailing blanks are
// cut because RelatedCode trims the codes these are compared with.
BOOL CNewsHeadlineList::CollectCategoryCodes(const CNewsProviderSet* pSet, CStringArray& out) const {
  if (!pSet) return FALSE;
  for (int i = 0; i < pSet->GetCategoryCount(); i++) {
    NewsCategoryRec r{};
    if (!pSet->GetCategorySel(i) || !pSet->GetCategory(i, r)) continue;
    CString code = Field(r.code, sizeof r.code);
    code.TrimRight();
    out.Add(code);
  }
  SortCodes(out);
  return TRUE;
}

// Empties out first, so a caller gathering several symbols needs a separate array for each, as
// CollectSymbolNews does. The symbol itself is added after its related codes, so it is found even
// when it has none.
BOOL CNewsHeadlineList::AddSymbolCodes(LPCSTR lpszSymbol, CStringArray& out) const {
  out.RemoveAll();
  if (!lpszSymbol || !*lpszSymbol) return FALSE;
  if (m_pCage) m_pCage->RelatedCodes(lpszSymbol, out);
  out.Add(lpszSymbol);
  return TRUE;
}

// A stock list takes precedence over the quote key. Symbols without an ID are passed over, and an
// empty list still succeeds with nothing added; a key without an ID fails.
BOOL CNewsHeadlineList::CollectSymbolNews(const CStockList* pList, const void* pQuoteKey, CStringArray& out) const {
  if (pList) {
    for (int i = 0; i < pList->GetCount(); i++) {
      char id[64] = {};
      if (pList->GetSymbolIDBuf(i, id) <= 0 || !id[0]) continue;
      CStringArray codes;
      if (AddSymbolCodes(id, codes)) out.Append(codes);
    }
  } else {
    CString id;
    const auto* pKey = static_cast<const CStockAttr*>(pQuoteKey);
    if (!pKey || !pKey->GetID(id)) return FALSE;
    if (!AddSymbolCodes(id, out)) return FALSE;
  }
  // Related codes arrive grouped by symbol, so they must be sorted as a whole before they can
  // serve as a filter.
  SortCodes(out);
  return TRUE;
}
