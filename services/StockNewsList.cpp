#include "StockNewsList.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

std::string Field(const char* p, size_t n) {
  std::string s(p, strnlen(p, n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

CStockNewsList::CStockNewsList(LPCSTR lpszSymbol, LPCSTR lpszKey, int nDays) {
  if (!lpszSymbol || !*lpszSymbol || !lpszKey || !*lpszKey || nDays < 1) return;
  m_hSymbol = VeltGetStockNewsSymbol(lpszSymbol, lpszKey, nDays);
}

CStockNewsList::~CStockNewsList() {
  if (m_hSymbol) VeltReleaseStockNewsSymbol(m_hSymbol);
}

int CStockNewsList::Refresh(LPCSTR lpszAppId) {
  m_items.clear();
  StockNewsRec* records = nullptr;
  int count = 0;
  if (!m_hSymbol || !VeltGetStockNewsHeadline(m_hSymbol, &records, &count, lpszAppId ? lpszAppId : "")) return 0;
  std::unique_ptr<StockNewsRec[]> owned(records);
  if (records && count > 0) m_items.assign(records, records + count);
  return GetCount();
}

const StockNewsRec* CStockNewsList::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? &m_items[static_cast<size_t>(nIndex)] : nullptr;
}

BOOL CStockNewsList::GetDetail(int nIndex, CString& strText, LPCSTR lpszAppId) const {
  strText.Empty();
  const StockNewsRec* item = GetAt(nIndex);
  if (!item) return FALSE;
  char* text = nullptr;
  int length = 0;
  const std::string source = Field(item->source, sizeof item->source), key = Field(item->key, sizeof item->key);
  if (!VeltGetStockNewsDetail(m_hSymbol, source.c_str(), key.c_str(), item->serial, &text, &length,
                              lpszAppId ? lpszAppId : ""))
    return FALSE;
  std::unique_ptr<char[]> owned(text);
  if (text && length > 0) strText = CString(text, length);
  return TRUE;
}

BOOL CStockNewsList::GetHeadline(int nIndex, StockNewsRec& rec) const {
  const StockNewsRec* item = GetAt(nIndex);
  if (!item) return FALSE;
  rec = *item;
  return TRUE;
}

int CStockNewsList::IndexOf(const StockNewsRec& rec) const {
  for (int i = 0; i < GetCount(); i++) {
    const StockNewsRec& e = m_items[size_t(i)];
    if (e.serial == rec.serial && !strncmp(e.source, rec.source, sizeof e.source) &&
        !strncmp(e.key, rec.key, sizeof e.key))
      return i;
  }
  return -1;
}

bool CStockNewsList::Equals(const CStockNewsList& other) const {
  if (GetCount() != other.GetCount()) return false;
  for (size_t i = 0; i < m_items.size(); i++)
    if (memcmp(&m_items[i], &other.m_items[i], sizeof(StockNewsRec)) != 0) return false;
  return true;
}

void CStockNewsList::Clear() {
  if (m_hSymbol) VeltClearStockNewsHeadline(m_hSymbol, 0);
  m_items.clear();
}
