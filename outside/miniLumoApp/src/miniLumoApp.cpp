#include "miniLumoApp.h"

#include <afxwin.h>

#include "XmlDoc.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

bool g_bInited = false;

// The compact window: the application title and the mode's name on the face.
class CMiniLumoWnd : public CWnd, public IMiniLumo {
 public:
  CMiniLumoWnd(LPCSTR lpszTitle, HWND hFrame) : m_strTitle(lpszTitle ? lpszTitle : ""), m_hFrame(hFrame) {}
  BOOL Make(HWND hOwner) {
    LPCSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW),
                                     (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1));
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, m_strTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU, 40, 40,
                    260, 96, hOwner, NULL);
  }
  BOOL Show(BOOL bShow) override { return ::ShowWindow(m_hWnd, bShow ? SW_SHOWNOACTIVATE : SW_HIDE) || TRUE; }
  BOOL IsShown() const override { return ::IsWindowVisible(m_hWnd); }
  HWND GetSafeHwnd() const override { return m_hWnd; }
  HWND GetNotifyWnd() const override { return m_hWnd; }
  HWND GetBoundFrame() const override { return m_hFrame; }
  void Rebind(HWND hFrame) override { m_hFrame = hFrame; }
  BOOL PreTranslateMessage(MSG*) override { return FALSE; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(m_hWnd, &ps);
      RECT r;
      ::GetClientRect(m_hWnd, &r);
      ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
      ::DrawTextA(dc, "精簡模式", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    if (message == WM_CLOSE) {  // the frame manager decides; closing only hides it
      ::ShowWindow(m_hWnd, SW_HIDE);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  CString m_strTitle;
  HWND m_hFrame;
};

CString KeyPath(int nWhich) {
  CString path;
  path.Format("/MiniMode/Hotkey[@Index='%d']", nWhich);
  return path;
}

}  // namespace

IMiniLumo* mCreateMiniLumo(HWND hOwner, LPCSTR, LPCSTR lpszTitle, HWND hFrame, void*, void*, void*, int, LPCSTR,
                           int) {
  auto* wnd = new CMiniLumoWnd(lpszTitle, hFrame);
  if (!wnd->Make(hOwner)) {
    Log()(8).Write("miniLumoApp - the compact window cannot be made (%lu)", (unsigned long)::GetLastError());
    delete wnd;
    return nullptr;
  }
  return wnd;
}

void mDestroyMiniLumo(IMiniLumo* pMini) {
  auto* wnd = static_cast<CMiniLumoWnd*>(pMini);
  if (!wnd) return;
  if (::IsWindow(wnd->m_hWnd)) wnd->DestroyWindow();
  delete wnd;
}

int GetHotkey(int* pKey, int nWhich, LPCSTR lpszFile, bool) {
  if (!pKey || nWhich < 0 || nWhich > 1 || !lpszFile) return 0;
  CXmlDoc doc;
  if (!doc.LoadFile(lpszFile)) return 0;
  pugi::xml_node node = doc.SelectSingleNode(KeyPath(nWhich));
  if (!node) return 0;
  const int key = node.attribute("Key").as_int(0);
  if (key <= 0) return 0;
  *pKey = key;
  return 1;
}

int SetHotkey(int nWhich, int nKey, LPCSTR lpszFile, bool) {
  if (nWhich < 0 || nWhich > 1 || !lpszFile) return 0;
  CXmlDoc doc;
  if (!doc.LoadFile(lpszFile) || !doc.GetRoot()) {
    doc.Clear();
    doc.GetDocument().append_child("MiniMode");
  }
  pugi::xml_node root = doc.GetRoot();
  pugi::xml_node node = doc.SelectSingleNode(KeyPath(nWhich));
  if (!node) {
    node = root.append_child("Hotkey");
    node.append_attribute("Index") = nWhich;
  }
  if (!node.attribute("Key")) node.append_attribute("Key");
  node.attribute("Key") = nKey;
  if (!doc.SaveFile(lpszFile)) {
    Log()(8).Write("miniLumoApp - %s not written", lpszFile);
    return 0;
  }
  return 1;
}

BOOL InitMiniLumo() {
  g_bInited = true;
  return TRUE;
}

void FiniMiniLumo() { g_bInited = false; }
