#pragma once
// The toolkit's command bar: a window holding controls. Bars belong to a
// CXTPCommandBars, whose site window receives their commands.
#include <afxwin.h>

#include "XTPControls.h"

class CXTPCommandBars;

enum XTPBarType { xtpBarTypeNormal = 0, xtpBarTypePopup = 1 };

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

 private:
  CXTPControls* m_pControls = nullptr;  // owned
  CXTPCommandBars* m_pCommandBars = nullptr;
  CString m_strTitle;
};
