#pragma once
// The toolkit's command-bar control: one entry of a bar or pop-up bar with its
// id, caption, tooltip, description, icon number, style and state. Controls
// are owned by the CXTPControls of their bar. Main thread only.
#include <afxwin.h>

#include <vector>

class CXTPCommandBar;
class CXTPControls;
class CXTPPaintManager;

enum XTPControlType {
  xtpControlError = 0,
  xtpControlButton = 1,
  xtpControlPopup = 2,
  xtpControlButtonPopup = 3,
  xtpControlSplitButtonPopup = 4,
  xtpControlComboBox = 5,
  xtpControlEdit = 6,
  xtpControlCustom = 7,
  xtpControlLabel = 8,
};

// Control flags (GetFlags): how a bar lays the control out and moves focus.
enum XTPControlFlags {
  xtpFlagRightAlign = 0x01,
  xtpFlagSkipFocus = 0x02,
  xtpFlagLeftPopup = 0x04,
  xtpFlagManualUpdate = 0x08,
  xtpFlagNoMovable = 0x10,
  xtpFlagPopupBarFrame = 0x20,  // its pop-up bar is drawn as a framed rectangle
};

// Why a control is hidden (GetHideFlags); any bit hides it.
enum XTPControlHideFlags {
  xtpNoHide = 0,
  xtpHideGeneric = 0x01,
  xtpHideWrap = 0x02,
  xtpHideDocking = 0x04,
  xtpHideCustomize = 0x08,
  xtpHideDocTemplate = 0x10,  // assigned to document templates none of which is active
};

// What a key hook answers: not handled (the focused window processes the key),
// handled (eaten), or passed on (to the input method while composing, else to
// the accelerators and the window that has the focus now).
enum XTPHookKeyResult { xtpHookKeyNotHandled = 0, xtpHookKeyHandled = 1, xtpHookKeyPass = 2 };

enum XTPButtonStyle {
  xtpButtonAutomatic = 0,
  xtpButtonCaption = 1,
  xtpButtonIcon = 2,
  xtpButtonIconAndCaption = 3,
};

class CXTPControl;

// A control's notifications to the bars' site, under the control's id as a
// child window's WM_NOTIFY would come: ON_NOTIFY(code, id, fn) and its range
// form take them. The handler sets *pResult non-zero when it has done the
// control's work (then the control does nothing more).
// Execute: a button is clicked (before its command is posted), a combo box
// or an edit runs its choice or text.
#define CBN_XTP_EXECUTE 100
struct NMXTPCONTROL {
  NMHDR hdr{};  // hwndFrom the control's bar window (or NULL), idFrom the control id
  CXTPControl* pControl = nullptr;
};
#define ON_XTP_EXECUTE(id, memberFxn) ON_NOTIFY(CBN_XTP_EXECUTE, id, memberFxn)
#define ON_XTP_EXECUTE_RANGE(id, idLast, memberFxn) ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, id, idLast, memberFxn)

// The update item a bar hands its site's update handlers for one control.
class CXTPControlCmdUI : public CCmdUI {
 public:
  CXTPControl* m_pControl = nullptr;  // borrowed
  void Enable(BOOL bOn) override;
  void SetCheck(int nCheck) override;
  void SetRadio(BOOL bOn) override;
  void SetText(LPCSTR lpszText) override;
};

class CXTPControl : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPControl)

 public:
  CXTPControl() = default;
  CXTPControl(const CXTPControl&) = delete;
  CXTPControl& operator=(const CXTPControl&) = delete;
  ~CXTPControl() override = default;

  XTPControlType GetType() const { return m_controlType; }
  void SetID(int nId) { m_nId = nId; }
  int GetID() const { return m_nId; }
  void SetCaption(LPCSTR lpszCaption) { m_strCaption = lpszCaption ? lpszCaption : ""; }
  CString GetCaption() const { return m_strCaption; }
  void SetTooltip(LPCSTR lpszTooltip) { m_strTooltip = lpszTooltip ? lpszTooltip : ""; }
  CString GetTooltip() const { return m_strTooltip; }
  void SetDescription(LPCSTR lpszDescription) { m_strDescription = lpszDescription ? lpszDescription : ""; }
  CString GetDescription() const { return m_strDescription; }
  void SetIconId(int nId) { m_nIconId = nId; }
  int GetIconId() const { return m_nIconId ? m_nIconId : m_nId; }
  void SetStyle(XTPButtonStyle buttonStyle) { m_buttonStyle = buttonStyle; }
  XTPButtonStyle GetStyle() const { return m_buttonStyle; }
  void SetParameter(LPCSTR lpszParameter) { m_strParameter = lpszParameter ? lpszParameter : ""; }
  CString GetParameter() const { return m_strParameter; }
  void SetTag(DWORD_PTR dwTag) { m_dwTag = dwTag; }
  DWORD_PTR GetTag() const { return m_dwTag; }
  void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
  BOOL GetEnabled() const { return m_bEnabled; }
  void SetChecked(BOOL bChecked) { m_bChecked = bChecked; }
  BOOL GetChecked() const { return m_bChecked; }
  void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
  // Visible and not hidden for any reason.
  BOOL IsVisible() const { return m_bVisible && m_dwHideFlags == 0; }
  void SetHideFlags(DWORD dwFlags) { m_dwHideFlags = dwFlags; }
  void SetHideFlag(DWORD dwFlag, BOOL bSet) { m_dwHideFlags = bSet ? (m_dwHideFlags | dwFlag) : (m_dwHideFlags & ~dwFlag); }
  DWORD GetHideFlags() const { return m_dwHideFlags; }
  void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
  DWORD GetFlags() const { return m_dwFlags; }
  // A fixed width for edit and combo controls (0: the bar's own measure).
  virtual void SetWidth(int nWidth) { m_nWidth = nWidth; }
  int GetWidth() const { return m_nWidth; }
  void SetBeginGroup(BOOL bBeginGroup) { m_bBeginGroup = bBeginGroup; }
  BOOL GetBeginGroup() const { return m_bBeginGroup; }

  // Shown only while a document of one of the assigned templates (their
  // resource ids) is active; a control assigned to none is always shown
  // (CXTPCommandBars::SetActiveDocTemplate).
  void AssignDocTemplate(UINT nIDResource);
  const std::vector<UINT>& GetAssignedDocTemplates() const { return m_arrDocTemplates; }
  // TRUE when the control shows with that template active.
  BOOL IsShownForDocTemplate(UINT nIDResource) const;

  // The bar the control lies on and the collection that owns it (null until added).
  CXTPCommandBar* GetParent() const { return m_pParent; }
  CXTPControls* GetControls() const { return m_pControls; }
  // Where the bar laid the control out, in the bar's client coordinates.
  CRect GetRect() const { return m_rcControl; }
  void SetRect(const CRect& rc) { m_rcControl = rc; }

  // A click on the control (by mouse or keyboard); a button executes.
  virtual void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0));
  // Tells the site (CBN_XTP_EXECUTE); unless the site did the work, sends the
  // control's command to it, as a menu posts WM_COMMAND.
  virtual void OnExecute();
  // Sends a notification of this control to the bars' site through the
  // site's command routing; the handler's answer (0 when none took it).
  LRESULT NotifySite(UINT nCode);
  // The menu of the control opens (TRUE) or closes (FALSE); FALSE when it has none.
  virtual BOOL OnSetPopup(BOOL bPopup);
  virtual void OnMouseHover() {}
  // A key while the control has the keyboard (XTPHookKeyResult).
  virtual int OnHookKeyDown(UINT nChar) { (void)nChar; return xtpHookKeyNotHandled; }
  virtual void OnSetFocus(CWnd* pWndOld) { (void)pWndOld; m_bFocused = TRUE; }
  virtual void OnKillFocus() { m_bFocused = FALSE; }
  virtual void SetFocused(BOOL bFocused) { m_bFocused = bFocused; }
  BOOL IsFocused() const { return m_bFocused; }
  // The size the bar gives the control, and its painting at GetRect().
  virtual CSize GetSize(CDC* pDC);
  virtual void Draw(CDC* pDC);
  // The bar lays its controls out in the mode (LM_* bits): a control sets the
  // hide flags it wants for that mode. Edits and combos hide (xtpHideDocking)
  // while the bar is docked vertically (LM_VERTDOCK); others keep their flags.
  virtual void OnCalcDynamicSize(DWORD dwMode);
  // The bar laid the control out at rc (child windows follow).
  virtual void OnRectChanged() {}
  // The bar's window is gone or the control leaves its bar.
  virtual void OnRemoved() {}
  CXTPPaintManager* GetPaintManager() const;
  // The control an update handler is asked about; null when the item is no
  // bar control (a menu item, a test's own CCmdUI).
  static CXTPControl* FromUI(CCmdUI* pCmdUI);
  // The bar shows the control selected (hot) or popped (its menu is open).
  BOOL GetSelected() const;
  BOOL GetPopuped() const;
  // Held down by the mouse in its bar: 1, else 0.
  int GetPressed() const;
  // A new control of the same run-time class with the same properties.
  virtual CXTPControl* Clone(BOOL bRecursive = FALSE);
  virtual void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE);

 protected:
  XTPControlType m_controlType = xtpControlButton;

 private:
  friend class CXTPControls;

  int m_nId = 0;
  int m_nIconId = 0;
  CString m_strCaption;
  CString m_strTooltip;
  CString m_strDescription;
  CString m_strParameter;
  XTPButtonStyle m_buttonStyle = xtpButtonAutomatic;
  DWORD_PTR m_dwTag = 0;
  BOOL m_bEnabled = TRUE;
  BOOL m_bChecked = FALSE;
  BOOL m_bVisible = TRUE;
  BOOL m_bBeginGroup = FALSE;
  BOOL m_bFocused = FALSE;
  DWORD m_dwHideFlags = 0;
  DWORD m_dwFlags = 0;
  int m_nWidth = 0;
  CRect m_rcControl{0, 0, 0, 0};
  std::vector<UINT> m_arrDocTemplates;
  CXTPCommandBar* m_pParent = nullptr;  // borrowed
  CXTPControls* m_pControls = nullptr;  // borrowed: the owner
};
