#include "ProfileHtmlWnd.h"

#include <memory>

#include "IStockMgr.h"
#include "ModeData.h"

namespace {
constexpr UINT kMsgColorScheme = WM_USER + 516;  // 1540
constexpr UINT kMsgReloadData = WM_USER + 517;   // 1541
constexpr int kCtrlMode = 3;

IStockMgr* StockMgr() { return GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr; }
}  // namespace

IMPLEMENT_DYNCREATE(CProfileHtmlWnd, CWnd)

BEGIN_MESSAGE_MAP(CProfileHtmlWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(kMsgColorScheme, OnColorSchemeChange)
  ON_MESSAGE(kMsgReloadData, OnReloadData)
END_MESSAGE_MAP()

CProfileHtmlWnd::~CProfileHtmlWnd() { delete m_pHtmlCtrl; }

int CProfileHtmlWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_fontSet.ResetFontSize();
  if (!m_inner.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                      kInnerID))
    return -1;
  auto pCtrl = std::make_unique<CZephHtmlCtrl>();
  if (!pCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCtrlID, kCtrlMode, 0)) return -1;
  pCtrl->Set3DBorder(FALSE);
  pCtrl->SetNoticeParent(TRUE);
  pCtrl->SetHtmlExternal(this);
  m_pHtmlCtrl = pCtrl.release();
  // A window the stock manager already lists is another view's.
  if (IStockMgr* pMgr = StockMgr()) {
    if (!pMgr->AddNotifyWnd(m_hWnd)) return -1;
    m_bRegistered = TRUE;
  }
  return 0;
}

void CProfileHtmlWnd::OnDestroy() {
  if (m_bRegistered) {
    if (IStockMgr* pMgr = StockMgr()) pMgr->RemoveNotifyWnd(m_hWnd);
    m_bRegistered = FALSE;
  }
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) {
    m_pHtmlCtrl->Stop();
    m_pHtmlCtrl->DestroyWindow();
  }
  CWnd::OnDestroy();
}

void CProfileHtmlWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL CProfileHtmlWnd::SetSymbol(LPCSTR lpszSymbol) {
  if (!lpszSymbol || !*lpszSymbol) return FALSE;
  m_strSymbol = lpszSymbol;
  return TRUE;
}

BOOL CProfileHtmlWnd::ReloadIfChanged() {
  if (m_strSymbol.IsEmpty() || m_strSymbol.CompareNoCase(m_strLoadedSymbol) == 0) return FALSE;
  Reload();
  return TRUE;
}

void CProfileHtmlWnd::Reload() {
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd() || m_strSymbol.IsEmpty()) return;
  CString url, headers;
  if (!BuildProfileRequest(m_strSymbol, url, headers) || url.IsEmpty()) return;
  m_strCss = BuildStyleSheet();
  m_strLoadedSymbol = m_strSymbol;
  m_strLoadedUrl = url;
  m_pHtmlCtrl->Navigate(url, 0, nullptr, headers.IsEmpty() ? nullptr : (LPCSTR)headers, nullptr, 0);
}

void CProfileHtmlWnd::ApplyStyle() {
  m_strCss = BuildStyleSheet();
  if (!m_pHtmlCtrl) return;
  CStringArray none;
  m_pHtmlCtrl->FireEvent("OnSetCSS", &none);
}

void CProfileHtmlWnd::SetNoFocus(BOOL bNoFocus) {
  if (m_pHtmlCtrl) m_pHtmlCtrl->SetNoFocus(bNoFocus);
}

void CProfileHtmlWnd::PrintTo(CDC* pDC, int nScale) {
  if (pDC && m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->Printing(pDC, nScale);
}

void CProfileHtmlWnd::GetExternalValue(LPCSTR lpszName, CString& strValue) {
  if (CString(lpszName) == "CSSTYPE") strValue = m_strCss;
}

LRESULT CProfileHtmlWnd::OnColorSchemeChange(WPARAM, LPARAM) {
  ApplyStyle();
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->Invalidate(TRUE);
  return 0;
}

LRESULT CProfileHtmlWnd::OnReloadData(WPARAM, LPARAM) {
  Reload();
  return 0;
}
