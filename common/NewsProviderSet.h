#pragma once
// The news providers (and their categories) as the market-data proxy lists
// them: 54-byte provider records, the identifier at the start and the name
// five bytes further.
#include <afx.h>
#include <afxcoll.h>

#include <NewsVelt.h>

#include <set>
#include <string>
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
    m_selProviders.clear();
    m_selCategories.clear();
  }

  int GetProviderCount() const { return static_cast<int>(m_arrProviders.size()); }
  // FALSE for an index outside the set.
  BOOL GetProvider(int nIndex, NewsProviderRec& rec) const;
  int GetCategoryCount() const { return static_cast<int>(m_arrCategories.size()); }
  BOOL GetCategory(int nIndex, NewsCategoryRec& rec) const;

  // The filters a news pane loads its headlines through: by provider (the
  // selected ones), by category and by the symbols of a list.
  void SetFilterProvider(BOOL bOn) { m_bFilterProvider = bOn; }
  BOOL GetFilterProvider() const { return m_bFilterProvider; }
  void SetFilterCat(BOOL bOn) { m_bFilterCat = bOn; }
  BOOL GetFilterCat() const { return m_bFilterCat; }
  void SetFilterSymbol(BOOL bOn) { m_bFilterSymbol = bOn; }
  BOOL GetFilterSymbol() const { return m_bFilterSymbol; }
  // Selects the provider or category whose code matches (case ignored);
  // FALSE when the set has none.
  BOOL SelectProvider(LPCSTR lpszCode);
  BOOL SelectCategory(LPCSTR lpszCode);
  int GetSelectedProviderCount() const { return static_cast<int>(m_selProviders.size()); }
  // Whether a provider's headlines pass: no provider filter, or selected.
  BOOL PassesProvider(LPCSTR lpszCode) const;
  // The selected category codes; FALSE when none is selected.
  BOOL CollectSelectedCategories(CStringArray& codes) const;
  // A record field without its trailing blanks.
  static CString FieldText(const char* p, size_t n);

 private:
  std::vector<NewsProviderRec> m_arrProviders;
  std::vector<NewsCategoryRec> m_arrCategories;
  std::set<std::string> m_selProviders, m_selCategories;  // upper-case codes
  BOOL m_bFilterProvider = FALSE, m_bFilterCat = FALSE, m_bFilterSymbol = FALSE;
};
