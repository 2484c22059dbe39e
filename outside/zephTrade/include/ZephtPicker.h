#pragma once
// Value pickers of the trading library: a drop-down list opened under a cell's
// button that lets the user pick a price or a volume. The owner (the report
// grid) hears back through WM_ZEPHT_PICKER_NOTIFY:
//   wParam 1, lParam = the picker: a value was picked (GetPickResult);
//   wParam 0, lParam = the picker: the list closed without a pick.
#include <afxwin.h>

#include <vector>

#define WM_ZEPHT_PICKER_NOTIFY (WM_USER + 308)

// What a picker shows.
enum { ZEPHT_PICK_VOLUME = 1, ZEPHT_PICK_PRICE = 2 };

class CZephtPicker;

// Fills a picker with the values of a row's symbol (AddChoice); the picker
// tells its kind by its class and the value it opened on (GetCurrentText).
// 0 when it has nothing to offer (the picker keeps its own list).
class CPickerDataProvider {
 public:
  virtual ~CPickerDataProvider() = default;
  virtual int FillPickerData(CZephtPicker* pPicker) = 0;
};

class CZephtPicker : public CWnd {
  DECLARE_DYNAMIC(CZephtPicker)

 public:
  struct Choice {
    CString strText;    // shown
    CString strResult;  // what a pick of it answers
    BOOL bKind = FALSE; // a price kind entry (drawn apart, above the values)
  };

  CZephtPicker() = default;
  ~CZephtPicker() override;

  virtual int GetPickKind() const = 0;

  // The provider (not owned) that fills the list on each OnPick; null keeps
  // the picker's own default list.
  void SetProvider(CPickerDataProvider* pProvider) { m_pProvider = pProvider; }
  CPickerDataProvider* GetProvider() const { return m_pProvider; }

  // Opens the drop-down under rcAnchor (screen coordinates) for pOwner, with
  // lpszText as the current value (its entry is selected when present).
  // FALSE (nothing shown) without an owner window or when the list is empty.
  virtual BOOL OnPick(CWnd* pOwner, const RECT& rcAnchor, LPCSTR lpszText);
  // Hides the drop-down without telling the owner.
  void ClosePicker();
  BOOL IsPickerOpen() const;

  // The text of the last pick; empty before one.
  CString GetPickResult() const { return m_strResult; }
  // The value the list opened on (OnPick's text).
  CString GetCurrentText() const { return m_strCurrent; }

  // The list; the provider (or the picker's defaults) fill it on OnPick.
  void ResetChoices() { m_choices.clear(); }
  int AddChoice(LPCSTR lpszText, LPCSTR lpszResult = NULL, BOOL bKind = FALSE);
  int GetChoiceCount() const { return (int)m_choices.size(); }
  const Choice* GetChoice(int nIndex) const;
  int GetCurSel() const { return m_nCurSel; }

  // Picks entry nIndex as a click does: keeps its result, closes the list and
  // sends WM_ZEPHT_PICKER_NOTIFY (1, this) to the owner. FALSE for a bad index.
  BOOL PickChoice(int nIndex);
  // Closes the list and sends WM_ZEPHT_PICKER_NOTIFY (0, this) to the owner.
  void CancelPick();

  // Geometry of the drop-down (client coordinates).
  int GetItemHeight() const { return 18; }
  int HitTestChoice(CPoint pt) const;

 protected:
  // The list when no provider fills it.
  virtual void FillDefaults(LPCSTR lpszText) = 0;
  // Runs after the provider or the defaults filled the list.
  virtual void OnListFilled(LPCSTR lpszText) {}

  BOOL EnsureWindow(CWnd* pOwner);
  int VisibleRows() const;

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

  CPickerDataProvider* m_pProvider = nullptr;
  std::vector<Choice> m_choices;
  CString m_strResult;
  CString m_strCurrent;
  HWND m_hOwner = NULL;
  int m_nCurSel = -1;
  int m_nTop = 0;
  BOOL m_bClosing = FALSE;
};

// Volumes: the provider's list, else 1, 2, 3, 5, 10, 20, 30, 50, 100, 200,
// 500 of the unit (1 until set), none below the minimum lot size.
class CZephtVolPicker : public CZephtPicker {
  DECLARE_DYNAMIC(CZephtVolPicker)

 public:
  int GetPickKind() const override { return ZEPHT_PICK_VOLUME; }
  // The picker's kind of volumes: 6 lists shares of the symbol's unit (the
  // rows set its unit); the others lists counts as they stand.
  int GetPickerType() const { return m_nPickerType; }
  void SetPickerType(int nType) { m_nPickerType = nType; }
  void SetMinLotSize(int nSize) { m_nMinLot = nSize > 0 ? nSize : 0; }
  int GetMinLotSize() const { return m_nMinLot; }
  virtual void SetUnit(int nUnit) { m_nUnit = nUnit > 0 ? nUnit : 1; }
  int GetUnit() const { return m_nUnit; }

 protected:
  void FillDefaults(LPCSTR lpszText) override;

  int m_nPickerType = 0;
  int m_nMinLot = 0;
  int m_nUnit = 1;
};

// Prices: the price kinds list first (by default the market price, answered
// as 999999999, the order entry's market-price value), then the provider's
// price ladder; without a provider the current price alone.
class CZephtPricePicker2 : public CZephtPicker {
  DECLARE_DYNAMIC(CZephtPricePicker2)

 public:
  CZephtPricePicker2();
  int GetPickKind() const override { return ZEPHT_PICK_PRICE; }

  void ResetPriceKinds() { m_kinds.clear(); }
  void AddPriceKind(LPCSTR lpszText, LPCSTR lpszResult);
  int GetPriceKindCount() const { return (int)m_kinds.size(); }

 protected:
  void FillDefaults(LPCSTR lpszText) override;
  void OnListFilled(LPCSTR lpszText) override;

  std::vector<Choice> m_kinds;
};
