#pragma once
// Numeric spin controls of the trading library: an up-down control bound to a
// buddy edit that steps a double value (range, step, decimals) and writes it as
// the buddy's text. The table variant asks a step-table provider for the next
// price or volume, so a price steps by the exchange's ticks.
#include <afxcmn.h>

class CTableNumSpinCtrl;

// Answers a spin's next value from a step table. GetSpinValue: nSteps > 0
// steps up, < 0 down (the count of presses), 0 normalises a typed value;
// the kind (price or volume) is the spin's (CTableNumSpinCtrl::ResolveTableKind).
// 0 is no answer (the spin then steps by its own delta, unless it may take 0).
// The first argument is the library's and not read. GetSpinOption answers 0.
class CSpinTableProvider {
 public:
  virtual ~CSpinTableProvider() = default;
  virtual double GetSpinValue(int nUnused, int nSteps, CTableNumSpinCtrl* pSpin, double dValue) = 0;
  virtual int GetSpinOption(int nOption, int nValue) = 0;
};

class CNumSpinCtrl : public CSpinButtonCtrl {
  DECLARE_DYNAMIC(CNumSpinCtrl)

 public:
  CNumSpinCtrl() = default;
  ~CNumSpinCtrl() override = default;

  // Creates the up-down and gives it the range set so far.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

  // Range of the value (lower <= upper, else FALSE and no change); the step of
  // one arrow press is dDelta (> 0, else FALSE). Also sets the up-down's own
  // integer range, so a key or a click never stops at the 16-bit limits.
  BOOL SetRangeAndDelta(double dLower, double dUpper, double dDelta);
  void GetRangeAndDelta(double& dLower, double& dUpper, double& dDelta) const;
  double GetRangeMin() const { return m_dMin; }
  double GetRangeMax() const { return m_dMax; }
  double GetDelta() const { return m_dDelta; }

  // Decimals of the buddy text; -1 (default) = as many as the value needs
  // (up to 6, trailing zeros dropped).
  void SetDecimalPlaces(int nPlaces) { m_nDecimals = nPlaces < -1 ? -1 : nPlaces; }
  int GetDecimalPlaces() const { return m_nDecimals; }

  // Any value the owner keeps with the spin (the record items keep the kind or
  // themselves here; the table provider gets it with each step).
  void SetUserData(LPARAM lData) { m_lUserData = lData; }
  LPARAM GetUserData() const { return m_lUserData; }

  // Writes the value, clamped into the range, as the buddy's text (the edit's
  // EN_CHANGE follows, as for typing). bRedraw repaints the buddy at once.
  // FALSE without a buddy window.
  BOOL SetValue(double dValue, BOOL bRedraw = TRUE);
  // The buddy's number (strtod of its text, separators ignored); the last
  // value set without a buddy.
  double GetValue() const;
  // The text SetValue writes for a value.
  CString FormatValue(double dValue) const;

  // nSteps steps as the arrows do them (nSteps > 0 up): the buddy's value
  // moves, clamped into the range; TRUE when it changed. The buddy's EN_CHANGE
  // is the feedback (the up-down's own integer step is cancelled, so the
  // parent gets no WM_VSCROLL that would scroll a grid).
  BOOL StepValue(int nSteps);

 protected:
  // The value nSteps from dValue before clamping; the table variant overrides.
  virtual double NextValue(double dValue, int nSteps);
  virtual BOOL IsValueAllowed(double dValue) const { return TRUE; }

  afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  double m_dMin = 0, m_dMax = 100, m_dDelta = 1;
  double m_dValue = 0;  // the last value written
  int m_nDecimals = -1;
  LPARAM m_lUserData = 0;
};

// Kinds of step table CTableNumSpinCtrl asks for.
enum {
  SPIN_TABLE_AUTO = 0,    // from the user data: 1 or an object pointer = price, else volume
  SPIN_TABLE_PRICE = 1,
  SPIN_TABLE_VOLUME = 2,
};

class CTableNumSpinCtrl : public CNumSpinCtrl {
  DECLARE_DYNAMIC(CTableNumSpinCtrl)

 public:
  CTableNumSpinCtrl() = default;
  ~CTableNumSpinCtrl() override = default;

  // The step table (not owned); null steps by the delta.
  void SetTableProvider(CSpinTableProvider* pProvider) { m_pProvider = pProvider; }
  CSpinTableProvider* GetTableProvider() const { return m_pProvider; }
  void SetTableKind(int nKind) { m_nTableKind = nKind; }
  int GetTableKind() const { return m_nTableKind; }
  // Whether a step may land on 0 (FALSE, the default: a step over 0 goes one
  // step further, or stays when that leaves the range).
  void SetCanZero(BOOL bCanZero) { m_bCanZero = bCanZero; }
  BOOL GetCanZero() const { return m_bCanZero; }

  // The table kind the next step uses (SPIN_TABLE_PRICE or SPIN_TABLE_VOLUME).
  int ResolveTableKind() const;

 protected:
  double NextValue(double dValue, int nSteps) override;
  BOOL IsValueAllowed(double dValue) const override;

  CSpinTableProvider* m_pProvider = nullptr;
  int m_nTableKind = SPIN_TABLE_AUTO;
  BOOL m_bCanZero = FALSE;
};
