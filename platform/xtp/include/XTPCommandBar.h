#pragma once
// The toolkit's command bar: a window holding controls. Bars belong to a
// CXTPCommandBars, whose site window receives their commands.
#include <afxwin.h>

#include "XTPControls.h"

class CXTPCommandBars;

enum XTPBarType { xtpBarTypeNormal = 0, xtpBarTypePopup = 1 };

class CXTPPaintManager;
class CXTPImageManager;

class CXTPCommandBar : public CWnd {
  DECLARE_DYNAMIC(CXTPCommandBar)

 public:
  CXTPCommandBar();
  ~CXTPCommandBar() override;

  CXTPControls* GetControls() const { return m_pControls; }
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
  void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
  // The window that receives the bar's commands: the command bars' site, else
  // the bar's parent window.
  CWnd* GetSite() const;

  virtual XTPBarType GetType() const { return xtpBarTypeNormal; }
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
  CString GetTitle() const { return m_strTitle; }
  // Repaints the bar (or a part) when it has a window.
  virtual void Redraw(LPCRECT lpRect = NULL, BOOL bAnimate = TRUE);

  void SetBarID(UINT nID) { m_nBarID = nID; }
  UINT GetBarID() const { return m_nBarID; }
  CXTPPaintManager* GetPaintManager() const;
  CXTPImageManager* GetImageManager() const;

  // Keyboard tracking: the bar owns the keyboard (menu-style navigation, an
  // open list). Leaving it clears the selection.
  virtual BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE);
  BOOL IsTrackingMode() const { return m_bTracking; }
  // The hot control and the control whose menu or list is open (-1: none).
  virtual BOOL SetSelected(int nSelected, BOOL bKeyboard = FALSE);
  int GetSelected() const { return m_nSelected; }
  virtual BOOL SetPopuped(int nPopuped, BOOL bKeyboard = FALSE);
  int GetPopuped() const { return m_nPopuped; }
  CXTPControl* GetSelectedControl() const { return m_pControls->GetAt(m_nSelected); }
  // Asks the site (its update handlers) for every control's enabled and checked state.
  virtual void OnUpdateCmdUI();

 protected:
  BOOL m_bTracking = FALSE;

 private:
  UINT m_nBarID = 0;
  int m_nSelected = -1;
  int m_nPopuped = -1;
  CXTPControls* m_pControls = nullptr;  // owned
  CXTPCommandBars* m_pCommandBars = nullptr;
  CString m_strTitle;
};
