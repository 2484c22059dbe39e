/*
 * Shows the ticks or the alerts of a symbol list in a view object that the pane creates and owns.
 * BuildView is the centre: it releases the old list, opens the new one, makes the view, lays it
 * out and subscribes to the symbols. Changed settings, a newly set list and data notifications
 * lead back to it, at once or, for a hidden pane, when ShowPane next runs. The mode data holds the
 * settings, and commands that alter them mark the document modified. Menus and reloads pause the
 * view through SuspendView and put its former state back afterwards.
 */
#include "ZEVPaneWnd.h"

#include "AlertListView.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ListID.h"
#include "LockedStockList.h"
#include "ModalGuard.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "StockList.h"
#include "ZephAppBase.h"
#include "VeltProxy.h"
#include "ZEVModeData.h"
#include "ZephSymbolListMgr.h"
#include "pageview/PageView.h"
#include "zdiag/Diag.h"

IMPLEMENT_DYNCREATE(ZEVPaneWnd, CPaneWnd)

namespace {

constexpr zdiag::Channel kLog{"quote.timesales"};
constexpr UINT kPaneMenu = 9001;
constexpr UINT kToggleTitle = 7502;
constexpr UINT kIdsAddToList = 40034;
constexpr UINT kAddToGroup = 9294;
constexpr UINT kFitColumns = 8007;  // the alert list's columns fitted to their texts
constexpr int kArrowWidth = 16;     // the column arrows' strip
constexpr UINT kIdsSuffixTicks = 63830, kIdsSuffixAlerts = 63831;
// The smallest int, because -1 to -9 are field codes in their own right and can't stand for "no
// column".
constexpr int kNoColumn = static_cast<int>(0x80000000);
// The match view lives with the single-symbol windows; the pane makes it by name.
constexpr char kMatchViewClass[] = "ZEVAlertMatchView";

IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace

namespace {

// The symbol menus' own tail: add an alert (6120) and the reference-price item.
void AppendAlertItems(CMenu* pMenu) {
  CString text;
  text.LoadString(kIdsAddToList);
  pMenu->AppendMenu(MF_SEPARATOR);
  pMenu->AppendMenu(MF_STRING, 6120, text);
  CPaneWnd::AppendPriceMenuItem(pMenu);
}

}  // namespace

// Returns a reference to one static table, so a caller can replace either function. Subscribe and
// Withdraw test each for empty before calling it.
ZEVAlertTSCalls& GetZEVAlertTSCalls() {
  static ZEVAlertTSCalls calls{[](const char* ids) { return VeltAddAlertTS(ids); },
                               [](const char* ids) { return VeltRemoveAlertTS(ids); }};
  return calls;
}

BEGIN_MESSAGE_MAP(ZEVPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CONTEXTMENU()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_MESSAGE(WM_DATA_NOTIFY, OnVeltDataNotify)
  ON_MESSAGE(WM_USER + 110, OnListEvent)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetList)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_COMMAND(kToggleTitle, OnToggleTitle)
  ON_UPDATE_COMMAND_UI(kToggleTitle, OnUpdateToggleTitle)
  ON_COMMAND_RANGE(9003, 9007, OnColumns)
  ON_UPDATE_COMMAND_UI_RANGE(9003, 9007, OnUpdateColumns)
  ON_COMMAND_RANGE(9008, 9010, OnMarquee)
  ON_UPDATE_COMMAND_UI_RANGE(9008, 9010, OnUpdateMarquee)
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(6120, OnAddToList)
  ON_COMMAND(kAddToGroup, OnAddToGroup)
  ON_COMMAND(6426, OnRefPrice)
  ON_COMMAND(6121, OnResetSystemFiles)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(ZEVArrowButton, CSignalArrowButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void ZEVArrowButton::DrawFrame(BOOL bPressed) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  // Without a colour scheme, or on a disabled arrow, no frame is drawn.
  if (!pScheme || !IsWindowEnabled()) return;
  CClientDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const COLORREF light = pScheme->GetColor(52), dark = pScheme->GetColor(53);
  // The first colour goes to the top and left edges, the second to the bottom and right. Swapping
  // light and dark makes the button look pressed in.
  dc.Draw3dRect(&rc, bPressed ? dark : light, bPressed ? light : dark);
}

void ZEVArrowButton::OnLButtonDown(UINT nFlags, CPoint point) {
  CSignalArrowButton::OnLButtonDown(nFlags, point);
  DrawFrame(TRUE);
}

void ZEVArrowButton::OnLButtonUp(UINT nFlags, CPoint point) {
  CSignalArrowButton::OnLButtonUp(nFlags, point);
  DrawFrame(FALSE);
  // Gives the focus back to the pane, so that keys don't stay with the arrow after a click.
  if (CWnd* pParent = GetParent()) pParent->SetFocus();
}

ZEVPaneWnd::ZEVPaneWnd() = default;

ZEVPaneWnd::~ZEVPaneWnd() {
  // The view goes before the list, since BuildView gave it m_pStockList to read from.
  if (m_pView) {
    delete m_pView;
    m_pView = nullptr;
  }
  ReleaseStockList();
}

// Null when the pane has no kind 5 data or it is of another class, so callers test it.
ZEVModeData* ZEVPaneWnd::GetTSModeData() { return dynamic_cast<ZEVModeData*>(GetModeDataOfKind(5)); }

// Keeps a stored count within 1 to 5: 0 becomes 1 and 9 becomes 5. Without mode data it is 1.
int ZEVPaneWnd::ColumnCount(const ZEVModeData* p) { return p ? std::clamp(p->GetColumn(), 1, 5) : 1; }

// The alert view with product filter 0 works without a symbol list; every other combination needs
// one opened.
BOOL ZEVPaneWnd::NeedsStockList(ZEVModeData* p) { return p && !(p->GetUIType() == 1 && p->GetFilterProd() == 0); }

BOOL ZEVPaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the pane's own background fill off the child windows of the view and the arrows.
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
  return CPaneWnd::PreCreateWindow(cs);
}

int ZEVPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  m_pScheme = fn ? fn(this) : nullptr;
  // Returning -1 makes the window creation fail, so a pane window does not come up without a
  // colour scheme.
  if (!m_pScheme) return -1;
  m_brBack.CreateSolidBrush(m_pScheme->GetColor(20));
  // The alert list's column arrows, placed (and shown) by RecalcLayout.
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | BS_CENTER | BS_OWNERDRAW;
  m_btnNext.Create("", style, CRect(), this, ZEVArrowButton::kNext);
  m_btnPrev.Create("", style, CRect(), this, ZEVArrowButton::kPrev);
  return 0;
}

void ZEVPaneWnd::OnDestroy() {
  CPaneWnd::OnDestroy();
  // Set for the menu code: a menu may still be running further up the stack, and it must not
  // resume the view once this teardown is done.
  m_bClosingPane = TRUE;
  m_menuKeys.ClearPoolStockKey();
  Withdraw();
  ZEVModeData* p = GetTSModeData();
  DestroyView(p ? p->GetUIType() : 0, p ? p->GetType() : 1);
}

// ---- the list and its subscription

CString ZEVPaneWnd::SymbolText() const {
  CString text;
  const int n = m_pStockList ? m_pStockList->GetCount() : 0;
  for (int i = 0; i < n; i++) {
    char id[64] = {};
    if (m_pStockList->GetSymbolID(i, id, 0) <= 0) continue;
    // The comma goes in only before a further id, so skipped rows leave no gap: rows A,
    // unreadable, B give "A,B".
    if (!text.IsEmpty()) text += ",";
    text += id;
  }
  return text;
}

void ZEVPaneWnd::Subscribe() {
  if (!m_pStockList || m_bSubscribed) return;
  // The exact text is kept because Withdraw must hand back what was added, even if the list has
  // changed in the meantime.
  m_strSubscribed = SymbolText();
  if (GetZEVAlertTSCalls().fnAdd) GetZEVAlertTSCalls().fnAdd(m_strSubscribed);
  m_bSubscribed = TRUE;
}

void ZEVPaneWnd::Withdraw() {
  // Pairs one removal with one subscription, so callers may withdraw freely, as OnDestroy and the
  // destructor both do.
  if (!m_bSubscribed) return;
  if (GetZEVAlertTSCalls().fnRemove) GetZEVAlertTSCalls().fnRemove(m_strSubscribed);
  m_bSubscribed = FALSE;
  m_strSubscribed.Empty();
}

void ZEVPaneWnd::ReleaseStockList() {
  // The subscription belongs to the outgoing list. If it stayed, m_bSubscribed would make the next
  // Subscribe return at once and the new list would not be subscribed.
  Withdraw();
  if (m_pStockList) {
    m_pStockList->SetStockList(nullptr);
    delete m_pStockList;
    m_pStockList = nullptr;
  }
}

// ---- building the view

void ZEVPaneWnd::InitPane() {
  CPaneWnd::InitPane();
  if (ZEVModeData* p = GetTSModeData())
    if (m_pView) DestroyView(p->GetUIType(), p->GetType());
  BuildView();
  if (m_hWnd) Invalidate();
}

BOOL ZEVPaneWnd::CreateView() {
  ZEVModeData* p = GetTSModeData();
  if (!p) return FALSE;
  // Nothing happens here when a caller has already destroyed the view, as DestroyView returns on a
  // null pointer.
  DestroyView(p->GetUIType(), p->GetType());
  if (p->GetUIType() == 1) {
    m_pView = new CAlertListView(this);
  } else {
    // Every tick kind shows the match list until the marquee joins the views.
    CRuntimeClass* pClass = CRuntimeClass::FromName(kMatchViewClass);
    // The class is found by its name at run time, so this file needs no header for it. A missing
    // class gives a null object and ends in the error branch below.
    CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
    m_pView = dynamic_cast<ITSListView*>(pObject);
    if (!m_pView) {
      // The object may exist without being an ITSListView. It is freed here because m_pView, being
      // null, can't own it.
      delete pObject;
      kLog.Error("the match view %s is not linked (class %s)", kMatchViewClass, pClass ? "found" : "missing");
    }
  }
  p->SetColumnWidthCount(kWidths);
  // TRUE even when no view could be made; BuildView therefore tests m_pView and not this result.
  return TRUE;
}

void ZEVPaneWnd::DestroyView(int, int) {
  if (!m_pView) return;
  m_pView->DestroyView();
  delete m_pView;
  // Cleared so that a repeated call does nothing: ApplySettings may destroy the view, and
  // CreateView then asks for it again.
  m_pView = nullptr;
}

BOOL ZEVPaneWnd::BuildView() {
  ZEVModeData* p = GetTSModeData();
  if (!p) return FALSE;
  ReleaseStockList();
  if (NeedsStockList(p)) {
    IStockMgr* pMgr = StockMgr();
    // A copy, because CreateSymbolList takes a pointer it may write through, and the id in the
    // mode data should stay as it is.
    CListID id = *p->GetSymbolList(1);
    CStockList* pList = nullptr;
    if (!pMgr || !pMgr->CreateSymbolList(&id, &pList, 0) || !pList) {
      kLog.Trace("time and sales: the list %s could not be opened", LPCSTR(id.ToString()));
      p->RefreshListID();
      return FALSE;
    }
    m_pStockList = new CLockedStockList;
    m_pStockList->SetStockList(pList);
  }
  CRect client;
  // Before the pane has a window both rectangles stay empty. The view is then set up but not
  // created, and Subscribe is not reached.
  if (m_hWnd) GetClientRect(&client);
  CRect title;
  GetTitleRect(&title, &client);
  CreateView();
  if (m_pView) {
    // The view gets its list before Create and Setup, so both can already rely on it; it is null
    // for an alert view that needs none.
    m_pView->SetStockList(m_pStockList);
    if (m_hWnd) m_pView->Create(this, &client, &title, ColumnCount(p));
    m_pView->Setup(const_cast<CListID*>(p->GetSymbolList(0)), p);
  }
  RecalcLayout();
  // Alert views are left out of this subscription, here as in ShowPane.
  if (m_pStockList && p->GetUIType() != 1 && m_hWnd) Subscribe();
  g_ZephLog(256).Write("ZEVPaneWnd::BuildView - %d symbols, %s", m_pStockList ? m_pStockList->GetCount() : 0,
                       m_pView ? "a view" : "no view");
  p->RefreshListID();
  return TRUE;
}

// ---- layout and painting

CFontRef* ZEVPaneWnd::TitleFont() {
  ZEVModeData* p = GetTSModeData();
  return p ? p->GetFont(0) : nullptr;
}

COLORREF ZEVPaneWnd::Color(int n) { return m_pScheme ? m_pScheme->GetColor(n) : RGB(0, 0, 0); }

void ZEVPaneWnd::GetTitleRect(RECT* pOut, const RECT* pClient) {
  *pOut = CRect();
  ZEVModeData* p = GetTSModeData();
  if (!p || !p->GetShowTitle()) {
    // Without a title the link area must go too, or OnLButtonDown would still react to clicks
    // where it used to be.
    m_rcLink.SetRectEmpty();
    return;
  }
  CFontRef* f = TitleFont();
  if (!f) return;
  // Four pixels more than the font height: a font 16 high gives a title of 20. A font change
  // therefore moves the view below, too.
  const int h = f->GetHeight() + 4;
  const CRect client = pClient ? CRect(*pClient) : CRect();
  *pOut = CRect(0, 0, client.Width(), h);
  if (p->GetUIType() == 1) {
    CClientDC dc(this);
    // One full-width character serves as the measure, and the link takes two of them at the right
    // edge. With w at 16 and a client right edge of 400 it covers 368 to 400.
    const int w = f->CalcTextSizeCached(&dc, "國").cx;
    m_rcLink = CRect(client.right - 2 * w, 0, client.right, h);
  }
}

void ZEVPaneWnd::RecalcLayout() {
  if (!m_hWnd) return;
  CRect client, title;
  GetClientRect(&client);
  GetTitleRect(&title, &client);
  // The full width comes first, so that the test below asks whether the columns fit without
  // arrows. Columns of 610 fit a list 620 wide; measured at the narrowed 604 they would not, and
  // the arrows would stay for no reason.
  if (m_pView) m_pView->Move(&client, &title, 2);
  auto* pAlerts = dynamic_cast<CAlertListView*>(m_pView);
  // Without an alert grid there are no columns to scroll, so the arrows are hidden.
  if (!pAlerts || !pAlerts->GetGrid().m_hWnd || !m_btnNext.m_hWnd) {
    if (m_btnNext.m_hWnd) m_btnNext.ShowWindow(SW_HIDE), m_btnPrev.ShowWindow(SW_HIDE);
    return;
  }
  CAlertGrid& grid = pAlerts->GetGrid();
  CRect view;
  grid.GetClientRect(&view);
  const int header = grid.IsHeaderShown() ? grid.GetHeaderHeight() : 0;
  ZEVModeData* p = GetTSModeData();
  // The columns together wider than the list: the arrows take a strip at the
  // header's right end, and the list gives it up.
  if (header > 0 && grid.GetColumnsWidth() > view.Width()) {
    CRect narrower(client);
    narrower.right -= kArrowWidth;
    m_pView->Move(&narrower, &title, 2);
    grid.GetClientRect(&view);
    // The arrows are children of the pane, so the grid's rectangle is converted to pane
    // coordinates before they are placed beside it.
    grid.MapWindowPoints(this, &view);
    // The two arrows share the header height, one above the other: a header of 25 gives 12 each.
    // The lower limit of 1 covers a header one pixel high.
    const int h = std::max(header / 2, 1);
    m_btnPrev.MoveWindow(view.right, view.top, kArrowWidth, h);
    m_btnNext.MoveWindow(view.right, view.top + h, kArrowWidth, h);
    m_btnPrev.ShowWindow(SW_SHOW);
    m_btnNext.ShowWindow(SW_SHOW);
    UpdateColumnButtons();
  } else {
    // Once the columns fit, the scroll position returns to the first movable column. Otherwise
    // some would stay scrolled out of sight with no arrow left to bring them back.
    grid.SetFirstColumn(grid.GetFixedColumns());
    if (p) p->SetFirstCol(grid.GetFirstColumn());
    m_btnPrev.ShowWindow(SW_HIDE);
    m_btnNext.ShowWindow(SW_HIDE);
  }
}

void ZEVPaneWnd::UpdateColumnButtons() {
  if (!m_btnNext.m_hWnd || !m_btnPrev.m_hWnd) return;
  BOOL next = FALSE, prev = FALSE;
  auto* pAlerts = dynamic_cast<CAlertListView*>(m_pView);
  CAlertGrid* grid = pAlerts && pAlerts->GetGrid().m_hWnd ? &pAlerts->GetGrid() : nullptr;
  GRIDCOLUMNINFO first;
  // Both flags start as FALSE, so without a grid or the first column's record the arrows end up
  // disabled.
  if (grid && GetTSModeData() && grid->GetColumnInfo(grid->GetFirstColumn(), &first)) {
    CRect view;
    grid->GetClientRect(&view);
    const int f = grid->GetFirstColumn();
    int rest = 0;
    BOOL all = TRUE;
    for (int c = f + 1; c < grid->GetColumnCount(); c++) {
      GRIDCOLUMNINFO info;
      // One unreadable column makes the sum unreliable, and both arrows then stay disabled.
      if (!grid->GetColumnInfo(c, &info)) all = FALSE;
      else if (grid->IsColumnShown(c)) rest += info.nWidth;
    }
    if (all) {
      // There is more to the right when the first column's right edge plus the widths after it
      // pass the view: 200 and 300 against 400 enables the arrow. The second test needs a further
      // column to step to.
      next = view.Width() < first.rcHeader.right + rest && f + 1 < grid->GetColumnCount();
      // Off only when the first movable column leads and shows its full width. A header narrower
      // than nWidth means the column is partly scrolled away, so there is still a way back.
      prev = !(f == grid->GetFixedColumns() && first.rcHeader.right - first.rcHeader.left >= first.nWidth);
    }
  }
  m_btnNext.EnableWindow(next);
  m_btnPrev.EnableWindow(prev);
  m_btnNext.Invalidate();
  m_btnPrev.Invalidate();
}

void ZEVPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised or empty pane keeps its last layout instead of squeezing the view into nothing.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !m_pView) return;
  RecalcLayout();
  Invalidate();
}

void ZEVPaneWnd::DrawPane(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, Color(20));
  ZEVModeData* p = GetTSModeData();
  if (!p || !p->GetShowTitle()) return;
  CRect title;
  GetTitleRect(&title, &client);
  CRect clip, meet;
  pDC->GetClipBox(&clip);
  // An empty clip box counts as no limit and the title is drawn; otherwise it is drawn only where
  // it meets the area to repaint.
  if (clip.IsRectEmpty() || meet.IntersectRect(&title, &clip)) {
    title.left += 1;
    CFontRef* f = TitleFont();
    if (m_pView) {
      m_pView->DrawTitle(pDC, &title, f ? f->GetFont() : nullptr);
    } else {
      CString text;
      GetTitle(&text);
      CFont* pOld = f && f->GetFont() ? pDC->SelectObject(f->GetFont()) : nullptr;
      pDC->SetBkMode(TRANSPARENT);
      pDC->SetTextColor(Color(21));
      pDC->DrawText(text, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      // The former font goes back into the context, which must not keep the pane's font selected
      // after the drawing.
      if (pOld) pDC->SelectObject(pOld);
    }
  }
}

void ZEVPaneWnd::OnPaint() {
  CPaintDC dc(this);
  DrawPane(&dc);
}

void ZEVPaneWnd::DrawToDC(CDC* pDC, BOOL) {
  ZEVModeData* p = GetTSModeData();
  if (!p || !m_pView || !pDC) return;
  // For type 2 the pane's background and title are left out, and just the view prints.
  if (p->GetType() != 2) DrawPane(pDC);
  m_pView->Print(pDC, 1);
}

void ZEVPaneWnd::PrintPaneAt(CDC* pDC, BOOL bPrinting, int, const CRect&, int, int) { DrawToDC(pDC, bPrinting); }

void ZEVPaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  CPaneRecord* pRecord = GetPaneRecord();
  CString base, suffix;
  // Without a pane record the title falls back to mode 5, the pane kind that ZEVModeData sets.
  base.LoadString(IDS_PANE_TITLE_FIRST + (pRecord ? pRecord->GetMode() : 5));
  ZEVModeData* p = GetTSModeData();
  if (!p) {
    *pTitle = base;
    return;
  }
  suffix.LoadString(p->GetUIType() ? kIdsSuffixAlerts : kIdsSuffixTicks);
  const CListID* pList = p->GetSymbolList(0);
  if (p->GetUIType() || !pList) {
    pTitle->Format("%s-%s", (LPCSTR)base, (LPCSTR)suffix);
    return;
  }
  CString name;
  IStockMgr* pMgr = StockMgr();
  CZephSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : nullptr;
  const int type = pList->GetType();
  const CString key = pList->GetID();
  if (pLists) {
    // Types 2 and 3 are looked up as groups, 1 and 6 as symbol lists. Another type, or an empty
    // key for a list, leaves the name empty, and the title is then the base text without a suffix.
    if (type == 2 || type == 3) pLists->GetGroupName(key, name);
    else if ((type == 1 || type == 6) && !key.IsEmpty()) pLists->GetZephSymbolListName(key, name, type);
  }
  if (name.IsEmpty()) *pTitle = base;
  else pTitle->Format("%s %s-%s", (LPCSTR)name, (LPCSTR)base, (LPCSTR)suffix);
}

// ---- columns

int ZEVPaneWnd::GetColumnFieldID(int nColumn) {
  ZEVModeData* p = GetTSModeData();
  if (!p || nColumn < 0) return kNoColumn;
  // Counts the leading id and name columns, which are not part of the check-field list. With both
  // shown, column 4 is entry 2 of that list.
  const int f = (p->GetShowSymbolIDField() ? 1 : 0) + (p->GetShowSymbolnNameField() ? 1 : 0);
  CStringArray& list = p->GetUIType() == 1 ? p->GetAlertCheckField() : p->GetCheckField();
  int index;
  if (f == 1) {
    // With just one of the two shown, column 0 may be either, so its code can't be taken from the
    // column number as it is when both are there.
    if (nColumn == 0) return p->GetShowSymbolIDField() ? 0 : 1;
    index = nColumn - 1;
  } else {
    if (nColumn < f) return nColumn;
    index = nColumn - f;
  }
  // A column past the end of the list gives kNoColumn, which GetColumnKind passes on.
  return index < list.GetSize() ? atoi(list[index]) : kNoColumn;
}

int ZEVPaneWnd::GetColumnKind(int nColumn) {
  const int code = GetColumnFieldID(nColumn);
  ZEVModeData* p = GetTSModeData();
  switch (code) {
    case 0: return 1;
    case 1: {
      const int n = p ? p->GetNameField() : 0;
      // The name column has five kinds: settings 1 to 4 choose their own, and every other value
      // gives 2.
      return n == 1 ? 164 : n == 2 ? 155 : n == 3 ? 156 : n == 4 ? 157 : 2;
    }
    case 2: return 47;
    case 3: return 48;
    case 4: return 78;
    case 5: return 79;
    case 6: return 51;
    case 7: return 52;
    case 8: return 49;
    case 9: return 50;
    case 10: return 150;
    case 11: return 112;
    // Codes -1 to -9 are their own kind. kNoColumn lies outside that range and comes back
    // unchanged.
    default: return code >= -9 && code <= -1 ? code : kNoColumn;
  }
}

BOOL ZEVPaneWnd::LoadColumnTitle(int nCode, CString* pOut) {
  if (!pOut) return TRUE;
  // Two runs of string ids: code 3 loads 42005, and code -1 loads 63832 through the subtraction
  // below. A code under -9, such as kNoColumn, leaves the text untouched.
  if (nCode >= 0) pOut->LoadString(42002 + nCode);
  else if (nCode >= -9) pOut->LoadString(63831 - nCode);
  return TRUE;
}

void ZEVPaneWnd::ShowTitleBar() {
  ZEVModeData* p = GetTSModeData();
  // Returns when the title is already shown, so the document is not marked modified for nothing.
  if (!p || p->GetShowTitle()) return;
  p->SetShowTitle(1);
  RecalcLayout();
  Invalidate();
  SetDocModified(2, 1, 0);
}

// ---- showing, settings and reloads

void ZEVPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  ZEVModeData* p = GetTSModeData();
  if (bShow) {
    // ReloadWhenVisible left this mark while the pane was hidden. The full rebuild subscribes by
    // itself, so the branch below is needed only when nothing is pending.
    if (IsUpdatePending()) {
      InitPane();
      SetUpdatePending(FALSE);
    } else if (p && p->GetUIType() != 1 && m_pStockList) {
      Subscribe();
    }
  } else if (p && p->GetUIType() != 1) {
    // A hidden tick pane gives up its subscription but keeps list and view, which makes showing it
    // again cheap.
    Withdraw();
  }
}

void ZEVPaneWnd::RefreshLayout() {
  if (!IsInitialized() || !m_pView) return;
  m_pView->RefreshLayout(0);
  RecalcLayout();
  Invalidate();
  SetDocModified(2, 1, 0);
}

int ZEVPaneWnd::SuspendView(int nState) {
  if (!m_hWnd) return 0;
  // Returns the previous state, so a caller can restore it rather than simply resume; a pause set
  // further out then survives an inner one.
  const int old = m_pView ? m_pView->SetPaused(nState) : 0;
  m_nPauseState = nState;
  return old;
}

void ZEVPaneWnd::Reload() {
  const int old = SuspendView(1);
  BuildView();
  Invalidate();
  // BuildView has replaced the view by now, so this carries the old view's state over to the new
  // one.
  SuspendView(old);
}

void ZEVPaneWnd::ReloadWhenVisible() {
  // A hidden pane is only marked. Several notifications in that time then cost one rebuild, in
  // ShowPane.
  if (m_hWnd && IsWindowVisible()) Reload();
  else SetUpdatePending(TRUE);
}

void ZEVPaneWnd::ApplyModeData(CModeData* pData) {
  auto* pNew = dynamic_cast<ZEVModeData*>(pData);
  if (ZEVModeData* pOwn = GetTSModeData(); pOwn && pNew) ApplySettings(pOwn, pNew);
}

BOOL ZEVPaneWnd::ApplySettings(ZEVModeData* pCur, ZEVModeData* pNew) {
  if (!pCur || !pNew) return FALSE;
  SetDocModified(2, 1, 0);
  if (!m_pView && m_pStockList) return FALSE;
  const CListID* a = pCur->GetSymbolList(0);
  const CListID* b = pNew->GetSymbolList(0);
  // The comparisons from here on must come before CopyFrom, which overwrites pCur and would make
  // both sides equal.
  const BOOL listChanged = a && b && (a->GetType() != b->GetType() || a->GetID() != b->GetID());
  const BOOL marquee = pCur->GetMarqueeData().GetSpeed() != pNew->GetMarqueeData().GetSpeed();
  const BOOL fonts = pCur->GetFontSize() != pNew->GetFontSize() || pCur->GetTextFontFace() != pNew->GetTextFontFace() ||
                     pCur->GetDigitFontFace() != pNew->GetDigitFontFace();
  auto SameColumns = [&] {
    const CStringArray& x = pCur->GetUIType() == 1 ? pCur->GetAlertCheckField() : pCur->GetCheckField();
    const CStringArray& y = pNew->GetUIType() == 1 ? pNew->GetAlertCheckField() : pNew->GetCheckField();
    if (x.GetSize() != y.GetSize() || pCur->GetShowSymbolIDField() != pNew->GetShowSymbolIDField() ||
        pCur->GetShowSymbolnNameField() != pNew->GetShowSymbolnNameField() || pCur->GetNameField() != pNew->GetNameField())
      return FALSE;
    // Compared position by position, so the same fields in another order count as a change too.
    for (INT_PTR i = 0; i < x.GetSize(); i++)
      if (x[i] != y[i]) return FALSE;
    return TRUE;
  };
  const BOOL columns = SameColumns();
  const BOOL display = pCur->GetLockSymbol() != pNew->GetLockSymbol() || pCur->GetType() != pNew->GetType() ||
                       pCur->GetColumn() != pNew->GetColumn() || pCur->GetShowTitle() != pNew->GetShowTitle() ||
                       pCur->GetShowHeader() != pNew->GetShowHeader() ||
                       pCur->GetShowUpDownSymbol() != pNew->GetShowUpDownSymbol() || fonts || !columns;
  const BOOL kind = pCur->GetType() != pNew->GetType() || pCur->GetUIType() != pNew->GetUIType() ||
                    pCur->GetFilterProd() != pNew->GetFilterProd();
  const BOOL matchColumns = pNew->GetUIType() == 0 && pNew->GetType() == 1 && pCur->GetColumn() != pNew->GetColumn();
  const BOOL sort = pNew->GetUIType() == 1 && pCur->GetSortField() != pNew->GetSortField();
  const int oldUI = pCur->GetUIType(), oldType = pCur->GetType();
  // The view of the old kind goes while pCur still describes it; the copy below replaces the type
  // and UI type.
  if (kind && m_pView) DestroyView(oldUI, oldType);
  pCur->CopyFrom(*pNew);
  // The copy is already made, so a setting with no visible effect is stored without a rebuild.
  if (!listChanged && !marquee && !display && !matchColumns && !kind && !sort) return TRUE;
  // Every change that is shown rebuilds the view over the (new) list.
  BuildView();
  // The other panes and the main frame's bars hear of the new list after this pane shows it, so
  // they work with the id just copied.
  if (listChanged) {
    SendSortToSyncPanes();
    pCur->RefreshListID();
    if (CPageViewWnd* pView = GetPageView()) pView->NotifyMainFrameBars(4, pCur->GetListID().ToString());
  }
  if (fonts && m_pView) m_pView->ApplyFonts();
  // A new font changes the title height, so the layout is worked out again after ApplyFonts.
  RecalcLayout();
  if (m_hWnd) Invalidate();
  return TRUE;
}

// ---- notifications

LRESULT ZEVPaneWnd::OnVeltDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized()) return 0;
  const int kind = static_cast<int>(wParam);
  const void* record = reinterpret_cast<const void*>(lParam);
  // Handled before the list test below, so a pane that has no stock list reloads as well.
  if (kind == 1) {
    ReloadWhenVisible();
    return 1;
  }
  if (!m_pStockList) return 0;
  if (kind == 14)
    if (CPaneFrame* pFrame = GetPaneFrame())
      if (pFrame->HandleListNotify(record))
        if (ZEVModeData* p = GetTSModeData()) p->RefreshListID();
  const int used = m_pView ? m_pView->OnDataNotify(kind, record) : 0;
  // The view decides first: a notification it does not use goes no further, including the text
  // collection and the reloads below.
  if (!used) return 0;
  const auto* p = static_cast<const unsigned char*>(record);
  auto Number = [&](size_t at) {
    int16_t v = 0;
    // Copied byte by byte because the number may lie at an address not aligned for a 16-bit read.
    // It is signed.
    std::memcpy(&v, p + at, 2);
    return static_cast<int>(v);
  };
  // Kinds 35, 2 and 36 work together under one number: 35 opens an entry, 2 adds text to it, and
  // 36 checks the collected text against the pane's symbols.
  if (kind == 35 && p) {
    m_mapListText.emplace(Number(0), CString());
  } else if (kind == 2 && p) {
    // The text at byte 4, read up to byte 196 at most (the record is 472 bytes).
    char text[193] = {};
    // At most 192 bytes go into an array of 193 zeros, so the text is terminated even when the
    // field is full.
    std::memcpy(text, p + 4, 192);
    const int n = Number(196);
    // Further pieces are joined with a space, which kind 36 later turns into a comma. The CString
    // copy in the Format call keeps the old text alive while the same string is being rewritten.
    auto it = m_mapListText.find(n);
    if (it == m_mapListText.end()) m_mapListText.emplace(n, CString(text));
    else it->second.Format("%s %s", (LPCSTR)CString(it->second), text);
  } else if (kind == 36 && p) {
    auto it = m_mapListText.find(Number(0));
    if (it != m_mapListText.end() && !it->second.IsEmpty()) {
      // A symbol matches only a whole comma-separated item of the text.
      CString text = it->second;
      text.Replace(' ', ',');
      // The commas at both ends let the first and last items match like the others: in
      // ",2330,2317," the search for ",2330," succeeds and ",233," fails.
      const CString items = "," + text + ",";
      const int n = m_pStockList->GetCount();
      for (int i = 0; i < n; i++) {
        char id[64] = {};
        if (m_pStockList->GetSymbolID(i, id, 0) <= 0) continue;
        if (items.Find(CString(",") + id + ",") >= 0) {
          ReloadWhenVisible();
          // One match is enough, as the reload covers the whole list.
          break;
        }
      }
    }
  } else if (kind == 13 || kind == 14) {
    ReloadWhenVisible();
  }
  return used;
}

LRESULT ZEVPaneWnd::OnListEvent(WPARAM wParam, LPARAM lParam) {
  if (IsInitialized() && m_pView) m_pView->OnListEvent(wParam, lParam);
  return 0;
}

LRESULT ZEVPaneWnd::OnSetList(WPARAM wParam, LPARAM) {
  ZEVModeData* p = GetTSModeData();
  auto* pList = reinterpret_cast<CListID*>(wParam);
  // A pane with a locked symbol keeps its list, and lists of type 3 are not taken over this way.
  if (!p || !pList || pList->GetType() == 3 || p->GetLockSymbol()) return 0;
  const CListID* pOld = p->GetSymbolList(0);
  if (!pOld || pOld->GetID() != pList->GetID() || pOld->GetType() != pList->GetType()) {
    p->SetSymbolList(*pList);
    p->RefreshListID();
    SetDocModified(1, 1, 0);
    // An alert view that works without a stock list just stores the new id; there is nothing to
    // open again.
    if (NeedsStockList(p)) Reload();
  }
  RefreshFrameTabs();
  return 0;
}

LRESULT ZEVPaneWnd::OnColorChanged(WPARAM, LPARAM) {
  if (!IsInitialized() || !m_pScheme) return 0;
  // A CBrush holds one handle, so the old brush must be deleted before the new one is created in
  // the same object.
  m_brBack.DeleteObject();
  m_brBack.CreateSolidBrush(m_pScheme->GetColor(20));
  Invalidate();
  if (m_pView) m_pView->OnColorChange();
  return 0;
}

LRESULT ZEVPaneWnd::OnDataReset(WPARAM, LPARAM) {
  if (!IsInitialized() || !m_pView) return 0;
  CRect client, title;
  GetClientRect(&client);
  GetTitleRect(&title, &client);
  m_pView->OnDataReset(&client, &title);
  Invalidate();
  return 0;
}

// ---- menus and commands

void ZEVPaneWnd::OnContextMenu(CWnd* pWnd, CPoint point) {
  // The keyboard's menu key sends -1, -1 instead of a position, so the menu opens at the pane's
  // top left corner.
  if (point.x == -1 && point.y == -1) {
    CRect rc;
    GetWindowRect(&rc);
    point = rc.TopLeft();
  }
  // A click on one of the view's rows: that symbol's menu.
  CString symbol;
  // pWnd differs from the pane when the click came from a child window of the view. With several
  // symbols selected, or none, the pane's own menu is shown.
  if (m_pView && pWnd && pWnd != this && m_pView->GetSelectedSymbols(&symbol) == 1 && m_pStockList) {
    symbol.Trim(",");
    for (int i = 0; i < m_pStockList->GetCount(); i++) {
      CString id;
      // The symbol is turned back into its row, ignoring case, as the row menu works by index. If
      // no row matches, the loop ends and the pane menu follows.
      if (m_pStockList->GetSymbolIDText(i, id) && id.CompareNoCase(symbol) == 0) {
        ShowRowSymbolMenu(point.x, point.y, i);
        return;
      }
    }
  }
  ShowPaneMenu(point.x, point.y);
}

void ZEVPaneWnd::ShowRowSymbolMenu(int x, int y, int nRow) {
  CString symbol;
  if (!m_pStockList || nRow < 0 || !m_pStockList->GetSymbolIDText(nRow, symbol) || symbol.IsEmpty()) return;
  m_nMenuRow = nRow;
  ShowSymbolMenu(x, y, symbol);
}

// The alert list's title link opens its source chooser.
void ZEVPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CPaneWnd::OnLButtonDown(nFlags, point);
  if (auto* pAlerts = dynamic_cast<CAlertListView*>(m_pView); pAlerts && m_rcLink.PtInRect(point))
    pAlerts->OpenSourceChooser();
}

// Over the title's link: the hand and the link underlined; elsewhere the arrow.
void ZEVPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows reports one leave per request, so it is asked for again with each move. Without it
  // OnMouseLeave would not run and the link would stay underlined.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&track);
  ZEVModeData* p = GetTSModeData();
  auto* pAlerts = dynamic_cast<CAlertListView*>(m_pView);
  if (p && p->GetShowTitle() && pAlerts && pAlerts->GetGrid().m_hWnd && !m_rcLink.IsRectEmpty()) {
    const BOOL hot = m_rcLink.PtInRect(point);
    ::SetCursor(::LoadCursor(nullptr, hot ? IDC_HAND : IDC_ARROW));
    // Repaints just the link, and only when SetLinkHot returns nonzero, so moving about inside it
    // need not redraw it each time.
    if (pAlerts->GetGrid().SetLinkHot(hot)) InvalidateRect(&m_rcLink, FALSE);
  }
  CPaneWnd::OnMouseMove(nFlags, point);
}

void ZEVPaneWnd::OnMouseLeave() {
  if (auto* pAlerts = dynamic_cast<CAlertListView*>(m_pView); pAlerts && pAlerts->GetGrid().SetLinkHot(FALSE))
    InvalidateRect(&m_rcLink, FALSE);
}

BOOL ZEVPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  auto* pAlerts = dynamic_cast<CAlertListView*>(m_pView);
  // The alert view sees a command first; what it handles does not reach the arrows or the base
  // class.
  if (pAlerts && pAlerts->OnPaneCommand(wParam)) return TRUE;
  const UINT id = LOWORD(wParam);
  ZEVModeData* p = GetTSModeData();
  if (pAlerts && p && pAlerts->GetGrid().m_hWnd && (id == ZEVArrowButton::kPrev || id == ZEVArrowButton::kNext)) {
    CAlertGrid& grid = pAlerts->GetGrid();
    grid.ScrollColumns(id == ZEVArrowButton::kNext);
    RecalcLayout();
    // Stored after RecalcLayout, which may itself move the first column back when the columns fit.
    p->SetFirstCol(grid.GetFirstColumn());
    UpdateColumnButtons();
    SetDocModified(2, 1, 0);
    Invalidate();
    return TRUE;
  }
  if (pAlerts && p && pAlerts->GetGrid().m_hWnd && id == kFitColumns) {
    pAlerts->GetGrid().SetScrollMode(1);
    // Here -1 stands in place of a column number; a double click on a border passes the one column
    // in OnNotify.
    pAlerts->GetGrid().FitColumns(-1);
    RecalcLayout();
    SetDocModified(2, 1, 0);
    return TRUE;
  }
  return CPaneWnd::OnCommand(wParam, lParam);
}

BOOL ZEVPaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pAlerts = dynamic_cast<CAlertListView*>(m_pView);
  const auto* n = reinterpret_cast<const GRIDNOTIFY*>(lParam);
  // The record carries the grid's handle as 32 bits. Window handles have no more significant bits
  // than that, so the shortened comparison is exact on 64-bit Windows too.
  if (pAlerts && n && GetTSModeData() && pAlerts->GetGrid().m_hWnd &&
      n->hWndGrid == static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(pAlerts->GetGrid().m_hWnd))) {
    CAlertGrid& grid = pAlerts->GetGrid();
    switch (wParam) {
      case GWN_RESIZESTATE:
        grid.SetResizing(n->nValue3 ? TRUE : FALSE);
        break;
      case GWN_COLUMNRESIZED:
        grid.OnColumnResized(n->nValue3, n->nValue2);
        RecalcLayout();
        SetDocModified(2, 1, 0);
        break;
      case GWN_BORDERDBLCLK:
        grid.FitColumns(n->nValue3);
        RecalcLayout();
        SetDocModified(2, 1, 0);
        break;
      default:
        break;
    }
  }
  return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

void ZEVPaneWnd::ShowSymbolMenu(int x, int y, const CString& symbol) {
  if (symbol.IsEmpty()) return;
  // Emptied first, so the pool holds the key of the current menu's symbol and not those of earlier
  // menus.
  m_menuKeys.ClearPoolStockKey();
  CStockKey* pKey = m_menuKeys.AddPoolStockKey(symbol, 0, 1, 1) ? m_menuKeys.GetPoolStockKey(symbol) : nullptr;
  // Kept for OnAddToList and OnRefPrice, which get just a command id and need to know the symbol
  // the menu was for.
  m_strMenuSymbol = symbol;
  auto& fn = GetPaneHooks().fnSymbolMenu;
  if (!pKey || !fn || !CanUseMenu()) return;
  std::unique_ptr<CMenu> pMenu(fn(this, pKey));
  if (!pMenu) return;
  CPaneFocus focus(this);
  const int old = SuspendView(1);
  AppendAlertItems(pMenu.get());
  ZEVModeData* p = GetTSModeData();
  OpenSymbol(pKey, p ? const_cast<CListID*>(p->GetSymbolList(0)) : nullptr, nullptr);
  TrackPaneMenu(pMenu.get(), CPoint(x, y));
  // Messages run while the menu is open, so the pane may be destroyed before it returns; OnDestroy
  // then has removed the view and there is nothing to resume.
  if (!m_bClosingPane) SuspendView(old);
}

void ZEVPaneWnd::ShowSymbolTypeMenu(int x, int y, int nType, int nSubType, const CString* pSymbol) {
  auto& hooks = GetPaneHooks();
  if (!pSymbol || pSymbol->IsEmpty() || !hooks.fnSymbolTypeMenu || !CanUseMenu()) return;
  std::unique_ptr<CMenu> pMenu(hooks.fnSymbolTypeMenu(this, nType, nSubType, *pSymbol));
  if (!pMenu) return;
  m_strMenuSymbol = *pSymbol;
  // The reference-price item reads the symbol's quote when it has one.
  m_menuKeys.ClearPoolStockKey();
  m_menuKeys.AddPoolStockKey(*pSymbol, 0, 1, 1);
  CPaneFocus focus(this);
  const int old = SuspendView(1);
  AppendAlertItems(pMenu.get());
  // The typed menu has no stock key to open, so the symbol's text is handed to this hook where
  // ShowSymbolMenu calls OpenSymbol.
  if (hooks.fnSetTypedCommand) hooks.fnSetTypedCommand(this, *pSymbol);
  TrackPaneMenu(pMenu.get(), CPoint(x, y));
  if (!m_bClosingPane) SuspendView(old);
}

// The key is still in the pool, as it is cleared by the next symbol menu or by OnDestroy, not when
// a menu closes.
void ZEVPaneWnd::OnRefPrice() { OnPriceCommand(6426, m_menuKeys.GetPoolStockKey(m_strMenuSymbol)); }

void ZEVPaneWnd::ShowPaneMenu(int x, int y) {
  ZEVModeData* p = GetTSModeData();
  if (!p || !CanUseMenu()) return;
  CPaneFocus focus(this);
  const int old = SuspendView(1);
  CMenu menu;
  if (menu.LoadMenu(kPaneMenu)) {
    if (CMenu* pPopup = menu.GetSubMenu(0)) {
      if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
      AppendLinkMenuItem(pPopup);
      FilterContextMenu(pPopup);
      // Position 1 is grey in both kinds of view; 2 and 3 are open for ticks and grey for alerts.
      for (UINT pos = 1; pos <= 3; pos++)
        pPopup->EnableMenuItem(pos, MF_BYPOSITION | (p->GetUIType() == 1 || pos == 1 ? MF_GRAYED : MF_ENABLED));
      // The view's selected symbols go to a symbol group (9294).
      m_strSelectedSymbols.Empty();
      const int n = m_pView ? m_pView->GetSelectedSymbols(&m_strSelectedSymbols) : 0;
      CString text;
      text.LoadString(kIdsAddToList);
      pPopup->AppendMenu(MF_SEPARATOR);
      pPopup->AppendMenu(MF_STRING | (n > 0 ? MF_ENABLED : MF_GRAYED), kAddToGroup, text);
      TrackPaneMenu(pPopup, CPoint(x, y));
    }
  }
  if (!m_bClosingPane) SuspendView(old);
}

void ZEVPaneWnd::OnToggleTitle() {
  ZEVModeData* p = GetTSModeData();
  if (!p) return;
  p->SetShowTitle(p->GetShowTitle() ? 0 : 1);
  RecalcLayout();
  Invalidate();
  SetDocModified(2, 1, 0);
}

void ZEVPaneWnd::OnUpdateToggleTitle(CCmdUI* pCmdUI) {
  ZEVModeData* p = GetTSModeData();
  if (!p) return;
  // Type 2 has no title to switch, so the item is grey and unchecked whatever the stored setting
  // says.
  if (p->GetType() == 2) {
    pCmdUI->SetCheck(0);
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->SetCheck(p->GetShowTitle() ? 1 : 0);
  if (p->GetType() == 1 || p->GetType() == 3) pCmdUI->Enable(TRUE);
}

void ZEVPaneWnd::OnColumns(UINT nID) {
  ZEVModeData* p = GetTSModeData();
  // Commands 9003 to 9007 become 1 to 5, the range ColumnCount allows.
  const int n = static_cast<int>(nID) - 9002;
  if (!p || n == p->GetColumn()) return;
  p->SetColumn(n);
  // The view is given its column count when it is created, so a new count needs a new view.
  BuildView();
  Invalidate();
  SetDocModified(2, 1, 0);
}

void ZEVPaneWnd::OnUpdateColumns(CCmdUI* pCmdUI) {
  ZEVModeData* p = GetTSModeData();
  if (!p) return;
  const BOOL off = p->GetType() == 2;
  pCmdUI->Enable(!off);
  pCmdUI->SetCheck(!off && static_cast<int>(pCmdUI->m_nID) - 9002 == p->GetColumn());
}

void ZEVPaneWnd::OnMarquee(UINT nID) {
  ZEVModeData* p = GetTSModeData();
  // 9008, 9009 and 9010 stand for the speeds 0, 3 and 6; OnUpdateMarquee maps them back.
  const int v = nID == 9008 ? 0 : nID == 9010 ? 6 : 3;
  if (!p || v == p->GetMarqueeData().GetSpeed()) return;
  if (m_pView) m_pView->SetMarquee(v);
  p->GetMarqueeData().SetSpeed(v);
  SetDocModified(2, 1, 0);
}

void ZEVPaneWnd::OnUpdateMarquee(CCmdUI* pCmdUI) {
  ZEVModeData* p = GetTSModeData();
  if (!p) return;
  const BOOL off = p->GetType() == 1;
  const int s = p->GetMarqueeData().GetSpeed();
  // A speed other than these three gives 0, which matches no menu item, so none is checked.
  const UINT checked = s == 0 ? 9008 : s == 3 ? 9009 : s == 6 ? 9010 : 0;
  pCmdUI->Enable(!off);
  pCmdUI->SetCheck(!off && pCmdUI->m_nID == checked);
}

void ZEVPaneWnd::OnFontSize(UINT nID) {
  ZEVModeData* p = GetTSModeData();
  if (!IsInitialized() || !p) return;
  if (nID == 6105) p->IncreaseFontSize();
  else if (nID == 6106) p->DecreaseFontSize();
  else p->ResetFontSize();
  // The order matters: the mode data has the new size, the view then takes up the fonts, and
  // RecalcLayout fits the title to their height.
  if (m_pView) m_pView->ApplyFonts();
  RecalcLayout();
  Invalidate();
  SetDocModified(2, 1, 0);
}

void ZEVPaneWnd::OnSettings() {
  if (!GetTSModeData() || IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditTimeSalesSettings(this);
  // The mode data is asked for again, since the settings dialog may have changed it through
  // ApplySettings.
  if (ZEVModeData* p = GetTSModeData())
    if (m_pView) m_pView->SetMarquee(p->GetMarqueeData().GetSpeed());
  RefreshFrameTabs();
  Invalidate();
}

// The pane adds the symbol itself: passed on, 6120 would reach the main frame's price alert.
void ZEVPaneWnd::OnAddToList() {
  ZEVModeData* p = GetTSModeData();
  IStockMgr* pMgr = StockMgr();
  if (!p || !m_pView || !pMgr || m_strMenuSymbol.IsEmpty()) return;
  // The guard lives to the end of the function and so spans the modal dialog; if it does not take
  // hold, no dialog opens.
  CModalGuard guard(this);
  if (!guard) return;
  CZephSymbolListMgr* pLists = pMgr->GetSymbolListMgr();
  if (!pLists) return;
  const CListID* pList = p->GetSymbolList(0);
  CString name;
  // The name of the list on show goes along to the dialog; without a list it stays empty.
  if (pList) pLists->GetZephSymbolListName(pList->GetID(), name, pList->GetType());
  CZephSymbolListMgr::DoSymbolAddUI(pLists, pMgr->GetSymbolTableMgr(), m_hWnd, m_strMenuSymbol, name);
}

void ZEVPaneWnd::OnAddToGroup() {
  IStockMgr* pMgr = StockMgr();
  CZephSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : nullptr;
  // pMgr may be used here because pLists, tested before it, is set only when pMgr is.
  if (!GetTSModeData() || !m_pView || !pLists || !pMgr->GetSymbolTableMgr() || m_strSelectedSymbols.IsEmpty()) return;
  CZephSymbolListMgr::DoGroupSymbolAdd(pLists, pMgr->GetSymbolTableMgr(), m_hWnd, m_strSelectedSymbols);
}

void ZEVPaneWnd::OnResetSystemFiles() {
  // Posted rather than sent, so the main frame handles 6122 after this command has returned.
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
    pMain->PostMessage(WM_COMMAND, 6122);
}
