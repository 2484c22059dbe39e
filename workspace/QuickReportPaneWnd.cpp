#include "QuickReportPaneWnd.h"

#include "ColorScheme.h"
#include "ModalGuard.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "QuickReportModeData.h"
#include "QuickReportViews.h"
#include "ReportPaneHosts.h"
#include "ZephAppBase.h"

IMPLEMENT_DYNCREATE(CQuickReportPaneWnd, CPaneWnd)

namespace {

constexpr UINT kMsgWake = WM_USER + 355;        // 1379
constexpr UINT kMsgMainFrame = WM_USER + 480;   // 1504
constexpr UINT kMsgSetSymbol = WM_USER + 513;   // 1537
constexpr UINT kMsgTrade = WM_USER + 311;       // 1335
constexpr UINT kMsgDealType = WM_USER + 482;    // 1506
constexpr UINT kMsgLinked = WM_USER + 525;      // 1549
constexpr UINT kMsgService = WM_USER + 110;     // 1134
constexpr UINT kIdsNoView = 59499, kIdsSyncTradeBar = 62985;

CRuntimeClass*& MiniReportClass() {
  static CRuntimeClass* p = nullptr;
  return p;
}

COLORREF Color(CWnd* pWnd, int n, COLORREF fallback) {
  IColorScheme* p = GetColorScheme(pWnd);
  return p ? p->GetColor(n) : fallback;
}

CWnd* MainFrameOf(CWnd* pWnd) {
  auto& fn = GetPaneHooks().fnMainFrame;
  return fn ? fn(pWnd) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQuickReportPaneWnd, CPaneWnd)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(6121, On6121)
  ON_COMMAND(CQuickReportPaneWnd::kSyncCmd, OnSyncTradeBar)
  ON_MESSAGE(kMsgService, OnDataNotify1134)
  ON_MESSAGE(kMsgTrade, OnTradeMsg)
  ON_MESSAGE(kMsgDealType, OnDealType)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(kMsgLinked, OnLinkedSymbol)
  // A linked pane's symbol (its sync group, the page's panes) as the page's own.
  ON_MESSAGE(kMsgSetSymbol, OnLinkedSymbol)
END_MESSAGE_MAP()

CQuickReportPaneWnd::CQuickReportPaneWnd() = default;
CQuickReportPaneWnd::~CQuickReportPaneWnd() { DestroyViews(); }

void CQuickReportPaneWnd::SetMiniReportClass(CRuntimeClass* pClass) { MiniReportClass() = pClass; }

CQuickReportModeData* CQuickReportPaneWnd::GetQuickReportModeData() {
  return dynamic_cast<CQuickReportModeData*>(GetModeDataOfKind(CQuickReportModeData::kPaneKind));
}

int CQuickReportPaneWnd::ViewKindOf(int nLayout) {
  switch (nLayout) {
    case 3: case 5: case 13: return kStockHolding;
    case 4: return kFutOptQueryOI;
    case 6: case 7: return kHtml;
    case 8: return kMiniTrade;
    case 19: return -1;
    default: return nLayout >= 0 && nLayout <= 18 ? kQuickReport : -1;
  }
}

UINT CQuickReportPaneWnd::LayoutTitleID(int nLayout) {
  switch (nLayout) {
    case 1: case 7: case 10: case 12: case 16: case 17: case 18: return 51056;
    case 3: case 5: case 13: return 51069;
    case 4: return 51059;
    case 8: return 51062;
    case 19: return 51070;
    default: return nLayout >= 0 && nLayout <= 19 ? 51055 : 0;
  }
}

BOOL CQuickReportPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CPaneWnd::PreCreateWindow(cs);
}

void CQuickReportPaneWnd::DestroyViews() {
  for (View& v : m_views)
    if (v.pDlg && v.pDlg->m_hWnd) v.pDlg->DestroyWindow();
  m_views.clear();
}

CWnd* CQuickReportPaneWnd::GetView(int nKind) const {
  for (const View& v : m_views)
    if (v.nKind == nKind) return v.pDlg.get();
  return nullptr;
}

CWnd* CQuickReportPaneWnd::GetActiveView() const {
  const auto* pData = const_cast<CQuickReportPaneWnd*>(this)->GetQuickReportModeData();
  const int nKind = pData ? ViewKindOf(pData->GetLayout()) : -1;
  CWnd* p = nKind >= 0 ? GetView(nKind) : nullptr;
  return p && p->m_hWnd ? p : nullptr;
}

CWnd* CQuickReportPaneWnd::RebuildViews() {
  DestroyViews();
  CQuickReportModeData* pData = GetQuickReportModeData();
  if (!pData) return nullptr;
  const int nLayout = pData->GetLayout();
  m_views.push_back({kQuickReport, std::make_unique<CQuickReportPane>()});
  m_views.push_back({kStockHolding, std::make_unique<CModeViewStockHolding>(nLayout == 5 ? 1 : 0)});
  m_views.push_back({kFutOptQueryOI, std::make_unique<CModeViewFutOptTFXQueryOI>()});
  m_views.push_back({kHKStockHolding, std::make_unique<CModeViewHKStockHolding>()});
  if (CRuntimeClass* pClass = MiniReportClass()) {
    auto* pMini = dynamic_cast<CQuickReportView*>(pClass->CreateObject());
    if (pMini) {
      pMini->SetMode(pData->GetMiniTradeDealType());
      m_views.push_back({kMiniTrade, std::unique_ptr<CDialog>(pMini)});
    }
  }
  if (nLayout == 6 || nLayout == 7)
    m_views.push_back({kHtml, std::make_unique<CModeViewHtmlDlg>(nLayout == 6 ? 3 : 4, nullptr)});
  const int nKind = ViewKindOf(nLayout);
  CDialog* pView = nKind >= 0 ? static_cast<CDialog*>(GetView(nKind)) : nullptr;
  if (!pView || !m_hWnd) return nullptr;
  BOOL bMade = FALSE;
  auto* pReport = dynamic_cast<CQuickReportPane*>(pView);
  if (pReport) bMade = pReport->CreatePane(this, kViewID);
  else if (auto* pOther = dynamic_cast<CQuickReportView*>(pView)) bMade = pOther->CreateView(this, kViewID);
  auto* pList = dynamic_cast<CPositionListDlg*>(pView);
  if (pList && pList->Create(this, TRUE)) {
    pList->SetDlgCtrlID((int)kViewID);
    bMade = TRUE;
  }
  auto* pWeb = dynamic_cast<CQuickReportWebDlg*>(pView);
  if (pWeb && pWeb->Create(this)) {
    pWeb->SetDlgCtrlID((int)kViewID);
    bMade = TRUE;
  }
  if (!bMade) return nullptr;
  pView->SendMessage(WM_COMMAND, 6496);
  if (pReport) pReport->RefreshTradeService();
  if (auto* pOther = dynamic_cast<CQuickReportView*>(pView)) pOther->RefreshByConnection();
  pView->ShowWindow(SW_SHOW);
  // A list asks for its account's positions once it can be seen.
  if (pList) pList->CheckConnection();
  pView->PostMessage(kMsgMainFrame, reinterpret_cast<WPARAM>(MainFrameOf(this)), 0);
  return pView;
}

void CQuickReportPaneWnd::SizeAndWake(CWnd* pView) {
  if (!pView) return;
  CRect rc;
  GetClientRect(&rc);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
  pView->PostMessage(kMsgWake, 0, 0);
}

void CQuickReportPaneWnd::InitPane() {
  CWnd* pView = RebuildViews();
  SizeAndWake(pView);
  CPaneWnd::InitPane();
  CQuickReportModeData* pData = GetQuickReportModeData();
  g_ZephLog(256).Write("CQuickReportPaneWnd::InitPane - layout %d, view %s", pData ? pData->GetLayout() : -1,
                       pView ? pView->GetRuntimeClass()->m_lpszClassName : "none");
}

void CQuickReportPaneWnd::OnDestroy() {
  DestroyViews();
  CPaneWnd::OnDestroy();
}

void CQuickReportPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  m_rcView = CRect(0, 0, cx, cy);
  if (CWnd* pView = GetActiveView()) pView->MoveWindow(&m_rcView);
}

void CQuickReportPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  ActivateFrame();
  CWnd::OnLButtonDown(nFlags, point);
}

void CQuickReportPaneWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  ActivateFrame();
  CWnd::OnRButtonDown(nFlags, point);
}

void CQuickReportPaneWnd::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, Color(this, 20, RGB(0, 0, 0)));
}

void CQuickReportPaneWnd::DrawToDC(CDC* pDC, BOOL) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  const COLORREF back = Color(this, 20, RGB(0, 0, 0));
  pDC->FillSolidRect(&rc, back);
  CString text;
  text.LoadString(kIdsNoView);
  pDC->SetBkColor(back);
  pDC->SetTextColor(Color(this, 21, RGB(255, 255, 255)));
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CQuickReportPaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  CString kind;
  CPaneWnd::GetTitle(&kind);
  CQuickReportModeData* pData = GetQuickReportModeData();
  CString layout;
  if (pData && LayoutTitleID(pData->GetLayout())) layout.LoadString(LayoutTitleID(pData->GetLayout()));
  *pTitle = layout.IsEmpty() ? " " + kind : layout;
}

void CQuickReportPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (CWnd* pView = bShow ? GetActiveView() : nullptr) pView->PostMessage(kMsgWake, 0, 0);
}

void CQuickReportPaneWnd::EnableDataNotify(BOOL bEnable) {
  if (CWnd* pView = bEnable ? GetActiveView() : nullptr) pView->PostMessage(kMsgWake, 0, 0);
}

void CQuickReportPaneWnd::FlushPendingUpdate(BOOL bTracking) {
  if (bTracking || !IsUpdatePending()) return;
  Invalidate();
  SetUpdatePending(FALSE);
}

void CQuickReportPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  CQuickReportModeData* pData = GetQuickReportModeData();
  if (!pData || !CanUseMenu()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  FilterContextMenu(pPopup);
  if (pData->GetLayout() == 8) {
    CString text;
    text.LoadString(kIdsSyncTradeBar);
    pPopup->InsertMenu(6115, MF_BYCOMMAND | MF_STRING | (pData->GetSyncTradeBar() ? MF_CHECKED : 0), kSyncCmd, text);
  }
  auto& hooks = GetPaneHooks();
  if (hooks.fnTrackMenu) {
    hooks.fnTrackMenu(this, pPopup, point);
    return;
  }
  CWnd* pOwner = MainFrameOf(this);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, pOwner ? pOwner : GetPaneFrame());
}

void CQuickReportPaneWnd::OnSettings() {
  if (!GetQuickReportModeData() || IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditQuickReportSettings(this);
}

void CQuickReportPaneWnd::ApplyModeData(CModeData* pData) {
  if (auto* p = dynamic_cast<CQuickReportModeData*>(pData)) TakeSettings(*p);
}

void CQuickReportPaneWnd::TakeSettings(const CQuickReportModeData& edited) {
  CQuickReportModeData* pData = GetQuickReportModeData();
  if (!pData) return;
  const int nOld = pData->GetLayout();
  pData->SetLayout(edited.GetLayout());
  pData->SetSyncTradeBar(edited.GetSyncTradeBar());
  SetDocModified(2, 0, 0);
  if (pData->GetLayout() == nOld) return;
  Invalidate();
  if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->UpdateTabs(this);
  SizeAndWake(RebuildViews());
}

void CQuickReportPaneWnd::On6121() {
  if (CWnd* pMain = MainFrameOf(this)) pMain->PostMessage(WM_COMMAND, 6122);
}

void CQuickReportPaneWnd::OnSyncTradeBar() {
  if (CQuickReportModeData* pData = GetQuickReportModeData()) {
    pData->SetSyncTradeBar(pData->GetSyncTradeBar() ? 0 : 1);
    SetDocModified(2, 0, 0);
  }
}

LRESULT CQuickReportPaneWnd::OnDataNotify1134(WPARAM wParam, LPARAM lParam) {
  CQuickReportModeData* pData = GetQuickReportModeData();
  const auto* pRec = reinterpret_cast<const BYTE*>(lParam);
  if (!IsInitialized() || !pData || wParam != 8 || !pRec || pData->GetLayout() != 8) return 0;
  int nField = 0;
  memcpy(&nField, pRec + 32, sizeof nField);
  if (!nField) return 0;
  if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->UpdateTabs(this);
  SizeAndWake(RebuildViews());
  Invalidate();
  return 1;
}

LRESULT CQuickReportPaneWnd::OnTradeMsg(WPARAM wParam, LPARAM lParam) {
  CQuickReportModeData* pData = GetQuickReportModeData();
  const int nCode = static_cast<int>(wParam);
  if (nCode == -18) {
    CWnd* pMain = MainFrameOf(this);
    if (pData && pData->GetSyncTradeBar() && pMain) return pMain->SendMessage(kMsgTrade, wParam, lParam);
    // Nobody takes the object: it is freed here.
    delete reinterpret_cast<CObject*>(lParam);
    return 1;
  }
  if (nCode == -11 && pData && pData->GetLayout() == 8)
    if (CWnd* pView = GetActiveView()) pView->SendMessage(kMsgTrade, wParam, lParam);
  return 1;
}

LRESULT CQuickReportPaneWnd::OnDealType(WPARAM wParam, LPARAM) {
  if (CQuickReportModeData* pData = GetQuickReportModeData()) pData->SetMiniTradeDealType(static_cast<int>(wParam));
  return 1;
}

LRESULT CQuickReportPaneWnd::OnColorChanged(WPARAM wParam, LPARAM lParam) {
  CWnd* pView = GetActiveView();
  if (!IsInitialized() || !pView) return 0;
  pView->SendMessage(WM_COLORSCHEME_CHANGED, wParam, lParam);
  Invalidate();
  return 0;
}

LRESULT CQuickReportPaneWnd::OnDataReset(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized()) return 0;
  Invalidate();
  if (CWnd* pView = GetActiveView()) pView->PostMessage(WM_DATA_RESET, wParam, lParam);
  return 0;
}

LRESULT CQuickReportPaneWnd::OnLinkedSymbol(WPARAM wParam, LPARAM lParam) {
  CWnd* pView = GetActiveView();
  if (!pView) return 0;
  CQuickReportModeData* pData = GetQuickReportModeData();
  if (pData && pData->GetSyncTradeBar()) pView->SendMessage(kMsgSetSymbol, wParam, lParam);
  return 1;
}
