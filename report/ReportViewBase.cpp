#include "ReportViewBase.h"

#include <ColorScheme.h>
#include <DrawHelperHooks.h>
#include <KorrProxy.h>
#include <PrintFit.h>
#include <ZephLog.h>
#include <afxdlgs.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "MgrMsg.h"
#include "PageDoc.h"
#include "PageUrl.h"
#include "ReportColorSet.h"
#include "ReportHooks.h"
#include "ReportGridModel.h"
#include "ReportMatchWnd.h"
#include "ReportMessages.h"
#include "ReportQueryTransWnd.h"
#include "ReportText.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "TradeUtil.h"
#include "ZephAppBase.h"

namespace {

constexpr char kSection[] = "ReportViewProperty";

CZephLog& Log() {
  static CZephLog log;
  return log;
}

void Put(char* field, const CString& text, int n) {
  std::memcpy(field, (LPCSTR)text, size_t(std::min(text.GetLength(), n)));
}

int DefaultFontSize() { return g_pSysParam && g_pSysParam->GetDefaultFont() > 0 ? g_pSysParam->GetDefaultFont() : 15; }

}  // namespace

IMPLEMENT_DYNAMIC(CReportViewBase, CChildViewWnd)

BEGIN_MESSAGE_MAP(CReportViewBase, CChildViewWnd)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEWHEEL()
  ON_MESSAGE(WM_REPORT_ACCOUNT_SET, OnAccountSet)
  ON_MESSAGE(WM_REPORT_FOCUS_PANE, OnFocusPane)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbol)
  ON_MESSAGE(WM_DATA_NOTIFY, OnRelay)
  ON_MESSAGE(WM_MSG_NOTIFY, OnRelay)
  ON_MESSAGE(WM_TRADE_MSG_NOTIFY, OnRelay)
  ON_MESSAGE(WM_ORLO_NOTIFY, OnOrloNotify)
  ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
  ON_MESSAGE(WM_REPORT_COLORSET_CHANGE, OnColorSetChange)
  ON_COMMAND_RANGE(ID_REPORT_FONT_LARGER, ID_REPORT_FONT_DEFAULT, OnCommandRange)
  ON_COMMAND_RANGE(ID_REPORT_NEXT_KIND, ID_REPORT_NEXT_PAGE, OnCommandRange)
  ON_COMMAND_RANGE(ID_REPORT_TOGGLE_PANES, ID_REPORT_TOGGLE_PANES, OnCommandRange)
  ON_COMMAND_RANGE(ID_REPORT_MENU_NEXT_PAGE, ID_REPORT_MENU_PANES, OnCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(ID_REPORT_FONT_LARGER, ID_REPORT_FONT_DEFAULT, OnUpdateCommand)
  ON_UPDATE_COMMAND_UI_RANGE(ID_REPORT_NEXT_KIND, ID_REPORT_NEXT_PAGE, OnUpdateCommand)
  ON_UPDATE_COMMAND_UI_RANGE(ID_REPORT_MENU_NEXT_PAGE, ID_REPORT_MENU_PANES, OnUpdateCommand)
  ON_COMMAND(ID_REPORT_LOGOUT, OnLogout)
END_MESSAGE_MAP()

CReportViewBase::CReportViewBase() { m_fontSet.SetFontSize(15); }

CReportViewBase::~CReportViewBase() = default;

int CReportViewBase::GetModule() const {
  CzephDoc* doc = GetDocument();
  return doc ? doc->GetModuleNo() : 0;
}

void CReportViewBase::ModuleValues(int nModule, CString& strFont, CString& strLayout, int& nPageCode) {
  struct Row {
    int module;
    LPCSTR font, layout;
    int code;
  };
  static const Row kRows[] = {{8, "FontSizeStkMatch", "FieldIDStkMatch", 981},
                              {9, "FontSizeStkStore", "FieldIDStkStore", 983},
                              {10, "FontSizeStkFin", "FieldIDStkFin", 985},
                              {11, "FontSizeFXMatch", "FieldIDFXMatch", 891},
                              {12, "FontSizeFXPOTOI", "FieldIDFXOPTOI", 893},
                              {13, "FontSizeTrans", "FieldIDTrans", 895}};
  strFont.Empty();
  strLayout.Empty();
  nPageCode = 0;
  for (const Row& r : kRows)
    if (r.module == nModule) {
      strFont = r.font;
      strLayout = r.layout;
      nPageCode = r.code;
    }
}

// ---- settings

void CReportViewBase::InitRegistry() {
  ReportHooks& h = GetReportHooks();
  CString key;
  key.Format("%s\\%d", (LPCSTR)h.registryBase(), h.frameIndex(this));
  if (!m_reg.IsOpen()) m_reg.Open(HKEY_CURRENT_USER, key, TRUE);
  CString font, layout;
  int code = 0;
  ModuleValues(GetModule(), font, layout, code);
  const int size = font.IsEmpty() || !m_reg.IsOpen() ? 0 : m_reg.Load(kSection, font, 0);
  m_fontSet.SetFontSize(size > 0 ? size : DefaultFontSize());
}

int CReportViewBase::LoadFocus() {
  const int focus = m_reg.IsOpen() ? m_reg.Load(kSection, "FocusWnd", m_nFocusPane) : m_nFocusPane;
  if (focus == 1 || focus == 2) m_nFocusPane = focus;
  return m_nFocusPane;
}

void CReportViewBase::SetFocusPane(int nPane) {
  m_nFocusPane = nPane == 1 ? 1 : 2;
  if (m_reg.IsOpen()) m_reg.Save(kSection, "FocusWnd", m_nFocusPane);
}

BOOL CReportViewBase::LoadColumnLayoutText(CString& strText) {
  CString font, layout;
  int code = 0;
  ModuleValues(GetModule(), font, layout, code);
  strText = layout.IsEmpty() || !m_reg.IsOpen() ? CString() : m_reg.Load(kSection, layout, "");
  return !strText.IsEmpty();
}

void CReportViewBase::SaveColumnLayoutText(const CString& strText) {
  CString font, layout;
  int code = 0;
  ModuleValues(GetModule(), font, layout, code);
  if (!layout.IsEmpty() && m_reg.IsOpen()) m_reg.Save(kSection, layout, strText);
}

// ---- what the windows ask

BOOL CReportViewBase::IsAllowedInApp() {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  return CTradeUtil::IsKindAllowedInApp(app ? app->m_nPeloMode : 0);
}

BOOL CReportViewBase::IsReportAccountSet() {
  ReportHooks& h = GetReportHooks();
  return h.hasFrame(this) && h.reportFlag(this) != 0;
}

BOOL CReportViewBase::GetAccountTexts(CString& strBranch, CString& strLoginItem, CString& strAccount,
                                      CString& strAccount2, int nKey) {
  ReportHooks& h = GetReportHooks();
  if (!h.hasFrame(this)) return FALSE;
  h.linkTexts(this, strAccount, strAccount2);
  if (!g_pStockMgr) return FALSE;
  strBranch.Empty();
  strLoginItem.Empty();
  g_pStockMgr->GetOrloLoginInfo(strLoginItem, strBranch, nKey, TRUE);
  return TRUE;
}

BOOL CReportViewBase::AddMsgSubscription(int nKey) {
  CString branch, item, account, account2;
  if (!GetAccountTexts(branch, item, account, account2, nKey)) return FALSE;
  if (item.IsEmpty() || account.IsEmpty() || !GetMgrMsg()) return FALSE;
  GetMgrMsg()->AddRef(item, account, -1);
  return TRUE;
}

BOOL CReportViewBase::ReleaseMsgSubscription(int nKey) {
  if (!IsReportAccountSet()) return FALSE;
  CString branch, item, account, account2;
  if (!GetAccountTexts(branch, item, account, account2, nKey)) return FALSE;
  if (item.IsEmpty() || account.IsEmpty() || !GetMgrMsg()) return FALSE;
  GetMgrMsg()->RemoveRef(item, account);
  return TRUE;
}

void CReportViewBase::GetFontFaces(CString& strText, CString& strDigit) {
  if (g_pSysParam)
    g_pSysParam->GetFontFaces(strText, strDigit);
  else
    strText.Empty(), strDigit.Empty();
}

int CReportViewBase::ShowQueryError(int nKind, int nStatus) {
  auto show = [this](UINT id) { AfxMessageBox(reporttext::Load(id), MB_OK | MB_ICONEXCLAMATION); };
  switch (nKind) {
    case 1: show(50276); break;
    case 2: show(50308); break;
    case 5: show(50304); break;
    default: break;
  }
  switch (nStatus) {
    case 7: show(50300); return 0;
    case 8: show(50301); return 0;
    case 9: show(50302); return 0;
    case 10: show(57604); return 0;
    case 12: show(50303); return 0;
    default: return 1;
  }
}

// ---- opening and the address

void CReportViewBase::OpenReportPage() {
  CString branch, item, account, account2;
  if (!GetAccountTexts(branch, item, account, account2, 0)) return;
  std::memset(&m_openPage, 0, sizeof m_openPage);
  Put(m_openPage.szBranch, branch, 10);
  Put(m_openPage.szLoginItem, item, 10);
  Put(m_openPage.szAccount, account, 10);
  Put(m_openPage.szUser, GetReportHooks().userId(), 20);
  CString font, layout;
  ModuleValues(GetModule(), font, layout, m_openPage.nPage);
  if (!OrloOpenPage(&m_openPage)) Log()(8).Write("OrloOpenPage Fail! \n");
}

void CReportViewBase::InitView() {
  OpenReportPage();
  InitRegistry();
  LoadFocus();
  if (m_reg.IsOpen()) {
    const CString left = m_reg.Load(kSection, "LFocusSymbol", "");
    const CString right = m_reg.Load(kSection, "RFocusSymbol", "");
    if (m_leftPane.GetSafeHwnd() && !left.IsEmpty()) m_leftPane.Data().SetActiveSymbol(left, 1, 0);
    if (m_rightPane.GetSafeHwnd() && !right.IsEmpty()) m_rightPane.Data().SetActiveSymbol(right, 1, 0);
    Log()(256).Write("CReportViewBase::InitView - pane symbols '%s' '%s'", left.GetString(), right.GetString());
  }
  m_panel.SetTitle(GetTitle());
  if (IsReportAccountSet()) {
    m_leftPane.ClearBenchmarks();
    m_rightPane.ClearBenchmarks();
    m_leftPane.InitPane();
    m_rightPane.InitPane();
  } else if (m_panel.GetSafeHwnd()) {
    m_panel.PostMessage(WM_REPORT_PANEL_FOCUS);
  }
}

CString CReportViewBase::UrlAccount(const CString& strQuery, const CString& strVerified, BOOL bSet,
                                    const std::function<BOOL(const CString&)>& withoutPassword, CStringArray& accounts) {
  accounts.RemoveAll();
  for (int pos = 0; pos <= strQuery.GetLength();) {
    int comma = strQuery.Find(',', pos);
    if (comma < 0) comma = strQuery.GetLength();
    CString part = strQuery.Mid(pos, comma - pos);
    part.Trim();
    if (!part.IsEmpty()) accounts.Add(part);
    pos = comma + 1;
  }
  if (accounts.GetSize() == 0) return CString();
  // An account named in an address needs no password only when the routing
  // login may see it without one, or it is the one verified here already.
  const CString first = accounts[0];
  if ((bSet && strVerified == first) || (withoutPassword && withoutPassword(first))) return first;
  accounts.RemoveAll();
  return CString();
}

BOOL CReportViewBase::TakeUrlAccount() {
  CzephDoc* doc = GetDocument();
  if (!doc) return FALSE;
  const CPageUrl url = doc->GetPageUrl();
  const CString query = url.GetQuery();
  // The address loses its query either way.
  if (!query.IsEmpty()) doc->SetPageUrl(GetSchemeText(url.GetScheme()) + "://" + url.GetPath());
  ReportHooks& h = GetReportHooks();
  CString current, current2;
  h.linkTexts(this, current, current2);
  const CString first = UrlAccount(query, current, h.reportFlag(this) != 0, h.accountWithoutPassword, m_accounts);
  if (first.IsEmpty()) {
    if (!query.IsEmpty()) ClearVerifyPanel(FALSE);
    return FALSE;
  }
  ClearVerifyPanel(TRUE);
  h.setLinkTexts(this, first, "");
  h.setReportFlag(this, 1);
  m_leftPane.ClearBenchmarks();
  m_rightPane.ClearBenchmarks();
  m_leftPane.InitPane();
  m_rightPane.InitPane();
  RecalcLayout();
  OpenReportPage();
  return TRUE;
}

void CReportViewBase::InitialUpdate(BOOL bTakeUrlAccount, LPCSTR lpszName) {
  CChildViewWnd::OnInitialUpdate();
  if (!bTakeUrlAccount || !TakeUrlAccount()) InitView();
  const BOOL set = IsReportAccountSet();
  if (set) InitReportWindow();
  RecalcLayout();
  Log()(64).Write("%s::OnInitialUpdate - %s", lpszName, set ? "the report of the account" : "the verification panel");
}

void CReportViewBase::ShowVerifyPanel() {
  m_panel.SetTitle(GetTitle());
  if (m_panel.GetSafeHwnd()) m_panel.PostMessage(WM_REPORT_PANEL_FOCUS);
}

void CReportViewBase::ReloadReport() {
  CWnd* report = GetReportWnd();
  if (report && report->GetSafeHwnd()) report->PostMessage(WM_PANE_RELOAD);
}

void CReportViewBase::PostCommandToChildren(int nID) {
  CWnd* report = GetReportWnd();
  for (CWnd* child : {static_cast<CWnd*>(&m_leftPane), static_cast<CWnd*>(&m_rightPane), report})
    if (child && child->GetSafeHwnd()) child->PostMessage(WM_COMMAND, WPARAM(nID), 0);
}

// ---- layout and painting

void CReportViewBase::PlaceChildren(BOOL bFocusPanel) {
  CWnd* report = GetReportWnd();
  if (!m_hWnd || !report || !report->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), hgt = rc.Height();
  m_rcFrame[0].SetRectEmpty();
  m_rcFrame[1].SetRectEmpty();
  if (!IsReportAccountSet()) {
    m_panel.MoveWindow(0, 0, w, hgt);
    m_panel.ShowWindow(SW_SHOW);
    report->ShowWindow(SW_HIDE);
    m_leftPane.ShowWindow(SW_HIDE);
    m_rightPane.ShowWindow(SW_HIDE);
    if (bFocusPanel) m_panel.SetFocus();
    return;
  }
  m_panel.ShowWindow(SW_HIDE);
  if (!GetReportHooks().showTickPane(this)) {
    report->MoveWindow(0, 0, w, hgt);
    report->ShowWindow(SW_SHOW);
    m_leftPane.ShowWindow(SW_HIDE);
    m_rightPane.ShowWindow(SW_HIDE);
    return;
  }
  if (rc.IsRectEmpty()) return;
  report->MoveWindow(0, 0, w, hgt / 2);
  report->ShowWindow(SW_SHOW);
  CRect rcReport;
  report->GetWindowRect(&rcReport);
  ScreenToClient(&rcReport);
  if (rcReport.IsRectEmpty()) return;
  const int b = rcReport.bottom, x = w / 2;
  m_rcFrame[0] = CRect(0, b, x, hgt);
  m_rcFrame[1] = CRect(x, b, w, hgt);
  m_rcFrame[0].DeflateRect(1, 1);
  m_rcFrame[1].DeflateRect(1, 1);
  m_leftPane.MoveWindow(&m_rcFrame[0]);
  m_rightPane.MoveWindow(&m_rcFrame[1]);
  m_leftPane.ShowWindow(SW_SHOW);
  m_rightPane.ShowWindow(SW_SHOW);
}

// The view paints its whole area under the panes; a repaint of the view (a
// focus change) must not wipe them.
BOOL CReportViewBase::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CChildViewWnd::PreCreateWindow(cs)) return FALSE;
  cs.style |= WS_CLIPCHILDREN;
  return TRUE;
}

void CReportViewBase::OnPaint() {
  CPaintDC dc(this);
  PaintFrames(&dc);
}

void CReportViewBase::PaintFrames(CDC* pDC) {
  if (!IsReportAccountSet() || !GetReportHooks().showTickPane(this)) return;
  CRect rc;
  GetClientRect(&rc);
  const int set = GetReportHooks().matchColorSet(this);
  pDC->FillSolidRect(&rc, reportcolor::Get(2, set));
  CPen pen(PS_SOLID, 2, reportcolor::Get(2, set));
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(0, rc.Height() / 2);
  pDC->LineTo(rc.right, rc.Height() / 2);
  pDC->SelectObject(old);
  for (int i = 0; i < 2; ++i) {
    CRect frame = m_rcFrame[i];
    if (frame.IsRectEmpty()) continue;
    frame.InflateRect(1, 1);
    CBrush brush(m_nFocusPane == i + 1 ? reportcolor::Get(3, set) : reportcolor::Get(2, set));
    pDC->FrameRect(&frame, &brush);
  }
}

// ---- printing

void CReportViewBase::PrintParts(CDC* pDC, BOOL bPage) {
  CWnd* report = GetReportWnd();
  PaintFrames(pDC);
  // Each window draws itself at its place; the report windows know their own children.
  reporthelper::PrintChildAt(pDC, this, *report, [report, bPage](CDC* p) {
    if (auto* match = dynamic_cast<CReportMatchWnd*>(report)) match->PrintTo(p);
    else if (auto* trans = dynamic_cast<CReportQueryTransWnd*>(report)) trans->PrintTo(p, bPage);
  });
  for (CReportTickWnd* pane : {&m_leftPane, static_cast<CReportTickWnd*>(&m_rightPane)})
    reporthelper::PrintChildAt(pDC, this, *pane, [pane](CDC* p) { pane->DrawToDC(p, TRUE); });
}

void CReportViewBase::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  OnEndPrinting();
  auto* trans = dynamic_cast<CReportQueryTransWnd*>(GetReportWnd());
  if (!pDC || !pInfo || !m_hWnd || !trans || !trans->GetSafeHwnd() || !IsReportAccountSet()) return;
  int whole = 0;
  if (!trans->TakeWholePage(whole)) return;
  CRect client, page = trans->GetPageRect();
  GetClientRect(&client);
  trans->MapWindowPoints(this, &page);
  const int extra = whole - page.Height();
  if (extra <= 0) {
    trans->DropWholePage();  // all of it shows
    return;
  }
  const CSize size(std::max(1, client.Width()), std::max(1, client.Height()));
  const int W = pDC->GetDeviceCaps(HORZRES), H = pDC->GetDeviceCaps(VERTRES);
  const int s = PrintFitScale(W, H, size.cx, size.cy);
  // A printed page holds the view's height, or what the paper takes between its margins.
  const int capacity = std::max<int>(size.cy, (H - 400) / s);
  const int pageEnd = page.top + whole, total = size.cy + extra;
  for (int from = 0; from < total;) {
    int to = std::min(total, from + capacity);
    if (to < pageEnd) {
      // Within the statement: at a gap between its lines in the page's last quarter.
      const int low = std::max(from + capacity * 3 / 4, static_cast<int>(page.top));
      if (low < to) to = page.top + trans->WholePageBreak(low - page.top, to - page.top);
    } else if (to < total && pageEnd > from) {
      to = pageEnd;  // the rest below the statement starts a page of its own
    }
    m_printRows.emplace_back(from, to);
    from = to;
  }
  m_nPrintPageTop = page.top;
  m_nPrintPageLength = whole;
  m_nPrintExtra = extra;
  pInfo->SetMaxPage(static_cast<UINT>(m_printRows.size()));
}

void CReportViewBase::OnEndPrinting() {
  m_printRows.clear();
  m_nPrintPageTop = m_nPrintPageLength = m_nPrintExtra = 0;
  if (auto* trans = dynamic_cast<CReportQueryTransWnd*>(GetReportWnd())) trans->DropWholePage();
}

void CReportViewBase::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo* pInfo) {
  CWnd* report = GetReportWnd();
  if (!pDC || !m_hWnd || !report || !IsReportAccountSet()) return;
  CRect client;
  GetClientRect(&client);
  const CSize size(std::max(1, client.Width()), std::max(1, client.Height()));
  const int W = pDC->GetDeviceCaps(HORZRES), H = pDC->GetDeviceCaps(VERTRES);
  const int s = PrintFitScale(W, H, size.cx, size.cy);
  const CPoint at = PrintFitOffset(W, size.cx, s, nOrientation);
  const UINT nPages = pInfo && pInfo->m_pPD ? pInfo->m_pPD->m_pd.nMaxPage : 0;
  if (nPages) {
    CString title;
    if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr) pMain->GetWindowText(title);
    auto& fn = GetDrawHelperHooks().fnColorScheme;
    CColorScheme* scheme = fn ? fn(this) : nullptr;
    DrawPrintPageBands(pDC, size, title, pInfo->m_nCurPage, nPages, scheme ? scheme->GetColor(46) : RGB(0, 0, 0));
  }
  const int saved = pDC->SaveDC();
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(size.cx, size.cy);
  pDC->SetViewportExt(s * size.cx, s * size.cy);
  pDC->OffsetViewportOrg(at.x, at.y);
  auto* trans = dynamic_cast<CReportQueryTransWnd*>(report);
  const UINT nPage = pInfo ? pInfo->m_nCurPage : 0;
  if (!trans || nPage < 1 || nPage > m_printRows.size()) {
    PrintParts(pDC, TRUE);
    pDC->RestoreDC(saved);
    return;
  }
  // The unrolled view's rows of this page from the paper's top.
  const auto [from, to] = m_printRows[nPage - 1];
  pDC->OffsetWindowOrg(0, from);
  const int pageEnd = m_nPrintPageTop + m_nPrintPageLength;
  // What the unrolled view holds in rows [top, bottom), clipped to them.
  auto rows = [&](int top, int bottom, const std::function<void()>& draw) {
    top = std::max(top, from);
    bottom = std::min(bottom, to);
    if (top >= bottom) return;
    const int clip = pDC->SaveDC();
    pDC->IntersectClipRect(0, top, size.cx, bottom);
    draw();
    pDC->RestoreDC(clip);
  };
  rows(0, m_nPrintPageTop, [&] { PrintParts(pDC, FALSE); });
  rows(m_nPrintPageTop, pageEnd, [&] {
    reporthelper::PrintChildAt(pDC, this, *trans, [&](CDC* p) {
      trans->PrintWholePage(p, std::max(from, m_nPrintPageTop) - m_nPrintPageTop,
                            std::min(to, pageEnd) - m_nPrintPageTop);
    });
  });
  rows(pageEnd, size.cy + m_nPrintExtra, [&] {
    pDC->OffsetWindowOrg(0, -m_nPrintExtra);
    PrintParts(pDC, FALSE);
  });
  pDC->RestoreDC(saved);
}

void CReportViewBase::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  RecalcLayout();
  Invalidate();
}

// ---- the account

void CReportViewBase::ClearVerifyPanel(BOOL bWithAccount) {
  if (m_panel.GetSafeHwnd()) m_panel.SendMessage(WM_LOGINCH_CANCEL);
  if (bWithAccount) GetReportHooks().setLinkTexts(this, "", "");
}

LRESULT CReportViewBase::OnAccountSet(WPARAM, LPARAM) {
  OnAccountVerified();
  return 0;
}

void CReportViewBase::OnAccountVerified() {
  if (CWnd* report = GetReportWnd())
    if (report->GetSafeHwnd()) report->SendMessage(WM_REPORT_ACCOUNT_SET);
  m_leftPane.ClearBenchmarks();
  m_rightPane.ClearBenchmarks();
  m_leftPane.InitPane();
  m_rightPane.InitPane();
  GetReportHooks().setReportFlag(this, 1);
  RecalcLayout();
  OpenReportPage();
  SetFocus();
}

void CReportViewBase::ClearAccount() {
  ClearReport();
  ClearVerifyPanel(TRUE);
  GetReportHooks().setReportFlag(this, 0);
  RecalcLayout();
  ShowVerifyPanel();
}

void CReportViewBase::ReportLogout() {
  const BOOL set = IsReportAccountSet();
  if (set) ClearReport();
  ShowVerifyPanel();
  ClearVerifyPanel(FALSE);
  ReportHooks& h = GetReportHooks();
  if (set) {
    h.setReportFlag(this, 0);
    RecalcLayout();
    m_panel.ShowWindow(SW_SHOW);
    return;
  }
  h.setLinkTexts(this, "", "");
  CString url;
  if (h.reportCommandUrl(this, url)) h.openUrl(this, url);
}

void CReportViewBase::OnLogout() { ReportLogout(); }

// ---- symbols

BOOL CReportViewBase::AcceptsSymbolKind(int nType, int nSubType) {
  if ((nType >= 1 && nType <= 3) || (nType >= 5 && nType <= 12)) return TRUE;
  return nType == 4 && nSubType != 1 && nSubType != 2;
}

void CReportViewBase::RouteSymbol(LPCSTR lpszSymbol, LPARAM lParam) {
  if (m_rightPane.GetSafeHwnd() && m_rightPane.IsWindowVisible()) {
    CReportTickWnd& pane = m_nFocusPane == 1 ? m_leftPane : static_cast<CReportTickWnd&>(m_rightPane);
    pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(lpszSymbol), lParam);
    return;
  }
  if (GetReportHooks().hasFrame(this)) GetReportHooks().openSymbolOnTab(this, lpszSymbol);
}

LRESULT CReportViewBase::OnSetSymbol(WPARAM wParam, LPARAM lParam) {
  const CString symbol = wParam ? reinterpret_cast<LPCSTR>(wParam) : "";
  if (symbol.IsEmpty() || !IsReportAccountSet()) return 0;
  int type = 0, sub = 0;
  if (!g_pStockMgr || !g_pStockMgr->LookUpSymbolInt(111, symbol, "", sub) ||
      !g_pStockMgr->LookUpSymbolInt(110, symbol, "", type) || !AcceptsSymbolKind(type, sub))
    return 0;
  if (m_reg.IsOpen()) m_reg.Save(kSection, m_nFocusPane == 1 ? "LFocusSymbol" : "RFocusSymbol", symbol);
  Log()(256).Write("CReportViewBase::OnSetSymbol - pane %d shows '%s'", m_nFocusPane, symbol.GetString());
  GetReportHooks().setReportSymbol(this, symbol);
  RouteSymbol(symbol, lParam);
  return 0;
}

BOOL CReportViewBase::GetCurrentSymbol(CString& strSymbol) {
  strSymbol.Empty();
  m_rightPane.Data().GetActiveSymbol(strSymbol);
  return !strSymbol.IsEmpty();
}

// ---- commands

int CReportViewBase::NextReportPage(int nPage, const std::vector<int>& pages) {
  if (pages.empty()) return nPage;
  int next = pages.front();
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i] == nPage) next = pages[(i + 1) % pages.size()];
  if (next > pages.back() || next > 13) next = pages.front();
  return next;
}

void CReportViewBase::NextReportPage() {
  if (!IsReportAccountSet()) return;
  CzephDoc* doc = GetDocument();
  ReportHooks& h = GetReportHooks();
  if (!doc || !h.hasFrame(this)) return;
  const int next = NextReportPage(doc->GetModuleNo(), h.reportPageNumbers(this));
  CString url;
  url.Format("%s://%d", (LPCSTR)GetSchemeText(doc->GetPageUrl().GetScheme()), next);
  h.openUrl(this, url);
}

void CReportViewBase::ToggleTickPanes() {
  ReportHooks& h = GetReportHooks();
  h.setShowTickPane(this, h.showTickPane(this) ? 0 : 1);
  RecalcLayout();
  Invalidate();
}

void CReportViewBase::FontCommand(UINT nID) {
  CString font, layout;
  int code = 0;
  ModuleValues(GetModule(), font, layout, code);
  if (nID == ID_REPORT_FONT_DEFAULT) {
    m_fontSet.SetFontSize(DefaultFontSize());
    PostCommandToChildren(int(nID));
    if (!font.IsEmpty() && m_reg.IsOpen()) m_reg.Save(kSection, font, 0);
    return;
  }
  const BOOL changed = nID == ID_REPORT_FONT_LARGER ? m_fontSet.IncreaseFontSize() : m_fontSet.DecreaseFontSize();
  Log()(256).Write("CReportViewBase::FontCommand - %u: font size %d", nID, m_fontSet.GetFontSize());
  if (changed) PostCommandToChildren(int(nID));
  if (!font.IsEmpty() && m_reg.IsOpen()) m_reg.Save(kSection, font, m_fontSet.GetFontSize());
}

void CReportViewBase::OnCommandRange(UINT nID) {
  const BOOL set = IsReportAccountSet();
  switch (nID) {
    case ID_REPORT_NEXT_KIND: if (set) NextReportKind(); break;
    case ID_REPORT_NEXT_PAGE: if (set) NextReportPage(); break;
    case ID_REPORT_TOGGLE_PANES: ToggleTickPanes(); break;
    case ID_REPORT_FONT_LARGER:
    case ID_REPORT_FONT_SMALLER:
    case ID_REPORT_FONT_DEFAULT: if (set) FontCommand(nID); break;
    case ID_REPORT_MENU_NEXT_PAGE: if (set) SendMessage(WM_COMMAND, ID_REPORT_NEXT_PAGE); break;
    case ID_REPORT_MENU_NEXT_KIND: if (set) SendMessage(WM_COMMAND, ID_REPORT_NEXT_KIND); break;
    case ID_REPORT_MENU_PANES: if (set) SendMessage(WM_COMMAND, ID_REPORT_TOGGLE_PANES); break;
    default: break;
  }
}

void CReportViewBase::OnUpdateCommand(CCmdUI* pCmdUI) {
  BOOL enable = IsReportAccountSet();
  if (pCmdUI->m_nID == ID_REPORT_MENU_NEXT_KIND) {
    const int module = GetModule();
    enable = enable && (module == 8 || (module == 12 && GetReportHooks().salesMenuKind(this) != 1));
  }
  pCmdUI->Enable(enable);
  if (pCmdUI->m_nID == ID_REPORT_MENU_PANES) pCmdUI->SetCheck(GetReportHooks().showTickPane(this) ? 1 : 0);
}

// ---- keys, focus and notifications

BOOL CReportViewBase::PreTranslateMessage(MSG* pMsg) {
  // Keys typed into the panel (account, password) are the panel's: neither
  // hot keys nor the frame's command entry.
  const HWND panel = m_panel.GetSafeHwnd();
  if (panel && !IsReportAccountSet() && (pMsg->hwnd == panel || ::IsChild(panel, pMsg->hwnd)))
    return CWnd::PreTranslateMessage(pMsg);
  if (pMsg->message == WM_CHAR) {
    switch (pMsg->wParam) {
      case '*': ClearAccount(); return TRUE;
      case '/': ToggleTickPanes(); return TRUE;
      case '+': SendMessage(WM_COMMAND, ID_REPORT_NEXT_PAGE); return TRUE;
      case '-': SendMessage(WM_COMMAND, ID_REPORT_NEXT_KIND); return TRUE;
      default: break;
    }
  }
  return CChildViewWnd::PreTranslateMessage(pMsg);
}

void CReportViewBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_TAB) {
    SetFocusPane(m_nFocusPane == 1 ? 2 : 1);
    Invalidate();
  } else if (nChar >= VK_PRIOR && nChar <= VK_DOWN) {
    if (CWnd* report = GetReportWnd())
      if (report->GetSafeHwnd()) report->SendMessage(WM_KEYDOWN, nChar, 0);
  }
  CChildViewWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT CReportViewBase::OnFocusPane(WPARAM wParam, LPARAM) {
  SetFocus();
  SetFocusPane(wParam == 1 ? 1 : 2);
  Invalidate();
  return 0;
}

void CReportViewBase::OnSetFocus(CWnd* pOldWnd) {
  if (IsReportAccountSet()) {
    CWnd::OnSetFocus(pOldWnd);
    return;
  }
  if (m_panel.GetSafeHwnd()) m_panel.PostMessage(WM_REPORT_PANEL_FOCUS);
}

BOOL CReportViewBase::OnMouseWheel(UINT, short zDelta, CPoint) {
  if (CWnd* report = GetReportWnd())
    if (report->GetSafeHwnd()) report->SendMessage(WM_VSCROLL, zDelta < 0 ? SB_LINEDOWN : SB_LINEUP);
  return TRUE;
}

LRESULT CReportViewBase::OnRelay(WPARAM wParam, LPARAM lParam) {
  const MSG* msg = GetCurrentMessage();
  CWnd* report = GetReportWnd();
  if (report && report->GetSafeHwnd() && msg) report->SendMessage(msg->message, wParam, lParam);
  return 1;
}

LRESULT CReportViewBase::OnOrloNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsReportAccountSet()) {
    if (m_panel.GetSafeHwnd()) m_panel.SendMessage(WM_ORLO_NOTIFY, wParam, lParam);
    return m_bModule8 ? 1 : 0;
  }
  if (m_bModule8) return 1;  // the stock match window reads the message service
  CWnd* report = GetReportWnd();
  if (report && report->GetSafeHwnd()) report->SendMessage(WM_ORLO_NOTIFY, wParam, lParam);
  return 0;
}

LRESULT CReportViewBase::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd || wParam != 3) return 0;
  KORR_NOTIFY rec{};
  int kind = 0;
  if (!KorrGetNotify(lParam, &rec, &kind) || kind != 18 || !rec.szText[0]) return 0;
  int n = 0;
  char text[436] = {};
  if (std::sscanf(rec.szText, "%d %435s", &n, text) >= 1 && (n == 2 || n == 3)) ReloadReport();
  return 1;
}

LRESULT CReportViewBase::OnColorSetChange(WPARAM, LPARAM) {
  Invalidate();
  return 0;
}

// ---- creation and destruction

int CReportViewBase::CreateView(LPCREATESTRUCT lpCreateStruct, UINT nPanelID, UINT nWindowID, UINT nLeftID,
                                UINT nRightID) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!g_pStockMgr || !g_pStockMgr->AddNotifyWnd(m_hWnd)) return -1;
  m_bRegistered = TRUE;
  InitRegistry();
  LoadFocus();
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  const CRect empty(0, 0, 0, 0);
  if (!m_panel.Create(empty, this, nPanelID, CLoginChPanel::kModeVerify)) return -1;
  m_panel.SetAutoSend(TRUE);
  CWnd* report = GetReportWnd();
  if (!report || !report->Create(nullptr, nullptr, style, empty, this, nWindowID)) return -1;
  if (!m_leftPane.Create(nullptr, nullptr, style, empty, this, nLeftID)) return -1;
  if (!m_rightPane.Create(nullptr, nullptr, style, empty, this, nRightID)) return -1;
  return 0;
}

void CReportViewBase::OnDestroy() {
  if (m_bRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_bRegistered = FALSE;
  CChildViewWnd::OnDestroy();
}
