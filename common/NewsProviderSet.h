#pragma once
// A window's news filter: the providers and categories it may choose from
// (the store's records, 54 and 80 bytes), one selection per provider and
// per category, and five switches. Windows let the stock manager fill it,
// then copy their own settings into the switches and selections.
#include <afx.h>
#include <afxcoll.h>

#include <NewsVelt.h>

#include <vector>

class CNewsProviderSet {
 public:
  CNewsProviderSet() = default;
  virtual ~CNewsProviderSet() = default;
  CNewsProviderSet(const CNewsProviderSet&) = default;
  CNewsProviderSet& operator=(const CNewsProviderSet&) = default;

  // Clears the set and deletes it (sets made with new only).
  virtual void Release();
  // Replaces the set with the proxy's directories; FALSE without market data.
  BOOL LoadFromProxy();
  // Takes over the records; every selection and switch becomes 0.
  void Assign(std::vector<NewsProviderRec> providers, std::vector<NewsCategoryRec> categories);
  void Clear();
  void RemoveAll() { Clear(); }

  virtual int GetProviderCount() const { return static_cast<int>(m_arrProviders.size()); }
  // FALSE for a null buffer or an index outside the set.
  virtual BOOL GetProvider(int nIndex, void* pBuffer) const;
  BOOL GetProvider(int nIndex, NewsProviderRec& rec) const { return GetProvider(nIndex, static_cast<void*>(&rec)); }
  virtual int GetFilterProvider() const { return m_nFilterProvider; }
  virtual int GetProviderSel(int nIndex) const;
  virtual void SetFilterProvider(int n) { m_nFilterProvider = n; }
  virtual void SetProviderSel(int nIndex, int nValue);
  virtual int GetCategoryCount() const { return static_cast<int>(m_arrCategories.size()); }
  virtual BOOL GetCategory(int nIndex, void* pBuffer) const;
  BOOL GetCategory(int nIndex, NewsCategoryRec& rec) const { return GetCategory(nIndex, static_cast<void*>(&rec)); }
  virtual int GetFilterCategory() const { return m_nFilterCategory; }
  virtual int GetCategorySel(int nIndex) const;
  virtual void SetFilterCategory(int n) { m_nFilterCategory = n; }
  virtual void SetCategorySel(int nIndex, int nValue);
  virtual int GetFilterTagged() const { return m_nFilterTagged; }
  virtual void SetFilterTagged(int n) { m_nFilterTagged = n; }
  virtual int GetFilterSymbol() const { return m_nFilterSymbol; }
  virtual void SetFilterSymbol(int n) { m_nFilterSymbol = n; }
  virtual int GetFilterDate() const { return m_nFilterDate; }
  virtual void SetFilterDate(int n) { m_nFilterDate = n; }

  // Selects the provider or category whose code (trailing blanks off)
  // equals the text; FALSE when the set has none.
  BOOL SelectProvider(LPCSTR lpszCode);
  BOOL SelectCategory(LPCSTR lpszCode);
  int GetSelectedProviderCount() const;
  // Whether a provider's headlines pass: no provider filter, or selected.
  BOOL PassesProvider(LPCSTR lpszCode) const;
  // The selected category codes; FALSE when none is selected.
  BOOL CollectSelectedCategories(CStringArray& codes) const;
  // A record field without its trailing blanks.
  static CString FieldText(const char* p, size_t n);

 private:
  std::vector<NewsProviderRec> m_arrProviders;
  std::vector<NewsCategoryRec> m_arrCategories;
  std::vector<int> m_selProviders, m_selCategories;
  int m_nFilterProvider = 0, m_nFilterCategory = 0, m_nFilterTagged = 0, m_nFilterSymbol = 0, m_nFilterDate = 0;
};
