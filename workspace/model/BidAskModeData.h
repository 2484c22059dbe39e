#pragma once
// The settings of the bid/ask pane (kind 7): the market symbol, which halves
// (chart over table) are shown and their split, the bucket length, the chart
// type and the types its tabs offer, the table's columns and data choice.
#include <afxcoll.h>

#include <vector>

#include "ModeData.h"

// One market the bid/ask pane can show: a sub-group of the market groups
// (symbol-list category 4), its index within its group, its name and its
// members joined with ",".
struct BidAskMarket {
  int nIndex = 0;
  CString strName;
  CString strSymbols;
};
// The markets in the list manager's order; none without a stock manager.
std::vector<BidAskMarket> GetBidAskMarkets();

class CBidAskModeData : public CModeData {
  DECLARE_DYNCREATE(CBidAskModeData)

 public:
  static constexpr int kColumns = 13;
  static constexpr int kBidAskSet = 6;

  CBidAskModeData();
  CBidAskModeData(const CBidAskModeData& other) : CModeData(other) { CopyOwn(other); }
  CBidAskModeData& operator=(const CBidAskModeData& other);
  // Every own setting from another (not the base's; the default chart ids never change).
  void CopyOwn(const CBidAskModeData& other);
  DECLARE_MODEDATA_COPY(CBidAskModeData)

  // At least one half shown; Freq 101, 105 or 115 (else 105); Type 1-10 (else 5).
  void ResetDefaults() override;
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  // FALSE when "ID" or "Freq" is missing or unreadable.
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  int GetFreq() override { return m_nFreq; }
  // TRUE when the symbol is one of the market groups' (category 4) members.
  BOOL ValidateSymbol() override;
  static BOOL IsMarketSymbol(LPCSTR lpszSymbol);

  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  int GetShowChart() const { return m_nShowChart; }
  void SetShowChart(int n) { m_nShowChart = n; }
  int GetShowTab() const { return m_nShowTab; }
  void SetShowTab(int n) { m_nShowTab = n; }
  int GetShowTable() const { return m_nShowTable; }
  void SetShowTable(int n) { m_nShowTable = n; }
  void SetFreq(int n) { m_nFreq = n; }
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  void GetSplitSizes(int& nTop, int& nDown) const {
    nTop = m_nTopSize;
    nDown = m_nDownSize;
  }
  void SetSplitSizes(int nTop, int nDown) {
    m_nTopSize = nTop;
    m_nDownSize = nDown;
  }
  int GetDataType() const { return m_nDataType; }
  void SetDataType(int n) { m_nDataType = n; }
  int GetUpDownLimit() const { return m_nUpDownLimit; }
  void SetUpDownLimit(int n) { m_nUpDownLimit = n; }
  CString GetID() const { return m_strID; }
  void SetID(LPCSTR lpszID) { m_strID = lpszID ? lpszID : ""; }
  int GetRotate() const { return m_nRotate; }
  void SetRotate(int n) { m_nRotate = n; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }
  int GetDataMode() const { return m_nDataMode; }
  void SetDataMode(int n) { m_nDataMode = n; }
  CUIntArray& GetChartIDs() { return m_chartID; }
  CUIntArray& GetSelectChartIDs() { return m_selectChartID; }
  void SetChartIDs(const CUIntArray& ids) { CopyArray(m_chartID, ids); }
  void SetSelectChartIDs(const CUIntArray& ids) { CopyArray(m_selectChartID, ids); }
  // The defaults while ChartID is empty, else SelectChartID unless empty, else ChartID.
  const CUIntArray& GetEffectiveChartIDs() const;
  // 1 outside 0-12; the setter ignores such an index.
  int GetShowCol(int i) const { return i >= 0 && i < kColumns ? m_showCol[i] : 1; }
  void SetShowCol(int i, int n) {
    if (i >= 0 && i < kColumns) m_showCol[i] = n;
  }
  // 0 outside 0-5; the setter ignores such an index.
  int GetBidAskSet(int i) const { return i >= 0 && i < kBidAskSet ? m_bidAskSet[i] : 0; }
  void SetBidAskSet(int i, int n) {
    if (i >= 0 && i < kBidAskSet) m_bidAskSet[i] = n;
  }

  // The data keys of a DataType: 0 alone for 0; otherwise, from the last
  // digit to the first, a non-zero digit at position p (from the left) of n
  // digits gives key p - n + 7 (the last digit key 6).
  static void DataTypeKeys(int nDataType, CUIntArray& keys);

 private:
  static void CopyArray(CUIntArray& to, const CUIntArray& from);

  int m_nShowTitle = 1;
  int m_nTopSize = 1;
  int m_nDownSize = 1;
  CString m_strID = "TSE.TW";
  int m_nShowChart = 1;
  int m_nShowTab = 1;
  int m_nShowTable = 1;
  int m_nFreq = 105;
  int m_nType = 5;
  int m_nDataMode = 1;
  int m_nRotate = 0;
  int m_nCycleTime = 5;
  int m_nLineWidth = 2;
  int m_showCol[kColumns] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  CUIntArray m_chartID;
  CUIntArray m_selectChartID;
  CUIntArray m_defaultChartID;
  int m_nDataType = 0;
  int m_nUpDownLimit = 1;
  int m_bidAskSet[kBidAskSet] = {};
};

// A second class name the pages may carry; the same settings.
class CBidAskModeData_Unused : public CBidAskModeData {
  DECLARE_DYNCREATE(CBidAskModeData_Unused)
};
