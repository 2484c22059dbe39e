#pragma once
// Dispatch ids of the web browser's events (DWebBrowserEvents2).
#define DISPID_ONQUIT 253
// Arguments, in call order: the window's object (VT_DISPATCH: the browser
// itself for its top document, another object for a frame) and the address
// (VT_BYREF | VT_VARIANT holding a VT_BSTR).
#define DISPID_DOCUMENTCOMPLETE 259

// Dispatch ids of IWebBrowser2's methods and properties (the ones served).
#define DISPID_WB_NAVIGATE 104
#define DISPID_WB_STOP 106
#define DISPID_WB_LOCATIONNAME 210
#define DISPID_WB_LOCATIONURL 211
#define DISPID_WB_BUSY 212
#define DISPID_WB_QUIT 300
#define DISPID_WB_VISIBLE 402
#define DISPID_WB_NAVIGATE2 500
#define DISPID_WB_HWND (-515)
