#pragma once
// Shared by the frame and scroll bar tests: a frameless shown top-level window (so its backing
// surface starts at its client area) on the headless back end, children in it, a message log,
// injected mouse input at screen points, and pixels read from the surface.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zdisplay/HeadlessBackend.h"
#include "zwin/InputHooks.h"
#include "zwin/PaintHooks.h"

namespace nctest {

struct Logged {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  RECT rect;      // WM_SIZING/WM_MOVING: the proposed rectangle
  int trackPos;   // WM_V/HSCROLL: GetScrollInfo's SIF_TRACKPOS while handling it
  int pos;        // and its nPos
};

inline std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}
// Runs first for every message; a value answers the message.
inline std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>& Handler() {
  static std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> h;
  return h;
}

inline bool Logs(UINT m) {
  switch (m) {
    case WM_VSCROLL: case WM_HSCROLL: case WM_SIZING: case WM_MOVING: case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE: case WM_SYSCOMMAND: case WM_NCPAINT: case WM_CTLCOLORSCROLLBAR:
      return true;
  }
  return false;
}

inline LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (Logs(m)) {
    Logged e{h, m, w, l, {}, 0, 0};
    if ((m == WM_SIZING || m == WM_MOVING) && l) e.rect = *reinterpret_cast<RECT*>(l);
    if (m == WM_VSCROLL || m == WM_HSCROLL) {
      SCROLLINFO si{sizeof(si), SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
      HWND of = l ? reinterpret_cast<HWND>(l) : h;
      if (GetScrollInfo(of, l ? SB_CTL : (m == WM_VSCROLL ? SB_VERT : SB_HORZ), &si)) {
        e.trackPos = si.nTrackPos;
        e.pos = si.nPos;
      }
    }
    Log().push_back(e);
  }
  if (Handler())
    if (auto r = Handler()(h, m, w, l)) return *r;
  return DefWindowProcA(h, m, w, l);
}

constexpr char kClass[] = "ZephNcTest";
constexpr COLORREF kParentColor = RGB(40, 40, 40);
constexpr COLORREF kClientColor = RGB(10, 200, 30);

inline COLORREF Sys(int index) { return GetSysColor(index); }

class Fixture : public ::testing::Test {
 public:  // helpers reached from callbacks too
  void SetUp() override {
    // The current back end when it is headless already: replacing it would strand the input sink.
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    backend_ = static_cast<zdisplay::HeadlessBackend*>(be);
    ASSERT_NE(backend_, nullptr);
    Log().clear();
    Handler() = nullptr;
    parentBrush_ = CreateSolidBrush(kParentColor);
    clientBrush_ = CreateSolidBrush(kClientColor);
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = kClass;
    wc.hbrBackground = clientBrush_;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.lpszClassName = "ZephNcTestTop";
    wc.hbrBackground = parentBrush_;
    ASSERT_NE(RegisterClassA(&wc), 0);
    zwin::EnsureInputSink();
    top_ = CreateWindowExA(0, "ZephNcTestTop", "top", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 400, 300,
                           nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(top_, nullptr);
    for (zdisplay::NativeWindow n : backend_->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (backend_->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(top_)) native_ = n;
    }
    ASSERT_NE(native_, 0u);
    Pump();
    Log().clear();
  }
  void TearDown() override {
    Handler() = nullptr;
    if (IsWindow(top_)) DestroyWindow(top_);
    UnregisterClassA(kClass, GetModuleHandleA(nullptr));
    UnregisterClassA("ZephNcTestTop", GetModuleHandleA(nullptr));
    DeleteObject(parentBrush_);
    DeleteObject(clientBrush_);
  }

  HWND Child(DWORD style, DWORD exStyle, int x, int y, int w, int h, const char* cls = kClass, const char* text = "c") {
    HWND c = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, top_, nullptr, nullptr,
                             nullptr);
    EXPECT_NE(c, nullptr);
    return c;
  }

  // Mouse input at a screen point.
  void Mouse(POINT screen, zdisplay::MouseKind kind) {
    RECT r;
    GetWindowRect(top_, &r);
    zdisplay::MouseEvent e;
    e.kind = kind;
    e.button = kind == zdisplay::MouseKind::Move ? zdisplay::MouseButton::None : zdisplay::MouseButton::Left;
    e.x = screen.x - r.left;
    e.y = screen.y - r.top;
    ASSERT_TRUE(backend_->InjectMouse(native_, e));
  }
  // A press, moves through `path`, and a release at its last point.
  void Drag(POINT from, std::initializer_list<POINT> path) {
    Mouse(from, zdisplay::MouseKind::Down);
    POINT last = from;
    for (POINT p : path) {
      Mouse(p, zdisplay::MouseKind::Move);
      last = p;
    }
    Mouse(last, zdisplay::MouseKind::Up);
  }
  // A point of a window given in its window coordinates, on the screen.
  static POINT At(HWND h, int x, int y) {
    RECT r;
    GetWindowRect(h, &r);
    return POINT{r.left + x, r.top + y};
  }

  // Delivers what the back end holds and dispatches every message, as a message loop would.
  static void Pump() {
    MSG m;
    for (int idle = 0; idle < 2;) {
      if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        ++idle;
        continue;
      }
      idle = 0;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }

  // A pixel of a window, in its window coordinates, from the top-level surface.
  COLORREF Pixel(HWND h, int x, int y) {
    HWND root = GetAncestor(h, GA_ROOT);
    cairo_surface_t* s = zwin::WindowSurfaceOf(root);
    if (!s) return 0xFFFFFFFF;
    RECT wr, tr;
    GetWindowRect(h, &wr);
    GetWindowRect(root, &tr);
    x += wr.left - tr.left;
    y += wr.top - tr.top;
    cairo_surface_flush(s);
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    uint32_t p = reinterpret_cast<uint32_t*>(row)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  static std::vector<Logged> Of(HWND h, UINT msg) {
    std::vector<Logged> out;
    for (const Logged& l : Log())
      if (l.hwnd == h && l.msg == msg) out.push_back(l);
    return out;
  }
  static std::vector<WORD> Codes(HWND h, UINT msg) {
    std::vector<WORD> out;
    for (const Logged& l : Of(h, msg)) out.push_back(LOWORD(l.wParam));
    return out;
  }

  zdisplay::HeadlessBackend* backend_ = nullptr;
  zdisplay::NativeWindow native_ = 0;
  HWND top_ = nullptr;
  HBRUSH parentBrush_ = nullptr, clientBrush_ = nullptr;
};

}  // namespace nctest
