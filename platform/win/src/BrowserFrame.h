#pragma once
// Browser windows: top-level windows of class "IEFrame", each showing one web
// view over its client area. A window may carry a name (a target frame) by
// which later navigations find it. They belong to the thread that made them.
#include <string>
#include <utility>
#include <vector>

#include "windef.h"
#include "winerror.h"
#include "zdisplay/WebView.h"

namespace zwin::browser {

class FrameListener {
 public:
  virtual void OnFrameDestroyed() = 0;  // on the window's thread, from its WM_DESTROY
  // On the window's thread: a document finished loading, the window's top
  // document or one of its frames; the address in UTF-8.
  virtual void OnDocumentComplete(bool topDocument, const std::string& uri) = 0;

 protected:
  ~FrameListener() = default;
};

// A hidden window; null (logged) when the back end has no browser engine.
HWND CreateFrame(const std::string& name, FrameListener* listener);
// The browser window of that name, or null.
HWND FindFrame(const std::string& name);
// The listener goes before the window when its owner goes first.
void ForgetListener(HWND frame);

// HRESULT of the navigation: E_INVALIDARG for an address that is no http,
// https or file address, E_NOTIMPL where the engine cannot send the request as
// asked (logged), RPC_E_DISCONNECTED for a window that is gone.
// An http, https or file address without control characters: what a browser view opens.
bool IsWebAddress(const std::string& uri);
// "Name: value" lines, CR LF (or LF) apart; a line without a name is left out (logged).
std::vector<std::pair<std::string, std::string>> HeaderLines(const std::string& text);
// A request with a body on an engine that sends none (the GTK view) is
// sent by SendRequest off the window's thread; its answer is shown as that
// address's page, a redirect other than 307/308 loads its target, and a
// failure shows an error page.
HRESULT Navigate(HWND frame, const zdisplay::WebRequest& request);
// The answer to one request, sent as the web view's own loads are (proxy,
// trusted authority, the request's language); redirects are not followed.
struct SentPage {
  long status = 0;
  std::string contentType;
  std::string body;
  std::string location;  // the redirect's target, absolute
  std::string error;     // why no answer came
};
bool SendRequest(const zdisplay::WebRequest& request, SentPage* page);
void Stop(HWND frame);
std::string Uri(HWND frame);    // UTF-8
std::string Title(HWND frame);  // UTF-8
bool Busy(HWND frame);
// The shown page's markup (UTF-8); false before a page or where the engine cannot give it.
bool PageHtml(HWND frame, std::string* html);

}  // namespace zwin::browser
