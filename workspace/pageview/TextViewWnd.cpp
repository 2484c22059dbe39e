/*
 * Runs the life cycle of a text page window and leaves the content to virtual methods. Creation
 * joins the stock manager's notify list, makes the content and loads the data, and OnDestroy
 * undoes this in reverse. Data resets and colour changes arrive as messages.
 */
#include "TextViewWnd.h"

#include <XTPDrawHelpers.h>
#include <zephStock.h>

#include "ColorScheme.h"
#include "PaneMessages.h"
#include "StockMgr.h"
#include "ZephAppBase.h"

IMPLEMENT_DYNCREATE(CTextViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CTextViewWnd, CChildViewWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_UPDATE_COMMAND_UI(6203, OnUpdateEnabled)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorScheme)
END_MESSAGE_MAP()

CTextViewWnd::~CTextViewWnd() {
  delete m_pStockKey;
  m_pStockKey = nullptr;
}

BOOL CTextViewWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CChildViewWnd::PreCreateWindow(cs)) return FALSE;
  cs.style &= ~WS_BORDER;
  return TRUE;
}

int CTextViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Without a stock manager (no data services) there is nothing to join.
  const BOOL bListed = !g_pStockMgr || g_pStockMgr->AddNotifyWnd(m_hWnd);
  // Returning -1 makes window creation fail. A failed LoadData does not, as its result is ignored.
  if (!bListed || !CreateView()) return -1;
  LoadData();
  return 0;
}

void CTextViewWnd::OnDestroy() {
  UnloadData();
  DestroyView();
  // The list entry goes by m_hWnd, so it is removed while the handle is still valid.
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  CChildViewWnd::OnDestroy();
}

COLORREF CTextViewWnd::SchemeColor(int nNumber, COLORREF clrDefault) {
  IColorScheme* pScheme = GetColorScheme(this);
  return pScheme ? pScheme->GetColor(nNumber) : clrDefault;
}

void CTextViewWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The drawing reaches the window when mem is destroyed.
  CXTMemDC mem(&dc, rc, SchemeColor(20, RGB(0, 0, 0)));
  DrawContent(&mem);
}

LRESULT CTextViewWnd::OnDataReset(WPARAM, LPARAM) {
  ReloadData();
  Refresh();
  return 0;
}

LRESULT CTextViewWnd::OnColorScheme(WPARAM, LPARAM) {
  ApplyStyle();
  return 0;
}
