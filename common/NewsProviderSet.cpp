#include "NewsProviderSet.h"

#include <VeltProxy.h>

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
