#include "ZephSpinBox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const int kArrowsId = 1;  // the up-down inside the edit
const int kArrowsWidth = 14;

// Loading an exchange: the range and the number, an integer scaled by the
// decimals.
void ShowScaled(HWND field, CZephSpinBox* box, int nValue, int nMin, int nMax, int nDecimals) {
  const double scale = std::pow(10.0, nDecimals);
  if (box) {
    box->SetDecimals(nDecimals);
    box->SetRange(nMin / scale, nMax / scale);
    box->SetValue(nValue / scale);
  } else {
    CString text;
    text.Format("%.*f", nDecimals, nValue / scale);
    ::SetWindowTextA(field, text);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CZephSpinBox, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_MOUSEWHEEL()
  ON_NOTIFY(UDN_DELTAPOS, kArrowsId, OnDeltaPos)
END_MESSAGE_MAP()

BOOL CZephSpinBox::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!CEdit::SubclassDlgItem(nID, pParent)) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  // The arrows are the edit's own child, so their notices come here.
  m_arrows.Create(WS_CHILD | WS_VISIBLE, CRect(rc.right - kArrowsWidth, 0, rc.right, rc.bottom), this, kArrowsId);
  SendMessage(EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, kArrowsWidth + 1));
  return TRUE;
}

void CZephSpinBox::SetRange(double dMin, double dMax) {
  m_dMin = std::min(dMin, dMax);
  m_dMax = std::max(dMin, dMax);
}

void CZephSpinBox::SetDecimals(int nDecimals) { m_nDecimals = std::clamp(nDecimals, 0, 9); }

double CZephSpinBox::Clamp(double dValue) const { return std::clamp(dValue, m_dMin, m_dMax); }

double CZephSpinBox::Round(double dValue) const {
  const double scale = std::pow(10.0, m_nDecimals);
  return std::round(dValue * scale) / scale;
}

void CZephSpinBox::SetValue(double dValue) {
  if (m_bEnforce) dValue = Clamp(dValue);
  if (m_bPrecise) dValue = Round(dValue);
  CString text;
  text.Format("%.*f", m_nDecimals, dValue);
  if (m_hWnd) SetWindowText(text);
}

double CZephSpinBox::GetValue() const {
  CString text;
  if (m_hWnd) GetWindowText(text);
  text.Trim();
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (text.IsEmpty() || (end && *end)) return m_dMin;
  return m_bPrecise ? Round(v) : v;
}

double CZephSpinBox::StepSize() const { return std::pow(10.0, -m_nDecimals); }

void CZephSpinBox::Step(int nSteps) {
  // Steps always stay within the range.
  SetValue(Clamp(GetValue() + nSteps * StepSize()));
  SetSel(0, -1);
}

void CZephSpinBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_UP || nChar == VK_DOWN) {
    Step(nChar == VK_UP ? 1 : -1);
    return;
  }
  CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CZephSpinBox::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  if (m_bEnforce) SetValue(GetValue());
}

BOOL CZephSpinBox::OnMouseWheel(UINT, short zDelta, CPoint) {
  Step(zDelta > 0 ? 1 : -1);
  return TRUE;
}

void CZephSpinBox::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<NMUPDOWN*>(pNMHDR);
  // The up-down's upper arrow gives a negative delta.
  Step(nm->iDelta < 0 ? 1 : -1);
  *pResult = 1;  // the up-down keeps no position of its own
}

// Shows the value when loading the dialog and answers false; when saving,
// reads the field's text into buf and answers true.
static bool ReadSpinField(CDataExchange* pDX, int nIDC, int nValue, int nMin, int nMax, int nDecimals, char (&buf)[64]) {
  HWND field = pDX->PrepareEditCtrl(nIDC);
  auto* box = dynamic_cast<CZephSpinBox*>(CWnd::FromHandlePermanent(field));
  if (!pDX->m_bSaveAndValidate) {
    ShowScaled(field, box, nValue, nMin, nMax, nDecimals);
    return false;
  }
  ::GetWindowTextA(field, buf, sizeof buf);
  return true;
}

void DDX_ZephSpinBox(CDataExchange* pDX, int nIDC, int& nValue, int nMin, int nMax, int nDecimals) {
  nDecimals = std::clamp(nDecimals, 0, 9);
  // The values are integers scaled by the decimals: 200 with two shows 2.00.
  const double scale = std::pow(10.0, nDecimals);
  char buf[64] = {};
  if (!ReadSpinField(pDX, nIDC, nValue, nMin, nMax, nDecimals, buf)) return;
  char* end = nullptr;
  if (nDecimals == 0) {
    const long v = std::strtol(buf, &end, 10);
    if (!*buf || (end && *end && *end != ' ')) {
      // Not a number: the range's prompt, as for a number outside it.
      DDV_MinMaxInt(pDX, nMin > INT_MIN ? nMin - 1 : nMax + 1, nMin, nMax);
      return;
    }
    DDV_MinMaxInt(pDX, int(v), nMin, nMax);
    nValue = int(v);
    return;
  }
  const double v = std::strtod(buf, &end);
  const double dMin = nMin / scale, dMax = nMax / scale;
  if (!*buf || (end && *end && *end != ' ')) {
    DDV_MinMaxDouble(pDX, dMin - 1, dMin, dMax);
    return;
  }
  const double scaled = std::round(v * scale);
  // Compared as the stored integers, so 0.1 is not refused for rounding.
  DDV_MinMaxDouble(pDX, scaled < nMin || scaled > nMax ? v : std::clamp(v, dMin, dMax), dMin, dMax);
  nValue = int(scaled);
}

double CDeltaSpinBox::StepSize() const { return m_dDelta > 0 ? m_dDelta : CZephSpinBox::StepSize(); }

void DDX_DeltaSpinBox(CDataExchange* pDX, int nIDC, int& nValue, int nMin, int nMax, int nDecimals) {
  nDecimals = std::clamp(nDecimals, 0, 9);
  const double scale = std::pow(10.0, nDecimals);
  char buf[64] = {};
  if (!ReadSpinField(pDX, nIDC, nValue, nMin, nMax, nDecimals, buf)) return;
  char* end = nullptr;
  const double v = std::strtod(buf, &end);
  if (!*buf || (end && *end && *end != ' ')) {
    DDV_MinMaxInt(pDX, nMin > INT_MIN ? nMin - 1 : nMax + 1, nMin, nMax);
    return;
  }
  nValue = static_cast<int>(std::clamp(std::round(v * scale), double(INT_MIN), double(INT_MAX)));
}

void DDV_MinMaxDeltaSpinBox(CDataExchange* pDX, int nIDC, int nValue, int nMin, int nMax) {
  DDV_MinMaxSpinBox(pDX, nIDC, nValue, nMin, nMax);
}
