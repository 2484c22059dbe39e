/*
 * Drives a page's condition check boxes and spin boxes from one flat table, in which a child names
 * its head by control ID. Attach has to run first, because Ctrl yields a control only once it has
 * been subclassed, and the methods below pass over controls it does not yield. Load turns stored
 * conditions into ticks and numbers, Exchange checks the numbers, and Read turns them back into
 * conditions. A child's enabling follows its head's state, so EnableChildren has to run after
 * anything that enables, disables or ticks a head.
 */
#include "ConditionControls.h"

#include <ExchEntitlement.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

std::vector<ConditionControlInfo> SignalConditionTable(const int heads[6], const int spins[6], const int slots[6]) {
  struct Row {
    int market, kind, value, max;
  };
  // The third number serves as both the default and the minimum of the spin box: the first row
  // starts at 100 and accepts 100 to 999999.
  static const Row rows[6] = {{1, 0, 100, 999999}, {1, 1, 3, 10}, {7, 0, 15, 999999},
                              {7, 1, 3, 10},       {8, 0, 1000, 999999}, {8, 1, 3, 10}};
  std::vector<ConditionControlInfo> table;
  for (int i = 0; i < 6; i++) {
    const Row& r = rows[i];
    table.push_back({r.market, r.kind, 0, heads[i], -1, i, 0, -1, -1, -1});
    table.push_back({r.market, 2, 1, spins[i], heads[i], slots[i], r.value, r.value, r.max, 0});
  }
  return table;
}

void CConditionControls::SetAmountSteps() {
  for (const ConditionControlInfo& h : m_table) {
    if (h.nType != 0 || h.nParentID != -1 || h.nSecond != 0) continue;
    // A market without a step of its own gives 0, and its spin boxes then keep the step they had.
    const double step = h.nFirst == 1 ? 50 : h.nFirst == 7 ? 5 : h.nFirst == 8 ? 500 : 0;
    for (const ConditionControlInfo& c : m_table)
      if (c.nParentID == h.nID && c.nType == 1 && step > 0 && Ctrl(c)) m_spins[c.nIndex].SetDelta(step);
  }
}

void CConditionControls::Attach(CWnd* pPage) {
  m_pPage = pPage;
  for (const ConditionControlInfo& c : m_table) {
    // A page may lack some of the table's controls; they stay unsubclassed, and Ctrl returns null
    // for them from then on.
    if (c.nIndex < 0 || c.nIndex >= kMax || !pPage->GetDlgItem(c.nID)) continue;
    if (c.nType == 0) m_checks[c.nIndex].SubclassDlgItem(c.nID, pPage);
    else m_spins[c.nIndex].SubclassDlgItem(c.nID, pPage);
  }
}

CWnd* CConditionControls::Ctrl(const ConditionControlInfo& c) const {
  if (c.nIndex < 0 || c.nIndex >= kMax) return nullptr;
  const CWnd& w = c.nType == 0 ? static_cast<const CWnd&>(m_checks[c.nIndex]) : m_spins[c.nIndex];
  return w.GetSafeHwnd() ? const_cast<CWnd*>(&w) : nullptr;
}

void CConditionControls::Exchange(CDataExchange* pDX) {
  for (ConditionControlInfo& c : m_table) {
    if (c.nType != 1 || !Ctrl(c)) continue;
    DDX_DeltaSpinBox(pDX, c.nID, c.nValue, c.nMin, c.nMax, c.nExtra);
    bool headTicked = false;
    for (const ConditionControlInfo& h : m_table)
      if (h.nID == c.nParentID && h.nType == 0 && Ctrl(h)) headTicked = m_checks[h.nIndex].GetCheck() == BST_CHECKED;
    // The range check directly follows this spin box's own transfer, since a failed MFC check puts
    // the focus on the control exchanged last.
    if (headTicked) DDV_MinMaxDeltaSpinBox(pDX, c.nID, c.nValue, c.nMin, c.nMax);
  }
}

void CConditionControls::EnableHeads() {
  std::vector<int> entitled;
  for (const EntitledExch& e : GetEntitledExchanges()) entitled.push_back(e.exch.number);
  for (const ConditionControlInfo& c : m_table) {
    CWnd* p = c.nType == 0 && c.nParentID == -1 ? Ctrl(c) : nullptr;
    if (!p) continue;
    const auto first = static_cast<int16_t>(c.nFirst);
    p->EnableWindow(std::find(entitled.begin(), entitled.end(), first) != entitled.end());
  }
}

void CConditionControls::Load(const std::vector<CSignalCondition>& stored) {
  auto setSpin = [&](const ConditionControlInfo& child, int nValue) {
    // Stored values are whole numbers scaled by the decimals: 1234 with nExtra 2 is shown as
    // 12.34.
    if (child.nType == 1 && Ctrl(child))
      m_spins[child.nIndex].SetValue(nValue / std::pow(10.0, std::clamp(child.nExtra, 0, 9)));
  };
  for (const ConditionControlInfo& d : m_table) {
    if (d.nType != 0) continue;
    const CSignalCondition* item = nullptr;
    for (const CSignalCondition& s : stored)
      if (s.GetFirst() == d.nFirst && s.GetSecond() == d.nSecond) {
        item = &s;
        break;
      }
    if (item) {
      if (Ctrl(d)) m_checks[d.nIndex].SetCheck(item->IsOn() ? BST_CHECKED : BST_UNCHECKED);
      size_t k = 0;
      for (const ConditionControlInfo& child : m_table) {
        if (child.nParentID != d.nID) continue;
        // Stored values belong to the children by position in table order; a child beyond the end
        // of the stored list keeps what it shows.
        if (k < item->GetValues().size()) setSpin(child, item->GetValues()[k]);
        k++;
      }
    } else {
      if (Ctrl(d)) m_checks[d.nIndex].SetCheck(BST_UNCHECKED);
      for (const ConditionControlInfo& child : m_table)
        if (child.nParentID == d.nID) setSpin(child, child.nValue);
    }
  }
}

void CConditionControls::EnableChildren(int nHeadID) {
  const CWnd* pHead = m_pPage ? m_pPage->GetDlgItem(nHeadID) : nullptr;
  // A ticked head that is itself disabled still leaves its children disabled.
  const BOOL on = pHead && pHead->IsWindowEnabled() && m_pPage->IsDlgButtonChecked(nHeadID) == BST_CHECKED;
  for (const ConditionControlInfo& c : m_table)
    if (c.nParentID == nHeadID && c.nType == 1)
      if (CWnd* p = Ctrl(c)) p->EnableWindow(on);
}

void CConditionControls::EnableAllChildren() {
  for (const ConditionControlInfo& c : m_table)
    if (c.nType == 0 && c.nParentID == -1) EnableChildren(c.nID);
}

std::vector<CSignalCondition> CConditionControls::Read(const std::vector<CSignalCondition>& stored) const {
  std::vector<CSignalCondition> out;
  for (const ConditionControlInfo& d : m_table) {
    if (d.nParentID != -1 || d.nType != 0) continue;
    CSignalCondition item(d.nFirst, d.nSecond, 0);
    const bool on = Ctrl(d) && m_checks[d.nIndex].GetCheck() == BST_CHECKED;
    item.SetOn(on);
    std::vector<int> values;
    if (on) {
      for (const ConditionControlInfo& child : m_table) {
        if (child.nParentID != d.nID || child.nType != 1 || !Ctrl(child)) continue;
        const double scale = std::pow(10.0, std::clamp(child.nExtra, 0, 9));
        // Rounded, not cut off: 0.29 times 100 comes out just below 29 in floating point, and a
        // plain cast would store 28.
        values.push_back(static_cast<int>(std::lround(m_spins[child.nIndex].GetValue() * scale)));
      }
    } else {
      // An unticked head keeps its stored values, so edits made in its spin boxes before it was
      // unticked are not saved.
      for (const CSignalCondition& s : stored)
        if (s.GetFirst() == d.nFirst && s.GetSecond() == d.nSecond) values = s.GetValues();
    }
    item.SetValues(values);
    out.push_back(item);
  }
  return out;
}
