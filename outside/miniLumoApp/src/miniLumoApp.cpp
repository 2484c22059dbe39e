#include "miniLumoApp.h"

#include <afxwin.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "XmlDoc.h"
#include "ListID.h"
#include "ZephSymbolListMgr.h"
#include "StrUtil.h"
#include "ZephLog.h"
#include "zephStock.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

bool g_bInited = false;

constexpr int kRowHeight = 18;
constexpr int kWidth = 300;
// The stock manager's quote notice (1124): wParam the kind, lParam the record.
constexpr UINT kDataNotify = WM_USER + 100;
constexpr int kQuoteKind = 3;  // a quote snapshot: the key reads its copy again
// The main frame's frame-manager message (1036) and its request for window mode 0.
constexpr UINT kFrameMgrRequest = WM_USER + 12;
constexpr WPARAM kBackToMainWindows = 5;

// One listed symbol: its key follows the symbol's quotes while the window lives
// (none for a symbol the market does not know: the row shows its id alone).
struct MiniRow {
  CString strID;
  std::unique_ptr<CStockKey> key;
  // Code, name, price and change as shown, and the change's sign.
  CString text[4];
  int nTrend = 0;
  void Refresh() {
    text[0] = strID;
    text[1].Empty();
    text[2] = text[3] = "--";
    nTrend = 0;
    if (!key) return;
    key->GetReadID(text[0]);
    key->GetName(text[1]);
    const int price = key->GetField(48);
    if (price == kStockNoValue || price == 0) return;  // no trade yet
    key->GetPriceString(price, text[2]);
    const int change = key->GetField(78);
    if (change == kStockNoValue) return;
    key->GetPriceChangeString(change, text[3]);
    nTrend = change > 0 ? 1 : change < 0 ? -1 : 0;
  }
};

// The compact window: the symbols of the user's first watch list, one a row
// (code, name, price, change) under the mode's name; a double click or Enter
// on a row asks for it.
class CMiniLumoWnd : public CWnd, public IMiniLumo {
 public:
  CMiniLumoWnd(LPCSTR lpszTitle, HWND hFrame, CZephSymbolListMgr* pLists)
      : m_strTitle(lpszTitle ? lpszTitle : ""), m_hFrame(hFrame) {
    // The user's first watch list; without one, the first of the system's lists.
    for (int kind : {1, 6}) {
      ZephSymbolListInfo info{};
      if (pLists && pLists->GetZephSymbolListInfo(0, &info, kind) && pLists->GetSymbolList(info.szID, m_symbols) &&
          m_symbols.GetSize() > 0) {
        m_strListID = CListID(kind, info.szID).ToString();
        break;
      }
    }
    for (int i = 0; i < m_symbols.GetSize(); i++) {
      MiniRow& row = m_rows.emplace_back();
      row.strID = m_symbols[i];
      row.key = std::make_unique<CStockKey>();
      if (!row.key->Setup(row.strID, 1)) row.key.reset();
      row.Refresh();
    }
  }
  void SetSymbolRequestHandler(std::function<void(LPCSTR, int)> fn) override { m_fnRequest = std::move(fn); }
  // The popup's state: the window keeps it (nothing of its own depends on it here).
  void SetPopupMouseOver(BOOL bOver) override { m_bPopupMouseOver = bOver; }
  void SetPopupAlpha(int nAlpha, int nFadeStep) override {
    m_nPopupAlpha = nAlpha;
    m_nPopupFadeStep = nFadeStep;
  }
  BOOL IsPopupMouseOver() const override { return m_bPopupMouseOver; }
  CString GetListID() const override { return m_strListID; }
  CString GetRowText(int nRow) const override {
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return CString();
    const MiniRow& row = m_rows[nRow];
    return row.text[0] + "\t" + row.text[1] + "\t" + row.text[2] + "\t" + row.text[3];
  }
  BOOL Make(HWND hOwner) {
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW),
                                     (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1));
    const int rows = static_cast<int>(std::min<INT_PTR>(m_symbols.GetSize(), 12));
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, m_strTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU, 40, 40,
                    kWidth, 96 + rows * kRowHeight, hOwner, NULL);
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
      RECT head = r;
      head.bottom = head.top + 2 * kRowHeight;
      ::DrawTextA(dc, CStrUtil::LoadResourceString(52860), -1, &head, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      for (int i = 0; i < static_cast<int>(m_rows.size()); i++) {
        RECT row{r.left + 8, head.bottom + i * kRowHeight, r.right - 8, head.bottom + (i + 1) * kRowHeight};
        if (i == m_nSel) ::FillRect(dc, &row, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        DrawRow(dc, row, m_rows[i], i == m_nSel);
      }
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    if (message == kDataNotify) {
      OnQuoteNotice(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
      return 1;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
      const int row = (static_cast<short>(HIWORD(lParam)) - 2 * kRowHeight) / kRowHeight;
      if (static_cast<short>(HIWORD(lParam)) >= 2 * kRowHeight && row < m_symbols.GetSize()) {
        m_nSel = row;
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        if (message == WM_LBUTTONDBLCLK) Request();
      }
      return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
      Request();
      return 0;
    }
    if (message == WM_CLOSE) {
      // Closing it (its X, its menu's close, Alt+F4) goes back to the main
      // windows: request 5 of the bound frame's frame-manager message. The
      // frame manager hides this window then; it is never destroyed here.
      if (::IsWindow(m_hFrame))
        ::PostMessageA(m_hFrame, kFrameMgrRequest, kBackToMainWindows, 0);
      else
        ::ShowWindow(m_hWnd, SW_HIDE);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  // Price and change right-aligned; a rise in red, a fall in green.
  static void DrawRow(HDC dc, const RECT& row, const MiniRow& item, bool bSelected) {
    const COLORREF text = ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    const COLORREF trend = bSelected ? text : item.nTrend > 0 ? RGB(220, 0, 0) : item.nTrend < 0 ? RGB(0, 150, 0) : text;
    const int width = row.right - row.left;
    const int edges[5] = {row.left, row.left + width * 20 / 100, row.left + width * 52 / 100,
                          row.left + width * 76 / 100, row.right};
    for (int c = 0; c < 4; c++) {
      RECT cell{edges[c], row.top, edges[c + 1] - (c >= 2 ? 2 : 4), row.bottom};
      ::SetTextColor(dc, c >= 2 ? trend : text);
      ::DrawTextA(dc, item.text[c], -1, &cell,
                  (c >= 2 ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
  }
  // Each row whose symbol the notice concerns shows its new values.
  void OnQuoteNotice(int nKind, const void* pRecord) {
    if (!pRecord) return;
    for (int i = 0; i < static_cast<int>(m_rows.size()); i++) {
      MiniRow& row = m_rows[i];
      if (!row.key || row.key->OnVeltSDataNotify(nKind, pRecord) == 0) continue;
      if (nKind == kQuoteKind) row.key->UpdateQuote();
      const CString before[4] = {row.text[0], row.text[1], row.text[2], row.text[3]};
      row.Refresh();
      if (std::equal(before, before + 4, row.text) || !m_hWnd) continue;
      RECT client;
      ::GetClientRect(m_hWnd, &client);
      RECT line{client.left, 2 * kRowHeight + i * kRowHeight, client.right, 2 * kRowHeight + (i + 1) * kRowHeight};
      ::InvalidateRect(m_hWnd, &line, FALSE);
    }
  }
  void Request() {
    if (m_fnRequest && m_nSel >= 0 && m_nSel < m_symbols.GetSize()) m_fnRequest(m_symbols[m_nSel], m_nSel);
  }
  CString m_strTitle;
  HWND m_hFrame;
  CStringArray m_symbols;
  std::vector<MiniRow> m_rows;
  CString m_strListID;
  int m_nSel = -1;
  std::function<void(LPCSTR, int)> m_fnRequest;
  BOOL m_bPopupMouseOver = FALSE;
  int m_nPopupAlpha = 255, m_nPopupFadeStep = 0;
};

CString KeyPath(int nWhich) {
  CString path;
  path.Format("/MiniMode/Hotkey[@Index='%d']", nWhich);
  return path;
}

}  // namespace

IMiniLumo* mCreateMiniLumo(HWND hOwner, LPCSTR, LPCSTR lpszTitle, HWND hFrame, void*, void*, void* pListMgr, int,
                           LPCSTR, int) {
  auto* wnd = new CMiniLumoWnd(lpszTitle, hFrame, static_cast<CZephSymbolListMgr*>(pListMgr));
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
