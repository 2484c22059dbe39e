/*
 * Works out which indicators a symbol type and sub-type allow and lets the user pick one. The
 * constructor copies a fixed table into the dialog's own map; ChooseEntry picks an entry,
 * GetValidIndicators expands it, and the validity check, the default and the list box build on
 * that result. The queries read just the map, so they need no window. The window starts from the
 * public members, and OnOK writes the choice back to them.
 */
#include "TickIndicatorSelectDlg.h"

#include "ResText.h"

namespace {

constexpr int R = CTickIndicatorSelectDlg::kRange;
constexpr int E = CTickIndicatorSelectDlg::kEnd;

struct Row {
  int nType;
  int nSubType;
  std::vector<int> list;
};

// The table, in its order: a type's first row is its entry for unknown sub-types.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = [] {
    std::vector<Row> r = {
        {1, 603, {R, 1, 8, 78, E}},
        {2, 603, {R, 9, 15, 45, R, 17, 18, 5, 6, 19, 20, R, 23, 35, 7, 8, E}},
        {3, 603, {R, 9, 12, R, 5, 6, 19, 20, R, 23, 36, 7, 8, E}},
        {4, 603, {9, 10, 11, 12, 31, 32, 33, 34, 35, 7, 8, E}},
        {5, 603, {E}},
        {6, 603, {1, 2, R, 47, 50, 7, 8, 37, 63, R, 38, 43, E}},
        {6, 301, {1, 2, R, 47, 48, 7, 8, 37, 63, E}},
        {6, 302, {1, 2, R, 47, 48, 7, 8, 37, 63, E}},
        {6, 303, {1, 2, R, 47, 48, 7, 8, 37, 63, E}},
        {6, 304, {1, 2, R, 47, 48, 7, 8, 37, 63, E}},
        {7, 603, {E}},
        {8, 603, {R, 1, 8, 37, 63, R, 38, 43, E}},
        {9, 603, {1, 2, R, 47, 50, 7, 8, R, 38, 43, 44, 62, 55, 60, 57, 51, 52, 53, 54, 58, 56, 61, 59, E}},
        {11, 603, {R, 13, 15, 45, 17, 18, 31, 32, 34, 35, 7, 8, E}},
        {12, 603, {7, 8, 78, E}},
        {13, 603, {37, 63, 7, 8, E}},
        {14, 603, {E}},
        {15, 603, {9, 10, 11, 12, 31, 32, 33, 34, 35, 7, 8, E}},
    };
    // Types 16 to 27 get an entry with an empty list, so their default is 0; type 10 has no row
    // and gives kNoEntries.
    for (int type = 16; type <= 27; type++) r.push_back({type, 603, {E}});
    return r;
  }();
  return rows;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTickIndicatorSelectDlg, CDialog)
  ON_BN_CLICKED(kIdOn, OnClickedOn)
  ON_LBN_DBLCLK(kIdList, OnDblClkList)
END_MESSAGE_MAP()

CTickIndicatorSelectDlg::CTickIndicatorSelectDlg(int bIndicatorOn, int nSymbolType, int nSubType, int nIndicator,
                                                 CWnd* pParent)
    : CDialog(IDD, pParent),
      m_bIndicatorOn(bIndicatorOn),
      m_nSymbolType(nSymbolType),
      m_nSubType(nSubType),
      m_nIndicator(nIndicator) {
  // A multimap keeps equal keys in insertion order, so a type's first table row stays first in its
  // range; ChooseEntry's fallback rests on this.
  for (const Row& row : Rows()) m_table.insert({row.nType, Entry{row.nSubType, row.list}});
}

// Type 6 with sub-type 302 finds its own row; with sub-type 500 it gets the 603 row. The pointer
// leads into m_table.
const CTickIndicatorSelectDlg::Entry* CTickIndicatorSelectDlg::ChooseEntry(int nSymbolType, int nSubType) const {
  const auto range = m_table.equal_range(nSymbolType);
  if (range.first == range.second) return nullptr;
  for (auto it = range.first; it != range.second; ++it)
    if (it->second.nSubType == nSubType) return &it->second;
  return &range.first->second;
}

std::vector<int> CTickIndicatorSelectDlg::GetValidIndicators(int nSymbolType, int nSubType) const {
  std::vector<int> out;
  const Entry* entry = ChooseEntry(nSymbolType, nSubType);
  if (!entry) return out;
  const std::vector<int>& l = entry->list;
  for (size_t i = 0; i < l.size() && l[i] != kEnd; i++) {
    // Type 11 starts R, 13, 15, 45 and gives 13, 14, 15, 45: i += 2 and the loop's own step pass
    // both bounds.
    if (l[i] == kRange && i + 2 < l.size()) {
      for (int v = l[i + 1]; v <= l[i + 2]; v++) out.push_back(v);
      i += 2;
    } else {
      out.push_back(l[i]);
    }
  }
  return out;
}

int CTickIndicatorSelectDlg::IsIndicatorValid(int nSymbolType, int nSubType, int nIndicator) const {
  for (int v : GetValidIndicators(nSymbolType, nSubType))
    if (v == nIndicator) return 1;
  return 0;
}

int CTickIndicatorSelectDlg::GetDefaultIndicator(int nSymbolType, int nSubType) const {
  // Tested first because a type without entries also expands to an empty list: type 5 gives 0,
  // type 28 gives -100.
  if (!ChooseEntry(nSymbolType, nSubType)) return kNoEntries;
  const std::vector<int> valid = GetValidIndicators(nSymbolType, nSubType);
  return valid.empty() ? 0 : valid.front();
}

UINT CTickIndicatorSelectDlg::GetIndicatorTextId(int nIndicator) {
  static const UINT kLater[] = {43399, 43725, 43726, 43369, 43727, 43730, 43731, 43732, 43733, 43734};
  // 5 gives 43305; from 69 on the ids follow no sequence, so 72 takes kLater[3], 43369.
  if (nIndicator >= 0 && nIndicator <= 68) return 43300 + UINT(nIndicator);
  if (nIndicator >= 69 && nIndicator <= 78) return kLater[nIndicator - 69];
  return 0;
}

BOOL CTickIndicatorSelectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_chkOn.SubclassDlgItem(kIdOn, this);
  m_list.SubclassDlgItem(kIdList, this);
  m_chkOn.SetCheck(m_bIndicatorOn ? BST_CHECKED : BST_UNCHECKED);
  m_list.EnableWindow(m_bIndicatorOn ? TRUE : FALSE);
  for (int v : GetValidIndicators(m_nSymbolType, m_nSubType)) {
    const int line = m_list.AddString(LoadText(GetIndicatorTextId(v)));
    // OnOK reads the indicator back from the item data, so the line's position need not match the
    // value.
    if (line >= 0) m_list.SetItemData(line, DWORD_PTR(v));
  }
  // A nonzero indicator is preselected only while switched on, and not at all when the list lacks
  // it; 0 selects the first line in either state.
  if (m_nIndicator != 0 && m_bIndicatorOn) {
    for (int i = 0; i < m_list.GetCount(); i++)
      if (int(m_list.GetItemData(i)) == m_nIndicator) m_list.SetCurSel(i);
  } else if (m_nIndicator == 0 && m_list.GetCount() > 0) {
    m_list.SetCurSel(0);
  }
  return TRUE;
}

void CTickIndicatorSelectDlg::OnClickedOn() {
  m_list.SetCurSel(-1);
  m_list.EnableWindow(m_chkOn.GetCheck() == BST_CHECKED);
}

void CTickIndicatorSelectDlg::OnDblClkList() {
  if (m_list.GetCurSel() >= 0) OnOK();
}

void CTickIndicatorSelectDlg::OnOK() {
  m_bIndicatorOn = m_chkOn.GetCheck() == BST_CHECKED ? 1 : 0;
  const int line = m_list.GetCurSel();
  // With no line selected, as after a click on the switch, a nonzero indicator is kept and 0
  // becomes the first line's value.
  if (line >= 0) m_nIndicator = int(m_list.GetItemData(line));
  else if (m_list.GetCount() == 0) m_nIndicator = 0;
  else if (m_nIndicator == 0) m_nIndicator = int(m_list.GetItemData(0));
  CDialog::OnOK();
}
