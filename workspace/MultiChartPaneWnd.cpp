/*
 * Keeps three things in step: the mode data that holds the settings, the child grid, and the pool
 * of quote keys. Window creation only makes an empty grid; InitPane then opens the pool, sizes the
 * grid and builds it, and most handlers do nothing before that. Changes from the settings sheet,
 * the font commands or a list message go into the mode data first, and the grid is then told to
 * refresh the part concerned. Hiding the pane empties the pool and showing it rebuilds the grid,
 * so notifications that arrive in between need only leave a pending flag.
 */
#include "MultiChartPaneWnd.h"

#include <cstdlib>
#include <memory>

#include "AttrSetHelper.h"
#include "ColorScheme.h"
#include "IStockMgr.h"
#include "KorrProxy.h"
#include "ListID.h"
#include "ModalGuard.h"
#include "MultiChartModeData.h"
#include "PageView.h"
#include "PaneMessages.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "VeltProxy.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "ZephSymbolListMgr.h"
#include "ZephAppBase.h"

IMPLEMENT_DYNCREATE(CMultiChartPaneWnd, CPaneWnd)

namespace {
constexpr char kPoolOwner[] = "MultiChartPane";
constexpr UINT kGridID = 7850;
}  // namespace

BEGIN_MESSAGE_MAP(CMultiChartPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_COMMAND(6115, OnSettings)
  ON_WM_CONTEXTMENU()
  ON_WM_PAINT()
  ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetListMsg)
  ON_COMMAND_RANGE(6105, 6107, OnFontCmd)
  ON_COMMAND(6121, On6121)
  ON_WM_MOUSEWHEEL()
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_SERVICE_NOTIFY, OnServerNotify)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbolMsg)
  ON_WM_KEYDOWN()
  ON_COMMAND(6120, OnAddToList)
END_MESSAGE_MAP()

CMultiChartPaneWnd::CMultiChartPaneWnd() = default;
CMultiChartPaneWnd::~CMultiChartPaneWnd() {
  // A pane deleted before its window went takes the grid's window first.
  if (m_grid.m_hWnd) m_grid.DestroyWindow();
}

// Null when there is no mode data of this kind or it is of another class, so callers test the
// result before using it.
CMultiChartModeData* CMultiChartPaneWnd::GetMultiChartModeData() {
  return dynamic_cast<CMultiChartModeData*>(GetModeDataOfKind(CMultiChartModeData::kPaneKind));
}

CStockkeyPoolMgr& CMultiChartPaneWnd::GetPool() {
  // Opened on first use. A failed Init leaves the flag false, so the next call tries again; the
  // caller gets the pool either way and cannot tell from the result.
  if (!m_bPoolInit) m_bPoolInit = m_pool.Init(kPoolOwner) != FALSE;
  return m_pool;
}

void CMultiChartPaneWnd::OnSettings() {
  if (!GetModeDataOfKind(CMultiChartModeData::kPaneKind) || IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditMultiChartSettings(this);
}

// Over a hovered symbol name the symbol's menu; elsewhere the pane's.
void CMultiChartPaneWnd::OnContextMenu(CWnd* pWnd, CPoint point) {
  // The grid works on a copy of the point, so the base class still gets the original when the grid
  // has no menu to offer.
  CPoint ptMenu = point;
  std::unique_ptr<CMenu> pMenu(m_grid.m_hWnd && CanUseMenu() ? m_grid.BuildContextMenu(ptMenu) : nullptr);
  if (!pMenu) {
    CPaneWnd::OnContextMenu(pWnd, point);
    return;
  }
  // Lives to the end of the function and so covers the whole time the menu is open.
  CPaneFocus focus(this);
  TrackPaneMenu(pMenu.get(), ptMenu);
}

// The sheet's OK: each edited setting is taken when it differs, and the grid
// runs only the part of its set-up that setting needs.
void CMultiChartPaneWnd::ApplyModeData(CModeData* pEdited) {
  CMultiChartModeData* pOwn = GetMultiChartModeData();
  auto* pNew = dynamic_cast<CMultiChartModeData*>(pEdited);
  if (!pOwn || !pNew) return;
  // Without a live grid the settings are still stored; only the grid calls that depend on its
  // window are skipped.
  const bool bGrid = IsInitialized() && m_grid.m_hWnd;
  SetDocModified(2, 0, 0);
  const CListID* pOwnList = pOwn->GetSymbolList(0);
  const CListID* pNewList = pNew->GetSymbolList(0);
  // Lists are compared by their text form. A pane without a list takes the new one, and an edited
  // copy without a list leaves the pane's own alone.
  if (pNewList && (!pOwnList || pOwnList->ToString() != pNewList->ToString())) {
    pOwn->SetSymbolList(*pNewList);
    // Fetched again because pOwnList was taken before the list was replaced and may be null.
    pOwn->ResolveSymbolList(const_cast<CListID*>(pOwn->GetSymbolList(0)));
    if (bGrid) m_grid.Reload(FALSE);
    Invalidate();
    if (CPageViewWnd* pView = GetPageView()) pView->RefreshMultiSyncFrame();
  }
  bool bSize = false;
  // The comma keeps both actions under the one condition: the value is stored and the flag raised
  // only when it differs.
  if (pOwn->GetCol() != pNew->GetCol()) pOwn->SetCol(pNew->GetCol()), bSize = true;
  if (pOwn->GetRow() != pNew->GetRow()) pOwn->SetRow(pNew->GetRow()), bSize = true;
  bool bFonts = false;
  if (pOwn->GetFontSize() != pNew->GetFontSize()) pOwn->SetFontSize(pNew->GetFontSize()), bFonts = true;
  if (pOwn->GetTextFontFace() != pNew->GetTextFontFace()) pOwn->SetTextFontFace(pNew->GetTextFontFace()), bFonts = true;
  if (pOwn->GetDigitFontFace() != pNew->GetDigitFontFace())
    pOwn->SetDigitFontFace(pNew->GetDigitFontFace()), bFonts = true;
  // One layout serves size and both faces, however many of the three changed.
  if (bFonts && bGrid) {
    m_grid.RelayoutWithFonts();
    m_grid.Invalidate();
  }
  if (bSize && bGrid) m_grid.ApplyGridSize();
  // A new grid size comes through here too. Going from 2 to 3 columns with the volume setting
  // unchanged sets bSize, so after ApplyGridSize the volume scales are computed again and the
  // cells laid out for the new number.
  if (pOwn->GetVolChart() != pNew->GetVolChart() || bSize) {
    pOwn->SetVolChart(pNew->GetVolChart());
    if (bGrid) {
      m_grid.RecomputeVolumeScales();
      m_grid.RelayoutWithFonts();
      m_grid.Invalidate();
    }
  }
  const bool bMarkSwitched = pOwn->GetMark() != pNew->GetMark();
  // Another symbol counts only while the mark is on. On before and after with a new id gives
  // bMarkMoved; off before and after gives neither flag, and the edited id is then not stored.
  const bool bMarkMoved = !bMarkSwitched && pOwn->GetMark() && pOwn->GetMarkID() != pNew->GetMarkID();
  if (bMarkSwitched || bMarkMoved) {
    pOwn->SetMark(pNew->GetMark());
    pOwn->SetMarkID(pNew->GetMarkID());
    if (bGrid) m_grid.ApplyMark();
    Invalidate();
  }
  // OnSetListMsg reads the lock when a list arrives, so no refresh is needed here.
  if (pOwn->GetLockSymbol() != pNew->GetLockSymbol()) pOwn->SetLockSymbol(pNew->GetLockSymbol());
  bool bCycle = false;
  if (pOwn->GetCycleMode() != pNew->GetCycleMode()) pOwn->SetCycleMode(pNew->GetCycleMode()), bCycle = true;
  if (pOwn->GetCycleTime() != pNew->GetCycleTime()) pOwn->SetCycleTime(pNew->GetCycleTime()), bCycle = true;
  // Mode and time are both stored by now, so the grid applies them together.
  if (bCycle && bGrid) m_grid.ApplyCycleState();
  if (pOwn->GetLineWidth() != pNew->GetLineWidth()) {
    pOwn->SetLineWidth(pNew->GetLineWidth());
    // Passed on even without a grid window; InitPane hands over the stored width again when the
    // pane starts.
    m_grid.SetLineWidth(pOwn->GetLineWidth());
    Invalidate();
  }
  if (pOwn->GetShowSymbolID() != pNew->GetShowSymbolID()) {
    pOwn->SetShowSymbolID(pNew->GetShowSymbolID());
    Invalidate();
  }
  if (bGrid) m_grid.Invalidate();
  if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->PublishActiveList();
}

BOOL CMultiChartPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the background fill of OnPaint, which covers the whole client area, from painting over
  // the grid.
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0);
  return CPaneWnd::PreCreateWindow(cs);
}

void CMultiChartPaneWnd::OnSysColorChange() { Invalidate(); }

int CMultiChartPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The grid starts with no size; InitPane gives it its first real bounds. A failure returns -1,
  // which makes Windows abandon the pane's creation.
  if (!m_grid.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kGridID))
    return -1;
  return 0;
}

void CMultiChartPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // A minimized pane reports a size of zero, which would be wasted layout work. Sizes that arrive
  // before initialization can be dropped because InitPane reads the client area itself.
  if (cx <= 0 || cy <= 0 || !IsInitialized() || !m_grid.m_hWnd) return;
  m_grid.MoveWindow(0, 0, cx, cy);
  m_grid.RelayoutWithFonts();
  m_grid.Invalidate();
}

void CMultiChartPaneWnd::OnDestroy() {
  // The alert manager lets go of the titles' icons before the grid goes.
  m_grid.RemoveAllAlertIcons();
  // The grid's window goes before the keys are released, so it no longer handles messages when the
  // pool is emptied. A pool that was never opened is left alone.
  if (m_grid.m_hWnd) m_grid.DestroyWindow();
  if (m_bPoolInit) m_pool.ClearPoolStockKey();
  CPaneWnd::OnDestroy();
}

void CMultiChartPaneWnd::InitPane() {
  if (CMultiChartModeData* pData = GetMultiChartModeData()) {
    // The build belongs to the first initialization; a later call only resolves the list and
    // passes the line width again.
    if (!IsInitialized()) {
      // Called for its effect: the grid fills the pool, so it has to be opened before Rebuild.
      GetPool();
      if (m_grid.m_hWnd) {
        CRect rc;
        GetClientRect(&rc);
        m_grid.MoveWindow(&rc);
      }
      m_grid.Rebuild();
    }
    pData->ResolveSymbolList(const_cast<CListID*>(pData->GetSymbolList(0)));
    m_grid.SetLineWidth(pData->GetLineWidth());
  }
  CPaneWnd::InitPane();
}

void CMultiChartPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (!IsInitialized()) return;
  if (!bShow) {
    // A hidden pane holds no quotes; showing it builds the page again.
    if (m_bPoolInit) m_pool.ClearPoolStockKey();
    return;
  }
  // The rebuild covers whatever was put off while the pane was hidden, so the flag can be dropped
  // first.
  SetUpdatePending(FALSE);
  m_grid.Rebuild();
}

void CMultiChartPaneWnd::GetTitle(CString* pTitle) {
  CPaneWnd::GetTitle(pTitle);
  CMultiChartModeData* pData = GetMultiChartModeData();
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  CZephSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : nullptr;
  const CListID* pList = pData ? pData->GetSymbolList(0) : nullptr;
  if (!pTitle || !pLists || !pList || pList->GetID().IsEmpty()) return;
  const CString strText = pList->ToString();
  // The text form is one digit, a comma and the id: "2,AB" gives kind 2 here and "AB" from Mid(2).
  // A kind of two digits would break both lines.
  const int nKind = std::atoi(strText.Left(1));
  const CString strParam = strText.Mid(2);
  // The default user list names a list the manager does not know.
  auto defaultName = [&] {
    CString strName;
    CListID def;
    if (!pMgr->GetDefaultListID(pLists, &def, 0) || !pLists->GetZephSymbolListName(def.GetID(), strName, 1))
      strName.Empty();
    return strName;
  };
  CString strName;
  switch (nKind) {
    case 1:
    case 6:
      if (strParam.IsEmpty() || !pLists->GetZephSymbolListName(strParam, strName, nKind)) strName = defaultName();
      break;
    case 2:
    case 3:
      // An unknown group gets no name at all, unlike the lists above, which fall back to the
      // default list's name.
      if (!pLists->GetGroupName(strParam, strName)) strName.Empty();
      break;
    default: strName = defaultName();
  }
  // With the list name "Tech" a title "Charts" becomes "Tech Charts"; an empty name leaves the
  // title as the base class made it.
  if (!strName.IsEmpty()) *pTitle = strName + " " + *pTitle;
}

INT_PTR CMultiChartPaneWnd::FindPaneForSymbol(LPCSTR lpszSymbol) {
  // Answers 1 or 0, not a position: index 0 is a hit and gives 1, index 3 also gives 1, and -1
  // gives 0.
  return lpszSymbol && *lpszSymbol && m_grid.FindSymbolIndex(lpszSymbol) >= 0;
}

BOOL CMultiChartPaneWnd::GetCurrentSymbol(CString* pSymbol) {
  // The first cell speaks for the whole pane; without a key there the pane has no current symbol.
  CStockKey* pKey = m_grid.GetCellKey(0);
  if (!pSymbol || !pKey) return FALSE;
  return pKey->GetID(*pSymbol);
}

void CMultiChartPaneWnd::OnGridPaged() { SetDocModified(1, 0, 0); }

void CMultiChartPaneWnd::OnGridSettingChanged() { SetDocModified(2, 0, 0); }

void CMultiChartPaneWnd::OnGridListChanged() { SetDocModified(1, 1, 0); }

LRESULT CMultiChartPaneWnd::OnServerNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized() || !m_grid.m_hWnd) return 0;
  const auto* pRec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  // Invalidate only marks the area, so the painting normally follows after the grid has handled
  // the record below.
  if (wParam == KORR_NOTIFY_CALL && pRec && pRec->nCode == 29) m_grid.Invalidate();
  return m_grid.OnServerNotify(static_cast<int>(wParam), pRec);
}

LRESULT CMultiChartPaneWnd::OnSetSymbolMsg(WPARAM wParam, LPARAM) {
  // The message carries a bare pointer, so the sender's text must stay valid until the handler
  // returns. The grid is given a copy.
  const auto* pszID = reinterpret_cast<LPCSTR>(wParam);
  if (!GetMultiChartModeData() || !pszID || !m_grid.m_hWnd) return 0;
  CString strID;
  strID.Format("%s", pszID);
  if (!strID.IsEmpty()) m_grid.ShowSymbol(strID);
  return 0;
}

// The paging keys reach the grid whichever child has the focus; Scroll Lock
// toggles cycling only in the page's active frame.
void CMultiChartPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // The last argument is 0, so the grid receives neither repeat count nor key flags.
      if (m_grid.m_hWnd) m_grid.SendMessage(WM_KEYDOWN, nChar, 0);
      return;
    case VK_SCROLL:
      if (CPaneFrame* pFrame = GetPaneFrame(); pFrame && pFrame->IsActiveFrame() && m_grid.m_hWnd)
        m_grid.SendMessage(WM_COMMAND, CMultiChartBase::kCycleButton);
      return;
    default:
      CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CMultiChartPaneWnd::OnAddToList() {
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  if (!pMgr || !m_grid.m_hWnd) return;
  // Held until the function ends and so across the dialog; when the guard does not engage, the
  // command is dropped.
  CModalGuard guard(&m_grid);
  if (!guard) return;
  const CString strID = m_grid.GetContextSymbol();
  if (strID.IsEmpty()) return;
  CZephSymbolListMgr::DoSymbolAddUI(pMgr->GetSymbolListMgr(), pMgr->GetSymbolTableMgr(), m_grid.GetSafeHwnd(), strID,
                                    "");
}

// Resets and list changes wait as a pending flag while the pane is hidden;
// other kinds reach the grid at once, whose keys digest them one by one.
LRESULT CMultiChartPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  const int nKind = static_cast<int>(wParam);
  const void* pRecord = reinterpret_cast<const void*>(lParam);
  if (!IsInitialized() || !m_bPoolInit || !m_grid.m_hWnd) return 0;
  const BOOL bVisible = IsWindowVisible();
  // These two kinds return before the pool sees them; the Rebuild in ShowPane makes up for it.
  if ((nKind == 1 || nKind == 2) && !bVisible) {
    SetUpdatePending(TRUE);
    return 0;
  }
  // The pool comes first, so the grid's handler below runs after the pool has taken in the change.
  if (nKind == 1 || nKind == 2) m_pool.DoVeltSDataNotify(nKind, pRecord);
  if (nKind == 14) {
    CMultiChartModeData* pData = GetMultiChartModeData();
    CPaneFrame* pFrame = GetPaneFrame();
    // Done even while hidden, so the list is already resolved when the pane is shown and rebuilt.
    if (pFrame && pData && pFrame->HandleListNotify(pRecord))
      pData->ResolveSymbolList(const_cast<CListID*>(pData->GetSymbolList(0)));
  }
  // Hidden panes have already returned for kinds 1 and 2, so in effect this holds back 13 and 14.
  if (nKind == 1 || nKind == 2 || nKind == 13 || nKind == 14) {
    if (!bVisible) {
      SetUpdatePending(TRUE);
      return 0;
    }
  }
  return m_grid.OnQuoteNotify(nKind, pRecord);
}

LRESULT CMultiChartPaneWnd::OnDataReset(WPARAM, LPARAM) {
  return IsInitialized() && m_grid.m_hWnd ? m_grid.OnDataReset() : 0;
}

LRESULT CMultiChartPaneWnd::OnSetListMsg(WPARAM wParam, LPARAM) {
  CMultiChartModeData* pData = GetMultiChartModeData();
  auto* pList = reinterpret_cast<CListID*>(wParam);
  // A locked pane keeps its list and also skips the hook at the end.
  if (!pData || !pList || pData->GetLockSymbol()) return 0;
  const CListID* pOwn = pData->GetSymbolList(0);
  // The same list sent again neither reloads the grid nor marks the document, but still reaches
  // the hook.
  if (!pOwn || pOwn->GetID() != pList->GetID() || pOwn->GetType() != pList->GetType()) {
    pData->SetSymbolList(*pList);
    pData->ResolveSymbolList(const_cast<CListID*>(pData->GetSymbolList(0)));
    if (IsInitialized()) m_grid.Reload(FALSE);
    Invalidate();
    SetDocModified(1, 1, 0);
  }
  if (const auto& fn = GetPageViewHooks().fnCloseTradeBar) fn(this);
  return 0;
}

void CMultiChartPaneWnd::OnFontCmd(UINT nID) {
  CMultiChartModeData* pData = GetMultiChartModeData();
  if (!pData || !IsInitialized()) return;
  // The message map lets in only 6105 to 6107, so the last branch stands for 6107. A result of
  // zero skips both the layout and the document mark.
  const BOOL bChanged =
      nID == 6105 ? pData->IncreaseFontSize() : (nID == 6106 ? pData->DecreaseFontSize() : pData->ResetFontSize());
  if (bChanged) RefreshLayout();
}

void CMultiChartPaneWnd::RefreshLayout() {
  if (!IsInitialized() || !GetMultiChartModeData()) return;
  SetDocModified(2, 1, 0);
  if (!m_grid.m_hWnd) return;
  m_grid.RelayoutWithFonts();
  m_grid.Invalidate();
}

void CMultiChartPaneWnd::On6121() {
  // The hook may be unset or give no window. The command is posted, so it runs after this handler
  // has returned.
  auto& fn = GetPaneHooks().fnMainFrame;
  if (CWnd* pMain = fn ? fn(this) : nullptr) pMain->PostMessage(WM_COMMAND, 6122);
}

// Whole wheel notches page the grid, whichever window has the focus.
BOOL CMultiChartPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  // A delta of 120 sends one page up, -240 sends a single page down, and 60 leaves a remainder and
  // is reported as not handled.
  if (!zDelta || zDelta % WHEEL_DELTA || !m_grid.m_hWnd) return FALSE;
  m_grid.SendMessage(WM_KEYDOWN, zDelta < 0 ? VK_NEXT : VK_PRIOR, 0);
  return TRUE;
}

LRESULT CMultiChartPaneWnd::OnColorChanged(WPARAM, LPARAM) {
  if (!IsInitialized() || !m_grid.m_hWnd) return 0;
  m_grid.ApplyScrollColors();
  m_grid.Invalidate();
  return 0;
}

void CMultiChartPaneWnd::OnPaint() {
  CPaintDC dc(this);
  DrawPane(&dc);
}

void CMultiChartPaneWnd::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* pScheme = GetColorScheme(this);
  pDC->FillSolidRect(&rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
}

void CMultiChartPaneWnd::DrawToDC(CDC* pDC, BOOL /*bPrinting*/) {
  DrawPane(pDC);
  // The grid is a window of its own, so its picture must be drawn into the target explicitly, and
  // after the background fill, which would otherwise cover it.
  if (IsInitialized() && m_grid.m_hWnd) m_grid.PrintTo(pDC, 1);
}
