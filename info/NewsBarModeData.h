#pragma once
// The settings of the news bar: the rows it shows, its text font (the base's
// size and face), and the filters by news provider and by category with the
// keys chosen for each.
#include <afxcoll.h>

#include "ModeData.h"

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

  int m_nRows = kMinRows;
  BOOL m_bFilterProvider = FALSE;
  BOOL m_bFilterCategory = FALSE;
  CStringArray arProvider;  // provider keys
  CStringArray arCat;       // category keys

  void SetProviders(const CStringArray& keys) { arProvider.Copy(keys); }
  void SetCategories(const CStringArray& keys) { arCat.Copy(keys); }

 private:
  void CopyOwn(const CNewsBarModeData& other) {
    m_nRows = other.m_nRows;
    m_bFilterProvider = other.m_bFilterProvider;
    m_bFilterCategory = other.m_bFilterCategory;
    arProvider.Copy(other.arProvider);
    arCat.Copy(other.arCat);
  }
};
