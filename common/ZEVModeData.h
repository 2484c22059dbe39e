#pragma once
// ZEVModeData: the settings of the time-and-sales and alert-list pane (kind
// 5): its look, columns, marquee, filters, the field lists of its two kinds,
// its symbol list and its column widths, saved under their own keys.
#include <afxcoll.h>

#include <functional>
#include <vector>

#include "ListID.h"
#include "ListWndBase.h"
#include "ModeData.h"

// Whether the symbol alerts allow a trigger source (0 strategy, 1 price);
// set at start-up. Unset: every source.
struct ZEVModeDataHooks {
  std::function<BOOL(int nSource)> fnTriggerSourceAllowed;
  // The source's name as its alert records carry it (the alert list's filter).
  std::function<CString(int nSource)> fnTriggerSourceName;
};
ZEPH_HOOKS(ZEVModeDataHooks, fnTriggerSourceAllowed, fnTriggerSourceName)
ZEVModeDataHooks& GetZEVModeDataHooks();

class ZEVModeData : public CModeData {
  DECLARE_DYNCREATE(ZEVModeData)

 public:
  ZEVModeData();
  ZEVModeData(const ZEVModeData& other) : CModeData(other) { CopySettings(other); }
  DECLARE_MODEDATA_COPY(ZEVModeData)
  ZEVModeData& operator=(const ZEVModeData& other) {
    CModeData::operator=(other);
    CopySettings(other);
    return *this;
  }
  // Copies every setting below CModeData.
  void CopySettings(const ZEVModeData& other);

  BOOL Save(IAttrSet* pSet, int nVersion) override;
  // FALSE when "ShowTitle", "LockSymbol", "Column", "Type", "StockList",
  // "TitleList" or "MarqueeData" is missing or unreadable.
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  void ResetDefaults() override;
  void ApplyDefaultFonts() override;
  void SetParam(LPCSTR lpszParam, int nHonourLock) override;

  // ---- the symbol list: bound to the list service when asked with a flag
  const CListID* GetSymbolList(int nFlag) override;
  void SetSymbolList(const CListID& list) override { m_listID = list; }
  BOOL UsesSymbolList() override { return TRUE; }
  // Binds the list to the symbol-list manager again (by name when it has one).
  void RefreshListID() { CheckSymbolList(&m_listID, TRUE); }
  const CListID& GetListID() const { return m_listID; }

  int GetStockList() const { return m_nStockList; }
  void SetStockList(int n) { if (n >= 0) m_nStockList = n; }
  int GetTitleList() const { return m_nTitleList; }
  void SetTitleList(int n) { if (n >= 0) m_nTitleList = n; }
  int GetFirstCol() const { return m_nFirstCol; }
  void SetFirstCol(int n) { m_nFirstCol = n; }
  int GetAutoCol() const { return m_nAutoCol; }
  void SetAutoCol(int n) { m_nAutoCol = n; }
  // The alert grid's sort: column and direction kept together.
  void SetSort(int nColumn, int nAscending) {
    m_nSortColumnKey = nColumn;
    m_nAscending = nAscending;
  }
  int GetSortColumn() const { return m_nSortColumnKey; }
  int GetAscending() const { return m_nAscending; }

  // ---- the symbol: kept only in memory, never across a page load
  BOOL ValidateSymbol() override;
  void ClearActiveSymbol() override { CModeData::SetActiveSymbol("", FALSE, FALSE); }
  void Validate() override { ClearActiveSymbol(); }

  // ---- shown messages (0..2) and fields (0..20): 0 outside, a set ignored
  int GetShowMsg(int i) const { return i >= 0 && i < 3 ? m_showMsg[i] : 0; }
  void SetShowMsg(int i, int n) {
    if (i >= 0 && i < 3) m_showMsg[i] = n;
  }
  int GetShowField(int i) const { return i >= 0 && i < 21 ? m_showField[i] : 0; }
  void SetShowField(int i, int n) {
    if (i >= 0 && i < 21) m_showField[i] = n;
  }

  // ---- the alert grid's view (in memory only)
  int GetAlertViewID() const { return m_nAlertViewID; }
  void SetAlertViewID(int n) { m_nAlertViewID = n; }
  const CString& GetAlertViewName() const { return m_strAlertViewName; }
  void SetAlertViewName(const CString& s) { m_strAlertViewName = s; }

  // ---- alert trigger sources: the user's choice and the part of it the
  // symbol alerts allow now
  const std::vector<int>& GetTriggerSource() const { return m_triggerSource; }
  void SetTriggerSource(const std::vector<int>& v) {
    m_triggerSource = v;
    RebuildActiveTriggerSources();
  }
  std::vector<int> GetActiveTriggerSources() const { return m_activeTriggerSources; }
  // The alert grid's new active list: sources added are chosen, sources
  // removed are dropped, the others keep the previous choice.
  void SetAllowedTriggerSources(const std::vector<int>& sources);
  void RebuildActiveTriggerSources();

  // ---- column widths: the pane keeps exactly 21
  CUIntArray& GetColumnWidths() { return m_columnWidth; }
  int GetColumnWidthCount() const { return static_cast<int>(m_columnWidth.GetSize()); }
  // n zero widths when the count differs; unchanged otherwise.
  void SetColumnWidthCount(int n);
  // Entry i takes the width (plus 6 with bWiden); nothing outside the list.
  void SetColumnWidthAt(int i, int nWidth, int bWiden);

  // Field lists as stored: decimal texts joined with ",".
  static CString JoinFields(const CStringArray& a);
  static void SplitFields(const CString& text, CStringArray& a);

  // The pane shows only the UI types the settings sheet accepts: type 1.
  static BOOL IsTypeOne(int nUIType) { return nUIType == 1; }
  // The alert list (UI type 1) is always offered.
  static BOOL IsUITypeEnabled() { return TRUE; }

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
  int m_nStockList = 0;
  int m_nTitleList = 0;
  int m_nFirstCol = -1;
  int m_nAutoCol = 1;
  int m_showMsg[3] = {1, 1, 1};
  int m_showField[21] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::vector<int> m_triggerSource = {0, 1};
  std::vector<int> m_activeTriggerSources;
  int m_nAlertViewID = 0;
  CString m_strAlertViewName;
  int m_nSortColumnKey = -999;
  int m_nAscending = 0;
  CListID m_listID;
  CUIntArray m_columnWidth;
  CMarqueeData m_marquee;
  CStringArray m_selectField, m_checkField, m_alertSelectField, m_alertCheckField;
};
