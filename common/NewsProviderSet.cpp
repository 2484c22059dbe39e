#include "NewsProviderSet.h"

#include <VeltProxy.h>

#include <cstring>

BOOL CNewsProviderSet::LoadFromProxy() {
  RemoveAll();
  NewsProviderRec* providers = nullptr;
  int count = 0;
  if (!VeltGetNewsProviderInfos(&providers, &count)) return FALSE;
  m_arrProviders.assign(providers, providers + (count > 0 ? count : 0));
  delete[] providers;
  NewsCategoryRec* categories = nullptr;
  count = 0;
  if (VeltGetNewsCategoryInfos(&categories, &count)) {
    m_arrCategories.assign(categories, categories + (count > 0 ? count : 0));
    delete[] categories;
  }
  return TRUE;
}

void CNewsProviderSet::RemoveAll() {
  m_arrProviders.clear();
  m_arrCategories.clear();
  m_selProviders.clear();
  m_selCategories.clear();
}

CString CNewsProviderSet::FieldText(const char* p, size_t n) {
  CString s(p, int(strnlen(p, n)));
  s.TrimRight();
  return s;
}

namespace {
std::string Upper(CString s) {
  s.MakeUpper();
  return std::string(LPCSTR(s));
}
}  // namespace

BOOL CNewsProviderSet::SelectProvider(LPCSTR lpszCode) {
  const std::string code = Upper(lpszCode ? lpszCode : "");
  for (const NewsProviderRec& r : m_arrProviders)
    if (Upper(FieldText(r.code, sizeof r.code)) == code) {
      m_selProviders.insert(code);
      return TRUE;
    }
  return FALSE;
}

BOOL CNewsProviderSet::SelectCategory(LPCSTR lpszCode) {
  const std::string code = Upper(lpszCode ? lpszCode : "");
  for (const NewsCategoryRec& r : m_arrCategories)
    if (Upper(FieldText(r.code, sizeof r.code)) == code) {
      m_selCategories.insert(code);
      return TRUE;
    }
  return FALSE;
}

BOOL CNewsProviderSet::PassesProvider(LPCSTR lpszCode) const {
  return !m_bFilterProvider || m_selProviders.count(Upper(lpszCode ? lpszCode : "")) != 0;
}

BOOL CNewsProviderSet::CollectSelectedCategories(CStringArray& codes) const {
  codes.RemoveAll();
  for (const std::string& c : m_selCategories) codes.Add(c.c_str());
  return codes.GetSize() > 0;
}

BOOL CNewsProviderSet::GetProvider(int nIndex, NewsProviderRec& rec) const {
  if (nIndex < 0 || nIndex >= GetProviderCount()) return FALSE;
  rec = m_arrProviders[size_t(nIndex)];
  return TRUE;
}

BOOL CNewsProviderSet::GetCategory(int nIndex, NewsCategoryRec& rec) const {
  if (nIndex < 0 || nIndex >= GetCategoryCount()) return FALSE;
  rec = m_arrCategories[size_t(nIndex)];
  return TRUE;
}
