// HTML views: child windows of class "ZephHtmlView", each holding one web view
// placed over its client area inside the top-level window's native window.
#include "zwin/HtmlView.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "BrowserFrame.h"
#include "InputDetail.h"
#include "WebWindows.h"
#include "WinDiag.h"
#include "errhandlingapi.h"
#include "libloaderapi.h"
#include "winnls.h"
#include "winuser.h"
#include "zwin/Utf8.h"

namespace zwin {
namespace {

constexpr char kClassName[] = "ZephHtmlView";
// How long a document query waits for the engine's answer.
constexpr int kScriptWaitMs = 2000;

std::shared_ptr<zdisplay::WebView> ViewOf(HWND hwnd) {
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(hwnd);
  return it == WebWindows().end() || it->second.kind != WebWindow::kHtmlView ? nullptr : it->second.view;
}

HtmlViewListener* ListenerOf(HWND hwnd) {
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(hwnd);
  return it == WebWindows().end() ? nullptr : it->second.listener;
}

std::vector<std::string> FromUtf8All(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const auto& t : texts) out.push_back(FromUtf8(t, GetACP()));
  return out;
}

// The page's calls, finished loads and right clicks since the last change,
// told to the listener on the window's thread.
void TellChanges(HWND hwnd) {
  auto view = ViewOf(hwnd);
  if (!view) return;
  HtmlViewListener* listener = nullptr;
  unsigned fresh = 0;
  {
    std::lock_guard<std::mutex> lock(WebWindowsLock());
    auto it = WebWindows().find(hwnd);
    if (it == WebWindows().end()) return;
    const unsigned now = view->LoadsFinished();
    fresh = now - it->second.finished;
    it->second.finished = now;
    listener = it->second.listener;
  }
  for (const std::string& uri : view->TakeStartedLoads()) {
    if ((listener = ListenerOf(hwnd))) listener->OnPageNavigating(FromUtf8(uri, GetACP()));
    if (ViewOf(hwnd) != view) return;
  }
  for (const zdisplay::ScriptCall& call : view->TakeScriptCalls()) {
    std::string answer;
    listener = ListenerOf(hwnd);  // a call may have taken it away
    if (listener) listener->OnPageCall(call.name, FromUtf8All(call.args), &answer);
    if (ViewOf(hwnd) != view) return;
    view->AnswerScriptCall(call.id, ToUtf8(answer, GetACP()));
  }
  listener = ListenerOf(hwnd);
  if (fresh && listener) listener->OnPageLoaded(FromUtf8(view->Uri(), GetACP()), FromUtf8(view->Title(), GetACP()));
  for (POINT pt : view->TakeContextClicks())
    if ((listener = ListenerOf(hwnd))) listener->OnPageContextMenu(pt);
  for (unsigned n = view->TakePresses(); n > 0; --n)
    if ((listener = ListenerOf(hwnd))) listener->OnPagePressed();
  for (const zdisplay::PageLink& link : view->TakeRefusedLinks())
    if ((listener = ListenerOf(hwnd)))
      listener->OnPageLink(FromUtf8(link.uri, GetACP()), FromUtf8(link.text, GetACP()), link.right);
  // The title and the link under the pointer, each told when it changed.
  const std::string title = view->Title(), hover = view->HoverUri();
  bool newTitle = false, newHover = false;
  {
    std::lock_guard<std::mutex> lock(WebWindowsLock());
    auto it = WebWindows().find(hwnd);
    if (it == WebWindows().end()) return;
    newTitle = it->second.title != title;
    newHover = it->second.hover != hover;
    it->second.title = title;
    it->second.hover = hover;
  }
  if (newTitle && (listener = ListenerOf(hwnd))) listener->OnPageTitle(FromUtf8(title, GetACP()));
  if (newHover && (listener = ListenerOf(hwnd))) listener->OnPageStatusText(FromUtf8(hover, GetACP()));
}

// The view follows the window: over its client area (relative to the root's
// window rectangle) while the window and its root are shown, else out.
void Place(HWND hwnd) {
  auto view = ViewOf(hwnd);
  if (!view) return;
  HWND root = GetAncestor(hwnd, GA_ROOT);
  zdisplay::NativeWindow native = 0;
  if (root && IsWindowVisible(hwnd)) {
    std::lock_guard<std::mutex> lock(InputLock());
    native = NativeOf(root);
  }
  RECT area{};
  if (native) area = ClientAreaIn(hwnd, root);
  {
    std::lock_guard<std::mutex> lock(WebWindowsLock());
    auto it = WebWindows().find(hwnd);
    if (it == WebWindows().end()) return;
    if (it->second.placedIn == native && EqualRect(&it->second.placedAt, &area)) return;
    it->second.placedIn = native;
    it->second.placedAt = area;
  }
  view->Attach(native, area);
}

LRESULT CALLBACK ViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == ContentChangedMessage()) {
    Place(hwnd);
    TellChanges(hwnd);
    return 0;
  }
  switch (msg) {
    case WM_WINDOWPOSCHANGED:
    case WM_SHOWWINDOW: {
      LRESULT r = DefWindowProcA(hwnd, msg, wp, lp);
      Place(hwnd);
      return r;
    }
    case WM_PAINT: {
      // The root's native window may come after this window was made (a
      // dialog is shown after its controls): the first paint places the view.
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      FillRect(dc, &ps.rcPaint, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
      EndPaint(hwnd, &ps);
      Place(hwnd);
      return 0;
    }
    case WM_DESTROY: {
      WebWindow gone;
      ForgetWebWindow(hwnd, &gone);
      if (gone.view) gone.view->Attach(0, RECT{});  // out of the native window before it goes
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

bool RegisterViewClass() {
  static const bool registered = RegisterWebWindowClass(kClassName, ViewProc);
  return registered;
}

}  // namespace

void PlaceHtmlViewsUnder(HWND hwnd) {
  std::vector<HWND> views;
  {
    std::lock_guard<std::mutex> lock(WebWindowsLock());
    for (const auto& [h, w] : WebWindows())
      if (w.kind == WebWindow::kHtmlView && h != hwnd) views.push_back(h);
  }
  for (HWND h : views)
    if (IsChild(hwnd, h)) Place(h);
}

HWND CreateHtmlView(HWND parent, DWORD style, const RECT& rect, int id) {
  if (!RegisterViewClass()) {
    diag::kBrowser.Error("the HTML view class cannot be registered");
    return nullptr;
  }
  HWND hwnd = CreateWindowExA(0, kClassName, "", WS_CHILD | style, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleA(nullptr), nullptr);
  if (!hwnd) {
    diag::kBrowser.Error("an HTML view cannot be created");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<zdisplay::WebView> view =
      zdisplay::CreateWebView(zdisplay::Current(), reinterpret_cast<zdisplay::WindowId>(hwnd), "", &error);
  if (!view) {
    diag::kBrowser.Error("no web page view: %s", error.c_str());
    DestroyWindow(hwnd);
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(WebWindowsLock());
    WebWindow& w = WebWindows()[hwnd];
    w.kind = WebWindow::kHtmlView;
    w.view = std::move(view);
  }
  Place(hwnd);
  return hwnd;
}

BOOL HtmlViewKeepTextPages(HWND hwnd, BOOL keep) {
  auto view = ViewOf(hwnd);
  if (!view) return FALSE;
  view->KeepTextPages(keep != FALSE);
  return TRUE;
}

BOOL HtmlViewSetHtml(HWND hwnd, const char* text) {
  auto view = ViewOf(hwnd);
  if (!view) return FALSE;
  const std::string html = text ? text : "";
  std::string error;
  if (!view->LoadHtml(ToUtf8(html, GetACP()), &error)) {
    diag::kBrowser.Error("the HTML text cannot be shown: %s", error.c_str());
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(hwnd);
  if (it != WebWindows().end()) it->second.html = html;
  return TRUE;
}

HRESULT HtmlViewNavigate(HWND hwnd, const char* url, const char* headers) {
  auto view = ViewOf(hwnd);
  if (!view) return E_HANDLE;
  zdisplay::WebRequest request;
  request.uri = url ? url : "";
  if (headers && *headers) request.headers = browser::HeaderLines(ToUtf8(headers, GetACP()));
  if (!browser::IsWebAddress(request.uri)) {
    diag::kBrowser.Error("refused: only http, https and file addresses are opened");
    return E_INVALIDARG;
  }
  request.language = ThreadsPageLanguage();
  std::string error;
  if (!view->Load(request, &error)) {
    diag::kBrowser.Error("the page cannot be requested: %s", error.c_str());
    return E_NOTIMPL;
  }
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(hwnd);
  if (it != WebWindows().end()) it->second.html.clear();
  return S_OK;
}

std::string HtmlViewText(HWND hwnd) {
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(hwnd);
  return it == WebWindows().end() ? std::string() : it->second.html;
}

std::string HtmlViewUri(HWND hwnd) {
  auto view = ViewOf(hwnd);
  return view ? FromUtf8(view->Uri(), GetACP()) : std::string();
}

BOOL IsHtmlView(HWND hwnd) { return ViewOf(hwnd) != nullptr; }

BOOL HtmlViewSetListener(HWND hwnd, HtmlViewListener* listener) {
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(hwnd);
  if (it == WebWindows().end() || it->second.kind != WebWindow::kHtmlView) return FALSE;
  it->second.listener = listener;
  return TRUE;
}

BOOL HtmlViewOfferBridge(HWND hwnd, const std::vector<std::string>& names) {
  auto view = ViewOf(hwnd);
  if (!view) return FALSE;
  std::vector<std::string> utf8;
  for (const auto& n : names) utf8.push_back(ToUtf8(n, GetACP()));
  if (!view->OfferScriptBridge(utf8)) {
    diag::kBrowser.Error("the page cannot be offered window.external");
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(hwnd);
  if (it != WebWindows().end()) it->second.bridge = names;
  return TRUE;
}

BOOL HtmlViewRunScript(HWND hwnd, const char* source) {
  auto view = ViewOf(hwnd);
  if (!view || !source) return FALSE;
  std::string error;
  if (!view->RunScript(ToUtf8(source, GetACP()), &error)) {
    diag::kBrowser.Error("the page's script cannot be run: %s", error.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL HtmlViewPrint(HWND hwnd) {
  auto view = ViewOf(hwnd);
  if (!view) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  std::string error;
  if (!view->PrintPage(&error)) {
    diag::kBrowser.Error("the page is not printed: %s", error.c_str());
    SetLastError(ERROR_CANCELLED);
    return FALSE;
  }
  return TRUE;
}
BOOL HtmlViewPageHtml(HWND hwnd, std::string* html) {
  auto view = ViewOf(hwnd);
  if (!view || !html) return FALSE;
  std::string utf8;
  if (view->PageHtml(&utf8, kScriptWaitMs)) {
    *html = FromUtf8(utf8, GetACP());
    return TRUE;
  }
  std::lock_guard<std::mutex> lock(WebWindowsLock());
  auto it = WebWindows().find(hwnd);
  if (it == WebWindows().end() || it->second.html.empty()) return FALSE;
  *html = it->second.html;
  return TRUE;
}

BOOL HtmlViewSnapshot(HWND hwnd, BOOL wholeDocument, std::vector<uint32_t>* pixels, int* width, int* height) {
  auto view = ViewOf(hwnd);
  return view && view->Snapshot(wholeDocument != FALSE, pixels, width, height, 3000) ? TRUE : FALSE;
}

BOOL HtmlViewEvaluateText(HWND hwnd, const char* source, std::string* text, int timeoutMs) {
  auto view = ViewOf(hwnd);
  if (!view || !source || !text) return FALSE;
  std::string utf8;
  if (!view->EvaluateText(ToUtf8(source, GetACP()), &utf8, timeoutMs)) return FALSE;
  *text = FromUtf8(utf8, GetACP());
  return TRUE;
}

BOOL HtmlViewEditCommand(HWND hwnd, const char* name) {
  auto view = ViewOf(hwnd);
  return view && name && view->EditCommand(name);
}

BOOL HtmlViewReload(HWND hwnd) {
  auto view = ViewOf(hwnd);
  return view && view->Reload();
}

BOOL HtmlViewLoading(HWND hwnd) {
  auto view = ViewOf(hwnd);
  return view && view->Loading();
}

std::string HtmlViewTitle(HWND hwnd) {
  auto view = ViewOf(hwnd);
  return view ? FromUtf8(view->Title(), GetACP()) : std::string();
}

void HtmlViewSetHostStyle(HWND hwnd, const char* css) {
  if (auto view = ViewOf(hwnd)) view->SetHostStyle(ToUtf8(css ? css : "", GetACP()));
}

void HtmlViewStop(HWND hwnd) {
  if (auto view = ViewOf(hwnd)) view->Stop();
}
void HtmlViewFocus(HWND hwnd) {
  if (auto view = ViewOf(hwnd)) view->FocusPage();
}
BOOL HtmlViewHasFocus(HWND hwnd) {
  auto view = ViewOf(hwnd);
  return view && view->HasPageFocus();
}
void HtmlViewShowScrollBars(HWND hwnd, BOOL show) {
  if (auto view = ViewOf(hwnd)) view->ShowScrollBars(show != FALSE);
}
void HtmlViewSetScrollBarColors(HWND hwnd, COLORREF track, COLORREF thumb) {
  if (auto view = ViewOf(hwnd)) view->SetScrollBarColors(track, thumb);
}
void HtmlViewAllowContextMenu(HWND hwnd, BOOL allow) {
  if (auto view = ViewOf(hwnd)) view->AllowContextMenu(allow != FALSE);
}

BOOL HtmlViewPageCall(HWND hwnd, const std::string& name, const std::vector<std::string>& args, std::string* answer) {
  HtmlViewListener* listener = nullptr;
  {
    std::lock_guard<std::mutex> lock(WebWindowsLock());
    auto it = WebWindows().find(hwnd);
    if (it == WebWindows().end()) return FALSE;
    const auto& offered = it->second.bridge;
    if (std::find(offered.begin(), offered.end(), name) == offered.end()) return FALSE;
    listener = it->second.listener;
  }
  std::string local;
  if (listener) listener->OnPageCall(name, args, answer ? answer : &local);
  return TRUE;
}

BOOL HtmlViewTellLoaded(HWND hwnd, const std::string& uri) {
  HtmlViewListener* listener = ListenerOf(hwnd);
  if (!ViewOf(hwnd)) return FALSE;
  if (listener) listener->OnPageLoaded(uri, "");
  return TRUE;
}

BOOL HtmlViewTellNavigating(HWND hwnd, const std::string& uri) {
  HtmlViewListener* listener = ListenerOf(hwnd);
  if (!ViewOf(hwnd)) return FALSE;
  if (listener) listener->OnPageNavigating(uri);
  return TRUE;
}

BOOL HtmlViewTellPicture(HWND hwnd, BOOL wholeDocument, const std::vector<uint32_t>& pixels, int width, int height) {
  auto view = ViewOf(hwnd);
  return view && view->TellPicture(wholeDocument != FALSE, pixels, width, height);
}

BOOL HtmlViewTellTitle(HWND hwnd, const std::string& title) {
  HtmlViewListener* listener = ListenerOf(hwnd);
  if (!ViewOf(hwnd)) return FALSE;
  if (listener) listener->OnPageTitle(title);
  return TRUE;
}

BOOL HtmlViewTellStatusText(HWND hwnd, const std::string& text) {
  HtmlViewListener* listener = ListenerOf(hwnd);
  if (!ViewOf(hwnd)) return FALSE;
  if (listener) listener->OnPageStatusText(text);
  return TRUE;
}

BOOL HtmlViewTellPressed(HWND hwnd) {
  HtmlViewListener* listener = ListenerOf(hwnd);
  auto view = ViewOf(hwnd);
  if (!view) return FALSE;
  view->FocusPage();  // the engine takes the keyboard with the press
  if (listener) listener->OnPagePressed();
  return TRUE;
}

BOOL HtmlViewTellLink(HWND hwnd, const std::string& uri, const std::string& text, BOOL right) {
  HtmlViewListener* listener = ListenerOf(hwnd);
  if (!ViewOf(hwnd)) return FALSE;
  if (listener) listener->OnPageLink(uri, text, right);
  return TRUE;
}

}  // namespace zwin
