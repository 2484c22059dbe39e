#pragma once
// ZEVModeData: the settings of the time-and-sales and alert-list pane (kind
// 5): its look, columns, marquee, filters and the field lists of its two
// kinds. Until the pane's own keys are saved, the settings element is kept
// as it was read (the base's Save and Load).
#include <afxcoll.h>

#include "ListWndBase.h"
#include "ModeData.h"

class ZEVModeData : public CModeData {
  DECLARE_DYNCREATE(ZEVModeData)

 public:
  ZEVModeData() { m_nPaneKind = 5; }
  ZEVModeData(const ZEVModeData& other) : CModeData(other) { CopySettings(other); }
  DECLARE_MODEDATA_COPY(ZEVModeData)
  ZEVModeData& operator=(const ZEVModeData& other) {
    CModeData::operator=(other);
    CopySettings(other);
    return *this;
  }
  // Copies every setting below CModeData.
  void CopySettings(const ZEVModeData& other);

  // The pane shows only the UI types the settings sheet accepts: type 1.
  static BOOL IsTypeOne(int nUIType) { return nUIType == 1; }

  int GetUIType() const { return m_nUIType; }
  void SetUIType(int n) { m_nUIType = n; }
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  int GetColumn() const { return m_nColumn; }
  void SetColumn(int nCount) { m_nColumn = nCount; }
  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  BOOL GetLockSymbol() override { return m_nLockSymbol; }
  void SetLockSymbol(int n) { m_nLockSymbol = n; }
  int GetShowHeader() const { return m_nShowHeader; }
  void SetShowHeader(int n) { m_nShowHeader = n; }
  int GetShowUpDownSymbol() const { return m_nShowUpDownSymbol; }
  void SetShowUpDownSymbol(int n) { m_nShowUpDownSymbol = n; }
  int GetFilterProd() const { return m_nFilterProd; }
  void SetFilterProd(int n) { m_nFilterProd = n; }
  int GetSortField() const { return m_nSortField; }
  void SetSortField(int n) { m_nSortField = n; }
  int GetShowSymbolIDField() const { return m_nShowSymbolIDField; }
  void SetShowSymbolIDField(int n) { m_nShowSymbolIDField = n; }
  int GetShowSymbolnNameField() const { return m_nShowSymbolNameField; }
  void SetShowSymbolnNameField(int n) { m_nShowSymbolNameField = n; }
  int GetNameField() const { return m_nNameField; }
  void SetNameField(int n) { m_nNameField = n; }

  // The marquee's speed index and font size.
  void CopyMarqueeData(CMarqueeData& data) const { data = m_marquee; }
  CMarqueeData& GetMarqueeData() { return m_marquee; }
  const CMarqueeData& GetMarqueeData() const { return m_marquee; }
  void SetMarqueeData(const CMarqueeData& data) { m_marquee = data; }

  // The field lists (decimal field values): chosen and checked, of the
  // time-and-sales and of the alert kind. The setters take a copy.
  CStringArray& GetSelectField() { return m_selectField; }
  CStringArray& GetCheckField() { return m_checkField; }
  CStringArray& GetAlertSelectField() { return m_alertSelectField; }
  CStringArray& GetAlertCheckField() { return m_alertCheckField; }
  void SetSelectField(const CStringArray& a) { CopyArray(m_selectField, a); }
  void SetCheckField(const CStringArray& a) { CopyArray(m_checkField, a); }
  void SetAlertSelectField(const CStringArray& a) { CopyArray(m_alertSelectField, a); }
  void SetAlertCheckField(const CStringArray& a) { CopyArray(m_alertCheckField, a); }

 private:
  static void CopyArray(CStringArray& to, const CStringArray& from) {
    if (&to == &from) return;
    to.RemoveAll();
    to.Append(from);
  }

  int m_nUIType = 1;
  int m_nType = 1;
  int m_nColumn = 1;
  int m_nShowTitle = 1;
  int m_nLockSymbol = 0;
  int m_nShowHeader = 1;
  int m_nShowUpDownSymbol = 1;
  int m_nFilterProd = 0;
  int m_nSortField = 0;
  int m_nShowSymbolIDField = 1;
  int m_nShowSymbolNameField = 1;
  int m_nNameField = 0;
  CMarqueeData m_marquee;
  CStringArray m_selectField, m_checkField, m_alertSelectField, m_alertCheckField;
};
