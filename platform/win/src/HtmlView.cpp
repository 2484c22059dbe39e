// HTML views: child windows of class "ZephHtmlView", each holding one web view
// placed over its client area inside the top-level window's native window.
#include "zwin/HtmlView.h"

#include <map>
#include <memory>
#include <mutex>

#include "BrowserFrame.h"
#include "InputDetail.h"
#include "WinDiag.h"
#include "libloaderapi.h"
#include "winnls.h"
#include "winuser.h"
#include "zwin/Utf8.h"

namespace zwin {
namespace {

constexpr char kClassName[] = "ZephHtmlView";

struct View {
  std::shared_ptr<zdisplay::WebView> view;
  std::string html;  // process code page
  zdisplay::NativeWindow placedIn = 0;
  RECT placedAt{};
};

// Main-thread windows only, but the web view may call back from the pumping
// thread's handlers: the lock is never held while calling out.
std::mutex& ViewsLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
std::map<HWND, View>& Views() {
  static auto* views = new std::map<HWND, View>;
  return *views;
}

std::shared_ptr<zdisplay::WebView> ViewOf(HWND hwnd) {
  std::lock_guard<std::mutex> lock(ViewsLock());
  auto it = Views().find(hwnd);
  return it == Views().end() ? nullptr : it->second.view;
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
  if (native) {
    RECT window, client;
    GetWindowRect(root, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    area = {origin.x - window.left, origin.y - window.top, origin.x - window.left + client.right,
            origin.y - window.top + client.bottom};
  }
  {
    std::lock_guard<std::mutex> lock(ViewsLock());
    auto it = Views().find(hwnd);
    if (it == Views().end()) return;
    if (it->second.placedIn == native && EqualRect(&it->second.placedAt, &area)) return;
    it->second.placedIn = native;
    it->second.placedAt = area;
  }
  view->Attach(native, area);
}

LRESULT CALLBACK ViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == ContentChangedMessage()) {
    Place(hwnd);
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
      std::shared_ptr<zdisplay::WebView> view;
      {
        std::lock_guard<std::mutex> lock(ViewsLock());
        auto it = Views().find(hwnd);
        if (it != Views().end()) {
          view = std::move(it->second.view);
          Views().erase(it);
        }
      }
      if (view) view->Attach(0, RECT{});  // out of the native window before it goes
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

bool RegisterViewClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
  }();
  return registered;
}

}  // namespace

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
    std::lock_guard<std::mutex> lock(ViewsLock());
    Views()[hwnd].view = std::move(view);
  }
  Place(hwnd);
  return hwnd;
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
  std::lock_guard<std::mutex> lock(ViewsLock());
  auto it = Views().find(hwnd);
  if (it != Views().end()) it->second.html = html;
  return TRUE;
}

HRESULT HtmlViewNavigate(HWND hwnd, const char* url) {
  auto view = ViewOf(hwnd);
  if (!view) return E_HANDLE;
  zdisplay::WebRequest request;
  request.uri = url ? url : "";
  if (!browser::IsWebAddress(request.uri)) {
    diag::kBrowser.Error("refused: only http, https and file addresses are opened");
    return E_INVALIDARG;
  }
  std::string error;
  if (!view->Load(request, &error)) {
    diag::kBrowser.Error("the page cannot be requested: %s", error.c_str());
    return E_NOTIMPL;
  }
  std::lock_guard<std::mutex> lock(ViewsLock());
  auto it = Views().find(hwnd);
  if (it != Views().end()) it->second.html.clear();
  return S_OK;
}

std::string HtmlViewText(HWND hwnd) {
  std::lock_guard<std::mutex> lock(ViewsLock());
  auto it = Views().find(hwnd);
  return it == Views().end() ? std::string() : it->second.html;
}

std::string HtmlViewUri(HWND hwnd) {
  auto view = ViewOf(hwnd);
  return view ? FromUtf8(view->Uri(), GetACP()) : std::string();
}

BOOL IsHtmlView(HWND hwnd) {
  std::lock_guard<std::mutex> lock(ViewsLock());
  return Views().count(hwnd) != 0;
}

}  // namespace zwin
