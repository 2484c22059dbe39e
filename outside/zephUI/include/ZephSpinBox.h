#pragma once
// The library's spin box: an edit for a number with an up-down inside its
// right edge. Arrows, the keys Up and Down and the wheel step by one unit of
// the last decimal; with the range enforced a typed value out of range is
// brought back when the field is left.
#include <afxcmn.h>
#include <afxwin.h>

class CZephSpinBox : public CEdit {
 public:
  CZephSpinBox() = default;
  // Takes over the dialog's edit and puts the arrows in it.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  void SetRange(double dMin, double dMax);
  double GetMin() const { return m_dMin; }
  double GetMax() const { return m_dMax; }
  void SetDecimals(int nDecimals);
  int GetDecimals() const { return m_nDecimals; }
  // Whether the range holds for typed values too.
  void EnforceRange(BOOL bEnforce) { m_bEnforce = bEnforce; }
  // The settings pages' name for the same switch.
  void SetUseInnerMinMax(BOOL bUse) { EnforceRange(bUse); }
  // With the flag the value keeps exactly its decimals (rounded), without it
  // a text is read as typed.
  void SetPrecision(BOOL bPrecise) { m_bPrecise = bPrecise; }
  void SetValue(double dValue);
  // The number in the field (the minimum when it holds none).
  double GetValue() const;
  void Step(int nSteps);

 protected:
  // What one step adds: a unit of the last decimal.
  virtual double StepSize() const;
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  double Clamp(double dValue) const;
  double Round(double dValue) const;

  CSpinButtonCtrl m_arrows;
  double m_dMin = 0, m_dMax = 100;
  int m_nDecimals = 0;
  BOOL m_bEnforce = FALSE;
  BOOL m_bPrecise = FALSE;
};

// Binds a spin box to a number: shows it, and on saving reads it back and
// fails the exchange (focus back on the field, a message) when it is not
// within nMin..nMax. With decimals the number and its range are integers
// scaled by ten to the decimals (200 with two decimals shows 2.00).
void DDX_ZephSpinBox(CDataExchange* pDX, int nIDC, int& nValue, int nMin, int nMax, int nDecimals = 0);

// A spin box whose arrows step by a set amount (the delta, in the shown
// units: 50 steps 100 to 150).
class CDeltaSpinBox : public CZephSpinBox {
 public:
  void SetDelta(double dDelta) { m_dDelta = dDelta > 0 ? dDelta : 0; }
  double GetDelta() const { return m_dDelta; }

 protected:
  double StepSize() const override;

 private:
  double m_dDelta = 0;  // none: one unit
};

// Binds a delta spin box to a number, giving it its range and decimals as
// DDX_ZephSpinBox does, but reading the value back unchecked (a text that
// is no number fails with the range's message); DDV_MinMaxDeltaSpinBox
// checks the range, refusing as DDV_MinMaxSpinBox does.
void DDX_DeltaSpinBox(CDataExchange* pDX, int nIDC, int& nValue, int nMin, int nMax, int nDecimals = 0);
void DDV_MinMaxDeltaSpinBox(CDataExchange* pDX, int nIDC, int nValue, int nMin, int nMax);
