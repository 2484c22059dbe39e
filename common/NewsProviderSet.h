#pragma once
// The news providers (and their categories) as the market-data proxy lists
// them: 54-byte provider records, the identifier at the start and the name
// five bytes further.
#include <afx.h>

#include <NewsVelt.h>

#include <vector>

class CNewsProviderSet {
 public:
  // Replaces the set with the proxy's directories; FALSE without market data.
  BOOL LoadFromProxy();
  void RemoveAll();
  // Replaces the set with records already read (the news store's).
  void Assign(const std::vector<NewsProviderRec>& providers, const std::vector<NewsCategoryRec>& categories) {
    m_arrProviders = providers;
    m_arrCategories = categories;
  }

  int GetProviderCount() const { return static_cast<int>(m_arrProviders.size()); }
  // FALSE for an index outside the set.
  BOOL GetProvider(int nIndex, NewsProviderRec& rec) const;
  int GetCategoryCount() const { return static_cast<int>(m_arrCategories.size()); }
  BOOL GetCategory(int nIndex, NewsCategoryRec& rec) const;

 private:
  std::vector<NewsProviderRec> m_arrProviders;
  std::vector<NewsCategoryRec> m_arrCategories;
};
