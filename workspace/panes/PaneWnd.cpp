#include "PaneWnd.h"

#include "FontMgr2.h"

#include <map>
#include <memory>
#include <utility>

#include "ColorScheme.h"
#include "IStockMgr.h"
#include "KChartModeData.h"
#include "TickModeData.h"
#include "DrawHelperHooks.h"
#include "ListID.h"
#include "ModalGuard.h"
#include "ZephSymbolListMgr.h"
#include "PageDoc.h"
#include "PageView.h"
#include "PaneContext.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"
#include "ZephToolBar.h"
#include "zephStock.h"

PaneHooks& GetPaneHooks() {
  static PaneHooks hooks;
  return hooks;
}

BOOL TrackSymbolTypeMenu(CWnd* pWnd, IStockMgr* pMgr, const CString& strSymbol, CPoint ptScreen) {
  auto& hooks = GetPaneHooks();
  if (!pMgr || strSymbol.IsEmpty() || !hooks.fnSymbolTypeMenu) return FALSE;
  int nType = 0;
  long nSubType = 0;
  pMgr->LookUpSymbolInt(110, strSymbol, "", nType);
  pMgr->LookUpSymbolValue(111, strSymbol, "", nSubType);
  std::unique_ptr<CMenu> pMenu(hooks.fnSymbolTypeMenu(pWnd, nType, static_cast<int>(nSubType), strSymbol));
  if (!pMenu) return FALSE;
  if (hooks.fnSetTypedCommand) hooks.fnSetTypedCommand(pWnd, strSymbol);
  if (hooks.fnTrackMenu) {
    hooks.fnTrackMenu(pWnd, pMenu.get(), ptScreen);
  } else {
    CWnd* pOwner = hooks.fnMainFrame ? hooks.fnMainFrame(pWnd) : nullptr;
    pMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pOwner ? pOwner : pWnd);
  }
  return TRUE;
}

IMPLEMENT_DYNCREATE(CPaneWnd, CWnd)

BEGIN_MESSAGE_MAP(CPaneWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_CANCELMODE()
  ON_WM_CONTEXTMENU()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_SETCURSOR()
  ON_UPDATE_COMMAND_UI(ID_PANE_MODE_TOOLBAR, OnUpdateModeToolbar)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PANE_KIND_WIZARD_FIRST, ID_PANE_KIND_WIZARD_LAST, OnUpdateKindWizard)
  ON_COMMAND_RANGE(ID_PANE_OPEN_LINK, ID_PANE_OPEN_LINK_PLAIN, OnOpenLink)
  ON_COMMAND(ID_PANE_LINK_FLAGS, OnLinkFlags)
  ON_COMMAND(ID_PANE_REQUEST_FONTS, OnRequestFonts)
END_MESSAGE_MAP()

CPaneWnd::CPaneWnd() = default;

// The window is gone first (the object deletes itself after it); then the
// mode toolbar goes with its last owner.
CPaneWnd::~CPaneWnd() {
  m_pToolDlg = nullptr;
  m_spToolDlg.reset();
}

void CPaneWnd::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

BOOL CPaneWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

// ---- finding the page around the pane

CPaneFrame* CPaneWnd::GetPaneFrame() const {
  for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : NULL; h; h = ::GetParent(h))
    if (auto* p = dynamic_cast<CPaneFrame*>(CWnd::FromHandlePermanent(h))) return p;
  return nullptr;
}

// The frame's page view; a pane standing in a page view without a frame
// (a page's own views) finds it the same way, up the window tree.
CPageViewWnd* CPaneWnd::GetPageView() const {
  for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : NULL; h; h = ::GetParent(h))
    if (auto* p = dynamic_cast<CPageViewWnd*>(CWnd::FromHandlePermanent(h))) return p;
  return nullptr;
}

CPaneRecord* CPaneWnd::GetPaneRecord() {
  CPaneFrame* pFrame = GetPaneFrame();
  return pFrame ? pFrame->GetRecordOfPane(this) : nullptr;
}

CModeData* CPaneWnd::GetModeData() {
  CPaneRecord* pRecord = GetPaneRecord();
  return pRecord ? pRecord->GetModeData() : nullptr;
}

CModeData* CPaneWnd::GetModeDataOfKind(int nKind) {
  CPaneRecord* pRecord = GetPaneRecord();
  return pRecord ? pRecord->GetModeDataOfKind(nKind) : nullptr;
}

BOOL CPaneWnd::GetSettingsSymbol(int nKind, CString* pSymbol) {
  CModeData* pData = GetModeDataOfKind(nKind);
  return pSymbol && pData && pData->GetActiveSymbol(*pSymbol);
}

int CPaneWnd::GetKind() {
  CPaneRecord* pRecord = GetPaneRecord();
  return pRecord ? pRecord->GetMode() : 0;
}

BOOL CPaneWnd::IsPageLocked() const {
  CPaneFrame* pFrame = GetPaneFrame();
  return pFrame && PaneCtx::IsLocked(pFrame->GetPageSet());
}

CToolMgr* CPaneWnd::GetToolMgr() const {
  if (CPageViewWnd* pView = GetPageView()) return pView->GetToolMgr();
  auto& fn = GetPaneHooks().fnMainToolMgr;
  return fn ? fn(const_cast<CPaneWnd*>(this)) : nullptr;
}

void CPaneWnd::ActivateFrame() {
  CPaneFrame* pFrame = GetPaneFrame();
  CPageViewWnd* pView = pFrame ? pFrame->GetPageView() : nullptr;
  if (pView) pView->ActivateFrame(pFrame);
}

int CPaneWnd::GetSplitState() const {
  CPageViewWnd* pView = GetPageView();
  return pView ? pView->GetSplitState() : 0;
}

void CPaneWnd::SetDocModified(int nLevel, int a, int b) {
  if (CPaneFrame* pFrame = GetPaneFrame())
    if (CzephDoc* pDoc = pFrame->GetDocument()) pDoc->SetModifiedLevel(nLevel, a, b);
}

void CPaneWnd::RefreshFrameTabs() {
  if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->UpdateTabs(this);
}

// ---- titles

void CPaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  const int nKind = GetKind();
  const UINT nID = nKind >= 1 && nKind < PANE_KIND_COUNT ? IDS_PANE_TITLE_FIRST + nKind : IDS_PANE_TITLE_EMPTY;
  // Tab texts are asked for on every symbol and page switch: the kinds' titles
  // are read once per region library (windows live on the main thread only).
  static std::map<std::pair<HINSTANCE, UINT>, CString> titles;
  const auto key = std::make_pair(AfxGetResourceHandle(), nID);
  auto it = titles.find(key);
  if (it == titles.end()) {
    CString strTitle;
    if (!strTitle.LoadString(nID)) strTitle.Empty();
    it = titles.emplace(key, strTitle).first;
  }
  *pTitle = it->second;
}

void CPaneWnd::GetCustomTitle(CString* pTitle) {
  if (!pTitle) return;
  CPaneRecord* pRecord = GetPaneRecord();
  *pTitle = pRecord ? pRecord->GetPaneName() : CString();
}

void CPaneWnd::GetTabTitle(CString* pTitle, BOOL) {
  if (!pTitle) return;
  GetCustomTitle(pTitle);
  if (pTitle->IsEmpty()) GetTitle(pTitle);
}

BOOL CPaneWnd::PrepareClose() {
  m_bClosing = TRUE;
  return TRUE;
}

BOOL CPaneWnd::HasToolDialog() { return m_pToolDlg && ::IsWindow(m_pToolDlg->GetSafeHwnd()); }

// ---- printing

void CPaneWnd::PrintPaneAt(CDC* pDC, BOOL bPrinting, int nPage, const CRect& rc, int x, int y) {
  if (!pDC) return;
  CPoint old = pDC->GetViewportOrg();
  pDC->SetViewportOrg(old.x + x, old.y + y);
  DrawToDC(pDC, bPrinting);
  pDC->SetViewportOrg(old);
}

BOOL CPaneWnd::GetPrintZoom(int* pZoom) {
  if (pZoom) *pZoom = 1;
  return FALSE;
}

// ---- symbols

BOOL CPaneWnd::HasSymbol(LPCSTR, CPaneWnd** ppFound) {
  if (ppFound) *ppFound = nullptr;
  return FALSE;
}

INT_PTR CPaneWnd::FindPaneForSymbol(LPCSTR lpszSymbol) {
  CPaneWnd* pFound = nullptr;
  if (HasSymbol(lpszSymbol, &pFound)) return reinterpret_cast<INT_PTR>(pFound);
  CModeData* pData = GetModeData();
  return pData ? pData->SetActiveSymbol(lpszSymbol, FALSE, TRUE) : 0;
}

BOOL CPaneWnd::GetListName(CString* pName) {
  if (!pName) return FALSE;
  pName->Empty();
  if (CListID* pList = GetSymbolSource()) *pName = pList->ToString();
  return !pName->IsEmpty();
}

CString CPaneWnd::NeighbourOf(const CStringArray& list, const CString& strSymbol, BOOL bNext) {
  const int n = static_cast<int>(list.GetSize());
  if (!n) return "";
  for (int i = 0; i < n; i++)
    if (list[i] == strSymbol) return list[bNext ? (i + 1) % n : (i + n - 1) % n];
  return list[0];
}

CString CPaneWnd::JoinLinkText(const CString& a, const CString& b) {
  if (a.IsEmpty()) return CString();
  if (b.IsEmpty()) return a;
  return a + "|" + b;
}

CString CPaneWnd::LinkSymbol(const CString& strLink) {
  const int bar = strLink.Find('|');
  return bar >= 0 ? strLink.Left(bar) : strLink;
}

BOOL CPaneWnd::GetSymbolLinkText(CString* pText) {
  if (!pText) return FALSE;
  pText->Empty();
  CString strSymbol, strList;
  if (!GetCurrentSymbol(&strSymbol) || strSymbol.IsEmpty()) return FALSE;
  GetListName(&strList);
  *pText = JoinLinkText(strSymbol, strList);
  return TRUE;
}

BOOL CPaneWnd::CheckSymbolText(LPCSTR, BOOL* pOut) {
  if (pOut) *pOut = FALSE;
  return TRUE;
}

void CPaneWnd::SyncSymbol(LPCSTR lpszSymbol) {
  CPaneRecord* pRecord = GetPaneRecord();
  CPaneFrame* pFrame = GetPaneFrame();
  if (!pRecord || !pFrame || pFrame->GetActivePane() != this) return;
  CString strSymbol = lpszSymbol ? lpszSymbol : "";
  if (strSymbol.IsEmpty())
    if (CModeData* pData = pRecord->GetModeData()) pData->GetSyncSymbol(strSymbol);
  CPageViewWnd* pView = pFrame->GetPageView();
  CPageSet* pSet = pFrame->GetPageSet();
  CPageSplitWnd* pSplit = pView ? pView->GetSplitWnd() : nullptr;
  if (!pSet || !pSplit) return;
  PaneCtx::SyncSymbol(pView, pSplit, PaneCtx::ActivePage(pSet), this, pRecord->GetSyncID(), strSymbol);
}

void CPaneWnd::SendSortToSyncPanes() {
  CPaneRecord* pRecord = GetPaneRecord();
  CPageViewWnd* pView = GetPageView();
  CModeData* pData = pRecord ? pRecord->GetModeData() : nullptr;
  if (!pView || !pData) return;
  const CListID* pList = pData->GetSymbolList(0);
  PaneCtx::SendSortToSyncPanes(pView, this, pRecord->GetSyncID(), reinterpret_cast<WPARAM>(pList));
}

void CPaneWnd::SendSymbolLink(LPCSTR lpszSymbol, CListID*, LPCSTR lpszLink) {
  if (CPageViewWnd* pView = GetPageView())
    PaneCtx::OpenSymbolLink(pView, CString(lpszSymbol ? lpszSymbol : ""), this, CString(lpszLink ? lpszLink : ""));
}

// ---- activation and tools

void CPaneWnd::OnPaneActivate(BOOL bActive) {
  CWnd* pHost = GetToolHostWnd();
  CToolMgr* pMgr = GetToolMgr();
  if (!pHost || !::IsWindow(pHost->GetSafeHwnd()) || !pMgr) return;
  const int nTool = pMgr->GetActiveToolID();
  if (bActive) {
    pMgr->AttachToolToWnd(pHost, TRUE);
    auto* pTools = dynamic_cast<CToolPaneBase*>(pHost);
    if (nTool == 13 && pTools && pTools->AcceptsTool(13)) {
      pMgr->CancelActiveTool(pHost);
      pMgr->SetActiveTool(13);
      if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
        pMain->SendMessage(WM_PANE_TOOL_SELECTED, 13, 1);
      pHost->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
  } else {
    pMgr->AttachToolToWnd(pHost, FALSE);
    if (nTool != 13) pMgr->CancelActiveTool(pHost);
  }
}

BOOL CPaneWnd::IsToolKeyMessage(const MSG* pMsg) {
  if (!pMsg || !GetToolHostWnd()) return FALSE;
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || pMgr->GetActiveToolID() == 0) return FALSE;
  return pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_CHAR;
}

BOOL CPaneWnd::OnHotKey(UINT, BOOL* pDefault) {
  if (pDefault) *pDefault = TRUE;
  return FALSE;
}

// ---- the context menu

BOOL CPaneWnd::CanUseMenu() const {
  CPaneFrame* pFrame = GetPaneFrame();
  if (!pFrame || PaneCtx::FrameRotates(pFrame->GetFrameRecord())) return FALSE;
  CPageViewWnd* pView = pFrame->GetPageView();
  CPageSet* pSet = pFrame->GetPageSet();
  return pView && pSet && !PaneCtx::IsRotating(pSet);
}

void CPaneWnd::RemoveMenuCommand(CMenu* pMenu, UINT nID) {
  if (!pMenu) return;
  const int n = pMenu->GetMenuItemCount();
  for (int i = 0; i < n; i++) {
    if (pMenu->GetMenuItemID(i) != nID) continue;
    const BOOL bSepBefore = i > 0 && pMenu->GetMenuItemID(i - 1) == 0;
    const BOOL bSepAfter = i + 1 < n && pMenu->GetMenuItemID(i + 1) == 0;
    if (bSepBefore && bSepAfter) pMenu->DeleteMenu(i + 1, MF_BYPOSITION);
    pMenu->DeleteMenu(i, MF_BYPOSITION);
    return;
  }
}

void CPaneWnd::FilterContextMenu(CMenu* pMenu) {
  auto& fn = GetPaneHooks().fnFrameModeFlag;
  if (!pMenu || !fn || fn() != 1) return;
  for (UINT nID : {6113u, 6114u, 6116u, 6124u}) RemoveMenuCommand(pMenu, nID);
}

void CPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  if (!CanUseMenu()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(IDM_PANE_CONTEXT)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  for (int i = 1; i < PANE_KIND_COUNT; i++)
    if (IsPaneKindHidden(i)) pPopup->DeleteMenu(IDM_PANE_CONTEXT + i, MF_BYCOMMAND);
  FilterContextMenu(pPopup);
  TrackPaneMenu(pPopup, point);
}

void CPaneWnd::TrackPaneMenu(CMenu* pPopup, CPoint ptScreen) {
  if (!pPopup) return;
  auto& hooks = GetPaneHooks();
  if (hooks.fnTrackMenu) {
    hooks.fnTrackMenu(this, pPopup, ptScreen);
    return;
  }
  CWnd* pOwner = hooks.fnMainFrame ? hooks.fnMainFrame(this) : nullptr;
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pOwner ? pOwner : GetPaneFrame());
}

void CPaneWnd::AppendLinkMenuItem(CMenu* pMenu) {
  auto& fn = GetPaneHooks().fnEditSystemPage;
  if (!pMenu || !fn || !fn()) return;
  CString text;
  text.LoadString(IDS_PANE_LINK_FLAGS);
  pMenu->AppendMenu(MF_STRING, ID_PANE_LINK_FLAGS, text);
}

void CPaneWnd::AppendPriceMenuItem(CMenu* pMenu) {
  if (!pMenu) return;
  CString text;
  text.LoadString(IDS_PANE_REF_PRICE);
  pMenu->AppendMenu(MF_STRING, ID_PANE_REF_PRICE, text);
}

void CPaneWnd::OnPriceCommand(UINT nID, const CStockKey* pKey) {
  auto& hooks = GetPaneHooks();
  if (nID != ID_PANE_REF_PRICE) {
    if (CWnd* pMain = hooks.fnMainFrame ? hooks.fnMainFrame(this) : nullptr) pMain->SendMessage(WM_COMMAND, nID);
    return;
  }
  PaneRefPrice price;
  GetRefPrice(pKey, price.strSymbolID, price.dPrice);
  CWnd* pMgr = hooks.fnFrameMgrWnd ? hooks.fnFrameMgrWnd() : nullptr;
  if (pMgr && ::IsWindow(pMgr->GetSafeHwnd())) pMgr->SendMessage(WM_PANE_REF_PRICE, 0, reinterpret_cast<LPARAM>(&price));
}

void CPaneWnd::GetRefPrice(const CStockKey* pKey, CString& strID, double& dPrice) {
  strID.Empty();
  dPrice = 0;
  if (!pKey) return;
  pKey->GetID(strID);
  int value = pKey->GetField(48);
  if (value == kStockNoValue) value = pKey->GetField(6);
  if (value == kStockNoValue) return;
  const int base = pKey->GetDecimalBase();
  dPrice = base > 0 ? static_cast<double>(value) / base : value;
}

CString CPaneWnd::BuildSymbolLink(const CString& strSymbol, const CListID* pList) {
  const BOOL bListed = pList && pList->GetType() != 0 && pList->GetType() != 5 && pList->GetType() != 6;
  return JoinLinkText(strSymbol, bListed ? pList->ToString() : CString());
}

void CPaneWnd::OpenSymbol(const CStockKey* pKey, CListID* pList, LPCSTR lpszLink) {
  CString strSymbol;
  if (pKey) pKey->GetID(strSymbol);
  const CString strLink = lpszLink ? lpszLink : "";
  const CString strList = pList && pList->GetType() != 0 ? pList->ToString() : CString();
  const CString strText = strLink.IsEmpty() ? BuildSymbolLink(strSymbol, pList) : JoinLinkText(strLink, strList);
  if (strText.IsEmpty()) return;
  SendSymbolLink(strSymbol, pList, strLink);
  if (auto& fn = GetPaneHooks().fnSetTypedCommand) fn(this, strText);
}

void CPaneWnd::AddSymbolToList(const CString& strSymbol, const CListID* pList) {
  auto& fnStock = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fnStock ? fnStock() : nullptr;
  if (!pMgr || strSymbol.IsEmpty()) return;
  CModalGuard guard(this);
  if (!guard) return;
  const CString strList = pList && pList->GetType() != 0 ? pList->ToString() : CString();
  CZephSymbolListMgr::DoSymbolAddUI(pMgr->GetSymbolListMgr(), pMgr->GetSymbolTableMgr(), GetSafeHwnd(), strSymbol,
                                    strList);
}

// ---- messages

int CPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (auto& fn = GetPaneHooks().fnNotifyList) fn(m_hWnd, TRUE);
  return 0;
}

void CPaneWnd::OnDestroy() {
  if (auto& fn = GetPaneHooks().fnNotifyList) fn(m_hWnd, FALSE);
  CWnd::OnDestroy();
}

void CPaneWnd::OnPaint() {
  CPaintDC dc(this);
  OnPrePaint(&dc);
  DrawPane(&dc);
  OnPostPaint(&dc);
}

void CPaneWnd::OnCancelMode() {
  CWnd::OnCancelMode();
  CWnd* pHost = GetToolHostWnd();
  if (pHost && ::IsWindow(pHost->GetSafeHwnd())) pHost->SendMessage(WM_CANCELMODE);
}

void CPaneWnd::OnLButtonDblClk(UINT, CPoint) {
  auto& fnInit = GetPaneHooks().fnAppInit;
  if (!fnInit || !fnInit()) return;
  CPaneFrame* pFrame = GetPaneFrame();
  if (!CanUseMenu() || !pFrame) return;
  CPaneRecord* pRecord = pFrame->GetActiveRecord();
  if (!pRecord || pRecord->GetMode() != 0 || !pFrame->IsActiveFrame()) return;
  pFrame->PostMessage(WM_COMMAND, ID_PANE_NEW_WIZARD);
}

BOOL CPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // While the link-panes dialog runs the whole page shows the link cursor.
  HCURSOR hCursor = NULL;
  CPageViewWnd* pView = GetPageView();
  if (!pView || !pView->GetModeCursor(&hCursor)) hCursor = ::LoadCursor(NULL, IDC_ARROW);
  if (!hCursor) return CWnd::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(hCursor);
  return TRUE;
}

BOOL CPaneWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_CONTEXTMENU || pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_RBUTTONUP)
    if (!CanUseMenu()) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

void CPaneWnd::OnUpdateModeToolbar(CCmdUI* pCmdUI) {
  const int nKind = GetKind();
  pCmdUI->Enable(GetModeData() && (nKind == 1 || nKind == 4 || nKind == 10 || nKind == 14 || nKind == 16));
}

void CPaneWnd::OnUpdateKindWizard(CCmdUI* pCmdUI) {
  CPaneFrame* pFrame = GetPaneFrame();
  pCmdUI->Enable(pFrame && pFrame->IsEditable());
}

void CPaneWnd::OnOpenLink(UINT nID) {
  CString strText;
  if (!GetSymbolLinkText(&strText) || strText.IsEmpty()) return;
  if (auto& fn = GetPaneHooks().fnOpenTitledLink) fn(this, strText, nID == ID_PANE_OPEN_LINK);
}

void CPaneWnd::OnLinkFlags() {
  CModeData* pData = GetModeData();
  auto& fn = GetPaneHooks().fnPaneFlagsDialog;
  if (!pData || !fn) return;
  BOOL flags[CModeData::kSwitches];
  for (int i = 0; i < CModeData::kSwitches; i++) flags[i] = pData->GetSwitch(i);
  // The kind's own flag: the single-symbol pane's sub-mode, the K-line chart's second symbol.
  const int nKind = GetKind();
  auto* pTick = nKind == 1 ? dynamic_cast<CTickModeData*>(pData) : nullptr;
  auto* pChart = nKind == 10 ? dynamic_cast<CKChartModeData*>(pData) : nullptr;
  int nValue = pTick ? pTick->GetUserSubMode() : pChart ? pChart->GetUserDualSymbol() : 0;
  if (fn(this, nKind, flags, nValue) != IDOK) return;
  for (int i = 0; i < CModeData::kSwitches; i++) pData->SetSwitch(i, flags[i]);
  if (pTick) pTick->SetUserSubMode(nValue);
  if (pChart) pChart->SetUserDualSymbol(nValue);
}

void CPaneWnd::OnRequestFonts() {
  CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr;
  if (pMain && ::IsWindow(pMain->GetSafeHwnd())) pMain->PostMessage(WM_COMMAND, 6199);
}

void CPaneWnd::ApplyModeData(CModeData*) {
  if (m_hWnd) Invalidate();
}

// ---- kind 0

IMPLEMENT_DYNCREATE(CUnassignedPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CUnassignedPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_SETCURSOR()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_USER + 521, OnFontsChanged)
END_MESSAGE_MAP()

namespace {
constexpr UINT_PTR kBlinkTimer = 1;

CFontRef* TitleFont(int nSize) {
  CFontMgr2* pMgr = GetFontMgr2();
  CFontRef* pRef = nullptr;
  return pMgr && pMgr->GetFontRef(nSize, &pRef) ? pRef : nullptr;
}
}  // namespace

int CUnassignedPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  SetTimer(kBlinkTimer, 1000, nullptr);
  return 0;
}

void CUnassignedPaneWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kBlinkTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  // Not while the page is being split.
  if (GetSplitState()) return;
  m_nBlink = m_nBlink ? 0 : 1;
  CClientDC dc(this);
  DrawPlaceholder(&dc, m_nBlink);
}

CString CUnassignedPaneWnd::TitleText() {
  CString strTitle;
  GetTabTitle(&strTitle, TRUE);
  return strTitle;
}

int CUnassignedPaneWnd::ChooseTitleSize(const CString& strTitle, int nWidth, CDC* pDC) {
  CFontMgr2* pMgr = GetFontMgr2();
  if (!pMgr) return 0;
  const int sizes[3] = {pMgr->GetMinFontSize(), CFontMgr2::kSizes[8], pMgr->GetMaxFontSize()};
  int chosen = sizes[0];
  for (int size : sizes) {
    CFontRef* pRef = TitleFont(size);
    if (!pRef || pRef->CalcTextSize(pDC, strTitle).cx * 3 > nWidth * 2) break;
    chosen = size;
  }
  return chosen;
}

void CUnassignedPaneWnd::ChooseFont() {
  CRect rc;
  GetClientRect(&rc);
  m_nTitleSize = ChooseTitleSize(TitleText(), rc.Width(), nullptr);
}

void CUnassignedPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  ChooseFont();
}

BOOL CUnassignedPaneWnd::OnSetCursor(CWnd*, UINT, UINT) {
  // The page's mode cursor (the link dialog's) wins over the hand.
  HCURSOR hCursor = NULL;
  CPageViewWnd* pView = GetPageView();
  if (!pView || !pView->GetModeCursor(&hCursor) || !hCursor) hCursor = ::LoadCursor(NULL, IDC_HAND);
  ::SetCursor(hCursor);
  return TRUE;
}

void CUnassignedPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_RETURN) AskForKind();
  else CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CUnassignedPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  auto& fnInit = GetPaneHooks().fnAppInit;
  if (!fnInit || !fnInit()) return;
  AskForKind();
  ActivateFrame();
  CWnd::OnLButtonDown(nFlags, point);
}

BOOL CUnassignedPaneWnd::AskForKind() {
  auto& fnInit = GetPaneHooks().fnAppInit;
  if (!fnInit || !fnInit()) return FALSE;
  CPaneFrame* pFrame = GetPaneFrame();
  if (!CanUseMenu() || !pFrame || IsPageLocked()) return FALSE;
  CPaneRecord* pRecord = pFrame->GetActiveRecord();
  if (!pRecord || pRecord->GetMode() != 0 || !pFrame->IsActiveFrame()) return FALSE;
  pFrame->PostMessage(WM_COMMAND, ID_PANE_NEW_WIZARD);
  return TRUE;
}

LRESULT CUnassignedPaneWnd::OnColorChanged(WPARAM, LPARAM) {
  Invalidate();
  return 0;
}

LRESULT CUnassignedPaneWnd::OnFontsChanged(WPARAM, LPARAM) {
  ChooseFont();
  Invalidate();
  return 0;
}

void CUnassignedPaneWnd::DrawPane(CDC* pDC) { DrawPlaceholder(pDC, 0); }

void CUnassignedPaneWnd::DrawPlaceholder(CDC* pDC, int nBlink) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  auto color = [pScheme](int n, COLORREF fallback) { return pScheme ? pScheme->GetColor(n) : fallback; };
  pDC->FillSolidRect(&rc, color(20, RGB(0, 0, 0)));
  if (!GetPaneRecord()) return;
  const CString strTitle = TitleText();
  CFontRef* pRef = TitleFont(m_nTitleSize ? m_nTitleSize : (GetFontMgr2() ? GetFontMgr2()->GetMinFontSize() : 10));
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const CSize text = pDC->GetTextExtent(strTitle);
  const CSize wide = pDC->GetTextExtent(CString("國"));
  const int x = (rc.Width() - text.cx) / 2, y = (rc.Height() - text.cy) / 2;
  pDC->SetTextColor(color(21, RGB(192, 192, 192)));
  pDC->SetBkColor(color(20, RGB(0, 0, 0)));
  pDC->ExtTextOut(x, y, ETO_CLIPPED | ETO_OPAQUE, &rc, strTitle, nullptr);
  CRect frame(x - wide.cx, y - wide.cy, x + text.cx + wide.cx, y + text.cy + wide.cy);
  const COLORREF a = color(nBlink ? 50 : 52, RGB(128, 128, 128)), b = color(nBlink ? 52 : 50, RGB(64, 64, 64));
  pDC->Draw3dRect(&frame, a, b);
  frame.InflateRect(1, 1);
  pDC->Draw3dRect(&frame, a, b);
  if (pOld) pDC->SelectObject(pOld);
}

IMPLEMENT_DYNCREATE(CUnassignedPaneWnd_UnUsed, CUnassignedPaneWnd)

BEGIN_MESSAGE_MAP(CUnassignedPaneWnd_UnUsed, CUnassignedPaneWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CUnassignedPaneWnd_UnUsed::OnLButtonDown(UINT, CPoint) {}

void CUnassignedPaneWnd_UnUsed::OnContextMenu(CWnd*, CPoint) {}

BOOL CUnassignedPaneWnd_UnUsed::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

void CUnassignedPaneWnd_UnUsed::DrawPlaceholder(CDC* pDC, int) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme ? GetDrawHelperHooks().fnColorScheme(this) : nullptr;
  pDC->FillSolidRect(&rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
}

