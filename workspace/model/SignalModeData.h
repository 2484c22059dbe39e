#pragma once
// The signal pane's settings (pane kind 8): the alert lists it shows (one
// tab each, plus an overview tab when there are several), the exchange,
// price, average-volume and watch-list filters, board or marquee, the
// board's columns with their kept widths and first columns per tab, and the
// conditions of the six alert lists that take a user's parameter.
#include <afxcoll.h>

#include <vector>

#include "ListID.h"
#include "ModeData.h"
#include "SignalCondition.h"

class CSignalModeData : public CModeData {
  DECLARE_DYNCREATE(CSignalModeData)

 public:
  static constexpr int kMarkets = 6;  // 0 SH A, 1 SH B, 2 SZ A, 3 SZ B, 4 HK, 5 TW
  static constexpr int kFields = 8;

  CSignalModeData();
  CSignalModeData(const CSignalModeData& other) : CModeData(other) { CopyOwn(other); }
  CSignalModeData& operator=(const CSignalModeData& other);
  DECLARE_MODEDATA_COPY(CSignalModeData)

  BOOL Save(IAttrSet* pSet, int nVersion) override;
  // FALSE when "AlertID", "ExchID", "TSE", "OTC", "FilterByExch", "Type" or
  // "Speed" is missing or unreadable.
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  void ResetDefaults() override;
  const CListID* GetSymbolList(int nFlag) override;
  void SetSymbolList(const CListID& list) override;
  BOOL UsesSymbolList() override { return TRUE; }
  BOOL AcceptsListType(int) override { return TRUE; }
  BOOL GetActiveSymbol(CString& strSymbol) override;
  BOOL SetActiveSymbol(LPCSTR, int, int) override { return FALSE; }
  BOOL ValidateSymbol() override;
  void ClearActiveSymbol() override { m_strSymbol.Empty(); }
  void Validate() override { m_strSymbol.Empty(); }

  // ---- alert lists
  const CStringArray& GetAlertIDs() const { return m_alertID; }
  void SetAlertIDs(const CStringArray& a);
  const CStringArray& GetAlertSelectIDs() const { return m_alertSelectID; }
  void CopyAlertIDs(const CStringArray& a);
  int GetAlertCount() const { return static_cast<int>(m_alertID.GetSize()); }
  // Tabs: one for a single list (or none), else one per list plus the overview.
  int GetTabCount() const { return GetAlertCount() > 1 ? GetAlertCount() + 1 : 1; }
  // Appends the default list: the first alert list of the Taiwan alert
  // group, "AL000001.TW" without a stock manager.
  void LoadDefaultAlertIDs();
  // The six condition lists out of the ids, then those of the enabled
  // conditions (markets 1, 7, 8) appended; each condition learns its place.
  void ApplySpecialAlerts();
  // The first condition at that alert place fills %1, %2, ... of the text; FALSE for none.
  BOOL FillConditionValues(int nAlertPos, CString& strText) const;
  std::vector<CSignalCondition>& GetConditions() { return m_conditions; }
  const std::vector<CSignalCondition>& GetConditions() const { return m_conditions; }
  static BOOL IsSpecialAlertID(const CString& id);
  // The alert list of a special condition; NULL for another market or kind.
  static LPCSTR SpecialAlertID(int nMarket, int nKind);

  // ---- filters
  const CUIntArray& GetExchIDs() const { return m_exchID; }
  void SetExchIDs(const CUIntArray& a);
  int GetExchFlag(int i) const { return i >= 0 && i < 6 ? m_exchFlag[i] : 0; }  // TSE OTC HKSTOCK HKFUTOPT SH SZ
  void SetExchFlag(int i, int n) {
    if (i >= 0 && i < 6) m_exchFlag[i] = n ? 1 : 0;
  }
  int GetFilterByExch() const { return m_nFilterByExch; }
  void SetFilterByExch(int n) { m_nFilterByExch = n ? 1 : 0; }
  int GetPriceThreshold(int i) const { return InRange(i) ? m_price[i] : -1; }
  int GetAvgVolThreshold(int i) const { return InRange(i) ? m_avgVol[i] : -1; }
  int IsPriceFilterOn(int i) const { return InRange(i) ? m_priceOn[i] : -1; }
  int IsAvgVolFilterOn(int i) const { return InRange(i) ? m_avgVolOn[i] : -1; }
  void SetPriceThreshold(int n, int i) {
    if (InRange(i)) m_price[i] = n;
  }
  void SetAvgVolThreshold(int n, int i) {
    if (InRange(i)) m_avgVol[i] = n;
  }
  void SetPriceFilterOn(int n, int i) {
    if (InRange(i)) m_priceOn[i] = n;
  }
  void SetAvgVolFilterOn(int n, int i) {
    if (InRange(i)) m_avgVolOn[i] = n;
  }
  int GetUseWatchList() const { return m_nSymbolList; }
  void SetUseWatchList(int n) { m_nSymbolList = n ? 1 : 0; }
  const CListID& GetWatchList() const { return m_watchList; }
  // The watch list bound to the list manager by its name (the default list without one).
  void ResolveWatchList() { ResolveSymbolList(&m_watchList); }

  // ---- view
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  int GetSpeed() const { return m_nSpeed; }
  void SetSpeed(int n) { m_nSpeed = n; }
  int GetShowTab() const { return m_nShowTab; }
  void SetShowTab(int n) { m_nShowTab = n ? 1 : 0; }
  int GetRotate() const { return m_nRotate; }
  void SetRotate(int n) { m_nRotate = n ? 1 : 0; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  BOOL GetShowDB() const { return m_nShowDB; }
  void SetShowDB(BOOL b) { m_nShowDB = b ? 1 : 0; }

  // ---- columns: the field at each position, the shown fields, per tab the
  // kept widths (empty: measured) and the first scrolled column
  CUIntArray& GetAllFieldSort() { return m_allFieldSort; }
  const CUIntArray& GetAllFieldSort() const { return m_allFieldSort; }
  CUIntArray& GetSelectField() { return m_selectField; }
  const CUIntArray& GetSelectField() const { return m_selectField; }
  CUIntArray& GetStartColumns() { return m_startColumn; }
  void SetAllFieldSort(const CUIntArray& a) { Copy(m_allFieldSort, a); }
  void SetSelectField(const CUIntArray& a) { Copy(m_selectField, a); }
  void SetStartColumns(const CUIntArray& a) { Copy(m_startColumn, a); }
  std::vector<std::vector<int>>& GetColumnWidths() { return m_columnWidth; }
  void SetColumnWidths(const std::vector<std::vector<int>>& w) { m_columnWidth = w; }
  void SetTabColumnWidths(int nTab, const std::vector<int>& w) {
    if (nTab >= 0 && nTab < static_cast<int>(m_columnWidth.size())) m_columnWidth[nTab] = w;
  }
  // The field at the position is among the shown ones.
  BOOL IsFieldSelected(int nPos) const;
  // Per width list the first shown position from 2 (2 when none).
  void ComputeStartColumns(CUIntArray& out) const;
  int DefaultStartColumn() const;
  // One width list per tab again (all kept widths dropped when the count changed).
  void ResizeColumnWidths();
  void SyncStartColumns();

 private:
  static bool InRange(int i) { return i >= 0 && i < kMarkets; }
  static void Copy(CUIntArray& to, const CUIntArray& from) {
    if (&to == &from) return;
    to.RemoveAll();
    to.Append(from);
  }
  void CopyOwn(const CSignalModeData& o);
  void DefaultFields();

  CStringArray m_alertID;
  CUIntArray m_exchID;
  int m_exchFlag[6] = {1, 1, 1, 1, 1, 1};
  int m_price[kMarkets] = {};
  int m_avgVol[kMarkets] = {};
  int m_nFilterByExch = 0;
  int m_priceOn[kMarkets] = {};
  int m_avgVolOn[kMarkets] = {};
  int m_nType = 1;
  int m_nSpeed = 2;
  CString m_strSymbol;
  CStringArray m_alertSelectID;
  int m_nShowTab = 1;
  int m_nRotate = 0;
  int m_nCycleTime = 3;
  int m_nSymbolList = 0;
  CListID m_watchList;
  CUIntArray m_allFieldSort;
  CUIntArray m_selectField;
  CUIntArray m_startColumn;
  std::vector<std::vector<int>> m_columnWidth;
  int m_nShowDB = 1;
  std::vector<CSignalCondition> m_conditions;
};
