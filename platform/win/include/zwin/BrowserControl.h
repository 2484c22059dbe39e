#pragma once
// The WebBrowser control: the browser object (IWebBrowser2, called through
// IDispatch by its published dispatch ids, exdispid.h) over an HTML view
// window (zwin/HtmlView.h) that its owner made and destroys. Quit does
// nothing for a control; once the view is gone the calls answer
// RPC_E_DISCONNECTED. It raises no events.
#include "oaidl.h"
#include "windef.h"

namespace zwin::browser {

// E_INVALIDARG when the window is no HTML view.
HRESULT CreateControl(HWND view, IDispatch** ppDispatch);

}  // namespace zwin::browser
