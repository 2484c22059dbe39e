#pragma once
// A child window that shows a web page or an HTML text over its client area:
// what an embedded browser control gives a dialog on Windows. It stands on the
// display's web view (zdisplay/WebView.h), placed in its top-level window's
// native window while both are shown. Texts are in the process code page.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "windef.h"
#include "winerror.h"

namespace zwin {

// A child of `parent` at `rect` (parent client coordinates) with id `id`;
// style adds to WS_CHILD. NULL (logged) when the back end has no browser engine.
HWND CreateHtmlView(HWND parent, DWORD style, const RECT& rect, int id);
// Shows the text as a page of its own (no address, so it reaches no file).
BOOL HtmlViewSetHtml(HWND view, const char* text);
// With it on, the view's text pages follow no link (the listener hears of each
// one clicked, OnPageLink) and open no window; off at first.
BOOL HtmlViewKeepTextPages(HWND view, BOOL keep);
// E_INVALIDARG for an address that is no http, https or file address;
// E_HANDLE for a window that is no HTML view.
// headers: "Name: value" lines (CR LF apart) sent with the request.
HRESULT HtmlViewNavigate(HWND view, const char* url, const char* headers = nullptr);
// The last text shown through HtmlViewSetHtml (empty after a navigation) and the address.
std::string HtmlViewText(HWND view);
std::string HtmlViewUri(HWND view);
BOOL IsHtmlView(HWND hwnd);

// What the view tells its owner, on the window's thread; texts in the process
// code page.
class HtmlViewListener {
 public:
  // The page called window.external's `name` with texts; `answer` (empty at
  // first) goes back to the page as the call's result.
  virtual void OnPageCall(const std::string& name, const std::vector<std::string>& args, std::string* answer) = 0;
  // A load of the top document began (not a text page's).
  virtual void OnPageNavigating(const std::string& uri) {}
  // A load of the top document finished.
  virtual void OnPageLoaded(const std::string& uri, const std::string& title) = 0;
  // A right click over the page while the engine's menu is off (screen point).
  virtual void OnPageContextMenu(POINT screen) {}
  // A left press into the page (the engine has the keyboard from then on).
  virtual void OnPagePressed() {}
  // A link clicked in a text page that the view kept (HtmlViewKeepTextPages),
  // with its text (empty where the engine cannot tell) and whether the right
  // button clicked it: the owner decides where it goes.
  virtual void OnPageLink(const std::string& uri, const std::string& text, BOOL right) {}
  // The page's title changed (a load's new title, or the page's script).
  virtual void OnPageTitle(const std::string& title) {}
  // The pointer moved onto a link (its address) or off every link (empty).
  virtual void OnPageStatusText(const std::string& text) {}

 protected:
  ~HtmlViewListener() = default;
};

// The listener goes before the window when its owner goes first (null).
BOOL HtmlViewSetListener(HWND view, HtmlViewListener* listener);
// Offers the documents of later loads window.external with these operations
// (none: no bridge). Every call reaches the listener, which decides whether
// the document may be answered (HtmlViewUri). FALSE where the engine has none.
BOOL HtmlViewOfferBridge(HWND view, const std::vector<std::string>& names);
// Runs a script in the page (not waited for).
BOOL HtmlViewRunScript(HWND view, const char* source);
// The top document's markup as it stands (a text page's own text where the
// engine cannot read it); FALSE without a page.
BOOL HtmlViewPageHtml(HWND view, std::string* html);
// A script's text value, waited for at most timeoutMs; FALSE where the
// engine gives none (headless runs no script: the request is recorded).
BOOL HtmlViewEvaluateText(HWND view, const char* source, std::string* text, int timeoutMs);
// A picture of the page (the part shown, or the whole document): rows of
// 0x00RRGGBB pixels, top first; FALSE where the engine gives none.
BOOL HtmlViewSnapshot(HWND view, BOOL wholeDocument, std::vector<uint32_t>* pixels, int* width, int* height);
// The engine's editing command on the page ("Copy", "SelectAll").
BOOL HtmlViewEditCommand(HWND view, const char* name);
// Loads the shown address again; FALSE for a text page or no address.
BOOL HtmlViewReload(HWND view);
BOOL HtmlViewLoading(HWND view);
std::string HtmlViewTitle(HWND view);
// The owner's style sheet over the page and every later one (empty: none).
void HtmlViewSetHostStyle(HWND view, const char* css);
// Prints the page through the desktop's print dialog (whose preview serves
// for a preview); FALSE (logged) when the back end cannot or the user cancelled.
BOOL HtmlViewPrint(HWND view);
void HtmlViewStop(HWND view);
void HtmlViewFocus(HWND view);
// Whether the view's page holds the keyboard (after a press into it or
// HtmlViewFocus, until the thread's focus goes to a window not around it).
BOOL HtmlViewHasFocus(HWND view);
void HtmlViewShowScrollBars(HWND view, BOOL show);
// The page's scroll bars in a track and a thumb colour (equal: the engine's own).
void HtmlViewSetScrollBarColors(HWND view, COLORREF track, COLORREF thumb);
void HtmlViewAllowContextMenu(HWND view, BOOL allow);

// The way a page's call comes in: headless pages run no scripts, so a test
// speaks for the page here. FALSE when the view offers no such operation.
BOOL HtmlViewPageCall(HWND view, const std::string& name, const std::vector<std::string>& args, std::string* answer);
// A test tells the view that a load of its page finished (headless loads nothing).
BOOL HtmlViewTellLoaded(HWND view, const std::string& uri);
// A test tells the view that a load of its top document began.
BOOL HtmlViewTellNavigating(HWND view, const std::string& uri);
// A test presses the left button into the page.
BOOL HtmlViewTellPressed(HWND view);
// A test clicks a link of a kept text page (headless follows no link at all).
BOOL HtmlViewTellLink(HWND view, const std::string& uri, const std::string& text = std::string(), BOOL right = FALSE);
// A test gives the page's picture (the part shown, or the whole document:
// rows of 0x00RRGGBB, top first), which HtmlViewSnapshot then answers
// (headless draws none). FALSE where the view draws its own.
BOOL HtmlViewTellPicture(HWND view, BOOL wholeDocument, const std::vector<uint32_t>& pixels, int width, int height);
// A test tells the view of a new title and of the link under the pointer.
BOOL HtmlViewTellTitle(HWND view, const std::string& title);
BOOL HtmlViewTellStatusText(HWND view, const std::string& text);

}  // namespace zwin
