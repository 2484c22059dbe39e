#pragma once
// The one table of windows that show a web view: browser windows ("IEFrame")
// and HTML views ("ZephHtmlView"). Touched by the windows' threads and by the
// web view's callbacks, so under a lock that is never held while calling out.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "windows.h"
#include "zdisplay/WebView.h"

namespace zwin {

// The language a page is asked in: the one of the thread that loads it
// (Simplified Chinese for 2052, else Traditional), as Windows asks in the
// user's. The view sets its engine only when a load asks another.
const char* ThreadsPageLanguage();

class HtmlViewListener;
namespace browser {
class FrameListener;
}

struct WebWindow {
  enum Kind { kFrame, kHtmlView };
  Kind kind = kFrame;
  std::shared_ptr<zdisplay::WebView> view;
  unsigned finished = 0;  // the view's finished loads already told
  // browser windows
  std::string name;
  browser::FrameListener* frameListener = nullptr;
  // HTML views
  std::string html;  // process code page
  zdisplay::NativeWindow placedIn = 0;
  RECT placedAt{};
  HtmlViewListener* listener = nullptr;
  std::string title, hover;  // the page's title and the link under the pointer as last told (UTF-8)
  std::vector<std::string> bridge;  // the window.external operations offered
};

std::mutex& WebWindowsLock();
std::map<HWND, WebWindow>& WebWindows();
std::shared_ptr<zdisplay::WebView> WebViewOf(HWND hwnd);
// Takes the window out of the table; its view goes out of its native window.
void ForgetWebWindow(HWND hwnd, WebWindow* out);
// A web window class: an arrow cursor over the window colour; false when it cannot be registered.
bool RegisterWebWindowClass(const char* name, WNDPROC proc);
// Where a view over hwnd's client area goes in the window rectangle of root (hwnd itself or its root).
RECT ClientAreaIn(HWND hwnd, HWND root);
// The HTML views inside hwnd follow it: a parent hidden, shown or moved sends
// its children nothing, yet a view drawn by the display stays where it was.
void PlaceHtmlViewsUnder(HWND hwnd);
// The thread's focus went to hwnd (NULL: none): a page of the thread that
// holds the keyboard, being neither hwnd nor inside it, gives it back, as the
// engine would keep it and its keys until the next press elsewhere.
void ReleasePageFocusOutside(DWORD tid, HWND hwnd);

}  // namespace zwin
