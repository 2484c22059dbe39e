#pragma once
// The multi-chart pane's settings (kind 12): a grid of small charts over the
// symbols of one list, optionally rotating through the list and marking one
// symbol.
#include "ListID.h"
#include "ModeData.h"

class CMultiChartModeData : public CModeData {
  DECLARE_DYNCREATE(CMultiChartModeData)

 public:
  static constexpr int kPaneKind = 12;
  CMultiChartModeData() { m_nPaneKind = kPaneKind; }
  CMultiChartModeData(const CMultiChartModeData& other) = default;
  CMultiChartModeData& operator=(const CMultiChartModeData& other) = default;
  DECLARE_MODEDATA_COPY(CMultiChartModeData)

  // Every key is optional: a missing one takes its default. The fonts, the
  // list, the marked and the active symbol are written only while in use.
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  // Grid and cycle time back in their ranges (1..5, 3..180 seconds), the
  // list registered, the old Taiwan exchange code of the symbol replaced.
  void ResetDefaults() override;
  // "...|type,id": the list of the text after the first bar.
  void SetListParam(const CString& strPart) override;
  // "MC,<columns>,<rows>": the grid; a part left out keeps its value.
  void SetExtraParam(const CString& strPart) override;

  // The active symbol: a known symbol that is no index-only entry (look-up
  // value 5); with bForce an unknown one is taken as it is; bTestOnly
  // answers without storing.
  BOOL GetActiveSymbol(CString& strSymbol) override;
  BOOL SetActiveSymbol(LPCSTR lpszSymbol, int bForce, int bTestOnly) override;
  BOOL ValidateSymbol() override;
  void ClearActiveSymbol() override { m_strSymbol.Empty(); }
  // A page whose symbol was not loaded keeps none.
  void Validate() override;
  BOOL AcceptsListType(int) override { return TRUE; }
  // The lock flag is what the pane's sort hook asks for.
  int GetSortColumn() const { return m_nLockSymbol; }
  void RegisterListID() { AddUserSymbolList(&m_list); }
  void BindListID() { ResolveSymbolList(&m_list); }

  // Setters store their value unchanged.
  int GetRow() const { return m_nRow; }
  void SetRow(int n) { m_nRow = n; }
  int GetCol() const { return m_nCol; }
  void SetCol(int n) { m_nCol = n; }
  int GetMark() const { return m_nMark; }
  void SetMark(int n) { m_nMark = n; }
  CString GetMarkID() const { return m_strMarkID; }
  void SetMarkID(LPCSTR lpszID) { m_strMarkID = lpszID ? lpszID : ""; }
  int GetVolChart() const { return m_nVolChart; }
  void SetVolChart(int n) { m_nVolChart = n; }
  int GetCycleMode() const { return m_nCycleMode; }
  void SetCycleMode(int n) { m_nCycleMode = n; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }
  int GetShowSymbolID() const { return m_nShowSymbolID; }
  void SetShowSymbolID(int n) { m_nShowSymbolID = n; }
  // The list index of the grid's first cell.
  int GetScreenStart() const { return m_nScreenStart; }
  void SetScreenStart(int n) { m_nScreenStart = n; }
  void SetLockSymbol(int n) { m_nLockSymbol = n; }
  BOOL GetLockSymbol() override { return m_nLockSymbol; }

  // The list the grid shows; bound to the list manager when nFlag is set.
  const CListID* GetSymbolList(int nFlag) override;
  void SetSymbolList(const CListID& list) override { m_list = list; }
  BOOL UsesSymbolList() override { return TRUE; }

 private:
  int m_nRow = 3;
  int m_nCol = 3;
  int m_nMark = 0;
  CString m_strMarkID;
  int m_nVolChart = 0;
  int m_nCycleMode = 0;
  int m_nCycleTime = 3;
  int m_nLineWidth = 2;
  int m_nShowSymbolID = 0;
  int m_nLockSymbol = 0;
  int m_nScreenStart = 0;
  CListID m_list;
  CString m_strSymbol;
  CString m_strStoredSymbol;  // the symbol as loaded
};
