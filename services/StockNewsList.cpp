/*
 * Holds the news headlines of one symbol, fetched through the market-data proxy, and gives out
 * their records and detail texts. Open stores the id, key and number, gets a proxy handle and
 * loads the headlines; reads then work on the entries loaded last. Handle and entries belong to
 * the object and are given up together by ReleaseSymbol. An incoming notice is compared with the
 * stored id, key and number to decide whether to load again.
 */
#include "StockNewsList.h"

#include <ZephAppBase.h>

#include "NewsCage.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

// Drops the blank padding, so a padded field equals the plain text stored by Open.
std::string Field(const char* p, size_t n) {
  std::string s(p, strnlen(p, n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool SameText(const char* a, const char* b, size_t n) { return strncmp(a, b, n) == 0; }

}  // namespace

// Each text comparison ends at the terminator, so bytes behind it don't count. Trailing blanks do
// count here, unlike in comparisons made through Field.
bool IsSameHeadlineRec(const StockNewsRec& a, const StockNewsRec& b) {
  return SameText(a.id, b.id, sizeof a.id) && SameText(a.source, b.source, sizeof a.source) &&
         SameText(a.key, b.key, sizeof a.key) && SameText(a.time, b.time, sizeof a.time) && a.serial == b.serial &&
         SameText(a.title, b.title, sizeof a.title);
}

CStockNewsList::~CStockNewsList() { ReleaseSymbol(); }

void CStockNewsList::DeleteEntries() {
  for (CStockNewsEntry* e : m_entries) delete e;
  m_entries.clear();
}

void CStockNewsList::ReleaseSymbol() {
  DeleteEntries();
  if (m_hSymbol) VeltReleaseStockNewsSymbol(m_hSymbol);
  m_hSymbol = nullptr;
  // With the number at 0, a notice that carries a positive number no longer matches this list.
  m_nNumber = 0;
}

void CStockNewsList::Close() {
  // Needs the handle, so it must come before ReleaseSymbol. The destructor skips this step and
  // only releases.
  if (m_hSymbol) VeltClearStockNewsHeadline(m_hSymbol, 0);
  ReleaseSymbol();
}

// Drops the former symbol in every case, even when the new arguments are refused. If the load
// fails the handle is released again, so the list is never left half open.
int CStockNewsList::Open(LPCSTR lpszID, LPCSTR lpszKey, int nNumber) {
  if (!lpszID || !*lpszID || !lpszKey || !*lpszKey || nNumber <= 0) {
    ReleaseSymbol();
    return 0;
  }
  ReleaseSymbol();
  m_strID = lpszID;
  m_strKey = lpszKey;
  m_nNumber = nNumber;
  m_hSymbol = VeltGetStockNewsSymbol(lpszID, lpszKey, nNumber);
  if (m_hSymbol && LoadHeadlines()) return 1;
  ReleaseSymbol();
  return 0;
}

int CStockNewsList::LoadHeadlines() {
  if (!m_hSymbol) return 0;
  // The old entries go before the request, so a failed reload leaves an empty list.
  DeleteEntries();
  StockNewsRec* records = nullptr;
  int count = 0;
  if (!VeltGetStockNewsHeadline(m_hSymbol, &records, &count, g_strAppId)) return 0;
  // Takes over the proxy's array, so it is freed on each return below.
  std::unique_ptr<StockNewsRec[]> owned(records);
  // The market data gives every provider's items of the symbol: those of a
  // provider the login has no right to are not listed.
  const CNewsRights rights;
  for (int i = 0; i < count && records; i++) {
    if (!rights.Offers(Field(records[i].source, sizeof records[i].source).c_str())) continue;
    CStockNewsEntry* e = new (std::nothrow) CStockNewsEntry(records[i]);
    if (!e) {
      DeleteEntries();
      return 0;
    }
    m_entries.push_back(e);
  }
  return 1;
}

// The pointer leads into the list's own entry and is valid only until the next load or release.
// GetHeadline gives a copy instead.
const StockNewsRec* CStockNewsList::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() && m_entries[static_cast<size_t>(nIndex)]
             ? &m_entries[static_cast<size_t>(nIndex)]->m_rec
             : nullptr;
}

BOOL CStockNewsList::GetHeadline(int nIndex, StockNewsRec& rec) const {
  const StockNewsRec* item = GetAt(nIndex);
  if (!item) return FALSE;
  rec = *item;
  return TRUE;
}

int CStockNewsList::FindHeadline(const StockNewsRec* pRec) const {
  if (!pRec) return -1;
  for (int i = 0; i < GetCount(); i++) {
    const StockNewsRec* e = GetAt(i);
    if (!e) return -1;
    if (IsSameHeadlineRec(*e, *pRec)) return i;
  }
  return -1;
}

// Order matters: the same headlines in another order are not equal.
int CStockNewsList::IsEqual(const CStockNewsList& other) const {
  if (GetCount() != other.GetCount()) return 0;
  for (int i = 0; i < GetCount(); i++) {
    const StockNewsRec *a = GetAt(i), *b = other.GetAt(i);
    if (!a || !b || !IsSameHeadlineRec(*a, *b)) return 0;
  }
  return 1;
}

// A result of 1 says that the notice was meant for this list; it does not tell whether the reload
// worked.
int CStockNewsList::ReloadIfSame(const StockNewsNotice* pNotice) {
  if (!pNotice || pNotice->number != m_nNumber || Field(pNotice->id, sizeof pNotice->id) != m_strID.GetString() ||
      Field(pNotice->key, sizeof pNotice->key) != m_strKey.GetString())
    return 0;
  LoadHeadlines();
  return 1;
}

// Compares id, key and serial but not source or title, so it is looser than IsSameHeadlineRec.
int CStockNewsList::IsSameHeadline(int nIndex, const StockNewsNotice* pNotice) const {
  const StockNewsRec* e = GetAt(nIndex);
  if (!e || !pNotice || pNotice->number != m_nNumber) return 0;
  return Field(e->id, sizeof e->id) == Field(pNotice->id, sizeof pNotice->id) &&
                 Field(e->key, sizeof e->key) == Field(pNotice->key, sizeof pNotice->key) &&
                 e->serial == pNotice->serial
             ? 1
             : 0;
}

BOOL CStockNewsList::GetDetail(int nIndex, CString& strText, LPCSTR lpszAppId) const {
  strText.Empty();
  const StockNewsRec* item = GetAt(nIndex);
  if (!item || !m_hSymbol) return FALSE;
  char* text = nullptr;
  int length = 0;
  const std::string source = Field(item->source, sizeof item->source), key = Field(item->key, sizeof item->key);
  if (!VeltGetStockNewsDetail(m_hSymbol, source.c_str(), key.c_str(), item->serial, &text, &length,
                              lpszAppId ? lpszAppId : ""))
    return FALSE;
  std::unique_ptr<char[]> owned(text);
  // Built by length, so the text needs no terminator. An empty detail still returns TRUE, with
  // strText empty.
  if (text && length > 0) strText = CString(text, length);
  return TRUE;
}
