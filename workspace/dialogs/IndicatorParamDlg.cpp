#include "IndicatorParamDlg.h"

#include <StrUtil.h>

#include "IndicatorCatalog.h"
#include "TradeUtil.h"

namespace {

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

CString Text(UINT nID) { return nID ? CStrUtil::LoadResourceString(nID) : CString(); }

}  // namespace

void CIndicatorParamDlg::SetSubChart(CKChartModeData& data, int nIndex) {
  m_nIndex = nIndex;
  if (const CSubChartSetting* p = data.GetSubChartSetting(data.GetFreq(), nIndex)) m_record = *p;
}

void CIndicatorParamDlg::GetSubChart(CKChartModeData& data) const {
  if (CSubChartSetting* p = data.GetSubChartSetting(data.GetFreq(), m_nIndex)) *p = m_record;
}

// ---- data exchange

void CIndicatorParamDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int r = 0; r < 3; r++) DDX_SpinBox(pDX, kSpin + r, m_nValue[r]);
  // The second period is never below the first.
  const int nID = Indicator();
  if (pDX->m_bSaveAndValidate && (nID == 1004 || nID == 1009))
    m_spin[1].SetRange(m_spin[0].GetValue(), m_spin[1].GetMax());
  for (int r = 0; r < 3; r++) {
    // A row against its form's range (a fixed 1 to 90 would refuse the forms'
    // larger ranges); a hidden row holds the cleared 2.
    if (!(m_spin[r].GetStyle() & WS_VISIBLE)) continue;
    DDV_MinMaxSpinBox(pDX, kSpin + r, m_nValue[r], static_cast<int>(m_spin[r].GetMin()),
                      static_cast<int>(m_spin[r].GetMax()));
  }
  DDX_Control(pDX, kChoice, m_choice[0]);
  DDX_Control(pDX, kChoice + 1, m_choice[1]);
  DDX_Control(pDX, kCheck, m_check);
}

// ---- opening

BOOL CIndicatorParamDlg::OnInitDialog() {
  for (int r = 0; r < 3; r++) m_spin[r].SubclassDlgItem(kSpin + r, this);
  m_picker.SubclassDlgItem(kPicker, this);
  CDialog::OnInitDialog();
  m_choice[0].ShowWindow(SW_HIDE);
  m_choice[1].ShowWindow(SW_HIDE);
  GotoDlgCtrl(&m_spin[0]);
  if (!m_forms.Build()) return FALSE;
  if (m_tip.Create(this)) m_tip.AddWindowTool(&m_picker, Text(kIdsPickerTip));
  m_picker.SetBitmap(kBitmapIcons, 16, 16, 2, RGB(192, 192, 192));
  m_picker.SetStyle(2);
  m_check.ShowWindow(SW_HIDE);
  LoadValues();
  return FALSE;  // the focus stays on the first row
}

void CIndicatorParamDlg::LoadValues() {
  for (int r = 0; r < 3; r++) m_nValue[r] = m_record.GetParam(r);
  m_strSymbol = m_record.GetParamText();
  // The handler reads the sub chart's own values.
  m_params.SetParams(Indicator(), m_nValue[0], m_nValue[1], m_nValue[2], m_strSymbol, m_nFlag);
  const int nGroup = m_record.GetID(0);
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
  const int nKey = CIndicatorParamForms::Key(nGroupIndex + 1, nPos + 1);
  if (m_forms.Run(*this, 0, 0, nGroupIndex + 1, nPos + 1)) {
    if (m_forms.Find(nKey)->kind == CIndicatorParamForms::kNone) {
      SetDlgItemText(kLabel, Text(kIdsNoParams));
      if (CWnd* p = GetDlgItem(kLabel)) p->ShowWindow(SW_SHOW);
    }
    const int nPair = nKey == CIndicatorParamForms::kOptionKey ? SW_SHOW : SW_HIDE;
    m_choice[0].ShowWindow(nPair);
    m_choice[1].ShowWindow(nPair);
    m_check.ShowWindow(nKey == CIndicatorParamForms::kSwitchKey ? SW_SHOW : SW_HIDE);
  }
  SetWindowText(m_strGroup);
  SetDlgItemText(kCaption, m_strName + Text(kIdsParamsOf));
}

// ---- the form's operations

void CIndicatorParamDlg::SetParamLabel(int nSlot, BOOL bShown, UINT nIDText) {
  if (nSlot < 0 || nSlot > 2) return;
  SetDlgItemText(kLabel + nSlot, Text(nIDText));
  for (int id : {kLabel + nSlot, kSpin + nSlot, kUnit + nSlot})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
}

void CIndicatorParamDlg::SetSpinRange(int nSlot, int nMin, int nMax) {
  if (nSlot >= 0 && nSlot <= 2) m_spin[nSlot].SetRange(nMin, nMax);
}

void CIndicatorParamDlg::SetSpinFromBuffer(int nSlot, int, int, int nValue) {
  if (nSlot < 0 || nSlot > 2) return;
  m_spin[nSlot].SetUseInnerMinMax(TRUE);
  m_spin[nSlot].SetValue(nValue);
}

void CIndicatorParamDlg::ClearSlot(int nSlot) {
  if (nSlot < 0 || nSlot > 2) return;
  m_spin[nSlot].SetUseInnerMinMax(FALSE);
  m_spin[nSlot].SetValue(2);
}

void CIndicatorParamDlg::ShowTextControls(int, BOOL bShow) {
  for (int id : {kSymbolLabel, kSymbolEdit, kPicker, kSymbolUnit})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CIndicatorParamDlg::SetTextReadOnly(int, BOOL bReadOnly) {
  SendDlgItemMessage(kSymbolEdit, EM_SETREADONLY, bReadOnly, 0);
}

void CIndicatorParamDlg::ShowTextParam(int, const CString&, int nKind) {
  int p1 = 0, p2 = 0, p3 = 0, nFlag = 0;
  CString strText;
  GetUserIndicatorParams(&m_params, nKind, p1, p2, p3, strText, nFlag);
  SetSymbolText(strText, nKind);
}

void CIndicatorParamDlg::SetSymbolText(const CString& strText, int nID) {
  CString strDisplay;
  if (nID == 37) {
    m_strSymbol = strText;
    if (strText.IsEmpty() || !CTradeUtil::GetSymbolDisplayText(strText, strDisplay)) strDisplay = strText;
  } else if (const int nList = indicatortext::InfoList(nID)) {
    indicatortext::Resolve(nList, strText, m_strSymbol, strDisplay);
  }
  SetDlgItemText(kSymbolEdit, strDisplay);
}

void CIndicatorParamDlg::SetOptionPairFromBuffer(int) {
  int p1 = 0, p2 = 0, p3 = 0, nFlag = 0;
  CString strText;
  GetUserIndicatorParams(&m_params, 1030, p1, p2, p3, strText, nFlag);
  // Any other value selects neither.
  if (p2 == 1 || p2 == 2) {
    m_choice[0].SetCheck(p2 == 1 ? 1 : 0);
    m_choice[1].SetCheck(p2 == 2 ? 1 : 0);
  }
}

void CIndicatorParamDlg::SetSwitchCheck(int, BOOL bChecked) { m_check.SetCheck(bChecked ? 1 : 0); }

void CIndicatorParamDlg::GetFallback(int, int, int nID, int& p1, int& p2, int& p3, CString& strText, int& nFlag) {
  GetUserIndicatorParams(&m_params, nID, p1, p2, p3, strText, nFlag);
}

CString CIndicatorParamDlg::SymbolDisplayText(const CString& strID) {
  CString d;
  CTradeUtil::GetSymbolDisplayText(strID, d);
  return d;
}

// ---- the symbol row

BOOL CIndicatorParamDlg::ResolveTypedSymbol(const CString& strText) {
  CString strID, strDisplay;
  if (!CTradeUtil::ResolveSymbolText(GetSafeHwnd(), strText, strID, strDisplay)) return FALSE;
  SetDlgItemText(kSymbolEdit, strDisplay);
  m_strSymbol = strID;
  return TRUE;
}

void CIndicatorParamDlg::OnChooseSymbol() {
  const int nID = Indicator();
  if (nID == 37) {
    m_bBusy = true;
    ResolveTypedSymbol(CString());
    m_bBusy = false;
    return;
  }
  CString strID, strExtra;
  if (!indicatortext::Search(GetSafeHwnd(), nID, m_strSymbol, strID, strExtra)) return;
  SetDlgItemText(kSymbolEdit, indicatortext::Format(indicatortext::InfoList(nID), strID));
  m_strSymbol = strID;
}

void CIndicatorParamDlg::OnSymbolKillFocus() {
  if (m_bBusy || Indicator() != 37) return;
  CWnd* pFocus = GetFocus();
  if (pFocus && (pFocus->GetDlgCtrlID() == IDCANCEL && pFocus->GetParent() == this)) return;
  CString strText;
  GetDlgItemText(kSymbolEdit, strText);
  if (strText.IsEmpty()) return;  // the symbol keeps its value
  m_bBusy = true;
  const BOOL bOk = ResolveTypedSymbol(strText);
  m_bBusy = false;
  if (!bOk) GotoDlgCtrl(GetDlgItem(kSymbolEdit));
}

BOOL CIndicatorParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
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

BOOL CIndicatorParamDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && Indicator() == 37 &&
      pMsg->hwnd == ::GetDlgItem(m_hWnd, kSymbolEdit)) {
    CString strText;
    GetDlgItemText(kSymbolEdit, strText);
    m_bBusy = true;
    ResolveTypedSymbol(strText);
    m_bBusy = false;
    return TRUE;  // Enter does not close the dialog
  }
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
  if (!UpdateData(TRUE)) return;
  for (int r = 0; r < 3; r++) m_record.SetParam(r, m_nValue[r]);
  if (m_choice[0].GetCheck()) m_record.SetParam(1, 1);
  else if (m_choice[1].GetCheck()) m_record.SetParam(1, 2);
  if (Indicator() == 47) m_record.SetParam(1, m_check.GetCheck() ? 1 : 0);
  m_record.SetParamText(m_strSymbol);
  EndDialog(IDOK);
}
