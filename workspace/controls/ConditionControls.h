#pragma once
// The alert-condition controls of the quote board's and the signal board's
// settings pages, table-driven: a head check box stands for a condition
// (market, kind) and is enabled for the markets the login is entitled to; its
// spin-box children hold the condition's values while it is ticked.
#include <ZephSpinBox.h>
#include <afxwin.h>

#include <vector>

#include "SignalCondition.h"

struct ConditionControlInfo {
  int nFirst, nSecond;  // market, kind (2 for a value)
  int nType;            // 0 check box, 1 spin box
  int nID, nParentID;   // the control, its head (-1 for a head)
  int nIndex;           // which of the check boxes or spin boxes
  int nValue, nMin, nMax, nExtra;  // a spin box's default, range, decimals
};

// The signal board's six conditions, per market (1 Taiwan, 7 Hong Kong, 8
// mainland) the amount (0) and the ratio (1), in that order: condition i is
// head heads[i] in check-box slot i and its value spins[i] in spin slot slots[i].
std::vector<ConditionControlInfo> SignalConditionTable(const int heads[6], const int spins[6], const int slots[6]);

class CConditionControls {
 public:
  static constexpr int kMax = 6;

  // The first call only; later ones keep the table.
  void SetTable(std::vector<ConditionControlInfo> table) {
    if (m_table.empty()) m_table = std::move(table);
  }
  BOOL HasTable() const { return !m_table.empty(); }
  // The page's controls of the table taken over; before the page's OnInitDialog.
  void Attach(CWnd* pPage);
  // The spin boxes' values; a value is range-checked only while its head is ticked.
  void Exchange(CDataExchange* pDX);
  // The heads of the markets the login is entitled to; left as they are when
  // the data service gives no exchanges.
  void EnableHeads();
  // The stored conditions shown (a head without one: unticked, its default values).
  void Load(const std::vector<CSignalCondition>& stored);
  void EnableChildren(int nHeadID);
  void EnableAllChildren();
  // One condition per head: ticked or not, its values while ticked, else the stored ones.
  std::vector<CSignalCondition> Read(const std::vector<CSignalCondition>& stored) const;
  CDeltaSpinBox& Spin(int i) { return m_spins[i]; }
  // The amount values step by the market's usual lot: 50 Taiwan, 5 Hong Kong, 500 mainland.
  void SetAmountSteps();

 private:
  CWnd* Ctrl(const ConditionControlInfo& c) const;

  CWnd* m_pPage = nullptr;
  std::vector<ConditionControlInfo> m_table;
  CButton m_checks[kMax];
  CDeltaSpinBox m_spins[kMax];
};
