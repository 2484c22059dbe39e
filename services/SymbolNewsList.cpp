#include "SymbolNewsList.h"

#include <cstring>
#include <new>

#include "NewsCage.h"
#include "StockNewsList.h"

namespace {

template <size_t N, size_t M>
void CopyField(char (&to)[N], const char (&from)[M]) {
  const size_t n = strnlen(from, M < N - 1 ? M : N - 1);
  std::memcpy(to, from, n);
  to[n] = 0;
}

template <size_t N>
bool SameField(const char (&a)[N], const char (&b)[N]) {
  return std::strncmp(a, b, N) == 0;
}

}  // namespace

SymbolNewsEntry SymbolNewsEntry::FromHeadline(const NewsHeadlineRec& rec) {
  SymbolNewsEntry e{};
  CopyField(e.provider, rec.code);
  CopyField(e.date, rec.date);
  CopyField(e.time, rec.time);
  CopyField(e.title, rec.title);
  e.flag = static_cast<BYTE>(rec.reserved[0]);
  const char* tail = rec.reserved + 1;
  const size_t n = strnlen(tail, sizeof e.text - 1);
  std::memcpy(e.text, tail, n);
  e.serial = rec.serial;
  e.relatedCount = rec.relatedCount;
  e.blockLength = rec.blockLength;
  e.source = 0;
  return e;
}

SymbolNewsEntry SymbolNewsEntry::FromStockNews(const StockNewsRec& rec) {
  SymbolNewsEntry e{};
  CopyField(e.symbol, rec.id);
  CopyField(e.provider, rec.source);
  CopyField(e.date, rec.key);
  CopyField(e.time, rec.time);
  CopyField(e.title, rec.title);
  e.serial = rec.serial;
  e.source = 1;
  return e;
}

BOOL SymbolNewsEntry::IsSame(const SymbolNewsEntry& other) const {
  return SameField(provider, other.provider) && SameField(date, other.date) && SameField(time, other.time) &&
         SameField(title, other.title);
}

BOOL CSymbolNewsList::AppendStockNews(const CStockNewsList* pList) {
  if (!pList) return FALSE;
  for (int i = 0; i < pList->GetCount(); i++) {
    StockNewsRec rec{};
    if (!pList->GetHeadline(i, rec)) continue;
    auto* p = new (std::nothrow) SymbolNewsEntry(SymbolNewsEntry::FromStockNews(rec));
    if (!p) return FALSE;
    m_entries.emplace_back(p);
  }
  return TRUE;
}

BOOL CSymbolNewsList::AppendHeadlines(const CNewsHeadlineList* pList) {
  if (!pList) return FALSE;
  for (int i = 0; i < pList->GetCount(); i++) {
    const NewsHeadlineRec* rec = pList->GetAt(i);
    if (!rec) continue;
    auto* p = new (std::nothrow) SymbolNewsEntry(SymbolNewsEntry::FromHeadline(*rec));
    if (!p) return FALSE;
    m_entries.emplace_back(p);
  }
  return TRUE;
}

BOOL CSymbolNewsList::PrependHeadlines(const CNewsHeadlineList* pList, int n) {
  if (!pList || n < 0 || pList->GetCount() < n) return FALSE;
  std::vector<std::unique_ptr<SymbolNewsEntry>> front;
  for (int i = 0; i < n; i++) {
    const NewsHeadlineRec* rec = pList->GetAt(i);
    if (!rec) return FALSE;
    auto* p = new (std::nothrow) SymbolNewsEntry(SymbolNewsEntry::FromHeadline(*rec));
    if (!p) return FALSE;
    front.emplace_back(p);
  }
  m_entries.insert(m_entries.begin(), std::make_move_iterator(front.begin()), std::make_move_iterator(front.end()));
  return TRUE;
}

const SymbolNewsEntry* CSymbolNewsList::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_entries[size_t(nIndex)].get() : nullptr;
}

BOOL CSymbolNewsList::GetEntry(int nIndex, void* pOut) const {
  const SymbolNewsEntry* p = GetAt(nIndex);
  if (!p || !pOut) return FALSE;
  std::memcpy(pOut, p, sizeof *p);
  return TRUE;
}

int CSymbolNewsList::FindEntry(const SymbolNewsEntry* pEntry) const {
  if (!pEntry) return -1;
  for (size_t i = 0; i < m_entries.size(); i++)
    if (m_entries[i]->IsSame(*pEntry)) return static_cast<int>(i);
  return -1;
}

int CSymbolNewsList::FindFirstOfSource(BOOL bHeadlines) const {
  const int16_t want = bHeadlines ? 0 : 1;
  for (size_t i = 0; i < m_entries.size(); i++)
    if (m_entries[i]->source == want) return static_cast<int>(i);
  return -1;
}

void CSymbolNewsList::RequestUpdate() {
  VeltUpdateNews("");
  Clear();
}
