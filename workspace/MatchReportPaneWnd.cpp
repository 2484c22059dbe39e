#include "MatchReportPaneWnd.h"

#include <KorrProxy.h>
#include <Tamrow.h>

#include <algorithm>

#include "AppConfigMaps.h"
#include "AppPath.h"
#include "ColorScheme.h"
#include "FontRef.h"
#include "MatchReportModeData.h"
#include "MgrMsg.h"
#include "PageDoc.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "StockMgr.h"
#include "TradeUtil.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CMatchReportPaneWnd, CPaneWnd)

namespace {

constexpr UINT kMsgQuote = WM_USER + 100;    // 1124
constexpr UINT kMsgService = WM_USER + 110;  // 1134
constexpr UINT kMsgReports = WM_USER + 120;  // 1144
constexpr int kKind = 14;
constexpr int kNewest = 10;  // the strip's records after a report

CZephLog& Log() {
  static CZephLog log;
  return log;
}

COLORREF Color(CWnd* pWnd, int n, COLORREF fallback) {
  IColorScheme* p = GetColorScheme(pWnd);
  return p ? p->GetColor(n) : fallback;
}

CStringArray* ToArray(const std::vector<CString>& list, CStringArray& out) {
  out.RemoveAll();
  for (const CString& s : list) out.Add(s);
  return &out;
}

// The program's own answers of every hook left unset.
MatchReportPaneHooks& Hooks() {
  static MatchReportPaneHooks h;
  static bool filled = false;
  if (!filled) {
    filled = true;
    h.fnLoginItem = [](int nKey, CString& strItem) {
      CString branch;
      return g_pStockMgr && g_pStockMgr->GetOrloLoginInfo(strItem, branch, nKey, FALSE) && !strItem.IsEmpty();
    };
    h.fnIsMatchAccount = [](LPCSTR a) { return g_pStockMgr && g_pStockMgr->IsMatchReportAccount(a); };
    h.fnChangeAccounts = [](const std::vector<CString>& add, const std::vector<CString>& remove, int nKey, int nFlag) {
      CStringArray a, r;
      if (g_pStockMgr) g_pStockMgr->UpdateMessageSubscriptions(*ToArray(add, a), *ToArray(remove, r), nKey, nFlag);
    };
    h.fnKindAllowed = [] { return CTradeUtil::IsKindAllowedInMode(kKind); };
    h.fnIsLogin = [] { return KorrIsLogin(); };
    h.fnHeldRows = [](LPCSTR item, LPCSTR account) {
      std::vector<CString> rows;
      CMgrMsg* msg = GetMgrMsg();
      if (CMsgSymbol* p = msg ? msg->FindSubscription(item, account) : nullptr) rows = p->rows;
      return rows;
    };
    h.fnClearBuffer = [](LPCSTR item, LPCSTR account) { VeltMsgClearBuffer(item, account); };
    h.fnRequestData = [](LPCSTR item, LPCSTR account) { VeltMsgUpdateData(item, account); };
    h.fnLoadFile = [](CString& owner, CStringArray& accounts) {
      return g_pAppPath && g_pAppPath->LoadMatchReportXml(owner, accounts);
    };
    h.fnSaveFile = [](CStringArray& accounts) { return g_pAppPath && g_pAppPath->SaveMatchReportXml(accounts); };
    h.fnIsSystemPageSet = [](CWnd* pPane) {
      auto* pWnd = dynamic_cast<CPaneWnd*>(pPane);
      CPaneFrame* pFrame = pWnd ? pWnd->GetPaneFrame() : nullptr;
      CzephDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
      return pDoc && pDoc->IsSystemPage();
    };
    h.fnConfigUrl = [](int nNumber, CString& strUrl) {
      return g_pAppConfigMaps && g_pAppConfigMaps->GetConfigUrl(nNumber, strUrl);
    };
    h.fnShowMessage = [](CWnd* pOwner, UINT nID) { return ShowMessageId(pOwner, nID, MB_OK | MB_ICONINFORMATION); };
  }
  return h;
}

bool Contains(const std::vector<CString>& list, const CString& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

MatchReportPaneHooks& GetMatchReportPaneHooks() { return Hooks(); }

BEGIN_MESSAGE_MAP(CMatchReportPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_SETCURSOR()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(kMsgQuote, OnDataNotify)
  ON_MESSAGE(kMsgService, OnServiceNotify)
  ON_MESSAGE(kMsgReports, OnMsgNotify)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(WM_MATCH_PANE_QUERY, OnOpenPage)
  ON_COMMAND_RANGE(6105, 6107, OnFontCmd)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND_RANGE(9221, 9223, OnSpeed)
  ON_UPDATE_COMMAND_UI_RANGE(9221, 9223, OnUpdateSpeed)
  ON_COMMAND(9224, OnShowTitle)
  ON_UPDATE_COMMAND_UI(9224, OnUpdateShowTitle)
  ON_COMMAND_RANGE(9225, 9226, OnShowType)
  ON_UPDATE_COMMAND_UI_RANGE(9225, 9226, OnUpdateShowType)
END_MESSAGE_MAP()

CMatchReportPaneWnd::CMatchReportPaneWnd() = default;
CMatchReportPaneWnd::~CMatchReportPaneWnd() = default;

CMatchReportModeData* CMatchReportPaneWnd::GetMatchReportModeData() {
  return dynamic_cast<CMatchReportModeData*>(GetModeDataOfKind(CMatchReportModeData::kPaneKind));
}

BOOL CMatchReportPaneWnd::KindAllowed() const { return Hooks().fnKindAllowed ? Hooks().fnKindAllowed() : FALSE; }

CString CMatchReportPaneWnd::CurrentLoginItem() const {
  CString item;
  if (Hooks().fnLoginItem && Hooks().fnLoginItem(0, item)) return item;
  return CString();
}

BOOL CMatchReportPaneWnd::FillReportAddress(const CString& strTemplate, const CString& strText, CString& strUrl) {
  strUrl.Empty();
  if (strText.IsEmpty()) return FALSE;
  for (int i = 0; i < strText.GetLength(); i++) {
    const char c = strText[i];
    if (!isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return FALSE;
  }
  const int at = strTemplate.Find('%');
  if (at < 0 || strTemplate.Mid(at, 2) != "%s" || strTemplate.Find('%', at + 2) >= 0) return FALSE;
  strUrl = strTemplate.Left(at) + strText + strTemplate.Mid(at + 2);
  return TRUE;
}

BOOL CMatchReportPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return CPaneWnd::PreCreateWindow(cs);
}

int CMatchReportPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_list.Create(this, CRect(0, 0, 0, 0), kListID) != 0) return -1;
  if (!m_grid.Create(this, kGridID)) return -1;
  m_grid.ShowWindow(SW_HIDE);
  return 0;
}

void CMatchReportPaneWnd::OnDestroy() {
  DropSubscriptions();
  CPaneWnd::OnDestroy();
}

int CMatchReportPaneWnd::GetTitleHeight() {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pData || !pData->GetShowTitle()) return 0;
  CClientDC dc(this);
  CFont* pOld = nullptr;
  if (CFontRef* pFont = pData->GetFont(0)) pOld = dc.SelectObject(pFont->GetFont());
  const int h = dc.GetTextExtent("國").cy;
  if (pOld) dc.SelectObject(pOld);
  return h * 3 / 2;
}

void CMatchReportPaneWnd::Layout() {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pData || !m_list.m_hWnd || !m_grid.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (pData->GetShowType() == 1) {
    m_grid.MoveWindow(&rc);
  } else {
    const int top = GetTitleHeight();
    m_list.MoveWindow(0, top, rc.Width(), std::max(rc.Height() - top, 0));
  }
  Invalidate();
}

void CMatchReportPaneWnd::ShowByType() {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pData || !m_list.m_hWnd || !m_grid.m_hWnd) return;
  if (pData->GetShowType() == 1) {
    if (!m_bGridMade) {
      ReloadGrid();
      m_bGridMade = TRUE;
    }
    m_grid.SetActive(1);
    m_grid.Pause(FALSE);
    m_list.ShowWindow(SW_HIDE);
    m_grid.ShowWindow(SW_SHOW);
    m_grid.Invalidate();
  } else {
    m_grid.ShowWindow(SW_HIDE);
    m_grid.SetActive(0);
    m_grid.Pause(TRUE);
    m_list.ShowWindow(SW_SHOW);
  }
  Layout();
}

void CMatchReportPaneWnd::RefreshChildren() {
  m_list.OnFontChanged();
  m_grid.Remeasure();
}

void CMatchReportPaneWnd::RebuildLoginItems(const std::vector<UINT>& types) {
  m_loginItems.clear();
  for (UINT t : types) {
    CString item;
    if (Hooks().fnLoginItem && Hooks().fnLoginItem(static_cast<int>(t), item) && !Contains(m_loginItems, item))
      m_loginItems.push_back(item);
  }
}

std::vector<CString> CMatchReportPaneWnd::AllowedAccounts(const std::vector<CString>& accounts) const {
  std::vector<CString> out;
  for (const CString& a : accounts)
    if (Hooks().fnIsMatchAccount && Hooks().fnIsMatchAccount(a)) out.push_back(a);
  return out;
}

// Only what the pane added is removed again: another pane's references of
// the same accounts stay.
void CMatchReportPaneWnd::DropSubscriptions() {
  for (const auto& [type, accounts] : m_subscribed)
    if (Hooks().fnChangeAccounts) Hooks().fnChangeAccounts({}, accounts, type, 0);
  m_subscribed.clear();
}

void CMatchReportPaneWnd::SubscribeAccounts(BOOL bAdd) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pData || !Hooks().fnChangeAccounts) return;
  DropSubscriptions();
  if (!bAdd) {
    m_loginItems.clear();
    return;
  }
  const std::vector<UINT> types = pData->GetDisTypeList();
  const std::vector<CString> kept = AllowedAccounts(pData->GetAccountList(CurrentLoginItem()));
  if (kept.empty()) return;
  RebuildLoginItems(types);
  for (UINT t : types) {
    m_subscribed.emplace_back(static_cast<int>(t), kept);
    Hooks().fnChangeAccounts(kept, {}, static_cast<int>(t), 1);
  }
}

void CMatchReportPaneWnd::InitPane() {
  if (IsInitialized()) return;
  CPaneWnd::InitPane();
  CString item;
  if (Hooks().fnLoginItem) Hooks().fnLoginItem(0, item);
  m_strLoginItem = item;
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (pData && KindAllowed()) {
    if (Hooks().fnIsSystemPageSet && Hooks().fnIsSystemPageSet(this) && Hooks().fnLoadFile) {
      CString owner;
      CStringArray accounts;
      if (Hooks().fnLoadFile(owner, accounts)) {
        if (!owner.IsEmpty()) pData->SetOwner(owner);
        pData->SetAccounts(&accounts);
      }
    }
    if (pData->GetOwner().IsEmpty()) pData->SetOwner(m_strLoginItem);
    if (!m_strLoginItem.IsEmpty() && pData->GetOwner() != m_strLoginItem)
      Log()(8).Write("CMatchReportPaneWnd::InitPane - the accounts are another order-routing login's: none subscribed");
    SubscribeAccounts(TRUE);
  }
  m_list.InitColumns();
  m_grid.SetSettings(pData);
  if (pData) m_grid.SetSpeedSetting(pData->GetSpeed());
  ShowByType();
  g_ZephLog(256).Write("CMatchReportPaneWnd::InitPane - show type %d, %d login items, %d subscriptions",
                       pData ? pData->GetShowType() : -1, static_cast<int>(m_loginItems.size()),
                       static_cast<int>(m_subscribed.size()));
}

void CMatchReportPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) Layout();
}

BOOL CMatchReportPaneWnd::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, Color(this, 20, RGB(0, 0, 0)));
  return TRUE;
}

BOOL CMatchReportPaneWnd::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}

void CMatchReportPaneWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  if (m_list.m_hWnd) m_list.PostMessage(WM_KEYDOWN, nChar, 0);
}

BOOL CMatchReportPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  const int notches = zDelta / WHEEL_DELTA;
  if (notches != 0 && m_list.m_hWnd) m_list.SendMessage(WM_VSCROLL, notches > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
  return TRUE;
}

void CMatchReportPaneWnd::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, Color(this, 20, RGB(0, 0, 0)));
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pData) return;
  const int h = GetTitleHeight();
  if (h <= 0) return;
  CFont* pOld = nullptr;
  if (CFontRef* pFont = pData->GetFont(0)) pOld = pDC->SelectObject(pFont->GetFont());
  CString title;
  title.LoadString(kIdsTitle);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(this, 21, RGB(255, 255, 255)));
  CRect line(2, 0, rc.right, h);
  pDC->DrawText(title, &line, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  if (pOld) pDC->SelectObject(pOld);
}

void CMatchReportPaneWnd::DrawToDC(CDC* pDC, BOOL bPrinting) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pDC || !pData) return;
  if (pData->GetShowTitle()) DrawPane(pDC);
  if (pData->GetShowType() == 1) {
    if (m_grid.m_hWnd) m_grid.RenderTo(pDC);
    return;
  }
  if (!m_list.m_hWnd) return;
  CRect rc;
  m_list.GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The page's print passes its scale: the offset is in scaled units then (a
  // plain 0 or 1 keeps the list at its place in the pane).
  const int scale = bPrinting > 1 ? static_cast<int>(bPrinting) : 1;
  CPoint old = pDC->OffsetViewportOrg(rc.left * scale, rc.top * scale);
  m_list.Print(pDC, scale);
  pDC->SetViewportOrg(old);
}

BOOL CMatchReportPaneWnd::QueryCommandState(BOOL bDefault) { return KindAllowed() ? bDefault : 0; }

void CMatchReportPaneWnd::FlushPendingUpdate(BOOL bTracking) {
  if (!m_grid.m_hWnd) return;
  m_grid.SetFrozen(bTracking);
  if (!bTracking) m_grid.Invalidate();
}

void CMatchReportPaneWnd::RefreshLayout() {
  if (!IsInitialized()) return;
  Layout();
  RefreshChildren();
  SetDocModified(2, 0, 0);
}

void CMatchReportPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  if (!GetMatchReportModeData() || !CanUseMenu()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  FilterContextMenu(pPopup);
  const BOOL bPaused = m_grid.m_hWnd && m_grid.IsPaused();
  if (m_grid.m_hWnd) m_grid.Pause(TRUE);
  TrackPaneMenu(pPopup, point);
  if (m_grid.m_hWnd) m_grid.Pause(bPaused);
}

void CMatchReportPaneWnd::OnMarqueeContextMenu(int x, int y) { OnContextMenu(this, CPoint(x, y)); }

// ---- notifications

LRESULT CMatchReportPaneWnd::OnDataNotify(WPARAM wParam, LPARAM) {
  if (!IsInitialized() || wParam != 1) return 0;
  ReloadHeldRows();
  return 0;
}

LRESULT CMatchReportPaneWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const auto* pRec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  if (!IsInitialized() || wParam != 3 || !pRec || pRec->nCode != 18) return 0;
  char text[sizeof pRec->szText + 1] = "";
  memcpy(text, pRec->szText, sizeof pRec->szText);
  char id[64] = "";
  int value = 0;
  if (!*text || sscanf(text, "%d %63s", &value, id) != 2) return 0;
  if ((value == 2 || value == 3) && KindAllowed()) SubscribeAccounts(TRUE);
  else if (value == 0) SubscribeAccounts(FALSE);
  return 1;
}

BOOL CMatchReportPaneWnd::BelongsToPane(const CString& strItem, const CString& strAccount) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pData || !Contains(m_loginItems, strItem)) return FALSE;
  if (!Hooks().fnIsMatchAccount || !Hooks().fnIsMatchAccount(strAccount)) return FALSE;
  return Contains(pData->GetAccountList(CurrentLoginItem()), strAccount);
}

LRESULT CMatchReportPaneWnd::OnMsgNotify(WPARAM wParam, LPARAM lParam) {
  // Kinds 1 to 4 carry the subscription; 7 and others a status value.
  if (!IsInitialized() || !lParam || wParam < 1 || wParam > 4) return 0;
  const auto* p = reinterpret_cast<const CMsgSymbol*>(lParam);
  if (!BelongsToPane(p->strMsgID, p->strMsgKey)) return 0;
  if (wParam == 1 || wParam == 4) {
    // The set is read again: what it told is dropped.
    CStringArray ids, keys;
    ids.Add(p->strMsgID);
    keys.Add(p->strMsgKey);
    m_list.RemoveRecords(ids, keys, TRUE);
    ReloadGrid();
    return 1;
  }
  const int before = m_list.GetItems().GetCount();
  m_list.AddNotify(p);
  m_grid.AddLines(p);
  g_ZephLog(256).Write("CMatchReportPaneWnd - %d executions of %s %s listed", m_list.GetItems().GetCount() - before,
                       (LPCSTR)p->strMsgID, (LPCSTR)p->strMsgKey);
  return 1;
}

void CMatchReportPaneWnd::ReloadGrid() {
  CMatchReportItemList newest;
  m_list.CopyNewest(kNewest, newest);
  m_grid.Reload(newest);
}

void CMatchReportPaneWnd::ReloadHeldRows() {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pData) return;
  m_list.ClearRecords();
  const std::vector<CString> kept = AllowedAccounts(pData->GetAccountList(CurrentLoginItem()));
  for (const CString& item : m_loginItems)
    for (const CString& account : kept) {
      if (!Hooks().fnHeldRows) continue;
      CMsgSymbolLines set;
      set.strMsgID = item;
      set.strMsgKey = account;
      set.rows = Hooks().fnHeldRows(item, account);
      set.nChangedCount = static_cast<int>(set.rows.size());
      m_list.AddNotify(&set);
    }
  ReloadGrid();
  Invalidate();
}

LRESULT CMatchReportPaneWnd::OnColorChanged(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  Invalidate();
  if (m_list.m_hWnd) m_list.OnColorChange();
  if (m_grid.m_hWnd) m_grid.Invalidate();
  return 0;
}

LRESULT CMatchReportPaneWnd::OnDataReset(WPARAM, LPARAM) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!IsInitialized() || !pData) return 0;
  const std::vector<CString> kept = AllowedAccounts(pData->GetAccountList(CurrentLoginItem()));
  const auto each = [&](const std::function<void(LPCSTR, LPCSTR)>& fn) {
    if (!fn) return;
    for (const CString& item : m_loginItems)
      for (const CString& account : kept) fn(item, account);
  };
  each(Hooks().fnClearBuffer);
  ReloadHeldRows();
  each(Hooks().fnRequestData);
  return 0;
}

LRESULT CMatchReportPaneWnd::OnOpenPage(WPARAM wParam, LPARAM) {
  const auto* pReq = reinterpret_cast<const MatchQueryRequest*>(wParam);
  return pReq ? OpenQueryPage(this, *pReq) : 0;
}

LRESULT CMatchReportPaneWnd::OpenQueryPage(CWnd* pFrom, const MatchQueryRequest& req) {
  if (req.strAccount.IsEmpty() || !Hooks().fnOpenReportUrl) return 0;
  const int number = req.nKind >= 1 && req.nKind <= 3 ? 60 : (req.nKind == 5 || req.nKind == 6) ? 61 : 0;
  CString tmpl, url;
  if (!number || !Hooks().fnConfigUrl || !Hooks().fnConfigUrl(number, tmpl)) return 0;
  if (number == 60 && Hooks().fnSetTradeViewFlag) Hooks().fnSetTradeViewFlag(pFrom, 1);
  if (tmpl.IsEmpty()) return 0;
  if (!FillReportAddress(tmpl, req.strAccount, url)) {
    static BOOL logged = FALSE;
    if (!logged) Log()(8).Write("CMatchReportPaneWnd - address %d is not opened: its template or text does not fit", number);
    logged = TRUE;
    return 0;
  }
  return Hooks().fnOpenReportUrl(pFrom, url) ? 1 : 0;
}

// ---- the pane's list

CModeData* CMatchPaneListWnd::GetSettings() {
  auto* pPane = dynamic_cast<CMatchReportPaneWnd*>(GetParent());
  return pPane ? pPane->GetMatchReportModeData() : nullptr;
}

void CMatchPaneListWnd::Print(CDC* pDC, int nFactor) {
  if (!pDC) return;
  PaintAll(pDC);
  if (!m_scroll.m_hWnd || !m_scroll.IsWindowVisible()) return;
  CRect rc;
  m_scroll.GetWindowRect(&rc);
  ScreenToClient(&rc);
  const CPoint old = pDC->OffsetViewportOrg(nFactor * rc.left, nFactor * rc.top);
  m_scroll.Printing(pDC, CRect(0, 0, rc.Width(), rc.Height()));
  pDC->SetViewportOrg(old);
}

// ---- commands

void CMatchReportPaneWnd::OnFontCmd(UINT nID) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!IsInitialized() || !pData) return;
  if (nID == 6105) pData->IncreaseFontSize();
  else if (nID == 6106) pData->DecreaseFontSize();
  else pData->ResetFontSize();
  RefreshChildren();
  Layout();
  SetDocModified(2, 0, 0);
}

void CMatchReportPaneWnd::OnSettings() {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pData) return;
  if (!Hooks().fnIsLogin || !Hooks().fnIsLogin()) {
    if (Hooks().fnShowMessage) Hooks().fnShowMessage(this, 57602);
    return;
  }
  if (!KindAllowed()) {
    if (Hooks().fnShowMessage) Hooks().fnShowMessage(this, 57603);
    return;
  }
  if (IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditMatchReportSettings(this);
}

void CMatchReportPaneWnd::OnSpeed(UINT nID) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  const int speed = static_cast<int>(nID) - 9220;
  if (!pData || pData->GetSpeed() == speed) return;
  pData->SetSpeed(speed);
  m_grid.SetSpeedSetting(speed);
  m_grid.Invalidate();
  SetDocModified(2, 0, 0);
}

void CMatchReportPaneWnd::OnUpdateSpeed(CCmdUI* pCmdUI) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  pCmdUI->Enable(pData && pData->GetShowType() == 1);
  pCmdUI->SetCheck(pData && static_cast<int>(pCmdUI->m_nID) == pData->GetSpeed() + 9220);
}

void CMatchReportPaneWnd::OnShowTitle() {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pData) return;
  pData->SetShowTitle(pData->GetShowTitle() ? 0 : 1);
  Layout();
  SetDocModified(2, 0, 0);
}

void CMatchReportPaneWnd::OnUpdateShowTitle(CCmdUI* pCmdUI) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  pCmdUI->Enable(pData && pData->GetShowType() != 1);
  pCmdUI->SetCheck(pData && pData->GetShowTitle());
}

void CMatchReportPaneWnd::OnShowType(UINT nID) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  const int type = static_cast<int>(nID) - 9225;
  if (!pData || pData->GetShowType() == type) return;
  pData->SetShowType(type);
  ShowByType();
  SetDocModified(2, 0, 0);
}

void CMatchReportPaneWnd::OnUpdateShowType(CCmdUI* pCmdUI) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  pCmdUI->SetCheck(pData && static_cast<int>(pCmdUI->m_nID) == pData->GetShowType() + 9225);
}

// ---- new settings

void CMatchReportPaneWnd::ApplyModeData(CModeData* pData) {
  if (auto* p = dynamic_cast<CMatchReportModeData*>(pData)) ApplyMatchReportSettings(*p);
  if (m_hWnd) Invalidate();
}

void CMatchReportPaneWnd::ApplyMatchReportSettings(const CMatchReportModeData& edited) {
  CMatchReportModeData* pData = GetMatchReportModeData();
  if (!pData) return;
  SetDocModified(2, 0, 0);
  const CMatchReportModeData old = *pData;
  pData->CopyFrom(edited);
  if (old.GetShowType() != pData->GetShowType() || old.GetSpeed() != pData->GetSpeed()) ShowByType();
  if (old.GetSpeed() != pData->GetSpeed()) m_grid.SetSpeedSetting(pData->GetSpeed());
  if (old.GetFontSize() != pData->GetFontSize() || old.GetTextFontFace() != pData->GetTextFontFace() ||
      old.GetDigitFontFace() != pData->GetDigitFontFace()) {
    RefreshChildren();
    Layout();
  }
  if (old.GetShowTitle() != pData->GetShowTitle()) Layout();
  const CString item = CurrentLoginItem();
  const std::vector<CString> before = old.GetAccountList(item), after = pData->GetAccountList(item);
  std::vector<UINT> oldTypes = old.GetDisTypeList(), newTypes = pData->GetDisTypeList();
  std::sort(oldTypes.begin(), oldTypes.end());
  std::sort(newTypes.begin(), newTypes.end());
  const bool sameAccounts =
      before.size() == after.size() && std::all_of(after.begin(), after.end(), [&](const CString& a) { return Contains(before, a); });
  if (sameAccounts && oldTypes == newTypes) return;
  if (!KindAllowed()) return;
  if (Hooks().fnIsSystemPageSet && Hooks().fnIsSystemPageSet(this) && Hooks().fnSaveFile) {
    CStringArray list;
    Hooks().fnSaveFile(*ToArray(AllowedAccounts(after), list));
  }
  SubscribeAccounts(TRUE);
  ReloadHeldRows();
}
