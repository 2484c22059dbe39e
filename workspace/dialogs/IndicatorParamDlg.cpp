/*
 * Lets the user set an indicator's parameters for a sub chart, either for the indicator it has or
 * together with the choice of another one. Both dialogs share the three number rows, the symbol
 * row and the option controls of CIndicatorRowsDlg. SetSubChart copies the chart's record in,
 * opening the dialog runs the indicator's form, and that form calls back into the row methods to
 * label, limit and fill the controls. OK checks the rows and writes them to the copied record; the
 * chart data itself changes only when GetSubChart puts the record back. Values typed along the way
 * are held in m_params, which GetFallback reads when a form needs them.
 */
#include "IndicatorParamDlg.h"

#include <StrUtil.h>

#include <algorithm>

#include "DrawHelpers.h"
#include "IndicatorCatalog.h"
#include "ListChoiceDlg.h"
#include "TradeUtil.h"

namespace {

// Ids marked "+ row" cover rows 0 to 2: the spins are 1121 to 1123 and the labels 1141 to 1143.
// The next id is taken in both cases, so a fourth row wouldn't fit.
enum : int {
  kPicker = 1104,
  kSpin = 1121,      // + row
  kSymbolEdit = 1124,
  kLabel = 1141,     // + row
  kSymbolLabel = 1144,
  kCaption = 1145,
  kSymbolUnit = 1146,
  kChoice = 1161,    // and 1162
  kCheck = 1181,
  kUnit = 1222,      // + row
};

constexpr UINT kIdsPickerTip = 43610;
constexpr UINT kIdsParamsOf = 47412;
constexpr UINT kIdsNoParams = 47413;
constexpr UINT kBitmapIcons = 55;

// Id 0 stands for no text, so a row can be cleared by passing 0 as its label.
CString Text(UINT nID) { return nID ? CStrUtil::LoadResourceString(nID) : CString(); }

}  // namespace

// Works on a copy, so a cancelled dialog leaves the chart as it was. If there is no such sub
// chart, m_record keeps what it had.
void CIndicatorParamDlg::SetSubChart(CKChartModeData& data, int nIndex) {
  m_nIndex = nIndex;
  if (const CSubChartSetting* p = data.GetSubChartSetting(data.GetFreq(), nIndex)) m_record = *p;
}

// The frequency is read from data again here, so the record goes to the frequency that is current
// at this call, under the index kept by SetSubChart.
void CIndicatorRowsDlg::GetSubChart(CKChartModeData& data) const {
  if (CSubChartSetting* p = data.GetSubChartSetting(data.GetFreq(), m_nIndex)) *p = m_record;
}

// ---- data exchange

void CIndicatorRowsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int r = 0; r < 3; r++) DDX_SpinBox(pDX, kSpin + r, m_nValue[r]);
  // The second period is never below the first.
  const int nID = Indicator();
  // With a first period of 12 the second row's range becomes 12 to its maximum, and the check
  // below refuses a 9. It must run before that loop, which reads the limits from the spins.
  if (pDX->m_bSaveAndValidate && (nID == 1004 || nID == 1009))
    m_spin[1].SetRange(m_spin[0].GetValue(), m_spin[1].GetMax());
  for (int r = 0; r < 3; r++) {
    // A row against its form's range (a fixed 1 to 90 would refuse the forms'
    // larger ranges); a hidden row holds the cleared 2.
    if (!(m_spin[r].GetStyle() & WS_VISIBLE)) continue;
    DDV_MinMaxSpinBox(pDX, kSpin + r, m_nValue[r], static_cast<int>(m_spin[r].GetMin()),
                      static_cast<int>(m_spin[r].GetMax()));
  }
  // The first exchange, run inside CDialog::OnInitDialog, attaches these controls. InitRows uses
  // them and therefore has to come after that call.
  DDX_Control(pDX, kPicker, m_picker);
  DDX_Control(pDX, kChoice, m_choice[0]);
  DDX_Control(pDX, kChoice + 1, m_choice[1]);
  DDX_Control(pDX, kCheck, m_check);
}

// ---- opening

BOOL CIndicatorRowsDlg::InitRows() {
  // The option pair and the check box belong to single forms, so they start hidden, and RunForm
  // shows them for the keys that need them. FALSE means the forms couldn't be built; both dialogs
  // then stop their set-up.
  m_choice[0].ShowWindow(SW_HIDE);
  m_choice[1].ShowWindow(SW_HIDE);
  if (!m_forms.Build()) return FALSE;
  if (m_tip.Create(this)) m_tip.AddWindowTool(&m_picker, Text(kIdsPickerTip));
  m_picker.SetBitmap(kBitmapIcons, 16, 16, 2, RGB(192, 192, 192));
  m_picker.SetStyle(2);
  m_check.ShowWindow(SW_HIDE);
  return TRUE;
}

// Sets up the rows for one place in the catalogue. Indices count from 0 here but from 1 in the
// forms: group 0, position 2 is looked up as 1 and 3. Returns -1 if the form didn't run, 0 for a
// form without parameters, otherwise its key.
int CIndicatorRowsDlg::RunForm(int nGroupIndex, int nPos) {
  const int nKey = CIndicatorParamForms::Key(nGroupIndex + 1, nPos + 1);
  if (!m_forms.Run(*this, 0, 0, nGroupIndex + 1, nPos + 1)) return -1;
  const int nPair = nKey == CIndicatorParamForms::kOptionKey ? SW_SHOW : SW_HIDE;
  m_choice[0].ShowWindow(nPair);
  m_choice[1].ShowWindow(nPair);
  m_check.ShowWindow(nKey == CIndicatorParamForms::kSwitchKey ? SW_SHOW : SW_HIDE);
  // Reached only after Run has succeeded for the same group and position.
  return m_forms.Find(nKey)->kind == CIndicatorParamForms::kNone ? 0 : nKey;
}

// Stores the current members, not the controls: a caller that wants typed values kept must copy
// them into m_nValue first, as OnSelChange does.
void CIndicatorRowsDlg::RememberParams(int nID) {
  m_params.SetParams(nID, m_nValue[0], m_nValue[1], m_nValue[2], m_strSymbol, m_nFlag);
}

// Validates through UpdateData, then writes the rows to m_record. FALSE means a value was refused
// and the record is untouched.
BOOL CIndicatorRowsDlg::StoreRows() {
  if (!UpdateData(TRUE)) return FALSE;
  for (int r = 0; r < 3; r++) m_record.SetParam(r, m_nValue[r]);
  const int nID = Indicator();
  // Must follow the loop above, which has already written row 1's number to parameter 1. The first
  // option replaces it with 1, the second with 2; with neither checked the row's number stays.
  if (nID == 1030 && m_choice[0].GetCheck()) m_record.SetParam(1, 1);
  else if (nID == 1030 && m_choice[1].GetCheck()) m_record.SetParam(1, 2);
  // For this indicator parameter 1 is the state of the check box, 1 or 0, and replaces the number
  // from the row.
  if (nID == 47) m_record.SetParam(1, m_check.GetCheck() ? 1 : 0);
  m_record.SetParamText(m_strSymbol);
  return TRUE;
}

BOOL CIndicatorParamDlg::OnInitDialog() {
  // The spins are attached before CDialog::OnInitDialog, because its data exchange already reads
  // their style and range.
  for (int r = 0; r < 3; r++) m_spin[r].SubclassDlgItem(kSpin + r, this);
  CDialog::OnInitDialog();
  GotoDlgCtrl(&m_spin[0]);
  if (!InitRows()) return FALSE;
  // The values come first, since running the form decides which rows show. FitToShownRows measures
  // those rows, and centring comes last, when the height is final.
  LoadValues();
  FitToShownRows();
  PlaceOverOwner();
  return FALSE;  // the focus stays on the first row
}

void CIndicatorRowsDlg::PlaceOverOwner() { CenterOverOwner(*this, m_pParentWnd); }

void CIndicatorParamDlg::FitToShownRows() {
  HWND hOk = ::GetDlgItem(m_hWnd, IDOK), hCancel = ::GetDlgItem(m_hWnd, IDCANCEL);
  if (!hOk || !hCancel) return;
  // Gives a control's bottom edge in client coordinates, so it can be compared with the top of the
  // OK button below.
  auto bottomOf = [this](HWND h) {
    RECT rc{};
    ::GetWindowRect(h, &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    return static_cast<int>(rc.bottom);
  };
  int nBottom = 0;
  // Tests the style bit rather than IsWindowVisible, which would report every child as hidden
  // while the dialog itself isn't shown yet. The two buttons are left out, as they are what gets
  // moved.
  for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (h != hOk && h != hCancel && (::GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE)) nBottom = std::max(nBottom, bottomOf(h));
  // The template's gap above the buttons.
  CRect gap(0, 0, 0, 14);
  // Turns the 14 dialog units into pixels for the dialog's font.
  MapDialogRect(&gap);
  CRect ok;
  ::GetWindowRect(hOk, &ok);
  ScreenToClient(&ok);
  // With OK at 200, the lowest shown control ending at 120 and a gap of 28, the buttons go up by
  // 52. With no shown control nothing moves.
  if (nBottom > 0) RaiseDialogButtons(*this, ok.top - (nBottom + gap.bottom));
}

void CIndicatorParamDlg::LoadValues() {
  for (int r = 0; r < 3; r++) m_nValue[r] = m_record.GetParam(r);
  m_strSymbol = m_record.GetParamText();
  // The handler reads the sub chart's own values.
  RememberParams(Indicator());
  const int nGroup = m_record.GetID(0);
  // A record without a group has no form, so the title, caption and rows stay as they are.
  if (nGroup < 0) return;
  const int nCount = GetIndicatorCatalogGroupName(m_strGroup, nGroup);
  const int nGroupIndex = GetIndicatorCatalogGroupIndex(nGroup);
  // An indicator not in its group takes the group's first place.
  int nPos = 0;
  for (int i = 0; i < nCount; i++) {
    IndicatorCatalogEntry e;
    if (GetIndicatorCatalogEntry(e, nGroup, i) && e.nIndicatorId == Indicator()) {
      nPos = i;
      m_strName = e.strName;
      break;
    }
  }
  // The text for "no parameters" borrows the label of row 0. It is set after the form has run, so
  // the form's own handling of that label can't undo it.
  if (RunForm(nGroupIndex, nPos) == 0) {
    SetDlgItemText(kLabel, Text(kIdsNoParams));
    if (CWnd* p = GetDlgItem(kLabel)) p->ShowWindow(SW_SHOW);
  }
  SetWindowText(m_strGroup);
  SetDlgItemText(kCaption, m_strName + Text(kIdsParamsOf));
}

// ---- the form's operations

void CIndicatorRowsDlg::SetParamLabel(int nSlot, BOOL bShown, UINT nIDText) {
  // Label, spin and unit of a row are shown or hidden together. Slots outside 0 to 2 are ignored,
  // as in the other slot methods.
  if (nSlot < 0 || nSlot > 2) return;
  SetDlgItemText(kLabel + nSlot, Text(nIDText));
  for (int id : {kLabel + nSlot, kSpin + nSlot, kUnit + nSlot})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
}

void CIndicatorRowsDlg::SetSpinRange(int nSlot, int nMin, int nMax) {
  if (nSlot >= 0 && nSlot <= 2) m_spin[nSlot].SetRange(nMin, nMax);
}

void CIndicatorRowsDlg::SetSpinFromBuffer(int nSlot, int, int, int nValue) {
  if (nSlot < 0 || nSlot > 2) return;
  m_spin[nSlot].SetUseInnerMinMax(TRUE);
  m_spin[nSlot].SetValue(nValue);
}

void CIndicatorRowsDlg::ClearSlot(int nSlot) {
  if (nSlot < 0 || nSlot > 2) return;
  m_spin[nSlot].SetUseInnerMinMax(FALSE);
  m_spin[nSlot].SetValue(2);
}

void CIndicatorRowsDlg::ShowTextControls(int, BOOL bShow) {
  for (int id : {kSymbolLabel, kSymbolEdit, kPicker, kSymbolUnit})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CIndicatorRowsDlg::SetTextReadOnly(int, BOOL bReadOnly) {
  SendDlgItemMessage(kSymbolEdit, EM_SETREADONLY, bReadOnly, 0);
}

// The text passed in isn't used; the value comes from GetFallback for the indicator nKind, so a
// symbol entered earlier in the dialog comes back.
void CIndicatorRowsDlg::ShowTextParam(int, const CString&, int nKind) {
  int p1 = 0, p2 = 0, p3 = 0, nFlag = 0;
  CString strText;
  GetFallback(0, 0, nKind, p1, p2, p3, strText, nFlag);
  SetSymbolText(strText, nKind);
}

namespace {
// The edit's form of an information entry: a stored entry the list no longer
// holds shows empty, as unknown, rather than as the first entry.
CString InfoEntryText(int nList, const CString& strID) {
  return nList == 8 ? FormatInfoSymbolTextShort(strID) : FormatInfoSymbolText(strID, nList);
}
}  // namespace

// Sets the stored id and the shown text together. Indicator 37 holds a symbol and shows its
// display text, or the id itself if there is none. For an information list an empty id is replaced
// by the list's first entry, which is stored as well as shown. Other indicators keep the stored id
// and clear the edit.
void CIndicatorRowsDlg::SetSymbolText(const CString& strText, int nID) {
  CString strDisplay;
  if (nID == 37) {
    m_strSymbol = strText;
    if (strText.IsEmpty() || !CTradeUtil::GetSymbolDisplayText(strText, strDisplay)) strDisplay = strText;
  } else if (const int nList = indicatortext::InfoList(nID)) {
    m_strSymbol = strText.IsEmpty() ? indicatortext::FirstOfList(nList) : strText;
    strDisplay = InfoEntryText(nList, m_strSymbol);
  }
  SetDlgItemText(kSymbolEdit, strDisplay);
}

void CIndicatorRowsDlg::SetOptionPairFromBuffer(int) {
  int p1 = 0, p2 = 0, p3 = 0, nFlag = 0;
  CString strText;
  // The second parameter of 1030 holds the choice: 1 checks the first option, 2 the second.
  // StoreRows writes the same numbers back.
  GetFallback(0, 0, 1030, p1, p2, p3, strText, nFlag);
  // Any other value selects neither.
  if (p2 == 1 || p2 == 2) {
    m_choice[0].SetCheck(p2 == 1 ? 1 : 0);
    m_choice[1].SetCheck(p2 == 2 ? 1 : 0);
  }
}

void CIndicatorRowsDlg::SetSwitchCheck(int, BOOL bChecked) { m_check.SetCheck(bChecked ? 1 : 0); }

void CIndicatorRowsDlg::GetFallback(int, int, int nID, int& p1, int& p2, int& p3, CString& strText, int& nFlag) {
  GetUserIndicatorParams(&m_params, nID, p1, p2, p3, strText, nFlag);
}

CString CIndicatorRowsDlg::SymbolDisplayText(const CString& strID) {
  CString d;
  CTradeUtil::GetSymbolDisplayText(strID, d);
  return d;
}

// ---- the symbol row

BOOL CIndicatorRowsDlg::ResolveTypedSymbol(const CString& strText) {
  // The edit and m_strSymbol change together, and only on success; a text that can't be resolved
  // leaves both as they were.
  CString strID, strDisplay;
  if (!CTradeUtil::ResolveSymbolText(GetSafeHwnd(), strText, strID, strDisplay)) return FALSE;
  SetDlgItemText(kSymbolEdit, strDisplay);
  m_strSymbol = strID;
  return TRUE;
}

void CIndicatorRowsDlg::OnChooseSymbol() {
  const int nID = Indicator();
  if (nID == 37) {
    // If the edit loses the focus during the lookup, EN_KILLFOCUS arrives here again; m_bBusy
    // keeps OnSymbolKillFocus from starting a second lookup.
    m_bBusy = true;
    ResolveTypedSymbol(CString());
    m_bBusy = false;
    return;
  }
  CString strID, strExtra;
  // When the search gives no result, the entry and its id stay as they were.
  if (!indicatortext::Search(GetSafeHwnd(), nID, m_strSymbol, strID, strExtra)) return;
  SetDlgItemText(kSymbolEdit, InfoEntryText(indicatortext::InfoList(nID), strID));
  m_strSymbol = strID;
}

// Resolves what was typed for indicator 37 when the edit is left. A text that can't be resolved
// brings the focus back to the edit.
void CIndicatorRowsDlg::OnSymbolKillFocus() {
  if (m_bBusy || Indicator() != 37) return;
  CWnd* pFocus = GetFocus();
  // Leaving the edit for this dialog's Cancel button skips the lookup, so the user can get out
  // with an unfinished symbol in the edit.
  if (pFocus && (pFocus->GetDlgCtrlID() == IDCANCEL && pFocus->GetParent() == this)) return;
  CString strText;
  GetDlgItemText(kSymbolEdit, strText);
  if (strText.IsEmpty()) return;  // the symbol keeps its value
  m_bBusy = true;
  const BOOL bOk = ResolveTypedSymbol(strText);
  m_bBusy = false;
  if (!bOk) GotoDlgCtrl(GetDlgItem(kSymbolEdit));
}

BOOL CIndicatorRowsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kPicker && code == BN_CLICKED) {
    OnChooseSymbol();
    return TRUE;
  }
  if (id == kSymbolEdit && code == EN_KILLFOCUS) {
    OnSymbolKillFocus();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CIndicatorRowsDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter in the symbol edit resolves the text. Passed on, it would press the default button.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && Indicator() == 37 &&
      pMsg->hwnd == ::GetDlgItem(m_hWnd, kSymbolEdit)) {
    CString strText;
    GetDlgItemText(kSymbolEdit, strText);
    m_bBusy = true;
    ResolveTypedSymbol(strText);
    m_bBusy = false;
    return TRUE;  // Enter does not close the dialog
  }
  // A key pressed with Alt arrives as WM_SYSKEYDOWN, so Alt+X does the same as a click on the
  // picker while that button is enabled.
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x')) {
    if (m_picker.GetSafeHwnd() && m_picker.IsWindowEnabled()) {
      OnChooseSymbol();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// ---- closing

void CIndicatorParamDlg::OnOK() {
  // A value that StoreRows refuses keeps the dialog open.
  if (StoreRows()) EndDialog(IDOK);
}

// ---- the selection dialog

namespace {

constexpr UINT kIdsNewSubChart = 47435, kIdsEditSubChart = 47436;

// Where each catalogue group starts in the list.
int GroupStart(int nGroupIndex) {
  // With groups of 5, 3 and 4 entries the starts are 0, 5 and 8. Passing the number of groups
  // gives the total, 12, which InitSelection uses as the count.
  int n = 0;
  for (int g = 0; g < nGroupIndex; g++) n += GetIndicatorCatalogCount(g);
  return n;
}

}  // namespace

void CIndicatorSelectDlg::SetSubChart(CKChartModeData& data, int nIndex) {
  m_nIndex = nIndex;
  // A pointer, not a copy: the chart data must outlive this dialog, because GetFallback reads from
  // it while the user changes the selection.
  m_pData = &data;
  m_nFreq = data.GetFreq();
  if (const CSubChartSetting* p = data.GetSubChartSetting(m_nFreq, nIndex)) {
    m_record = *p;
    // A sub chart not yet shown counts as new, which decides the window title.
    m_bNew = !p->IsShown();
  }
}

// The reverse of GroupStart: with groups of 5 and 3 entries, index 6 is group 1, position 1. A
// negative index or one past the last group returns FALSE and leaves both outputs alone.
BOOL CIndicatorSelectDlg::PositionOfListIndex(int nIndex, int& nGroupIndex, int& nPos) {
  if (nIndex < 0) return FALSE;
  for (int g = 0; g < kIndicatorGroupCount; g++) {
    const int nStart = GroupStart(g);
    if (nIndex < nStart + GetIndicatorCatalogCount(g)) {
      nGroupIndex = g;
      nPos = nIndex - nStart;
      return TRUE;
    }
  }
  return FALSE;
}

// Goes by m_nSel, not by the list's current selection, so OnSelChange can still ask for the
// indicator being left. The window test covers the first data exchange, where the rows ask for the
// indicator before the list is attached.
int CIndicatorSelectDlg::Indicator() const {
  if (m_nSel < 0 || !m_list.GetSafeHwnd()) return -1;
  return static_cast<int>(m_list.GetItemData(m_nSel));
}

void CIndicatorSelectDlg::GetFallback(int nFreq, int nSub, int nID, int& p1, int& p2, int& p3, CString& strText,
                                      int& nFlag) {
  // Values remembered in this dialog win over the chart's.
  if (GetUserIndicatorParams(&m_params, nID, p1, p2, p3, strText, nFlag)) return;
  // 1002, 1004, 1030 and 2001 take the chart's values for the frequency.
  if (!m_pData) return;
  CSubChartSetting tmp;
  // Group and id are set before the load, so that LoadSubChartParams gets a setting that names its
  // indicator. The temporary keeps m_record out of it.
  tmp.SetID(0, CKChartModeData::GetIndicatorGroup(nID));
  tmp.SetID(1, nID);
  m_pData->LoadSubChartParams(m_nFreq, &tmp);
  p1 = tmp.GetParam(0);
  p2 = tmp.GetParam(1);
  p3 = tmp.GetParam(2);
  strText = tmp.GetParamText();
}

void CIndicatorSelectDlg::DoDataExchange(CDataExchange* pDX) {
  CIndicatorRowsDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CIndicatorSelectDlg::OnInitDialog() {
  for (int r = 0; r < 3; r++) m_spin[r].SubclassDlgItem(kSpin + r, this);
  CDialog::OnInitDialog();
  if (!InitRows()) return FALSE;
  SetWindowText(Text(m_bNew ? kIdsNewSubChart : kIdsEditSubChart));
  InitSelection();
  // Whole rows only: no half item at the list's foot.
  const int nItem = m_list.GetItemHeight(0);
  CRect rcList, rcClient;
  m_list.GetWindowRect(&rcList);
  m_list.GetClientRect(&rcClient);
  // For a client height of 205 and items of 20 the remainder is 5, so the window gets 5 shorter.
  // The test for a positive height also prevents a division by zero.
  if (nItem > 0 && rcClient.Height() % nItem)
    m_list.SetWindowPos(nullptr, 0, 0, rcList.Width(), rcList.Height() - rcClient.Height() % nItem,
                        SWP_NOMOVE | SWP_NOZORDER);
  PlaceOverOwner();
  return TRUE;
}

// Lists the catalogue group by group, then selects the record's indicator. Rows must stay in
// catalogue order, because PositionOfListIndex works out group and position from the row number
// alone.
void CIndicatorSelectDlg::InitSelection() {
  m_list.ResetContent();
  const int nCount = GroupStart(kIndicatorGroupCount);
  int i = 0;
  for (int g = 0; g < kIndicatorGroupCount; g++) {
    IndicatorCatalogEntry e;
    for (int n = 0; GetIndicatorCatalogEntry(e, GetIndicatorGroupId(g), n); n++, i++) {
      CString text = e.strName;
      CListChoice::FormatItem(i, nCount, text);
      const int nItem = m_list.AddString(text);
      m_list.SetItemData(nItem, static_cast<DWORD_PTR>(e.nIndicatorId));
    }
  }
  // The first row is the choice if the record's indicator isn't in the list.
  m_nSel = 0;
  for (int n = 0; n < m_list.GetCount(); n++)
    if (static_cast<int>(m_list.GetItemData(n)) == m_record.GetID(1)) {
      m_nSel = n;
      for (int r = 0; r < 3; r++) m_nValue[r] = m_record.GetParam(r);
      m_strSymbol = m_record.GetParamText();
      // Remembered before DispatchSelection, so the form finds the sub chart's own values when it
      // asks GetFallback.
      RememberParams(m_record.GetID(1));
      break;
    }
  DispatchSelection();
  // SetCurSel doesn't send LBN_SELCHANGE, so OnSelChange doesn't run a second time here.
  m_list.SetCurSel(m_nSel);
}

// Runs the form for m_nSel and keeps its group for OnOK. An index with no place in the catalogue
// hides all three rows and the symbol row instead.
void CIndicatorSelectDlg::DispatchSelection() {
  int g = 0, nPos = 0;
  if (PositionOfListIndex(m_nSel, g, nPos)) {
    RunForm(g, nPos);
    m_nGroup = GetIndicatorGroupId(g);
    return;
  }
  for (int r = 0; r < 3; r++) {
    SetParamLabel(r, FALSE, 0);
    ClearSlot(r);
  }
  ShowTextControls(0, FALSE);
}

void CIndicatorSelectDlg::OnSelChange() {
  // What was typed for the indicator left comes back when it is chosen again.
  if (m_nSel >= 0) {
    for (int r = 0; r < 3; r++) m_nValue[r] = static_cast<int>(m_spin[r].GetValue());
    RememberParams(Indicator());
  }
  // The old indicator's values are cleared so that they can't pass to the new one; its form then
  // fills in its own.
  for (int& v : m_nValue) v = 2;
  m_strSymbol.Empty();
  m_nSel = m_list.GetCurSel();
  DispatchSelection();
}

BOOL CIndicatorSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
    OnSelChange();
    return TRUE;
  }
  return CIndicatorRowsDlg::OnCommand(wParam, lParam);
}

LRESULT CIndicatorSelectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A second way to the same step: the list box can report a choice by its own message as well as
  // by LBN_SELCHANGE.
  if (message == CNumberedListBox::kSelectedMsg) {
    OnSelChange();
    return 0;
  }
  return CIndicatorRowsDlg::WindowProc(message, wParam, lParam);
}

void CIndicatorSelectDlg::OnOK() {
  // Group and id are written after the rows have passed, so a refused value leaves the record's
  // indicator unchanged too.
  if (m_nSel < 0 || !StoreRows()) return;
  m_record.SetID(0, m_nGroup);
  m_record.SetID(1, Indicator());
  EndDialog(IDOK);
}
