#include "NumSpinCtrl.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CNumSpinCtrl, CSpinButtonCtrl)
IMPLEMENT_DYNAMIC(CTableNumSpinCtrl, CNumSpinCtrl)

BEGIN_MESSAGE_MAP(CNumSpinCtrl, CSpinButtonCtrl)
  ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPos)
END_MESSAGE_MAP()

namespace {

int ToIntClamped(double v) {
  if (v >= double(INT_MAX)) return INT_MAX;
  if (v <= double(INT_MIN)) return INT_MIN;
  return int(v);
}

// Sums of steps drift (0.1 + 0.2); values are kept to 9 decimals.
double Tidy(double v) {
  double r = std::round(v * 1e9) / 1e9;
  return r == 0 ? 0.0 : r;  // no "-0"
}

}  // namespace

BOOL CNumSpinCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CSpinButtonCtrl::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
  SetRange32(ToIntClamped(std::floor(m_dMin)), ToIntClamped(std::ceil(m_dMax)));
  return TRUE;
}

BOOL CNumSpinCtrl::SetRangeAndDelta(double dLower, double dUpper, double dDelta) {
  if (!(dLower <= dUpper) || !(dDelta > 0) || !std::isfinite(dLower) || !std::isfinite(dUpper)) return FALSE;
  m_dMin = dLower;
  m_dMax = dUpper;
  m_dDelta = dDelta;
  if (GetSafeHwnd()) SetRange32(ToIntClamped(std::floor(dLower)), ToIntClamped(std::ceil(dUpper)));
  return TRUE;
}

void CNumSpinCtrl::GetRangeAndDelta(double& dLower, double& dUpper, double& dDelta) const {
  dLower = m_dMin;
  dUpper = m_dMax;
  dDelta = m_dDelta;
}

CString CNumSpinCtrl::FormatValue(double dValue) const {
  char buf[64];
  dValue = Tidy(dValue);
  if (m_nDecimals >= 0) {
    std::snprintf(buf, sizeof buf, "%.*f", m_nDecimals > 9 ? 9 : m_nDecimals, dValue);
    // "-0.00" after rounding reads as 0.
    if (std::strtod(buf, nullptr) == 0 && buf[0] == '-') return CString(buf + 1);
    return CString(buf);
  }
  std::snprintf(buf, sizeof buf, "%.6f", dValue);
  std::string s = buf;
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return CString(s.c_str());
}

BOOL CNumSpinCtrl::SetValue(double dValue, BOOL bRedraw) {
  if (!std::isfinite(dValue)) return FALSE;
  if (dValue < m_dMin) dValue = m_dMin;
  if (dValue > m_dMax) dValue = m_dMax;
  m_dValue = Tidy(dValue);
  HWND hBuddy = GetSafeHwnd() ? (HWND)::SendMessageA(m_hWnd, UDM_GETBUDDY, 0, 0) : NULL;
  if (!hBuddy || !::IsWindow(hBuddy)) return FALSE;
  // The up-down's own position follows first, so the text written last wins.
  ::SendMessageA(m_hWnd, UDM_SETPOS32, 0, (LPARAM)ToIntClamped(m_dValue));
  ::SetWindowTextA(hBuddy, FormatValue(m_dValue));
  if (bRedraw) {
    ::InvalidateRect(hBuddy, NULL, TRUE);
    ::UpdateWindow(hBuddy);
  }
  return TRUE;
}

double CNumSpinCtrl::GetValue() const {
  HWND hBuddy = GetSafeHwnd() ? (HWND)::SendMessageA(m_hWnd, UDM_GETBUDDY, 0, 0) : NULL;
  if (!hBuddy || !::IsWindow(hBuddy)) return m_dValue;
  char text[128] = {};
  ::GetWindowTextA(hBuddy, text, sizeof text);
  std::string clean;
  for (const char* p = text; *p; ++p)
    if (*p != ',') clean += *p;
  return std::strtod(clean.c_str(), nullptr);
}

double CNumSpinCtrl::NextValue(double dValue, int nSteps) { return Tidy(dValue + nSteps * m_dDelta); }

BOOL CNumSpinCtrl::StepValue(int nSteps) {
  if (nSteps == 0) return FALSE;
  double cur = GetValue();
  // A typed value outside the range starts from the nearest end.
  if (cur < m_dMin) cur = m_dMin;
  if (cur > m_dMax) cur = m_dMax;
  auto clamp = [&](double v) { return v < m_dMin ? m_dMin : (v > m_dMax ? m_dMax : v); };
  double next = clamp(NextValue(cur, nSteps));
  if (!IsValueAllowed(next)) {
    // Over a value that may not be taken, one step further in the same way.
    double further = clamp(NextValue(next, nSteps > 0 ? 1 : -1));
    if (!IsValueAllowed(further)) return FALSE;
    next = further;
  }
  if (next == cur && next == GetValue()) return FALSE;
  SetValue(next, TRUE);
  return TRUE;
}

void CNumSpinCtrl::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMUPDOWN* nm = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
  // The up-down turns its delta round for a range that runs downwards (its
  // default, 100 to 0, or one set by hand); the up arrow always steps up here.
  int lo = 0, hi = 0;
  GetRange32(lo, hi);
  StepValue(hi < lo ? -nm->iDelta : nm->iDelta);
  // The value is ours: the up-down must not step its integer position too.
  *pResult = 1;
}

int CTableNumSpinCtrl::ResolveTableKind() const {
  if (m_nTableKind == SPIN_TABLE_PRICE || m_nTableKind == SPIN_TABLE_VOLUME) return m_nTableKind;
  // The record items keep a kind number (1 = price) or, for the price-kind
  // strips, the item itself as the user data.
  if (m_lUserData == 1) return SPIN_TABLE_PRICE;
  if (m_lUserData > -65536 && m_lUserData < 65536) return SPIN_TABLE_VOLUME;
  return SPIN_TABLE_PRICE;
}

double CTableNumSpinCtrl::NextValue(double dValue, int nSteps) {
  if (m_pProvider) {
    const double out = m_pProvider->GetSpinValue(0, nSteps, this, dValue);
    if (std::isfinite(out) && (out != 0 || m_bCanZero)) return Tidy(out);
  }
  return CNumSpinCtrl::NextValue(dValue, nSteps);
}

BOOL CTableNumSpinCtrl::IsValueAllowed(double dValue) const { return m_bCanZero || dValue != 0; }
