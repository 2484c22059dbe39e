#pragma once
// The window that hosts the WebBrowser control and calls it through its
// dispatch interface: each method or property is InvokeHelper with
// IWebBrowser2's published dispatch id. A refused call throws the class
// library's COleException* (its m_sc the control's answer), as the
// generated wrappers of the control do.
#include <afxdisp.h>
#include <afxwin.h>

class CWebBrowser : public CWnd {
  DECLARE_DYNCREATE(CWebBrowser)

 public:
  CWebBrowser() = default;
  ~CWebBrowser() override;

  // The window with the control filling it; FALSE (logged by the platform)
  // when the display has no browser engine.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext = nullptr) override;

  void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);

  void Navigate(LPCSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData, VARIANT* Headers);
  void Navigate2(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData, VARIANT* Headers);
  void Stop();
  void Quit();
  CString GetLocationURL();
  CString GetLocationName();
  BOOL GetBusy();
  BOOL GetVisible();
  void SetVisible(BOOL bNewValue);
  LONGLONG GetHWND();

  HWND GetViewWnd() const { return m_hView; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  COleDispatchDriver m_control;
  HWND m_hView = NULL;
};
