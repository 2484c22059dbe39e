#pragma once
// A child window that shows a web page or an HTML text over its client area:
// what an embedded browser control gives a dialog on Windows. It stands on the
// display's web view (zdisplay/WebView.h), placed in its top-level window's
// native window while both are shown. Texts are in the process code page.
// Main thread only.
#include <string>

#include "windef.h"
#include "winerror.h"

namespace zwin {

// A child of `parent` at `rect` (parent client coordinates) with id `id`;
// style adds to WS_CHILD. NULL (logged) when the back end has no browser engine.
HWND CreateHtmlView(HWND parent, DWORD style, const RECT& rect, int id);
// Shows the text as a page of its own (no address, so it reaches no file).
BOOL HtmlViewSetHtml(HWND view, const char* text);
// E_INVALIDARG for an address that is no http, https or file address;
// E_HANDLE for a window that is no HTML view.
HRESULT HtmlViewNavigate(HWND view, const char* url);
// The last text shown through HtmlViewSetHtml (empty after a navigation) and the address.
std::string HtmlViewText(HWND view);
std::string HtmlViewUri(HWND view);
BOOL IsHtmlView(HWND hwnd);

}  // namespace zwin
