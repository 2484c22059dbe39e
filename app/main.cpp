// The program's start: read zeph.ini, start the log, record the version of the
// region resource library, then open the first window and run its message loop
// until the window is closed (or SIGINT/SIGTERM asks it to close).
#include <afxwin.h>
#include <afxext.h>
#include <pthread.h>
#include <shlwapi.h>
#include <signal.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "ZephLog.h"
#include "zdisplay/Backend.h"
#include "zwin/PaintHooks.h"

namespace {

CString ProgramFolder() {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  PathRemoveFileSpecA(path);
  return path;
}

// The region resource library that zeph.ini's Lang picks (0 automatic, 1
// traditional, 2 simplified); NULL when none loads.
HMODULE LoadRegionLibrary(int lang) {
  HMODULE h = nullptr;
  if (lang == 2) h = LoadLibraryA("zephVersionTWCN.dll");
  if (!h && (lang == 0 || lang == 1 || lang == 2)) h = LoadLibraryA("zephVersion.dll");
  return h;
}

// "<product> <version>" from the library's version record.
CString VersionText(HMODULE module) {
  char file[MAX_PATH] = {0};
  if (!module || !GetModuleFileNameA(module, file, MAX_PATH)) return "(no version record)";
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(file, &handle);
  if (!size) return "(no version record)";
  CString blob;
  char* data = blob.GetBuffer(size);
  CString text;
  if (GetFileVersionInfoA(file, 0, size, data)) {
    struct Translation {
      WORD lang;
      WORD codePage;
    }* tr = nullptr;
    UINT len = 0;
    if (VerQueryValueA(data, "\\VarFileInfo\\Translation", (LPVOID*)&tr, &len) && len >= sizeof(*tr)) {
      CString base;
      base.Format("\\StringFileInfo\\%04x%04x\\", tr->lang, tr->codePage);
      LPSTR product = nullptr;
      LPSTR version = nullptr;
      VerQueryValueA(data, base + "ProductName", (LPVOID*)&product, &len);
      VerQueryValueA(data, base + "FileVersion", (LPVOID*)&version, &len);
      text.Format("%s %s", product ? product : "", version ? version : "");
    }
  }
  blob.ReleaseBuffer(0);
  return text.IsEmpty() ? CString("(no version record)") : text;
}

// The application title of the region library (AFX_IDS_APP_TITLE).
const UINT kIdsAppTitle = 57344;

CString AppTitle(HMODULE region) {
  char buf[256] = {0};
  if (region && LoadStringA(region, kIdsAppTitle, buf, sizeof(buf)) > 0) return buf;
  return "peloWend";
}

// ---- SIGINT/SIGTERM: a thread takes them with sigwaitinfo (the signals are
// blocked everywhere else) and posts WM_CLOSE to the frame, so a run without a
// desktop ends through the same path as the close button.
std::atomic<HWND> g_frame{nullptr};
std::atomic<bool> g_closeAsked{false};
std::atomic<bool> g_signalsStopping{false};
pthread_t g_signalThread;
bool g_signalThreadStarted = false;

sigset_t CloseSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

void* SignalThread(void*) {
  const sigset_t set = CloseSignals();
  for (;;) {
    siginfo_t info;
    if (sigwaitinfo(&set, &info) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (g_signalsStopping.load()) break;
    g_closeAsked.store(true);
    if (HWND h = g_frame.load()) ::PostMessageA(h, WM_CLOSE, 0, 0);
  }
  return nullptr;
}

// Before any other thread exists, so every thread inherits the mask.
void StartSignalThread() {
  sigset_t set = CloseSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  g_signalThreadStarted = pthread_create(&g_signalThread, nullptr, SignalThread, nullptr) == 0;
}

void StopSignalThread() {
  if (!g_signalThreadStarted) return;
  g_signalsStopping.store(true);
  pthread_kill(g_signalThread, SIGTERM);
  pthread_join(g_signalThread, nullptr);
  g_signalThreadStarted = false;
}

// ---- The client: a few lines of text, pens, a gradient and a bitmap.
// The test of the program (tests/app) checks these places in its screenshot.
const COLORREF kGradientFrom = RGB(0, 64, 160);
const COLORREF kGradientTo = RGB(255, 200, 0);
const RECT kGradientRect = {20, 150, 320, 190};
const int kBitmapX = 340, kBitmapY = 150, kBitmapSize = 32;

class CQuoteView : public CView {
 public:
  explicit CQuoteView(const CString& version) : m_version(version) {}
  ~CQuoteView() override {
    if (m_bitmap) ::DeleteObject(m_bitmap);
  }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (CView::OnCreate(cs) == -1) return -1;
    return MakeBitmap() ? 0 : -1;
  }

  afx_msg void OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    Invalidate();
  }

  // One page: the same drawing on the screen, in print preview and on paper.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
  }

  // On paper the screen's pixels become 1/96 inch, so the page looks like the window.
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    CView::OnPrepareDC(pDC, pInfo);
    if (!pDC->IsPrinting()) return;
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(96, 96);
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
  }

  void OnDraw(CDC* pDC) override {
    CDC& dc = *pDC;
    CFont font;
    font.CreateFont(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, CHINESEBIG5_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "新細明體");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(20, 16, CString("行情報價"));
    dc.TextOut(20, 40, m_version);
    dc.TextOut(20, 64, CString("peloWend 第一個視窗"));
    dc.SelectObject(oldFont);

    const struct {
      int style;
      int width;
      COLORREF color;
    } pens[] = {{PS_SOLID, 2, RGB(200, 0, 0)}, {PS_DASH, 1, RGB(0, 128, 0)}, {PS_DOT, 1, RGB(0, 0, 200)}};
    int y = 100;
    for (const auto& p : pens) {
      CPen pen;
      pen.CreatePen(p.style, p.width, p.color);
      CPen* oldPen = dc.SelectObject(&pen);
      dc.MoveTo(20, y);
      dc.LineTo(320, y);
      dc.SelectObject(oldPen);
      y += 14;
    }

    TRIVERTEX v[2] = {};
    v[0].x = kGradientRect.left;
    v[0].y = kGradientRect.top;
    v[0].Red = COLOR16(GetRValue(kGradientFrom) << 8);
    v[0].Green = COLOR16(GetGValue(kGradientFrom) << 8);
    v[0].Blue = COLOR16(GetBValue(kGradientFrom) << 8);
    v[1].x = kGradientRect.right;
    v[1].y = kGradientRect.bottom;
    v[1].Red = COLOR16(GetRValue(kGradientTo) << 8);
    v[1].Green = COLOR16(GetGValue(kGradientTo) << 8);
    v[1].Blue = COLOR16(GetBValue(kGradientTo) << 8);
    GRADIENT_RECT mesh = {0, 1};
    ::GradientFill(dc.m_hDC, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H);

    if (m_bitmap) {
      CDC mem;
      if (mem.CreateCompatibleDC(&dc)) {
        HGDIOBJ old = mem.SelectObject(m_bitmap);
        dc.BitBlt(kBitmapX, kBitmapY, kBitmapSize, kBitmapSize, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
      }
    }
  }

  DECLARE_MESSAGE_MAP()

 private:
  // A small checkerboard, drawn once into a DIB section's bits.
  bool MakeBitmap() {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = kBitmapSize;
    bi.bmiHeader.biHeight = -kBitmapSize;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    if (!m_bitmap || !bits) return false;
    DWORD* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < kBitmapSize; y++)
      for (int x = 0; x < kBitmapSize; x++)
        px[y * kBitmapSize + x] = ((x / 8 + y / 8) % 2) ? 0x00FF00FFu : 0x0000C0C0u;  // magenta / teal
    return true;
  }

  CString m_version;
  HBITMAP m_bitmap = NULL;
};

BEGIN_MESSAGE_MAP(CQuoteView, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

// The first window's menu and its dialog with every control kind (resources/program).
const UINT IDR_FIRSTMENU = 2001;
const UINT IDD_CONTROLS = 2000;
const UINT ID_TOOLS_CONTROLS = 2002;
const UINT ID_APP_EXIT_CMD = 0xE141;

INT_PTR CALLBACK ControlsProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      for (const char* s : {"2330 台積電", "2317 鴻海", "2454 聯發科"})
        ::SendDlgItemMessageA(dlg, 1009, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      for (const char* s : {"現股", "融資", "融券"})
        ::SendDlgItemMessageA(dlg, 1010, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      ::SendDlgItemMessageA(dlg, 1010, CB_SETCURSEL, 0, 0);
      ::CheckRadioButton(dlg, 1004, 1005, 1004);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dlg, LOWORD(wParam));
        return TRUE;
      }
      break;
  }
  return FALSE;
}

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

class CMainFrame : public CFrameWnd {
 public:
  explicit CMainFrame(const CString& version) : m_version(version) {}

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (HMENU menu = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_FIRSTMENU))) ::SetMenu(m_hWnd, menu);
    LPCSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW),
                                     (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1));
    // A view deletes itself when its window ends.
    m_view = new CQuoteView(m_version);
    if (!cls || !m_view->Create(cls, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
      return -1;
    SetActiveView(m_view);
    if (!m_status.Create(this) || !m_status.SetIndicators(kIndicators, 3)) return -1;
    m_status.SetPaneText(0, "就緒");
    return 0;
  }

  afx_msg void OnToolsControls() {
    ::DialogBoxParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDD_CONTROLS), m_hWnd, ControlsProc, 0);
  }
  afx_msg void OnAppExit() { PostMessage(WM_CLOSE); }

  DECLARE_MESSAGE_MAP()

 private:
  CString m_version;
  CQuoteView* m_view = nullptr;
  CStatusBar m_status;
};

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_TOOLS_CONTROLS, OnToolsControls)
  ON_COMMAND(ID_APP_EXIT_CMD, OnAppExit)
END_MESSAGE_MAP()

class CZephApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    const CString folder = ProgramFolder();
    const CString ini = folder + "\\zeph.ini";
    const int level = GetPrivateProfileIntA("Log", "LogLevel", 255, ini);
    const int encrypt = GetPrivateProfileIntA("Log", "LogEncrypt", 1, ini);
    const int period = GetPrivateProfileIntA("Log", "LogPeriod", 30, ini);
    const int lang = GetPrivateProfileIntA("App", "Lang", 0, ini);
    char display[32] = {0};
    GetPrivateProfileStringA("App", "Display", "", display, sizeof(display), ini);

    const CString logFolder = folder + "\\Log";
    ZephLogInit(logFolder, 15, level, encrypt == 1, period != 0, 7, 200, TRUE);
    m_log.storage(logFolder, "ZEPH", "Zeph", TRUE, FALSE);

    m_region = LoadRegionLibrary(lang);
    const CString version = VersionText(m_region);
    m_log(64).Write("peloWend - start, %s", (LPCSTR)version);

    const char* screenshot = nullptr;
    for (int i = 1; i < __argc; i++)
      if (std::strcmp(__argv[i], "--screenshot") == 0 && i + 1 < __argc) screenshot = __argv[++i];

    zdisplay::Backend* backend = zdisplay::Select(display[0] ? display : nullptr);
    if (!backend) {
      m_log(1).Write("peloWend - no display back end (setting \"%s\")", display);
      m_exitCode = 1;
      return FALSE;
    }
    m_log(64).Write("peloWend - display %s", backend->Name());

    m_frame = new CMainFrame(version);
    m_pMainWnd = m_frame;
    if (!m_frame->Create(NULL, AppTitle(m_region), WS_OVERLAPPEDWINDOW, CRect(80, 60, 80 + 640, 60 + 480))) {
      m_log(1).Write("peloWend - the main window cannot be created (%lu)", (unsigned long)GetLastError());
      m_pMainWnd = nullptr;
      m_exitCode = 1;
      return FALSE;
    }
    m_frame->RecalcLayout();  // the bars made in OnCreate take their places
    m_frame->ShowWindow(m_nCmdShow);
    m_frame->UpdateWindow();
    g_frame.store(m_frame->m_hWnd);
    // A signal that came before the frame existed.
    if (g_closeAsked.load()) m_frame->PostMessage(WM_CLOSE);

    if (screenshot) {
      ::RedrawWindow(m_frame->m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
      if (!zwin::WriteWindowPng(m_frame->m_hWnd, screenshot)) {
        m_log(1).Write("peloWend - screenshot not written: %s", screenshot);
        m_exitCode = 1;
      }
      m_frame->DestroyWindow();  // posts the quit
    }
    return TRUE;
  }

  int ExitInstance() override {
    g_frame.store(nullptr);
    int code = CWinApp::ExitInstance();
    if (m_exitCode) code = m_exitCode;
    delete m_frame;
    m_frame = nullptr;
    if (m_region) FreeLibrary(m_region);
    m_region = nullptr;
    m_log(256).Write("peloWend - exit %d", code);
    return code;
  }

 private:
  CZephLog m_log;
  CMainFrame* m_frame = nullptr;
  HMODULE m_region = nullptr;
  int m_exitCode = 0;
};

CZephApp theApp;

}  // namespace

int main(int argc, char** argv) {
  StartSignalThread();
  int code = AfxWinMain(argc, argv);
  StopSignalThread();
  ZephLogFini();
  return code;
}
