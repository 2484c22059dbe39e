#pragma once
// Dispatch ids of the web browser's events (DWebBrowserEvents2).
#define DISPID_ONQUIT 253
// Arguments, in call order: the window's object (VT_DISPATCH: the browser
// itself for its top document, another object for a frame) and the address
// (VT_BYREF | VT_VARIANT holding a VT_BSTR).
#define DISPID_DOCUMENTCOMPLETE 259
