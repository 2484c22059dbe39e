#pragma once
// The combo box of a bar (type 5): an edit window (editable combos) over a
// drop-down list. The list is a list-box window popped up under the control
// in tracking mode; while it is open it sees the keys before the combo.
#include "XTPCommandBar.h"
#include "XTPControlEdit.h"

class CXTPControlComboBox;

// The drop-down list of a combo box: a pop-up list-box window.
class CXTPControlComboBoxList : public CXTPCommandBar {
  DECLARE_DYNCREATE(CXTPControlComboBoxList)

 public:
  CXTPControlComboBoxList() = default;
  ~CXTPControlComboBoxList() override;

  XTPBarType GetType() const override { return xtpBarTypePopup; }

  // Makes the list-box window: a pop-up owned by the site (the toolkit's own
  // creation). FALSE when the window could not be made.
  virtual BOOL CreateListBox();
  // Opens the list under the combo.
  virtual BOOL Popup(CXTPControlComboBox* pComboBox);
  // Open (TRUE) shows the list; closed hides it and clears the combo's dropped state.
  BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
  // Keys while the list is open: Up, Down, Page keys, Home and End move the
  // selection (the edit shows it), Enter runs the combo, Esc closes.
  virtual int OnHookKeyDown(UINT nChar);
  // Places the window under the combo at the size, flipped above it when the
  // screen has no room below.
  virtual void UpdateLocation(CSize sz);
  // The list box's styles follow the site (right-to-left reading).
  virtual void UpdateFlags();
  virtual CXTPControlComboBoxList* Clone() const;

  // The list box's rows (LB_ messages to the window; LB_ERR without one).
  int GetCount() const { return int(Send(LB_GETCOUNT, 0, 0, 0)); }
  int GetCurSel() const { return int(Send(LB_GETCURSEL, 0, 0, LB_ERR)); }
  int SetCurSel(int nIndex) { return int(Send(LB_SETCURSEL, WPARAM(nIndex), 0, LB_ERR)); }
  int AddString(LPCSTR lpsz) { return int(Send(LB_ADDSTRING, 0, LPARAM(lpsz), LB_ERR)); }
  int InsertString(int nIndex, LPCSTR lpsz) { return int(Send(LB_INSERTSTRING, WPARAM(nIndex), LPARAM(lpsz), LB_ERR)); }
  void ResetContent() { Send(LB_RESETCONTENT, 0, 0, 0); }
  int FindStringExact(int nStart, LPCSTR lpsz) const {
    return int(Send(LB_FINDSTRINGEXACT, WPARAM(nStart), LPARAM(lpsz), LB_ERR));
  }
  void GetText(int nIndex, CString& str) const;
  CXTPControlComboBox* GetComboBox() const { return m_pComboBox; }
  void SetComboBox(CXTPControlComboBox* pComboBox) { m_pComboBox = pComboBox; }
  // The list's width when positive, else the control's.
  void SetWidth(int nWidth) { m_nListWidth = nWidth; }
  int GetWidth() const { return m_nListWidth; }
  // A list row's height (the font's when the window has none of its own yet).
  int GetItemHeight() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A click on a row picks it and runs the combo.
  virtual void OnRowClicked(int nIndex);
  // The steps every popup shares: remember the combo, the bars' font, the
  // site's notice, the right-to-left styles of the site, tracking mode. Then
  // the list's own height, and EndPopup places it under the combo.
  BOOL BeginPopup(CXTPControlComboBox* pComboBox);
  void EndPopup(int nHeight);

  CXTPControlComboBox* m_pComboBox = nullptr;  // the combo that opened it
  int m_nListWidth = 0;

 private:
  LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT lNone) const {
    return m_hWnd ? ::SendMessageA(m_hWnd, msg, wParam, lParam) : lNone;
  }
};

// The edit window of an editable combo box.
class CXTPControlComboBoxEditCtrl : public CXTPControlEditCtrl {
  DECLARE_DYNAMIC(CXTPControlComboBoxEditCtrl)

 public:
  CXTPControlComboBox* GetComboBox() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int HookKey(UINT nChar) override;
  BOOL ProcessKey(UINT nChar, LPARAM lParam) override;
  void OnTextChanged() override;
};

class CXTPControlComboBox : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlComboBox)

 public:
  // The default list; pList (owned) replaces it.
  explicit CXTPControlComboBox(CXTPControlComboBoxList* pList = nullptr);
  ~CXTPControlComboBox() override;

  // Items of the list (also kept while the list has no window).
  int AddString(LPCSTR lpszString);
  int InsertString(int nIndex, LPCSTR lpszString);
  int GetCount() const;
  void ResetContent();
  CString GetListText(int nIndex) const;
  // A number kept with an item (LB_ERR without the item).
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  int GetCurSel() const;
  void SetCurSel(int nIndex);
  int FindStringExact(int nStart, LPCSTR lpszString) const;

  // The text shown: the edit's in an editable combo, else the selected item's.
  CString GetEditText() const;
  void SetEditText(LPCSTR lpszText);
  // Editable (an edit window) or list only.
  void SetDropDownListStyle(BOOL bDropDown = TRUE) { m_bDropDown = bDropDown; }
  BOOL GetDropDownListStyle() const { return m_bDropDown; }
  void SetDropDownWidth(int nWidth);
  int GetDropDownWidth() const;
  void SetMaxVisibleItems(int nCount) { m_nMaxVisibleItems = nCount; }
  int GetMaxVisibleItems() const { return m_nMaxVisibleItems; }
  BOOL GetDroppedState() const { return m_bDropped; }
  void SetDroppedState(BOOL bDropped) { m_bDropped = bDropped; }

  // The caption is shown left of the box (caption style, its own or the
  // bar's default); the control's width holds both.
  BOOL ShowsCaption() const;
  CXTPControlComboBoxList* GetComboList() const { return m_pList; }
  // Replaces the list (owned); the old one goes with its window.
  void SetComboList(CXTPControlComboBoxList* pList);
  CXTPControlEditCtrl* GetEditCtrl() const { return m_pEdit; }

  virtual CXTPControlEditCtrl* CreateEditControl();
  // The toolkit's drop-down: fills nothing, opens (or closes) the list.
  void PopupList(BOOL bKeyboard = FALSE);
  void SetFocus();

  int OnHookKeyDown(UINT nChar) override;
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  void OnExecute() override;
  void OnSetFocus(CWnd* pWndOld) override;
  void OnKillFocus() override;
  CSize GetSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;
  void OnRectChanged() override;
  void OnRemoved() override;
  void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
  // The user changed the edit's text: a list item equal to it becomes the
  // selection, else none.
  virtual void OnEditChanged();
  // A list row was picked (keys or a click): the edit shows it.
  virtual void OnSelChanged();

  // The selection and text from before the current editing (kept when the
  // control gets the focus; Esc puts them back).
  int m_nLastSel = -1;
  CString m_strLastText;

 protected:
  BOOL EnsureEditWindow();

  CXTPControlComboBoxList* m_pList = nullptr;  // owned
  CXTPControlEditCtrl* m_pEdit = nullptr;      // owned
  CString m_strEditText;
  int m_nCurSel = -1;
  BOOL m_bDropDown = TRUE;
  BOOL m_bDropped = FALSE;
  BOOL m_bSettingText = FALSE;
  int m_nMaxVisibleItems = 12;
  int m_nLabelWidth = 0;  // the caption's part, measured by GetSize

 private:
  CRect GetBoxRect() const;
};
