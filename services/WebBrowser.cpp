/*
 * Hosts a browser view in a child window and forwards calls to its control over IDispatch. Create
 * builds the window, then the view inside it, and last attaches the control's interface to
 * m_control. The wrapper methods pack their arguments for InvokeHelper, so they need a successful
 * Create first. OnSize keeps the view filling the window.
 */
#include "WebBrowser.h"

#include <exdispid.h>
#include <zwin/BrowserControl.h>
#include <zwin/HtmlView.h>

IMPLEMENT_DYNCREATE(CWebBrowser, CWnd)

BEGIN_MESSAGE_MAP(CWebBrowser, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CWebBrowser::~CWebBrowser() {
  // The control's interface goes before the window, because destroying the window also destroys
  // the child view behind that interface.
  m_control.ReleaseDispatch();
  if (m_hWnd) DestroyWindow();
}

BOOL CWebBrowser::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, void* pContext) {
  if (!lpszClassName) lpszClassName = AfxRegisterWndClass(0);
  if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle | WS_CLIPCHILDREN, rect, pParentWnd, nID, pContext))
    return FALSE;
  CRect rc;
  GetClientRect(&rc);
  m_hView = zwin::CreateHtmlView(m_hWnd, WS_VISIBLE, rc, AFX_IDW_PANE_FIRST);
  IDispatch* pDispatch = nullptr;
  // On failure the half-built window is destroyed, and any view goes with it as its child.
  if (!m_hView || FAILED(zwin::browser::CreateControl(m_hView, &pDispatch))) {
    DestroyWindow();
    return FALSE;
  }
  // The driver takes over the reference from CreateControl and releases it itself, so there is no
  // separate Release here.
  m_control.AttachDispatch(pDispatch);
  return TRUE;
}

void CWebBrowser::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // WM_SIZE already arrives while CWnd::Create runs, before the view exists; Create sizes the view
  // from the client rectangle afterwards.
  if (m_hView) ::MoveWindow(m_hView, 0, 0, cx, cy, TRUE);
}

// The variable arguments are read blindly by pbParamInfo, so their number, order and types must
// match its VTS_ string.
void CWebBrowser::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                               ...) {
  va_list args;
  va_start(args, pbParamInfo);
  try {
    m_control.InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
  } catch (...) {
    // The list must be closed on the throwing path too, before the exception goes on to the
    // caller.
    va_end(args);
    throw;
  }
  va_end(args);
}

#define PARAMS(x) reinterpret_cast<const BYTE*>(x)

void CWebBrowser::Navigate(LPCSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                           VARIANT* Headers) {
  InvokeHelper(DISPID_WB_NAVIGATE, DISPATCH_METHOD, VT_EMPTY, nullptr,
               PARAMS(VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT), URL, Flags, TargetFrameName,
               PostData, Headers);
}

void CWebBrowser::Navigate2(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                            VARIANT* Headers) {
  InvokeHelper(DISPID_WB_NAVIGATE2, DISPATCH_METHOD, VT_EMPTY, nullptr,
               PARAMS(VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT), URL, Flags, TargetFrameName,
               PostData, Headers);
}

void CWebBrowser::Stop() { InvokeHelper(DISPID_WB_STOP, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }
void CWebBrowser::Quit() { InvokeHelper(DISPID_WB_QUIT, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

CString CWebBrowser::GetLocationURL() {
  CString out;
  // For VT_BSTR the driver fills a CString, not a raw BSTR.
  InvokeHelper(DISPID_WB_LOCATIONURL, DISPATCH_PROPERTYGET, VT_BSTR, &out, nullptr);
  return out;
}

CString CWebBrowser::GetLocationName() {
  CString out;
  InvokeHelper(DISPID_WB_LOCATIONNAME, DISPATCH_PROPERTYGET, VT_BSTR, &out, nullptr);
  return out;
}

BOOL CWebBrowser::GetBusy() {
  BOOL out = FALSE;
  InvokeHelper(DISPID_WB_BUSY, DISPATCH_PROPERTYGET, VT_BOOL, &out, nullptr);
  return out;
}

BOOL CWebBrowser::GetVisible() {
  BOOL out = FALSE;
  InvokeHelper(DISPID_WB_VISIBLE, DISPATCH_PROPERTYGET, VT_BOOL, &out, nullptr);
  return out;
}

void CWebBrowser::SetVisible(BOOL bNewValue) {
  InvokeHelper(DISPID_WB_VISIBLE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, PARAMS(VTS_BOOL), bNewValue);
}

LONGLONG CWebBrowser::GetHWND() {
  LONGLONG out = 0;
  InvokeHelper(DISPID_WB_HWND, DISPATCH_PROPERTYGET, VT_I8, &out, nullptr);
  return out;
}
