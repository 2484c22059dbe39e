#pragma once
// The settings of the index bar pane (kind 2) and of the index and breadth
// line pane (kind 3).
#include <afxcoll.h>

#include "ModeData.h"

class CBarModeData : public CModeData {
  DECLARE_DYNCREATE(CBarModeData)

 public:
  CBarModeData();
  CBarModeData(const CBarModeData& other);
  CBarModeData& operator=(const CBarModeData& other);
  DECLARE_MODEDATA_COPY(CBarModeData)

  BOOL Save(IAttrSet* pSet, int nVersion) override;
  // FALSE when "ShowTitle", "BarID" or "Select" is missing or unreadable.
  BOOL Load(IAttrSet* pSet, int nVersion) override;

  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  // The bar ids the pane offers (menu order) and those it shows.
  CUIntArray& GetBarIDArray() { return m_barID; }
  CUIntArray& GetSelectArray() { return m_select; }
  void SetBarIDArray(const CUIntArray& ids) { CopyArray(m_barID, ids); }
  void SetSelectArray(const CUIntArray& ids) { CopyArray(m_select, ids); }

 private:
  static void CopyArray(CUIntArray& to, const CUIntArray& from);

  int m_nShowTitle = 1;
  CUIntArray m_barID;
  CUIntArray m_select;
};

class CAdvModeData : public CModeData {
  DECLARE_DYNCREATE(CAdvModeData)

 public:
  CAdvModeData() { m_nPaneKind = 3; }
  CAdvModeData(const CAdvModeData& other) = default;
  CAdvModeData& operator=(const CAdvModeData& other) = default;
  DECLARE_MODEDATA_COPY(CAdvModeData)

  // Then the chart 1 when it is 0 or above 12.
  void ResetDefaults() override;
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  // FALSE when "ShowTitle" is missing or unreadable.
  BOOL Load(IAttrSet* pSet, int nVersion) override;

  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  int GetOverlap() const { return m_nOverlap; }
  void SetOverlap(int n) { m_nOverlap = n; }
  // Which of the twelve charts the pane shows, 1 to 12.
  int GetAdvID() const { return m_nAdvID; }
  void SetAdvID(int n) { m_nAdvID = n; }
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }

 private:
  int m_nShowTitle = 1;
  int m_nOverlap = 0;
  int m_nAdvID = 0;
  int m_nType = 2;
  int m_nLineWidth = 2;
};
