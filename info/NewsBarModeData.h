#pragma once
// The settings of the news bar: the rows it shows, its text font (the base's
// size and face), and the filters by news provider and by category with the
// keys chosen for each.
#include <afxcoll.h>

#include "ModeData.h"

class CRegConfig;

class CNewsBarModeData : public CModeData {
 public:
  enum { kMinRows = 3, kMaxRows = 10 };

  CNewsBarModeData() = default;
  CNewsBarModeData(const CNewsBarModeData& other) : CModeData(other) { CopyOwn(other); }
  CNewsBarModeData& operator=(const CNewsBarModeData& other) {
    if (this != &other) {
      CModeData::operator=(other);
      CopyOwn(other);
    }
    return *this;
  }
  DECLARE_MODEDATA_COPY(CNewsBarModeData)

  int m_nRows = kMinRows;
  BOOL m_bFilterProvider = FALSE;
  BOOL m_bFilterCategory = FALSE;
  CStringArray arProvider;  // provider keys
  CStringArray arCat;       // category keys

  void SetProviders(const CStringArray& keys) { arProvider.Copy(keys); }
  void SetCategories(const CStringArray& keys) { arCat.Copy(keys); }
  void SetProviderList(const CStringArray& keys) { arProvider.Copy(keys); }
  void SetCategoryList(const CStringArray& keys) { arCat.Copy(keys); }
  // Page attributes: the font keys (with the init flag), the switches, the
  // lists and "Rows"; every key optional on loading.
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  // The registry's section "Setting" (the digit face is not kept there);
  // FALSE for a null configuration.
  BOOL SaveToRegistry(CRegConfig* pReg) const;
  BOOL LoadFromRegistry(CRegConfig* pReg);
  int GetRows() const { return m_nRows; }
  // Stored as given; ResetDefaults brings it back into 3..10.
  void SetRows(int n) { m_nRows = n; }
  void ResetDefaults() override {
    CModeData::ResetDefaults();
    if (m_nRows > kMaxRows || m_nRows < kMinRows) m_nRows = kMinRows;
  }
  // 1 for null, else whether the filters or lists differ (rows and fonts are not compared).
  int IsDifferent(const CNewsBarModeData* pOther) const {
    if (!pOther) return 1;
    auto same = [](const CStringArray& a, const CStringArray& b) {
      if (a.GetSize() != b.GetSize()) return false;
      for (int i = 0; i < a.GetSize(); i++)
        if (a[i] != b[i]) return false;
      return true;
    };
    return !(pOther->m_bFilterProvider == m_bFilterProvider && pOther->m_bFilterCategory == m_bFilterCategory &&
             same(pOther->arProvider, arProvider) && same(pOther->arCat, arCat));
  }

 private:
  void CopyOwn(const CNewsBarModeData& other) {
    m_nRows = other.m_nRows;
    m_bFilterProvider = other.m_bFilterProvider;
    m_bFilterCategory = other.m_bFilterCategory;
    arProvider.Copy(other.arProvider);
    arCat.Copy(other.arCat);
  }
};
