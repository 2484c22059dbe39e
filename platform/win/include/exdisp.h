#pragma once
// The web browser's automation interface, as the class
// {0002DF01-0000-0000-C000-000000000046} (CLSID_InternetExplorer) serves it:
// a top-level browser window of the program's own. Addresses are http, https
// or file. A target frame names a window: a browser window of that name is
// reused, else a new one opens under that name ("_blank": always a new one;
// "", "_self", "_top", "_parent": this object's window). Windows opened for a
// target are shown; this object's own window shows only through put_Visible.
//
// Its events (DWebBrowserEvents2, exdispid.h) go to sinks connected through
// IConnectionPointContainer: DISPID_DOCUMENTCOMPLETE when a document finished
// loading (on GTK the top document only; the headless engine loads nothing and
// zwin/BrowserEvents.h lets a test tell it), DISPID_ONQUIT when the window
// closes, by the user or by Quit.
#include "oaidl.h"
#include "ocidl.h"

extern "C" const CLSID CLSID_InternetExplorer;
extern "C" const IID IID_IWebBrowser2;
extern "C" const IID DIID_DWebBrowserEvents2;

typedef enum BrowserNavConstants {
  navOpenInNewWindow = 0x1,
  navNoHistory = 0x2,
  navNoReadFromCache = 0x4,
  navNoWriteToCache = 0x8,
} BrowserNavConstants;

struct IWebBrowser2 : public IDispatch {
  // Flags: VT_I4 BrowserNavConstants; TargetFrameName, Headers ("Name: value"
  // lines ending in CR LF): VT_BSTR; PostData: VT_ARRAY | VT_UI1. Each may be
  // NULL, VT_EMPTY or VT_ERROR (missing) or VT_BYREF | VT_VARIANT.
  STDMETHOD(Navigate)(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData, VARIANT* Headers) PURE;
  STDMETHOD(Navigate2)(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                       VARIANT* Headers) PURE;
  STDMETHOD(Stop)() PURE;
  STDMETHOD(get_LocationURL)(BSTR* LocationURL) PURE;
  // The document's title; its address when it has none.
  STDMETHOD(get_LocationName)(BSTR* LocationName) PURE;
  STDMETHOD(get_Busy)(VARIANT_BOOL* pBool) PURE;
  STDMETHOD(get_Visible)(VARIANT_BOOL* pBool) PURE;
  STDMETHOD(put_Visible)(VARIANT_BOOL Value) PURE;
  STDMETHOD(get_HWND)(SHANDLE_PTR* pHWND) PURE;
  // The shown page's document model is the engine's own and not reached from
  // here: E_NOTIMPL with NULL (zwin/HtmlDocument.h parses a page's text).
  STDMETHOD(get_Document)(IDispatch** ppDisp) PURE;
  // Closes the window; later calls answer RPC_E_DISCONNECTED.
  STDMETHOD(Quit)() PURE;

 protected:
  ~IWebBrowser2() = default;
};
