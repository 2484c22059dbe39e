#pragma once
// The edit control of a bar (type 6): the bar hosts its edit window, made by
// CreateEditControl when the bar lays the control out. Keys typed in the edit
// go to the control's OnHookKeyDown first: 1 eats the key, 2 lets it on to
// the input method (while the edit keeps the focus) and the accelerators,
// 0 lets the edit process it (Enter runs the control).
#include "XTPControl.h"

class CXTPControlEdit;

// The edit window of an edit control or a combo box.
class CXTPControlEditCtrl : public CEdit {
  DECLARE_DYNAMIC(CXTPControlEditCtrl)

 public:
  CXTPControlEditCtrl() = default;

  // The control whose keys and focus this edit reports.
  void SetControl(CXTPControl* pControl) { m_pControl = pControl; }
  CXTPControl* GetControl() const { return m_pControl; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The window was made (the edit class's own WM_CREATE runs before the
  // object sees messages): derived edits set their input-method state here.
  virtual void OnCreateWindow() {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The edit's own processing of a key the hook left (0): Enter runs the control.
  virtual BOOL ProcessKey(UINT nChar, LPARAM lParam);
  // Focus changes reported to the control; derived edits add their own.
  virtual void OnFocusChange(BOOL bGot, HWND hOther);
  // The hook of the key, 0, 1 or 2.
  virtual int HookKey(UINT nChar);
  // Text changed by the user (EN_CHANGE).
  virtual void OnTextChanged();

  CXTPControl* m_pControl = nullptr;  // borrowed: the control owns this window

 private:
  // HookKey, then the bar's special keys for what it left (0).
  int HookKeyOrBar(UINT nChar);
  // The answer of a key hooked in PreTranslateMessage, for the dispatch of that
  // same key (wParam and lParam match; -1: none).
  int m_nPendingHook = -1;
  WPARAM m_pendingKey = 0;
  LPARAM m_pendingData = 0;
};

class CXTPControlEdit : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlEdit)

 public:
  CXTPControlEdit();
  ~CXTPControlEdit() override;

  CXTPControlEditCtrl* GetEditCtrl() const { return m_pEdit; }
  CString GetEditText() const;
  void SetEditText(LPCSTR lpszText);
  void SetReadOnly(BOOL bReadOnly) { m_bReadOnly = bReadOnly; }
  BOOL GetReadOnly() const { return m_bReadOnly; }

  // Makes the edit window object (the bar creates its window).
  virtual CXTPControlEditCtrl* CreateEditControl();
  // Sets the focus to the edit window.
  void SetFocus();

  int OnHookKeyDown(UINT nChar) override;
  void OnSetFocus(CWnd* pWndOld) override;
  void OnKillFocus() override;
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  CSize GetSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;
  void OnRectChanged() override;
  void OnRemoved() override;
  void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
  // Text changed in the edit.
  virtual void OnEditChanged() {}

 protected:
  // Makes the window of the edit object inside the bar at the rectangle.
  BOOL EnsureEditWindow();

  CXTPControlEditCtrl* m_pEdit = nullptr;  // owned
  CString m_strEditText;                   // while there is no window
  BOOL m_bReadOnly = FALSE;
};
