/*
 * Keeps copied news provider and category records, with a selection vector beside each record
 * vector, so position i means the same item in both. Assign gives the selections their size and
 * Clear empties all four vectors, which lets the loops here index selections by record position. A
 * load runs from the proxy's arrays through local vectors into Assign; afterwards the selection
 * setters mark items and the filter queries read those marks. Codes are compared through FieldText
 * on both sides, so trailing padding has no effect.
 */
#include "NewsProviderSet.h"

#include <VeltProxy.h>

#include <cstring>

void CNewsProviderSet::Release() {
  Clear();
  delete this;
}

BOOL CNewsProviderSet::LoadFromProxy() {
  Clear();
  NewsProviderRec* providers = nullptr;
  int count = 0;
  // The set was cleared first, so a failed load leaves it empty rather than holding the previous
  // records.
  if (!VeltGetNewsProviderInfos(&providers, &count)) return FALSE;
  // A null array or a count of zero or less gives an empty range. The records are copied before
  // delete[] frees the proxy's array.
  std::vector<NewsProviderRec> p(providers, providers + (providers && count > 0 ? count : 0));
  delete[] providers;
  NewsCategoryRec* categories = nullptr;
  count = 0;
  std::vector<NewsCategoryRec> c;
  // Categories are optional: if this call fails, c stays empty and the load still succeeds with
  // the providers alone.
  if (VeltGetNewsCategoryInfos(&categories, &count)) c.assign(categories, categories + (categories && count > 0 ? count : 0));
  delete[] categories;
  Assign(std::move(p), std::move(c));
  return TRUE;
}

void CNewsProviderSet::Assign(std::vector<NewsProviderRec> providers, std::vector<NewsCategoryRec> categories) {
  Clear();
  m_arrProviders = std::move(providers);
  m_arrCategories = std::move(categories);
  m_selProviders.assign(m_arrProviders.size(), 0);
  m_selCategories.assign(m_arrCategories.size(), 0);
}

void CNewsProviderSet::Clear() {
  m_arrProviders.clear();
  m_arrCategories.clear();
  m_selProviders.clear();
  m_selCategories.clear();
  m_nFilterProvider = m_nFilterCategory = m_nFilterTagged = m_nFilterSymbol = m_nFilterDate = 0;
}

CString CNewsProviderSet::FieldText(const char* p, size_t n) {
  // A code that fills its whole field has no terminator, so strnlen bounds the read to n bytes.
  CString s(p, int(strnlen(p, n)));
  s.TrimRight();
  return s;
}

BOOL CNewsProviderSet::GetProvider(int nIndex, void* pBuffer) const {
  if (!pBuffer || nIndex < 0 || nIndex >= GetProviderCount()) return FALSE;
  std::memcpy(pBuffer, &m_arrProviders[size_t(nIndex)], sizeof(NewsProviderRec));
  return TRUE;
}

BOOL CNewsProviderSet::GetCategory(int nIndex, void* pBuffer) const {
  if (!pBuffer || nIndex < 0 || nIndex >= GetCategoryCount()) return FALSE;
  std::memcpy(pBuffer, &m_arrCategories[size_t(nIndex)], sizeof(NewsCategoryRec));
  return TRUE;
}

int CNewsProviderSet::GetProviderSel(int nIndex) const {
  return nIndex >= 0 && size_t(nIndex) < m_selProviders.size() ? m_selProviders[size_t(nIndex)] : 0;
}

void CNewsProviderSet::SetProviderSel(int nIndex, int nValue) {
  if (nIndex >= 0 && size_t(nIndex) < m_selProviders.size()) m_selProviders[size_t(nIndex)] = nValue;
}

int CNewsProviderSet::GetCategorySel(int nIndex) const {
  return nIndex >= 0 && size_t(nIndex) < m_selCategories.size() ? m_selCategories[size_t(nIndex)] : 0;
}

void CNewsProviderSet::SetCategorySel(int nIndex, int nValue) {
  if (nIndex >= 0 && size_t(nIndex) < m_selCategories.size()) m_selCategories[size_t(nIndex)] = nValue;
}

BOOL CNewsProviderSet::SelectProvider(LPCSTR lpszCode) {
  const CString code = lpszCode ? FieldText(lpszCode, strlen(lpszCode)) : CString();
  BOOL found = FALSE;
  // An empty code is refused, or it would select records whose code is blank. The loop runs on
  // after a hit, so duplicates of a code are all selected.
  for (size_t i = 0; !code.IsEmpty() && i < m_arrProviders.size(); i++)
    if (FieldText(m_arrProviders[i].code, sizeof m_arrProviders[i].code) == code) {
      m_selProviders[i] = 1;
      found = TRUE;
    }
  return found;
}

BOOL CNewsProviderSet::SelectCategory(LPCSTR lpszCode) {
  const CString code = lpszCode ? FieldText(lpszCode, strlen(lpszCode)) : CString();
  BOOL found = FALSE;
  for (size_t i = 0; !code.IsEmpty() && i < m_arrCategories.size(); i++)
    if (FieldText(m_arrCategories[i].code, sizeof m_arrCategories[i].code) == code) {
      m_selCategories[i] = 1;
      found = TRUE;
    }
  return found;
}

int CNewsProviderSet::GetSelectedProviderCount() const {
  int n = 0;
  for (int v : m_selProviders) n += v != 0;
  return n;
}

BOOL CNewsProviderSet::PassesProvider(LPCSTR lpszCode) const {
  // With the switch on and nothing selected, no provider passes.
  if (!m_nFilterProvider) return TRUE;
  const CString code = lpszCode ? FieldText(lpszCode, strlen(lpszCode)) : CString();
  for (size_t i = 0; i < m_arrProviders.size(); i++)
    if (m_selProviders[i] && FieldText(m_arrProviders[i].code, sizeof m_arrProviders[i].code) == code) return TRUE;
  return FALSE;
}

BOOL CNewsProviderSet::CollectSelectedCategories(CStringArray& codes) const {
  codes.RemoveAll();
  for (size_t i = 0; i < m_arrCategories.size(); i++)
    if (m_selCategories[i]) codes.Add(FieldText(m_arrCategories[i].code, sizeof m_arrCategories[i].code));
  return codes.GetSize() > 0;
}
