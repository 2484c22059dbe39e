#include "UpDownColorDlg.h"

#include <MyXTColorPopup.h>

BEGIN_MESSAGE_MAP(CUpDownColorDlg, CDialog)
  ON_COMMAND_RANGE(CUpDownColorDlg::kRedUp, CUpDownColorDlg::kOwnColors, OnChoice)
  ON_CONTROL_RANGE(CBN_DROPDOWN, CUpDownColorDlg::kUpCombo, CUpDownColorDlg::kDownCombo, OnComboClick)
  ON_MESSAGE(WM_ZEPH_COLOR_SELENDOK, OnColorChosen)
  ON_MESSAGE(WM_ZEPH_COLOR_CLOSEUP, OnColorCloseUp)
END_MESSAGE_MAP()

// ---- the swatch

void CColorSwatchCombo::SetColor(COLORREF clr) {
  m_clr = clr;
  if (m_hWnd) Invalidate();
}

void CColorSwatchCombo::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  CRect rc(lpDIS->rcItem);
  pDC->Draw3dRect(rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  rc.DeflateRect(2, 2);
  pDC->FillSolidRect(rc, m_clr);
  pDC->Draw3dRect(rc, RGB(0, 0, 0), RGB(0, 0, 0));
}

void CColorSwatchCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { lpMIS->itemHeight += 4; }

// ---- colour texts

BOOL CUpDownColorDlg::ParseColorText(const CString& strText, COLORREF& clr) {
  if (strText.GetLength() < 6) return FALSE;
  int part[3] = {0, 0, 0};
  for (int i = 0; i < 6; i++) {
    const char c = strText[i];
    int v;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    else
      return FALSE;
    part[i / 2] = part[i / 2] * 16 + v;
  }
  clr = RGB(part[0], part[1], part[2]);
  return TRUE;
}

CString CUpDownColorDlg::FormatColorText(COLORREF clr) {
  CString text;
  text.Format("%02X%02X%02X", GetRValue(clr), GetGValue(clr), GetBValue(clr));
  return text;
}

// ---- the caller's side

CUpDownColorDlg::CUpDownColorDlg(CWnd* pParent) : CDialog(IDD_UPDOWN_COLOR, pParent) {}

BOOL CUpDownColorDlg::SetFieldList(int nCount, const FieldRecord* pRecords) {
  if (nCount <= 0 || !pRecords) return FALSE;
  m_fields.assign(pRecords, pRecords + nCount);
  return TRUE;
}

BOOL CUpDownColorDlg::SetPalette(int nIndex, int nCount, const COLORREF* pColors, int nValue) {
  if (nIndex < 0 || nIndex > 2 || nCount <= 0 || !pColors) return FALSE;
  m_palettes[nIndex].colors.assign(pColors, pColors + nCount);
  m_palettes[nIndex].nValue = nValue;
  return TRUE;
}

BOOL CUpDownColorDlg::GetPalette(int nIndex, std::vector<COLORREF>& colors, int& nValue) const {
  if (nIndex < 0 || nIndex > 2 || m_palettes[nIndex].colors.empty()) return FALSE;
  colors = m_palettes[nIndex].colors;
  nValue = m_palettes[nIndex].nValue;
  return TRUE;
}

void CUpDownColorDlg::SetColorTexts(const CString& strUp, const CString& strDown) {
  if (strUp.IsEmpty() || strDown.IsEmpty()) return;
  COLORREF clr = 0;
  if (ParseColorText(strUp, clr)) m_comboUp.SetColor(clr);
  if (ParseColorText(strDown, clr)) m_comboDown.SetColor(clr);
}

void CUpDownColorDlg::GetColorTexts(CString& strUp, CString& strDown) const {
  strUp = FormatColorText(m_clrUp);
  strDown = FormatColorText(m_clrDown);
}

// ---- the dialog

void CUpDownColorDlg::CheckChoice() {
  static const UINT kRadios[] = {kRedUp, kGreenUp, kOwnColors};
  for (UINT id : kRadios) CheckDlgButton(id, BST_UNCHECKED);
  CheckDlgButton(kRadios[m_nChoice], BST_CHECKED);
}

BOOL CUpDownColorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_comboUp.SubclassDlgItem(kUpCombo, this);
  m_comboDown.SubclassDlgItem(kDownCombo, this);
  CheckChoice();
  return TRUE;
}

void CUpDownColorDlg::OnChoice(UINT nID) {
  m_nChoice = static_cast<int>(nID - kRedUp);
  if (m_nChoice == 0) {
    m_comboUp.SetColor(kRed);
    m_comboDown.SetColor(kGreen);
  } else if (m_nChoice == 1) {
    m_comboUp.SetColor(kGreen);
    m_comboDown.SetColor(kRed);
  }
  CheckChoice();
}

void CUpDownColorDlg::OnComboClick(UINT nID) {
  CColorSwatchCombo& combo = nID == kDownCombo ? m_comboDown : m_comboUp;
  if (!combo.m_hWnd) return;
  m_nPopupCombo = static_cast<int>(nID);
  combo.ShowDropDown(FALSE);
  CRect rc;
  combo.GetWindowRect(&rc);
  rc.DeflateRect(1, 1);
  const Palette& p = m_palettes[0];
  auto* pPopup = new CMyXTColorPopup;
  if (!pPopup->Create(rc, this, 64, combo.GetColor(), RGB(255, 255, 255), p.colors.empty() ? nullptr : p.colors.data(),
                      static_cast<int>(p.colors.size()))) {
    delete pPopup;
    return;
  }
  pPopup->SetFocus();
}

LRESULT CUpDownColorDlg::OnColorChosen(WPARAM wParam, LPARAM) {
  if (m_nPopupCombo == static_cast<int>(kUpCombo)) m_comboUp.SetColor(static_cast<COLORREF>(wParam));
  if (m_nPopupCombo == static_cast<int>(kDownCombo)) m_comboDown.SetColor(static_cast<COLORREF>(wParam));
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), WM_ZEPH_COLOR_SELENDOK), reinterpret_cast<LPARAM>(m_hWnd));
  return 0;
}

LRESULT CUpDownColorDlg::OnColorCloseUp(WPARAM, LPARAM) {
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), WM_ZEPH_COLOR_CLOSEUP), reinterpret_cast<LPARAM>(m_hWnd));
  return 0;
}

void CUpDownColorDlg::OnOK() {
  if (m_nChoice == 0) {
    m_clrUp = kRed;
    m_clrDown = kGreen;
  } else if (m_nChoice == 1) {
    m_clrUp = kGreen;
    m_clrDown = kRed;
  } else {
    m_clrUp = m_comboUp.GetColor();
    m_clrDown = m_comboDown.GetColor();
  }
  CDialog::OnOK();
}
