/*
 * Hosts one Hong Kong page under a title strip and keeps page, strip and document address on the
 * same symbol. Creation makes the child windows without a useful size; the initial update sizes,
 * starts and reveals them, and resizes are ignored until then. A new symbol arrives as a message,
 * goes into the address and history, then into the page, whose key decides whether the windows or
 * a notice are shown. Stepping finds the neighbour in the list named by the address and sends that
 * same message. Painting, printing and hit tests share the title geometry, which is derived from
 * the page's font.
 */
#include "HKModuleViewWnd.h"

#include <afxdlgs.h>
#include <zephStock.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ListID.h"
#include "PageDoc.h"
#include "PaneMessages.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "PageView.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"
#include "QuoteColor.h"
#include "StockList.h"
#include "TickChild.h"
#include "TickIndexWnd.h"
#include "TickNoToolChildWnd.h"
#include "ZephLog.h"

namespace {
// One log object for the whole file, built on the first call.
CZephLog& Log() {
  static CZephLog log;
  return log;
}
// Null when the hook is not installed, so callers test the result before drawing.
CColorScheme* SchemeOf(CWnd* pWnd) {
  auto& hooks = GetDrawHelperHooks();
  return hooks.fnColorScheme ? hooks.fnColorScheme(pWnd) : nullptr;
}
// Null when the settings hold no font for the role; the title then has height 0 and no text is
// drawn.
CFont* RoleFont(CModeData& data, int nRole) {
  CFontRef* pRef = data.GetFont(nRole);
  return pRef ? pRef->GetFont() : nullptr;
}
// The parsers below skip this mark with a literal 4, its length, so changing the text means
// changing those offsets too.
constexpr const char* kStepMark = ";PG,";
}  // namespace

IMPLEMENT_DYNCREATE(CHKModuleViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CHKModuleViewWnd, CChildViewWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbolMsg)
  ON_MESSAGE(WM_DATA_RESET, OnReloadMsg)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorMsg)
  ON_MESSAGE(WM_PANE_TOOL_SELECTED, OnToolActivate)
  ON_COMMAND_RANGE(6204, 6205, OnStepSymbol)
  ON_UPDATE_COMMAND_UI_RANGE(6203, 6205, OnEnable)
  ON_COMMAND(CTickPaneWnd::kAddToList, OnAddToList)
  ON_UPDATE_COMMAND_UI(CTickPaneWnd::kAddToList, OnEnable)
  ON_COMMAND_RANGE(6105, 6107, OnFontCmd)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6106, OnUpdateFontCmd)
  ON_COMMAND_RANGE(6231, 6245, OnToolCmd)
  ON_UPDATE_COMMAND_UI_RANGE(6231, 6245, OnUpdateToolCmd)
  ON_COMMAND_RANGE(6477, 6478, OnOpenTitledLink)
END_MESSAGE_MAP()

CHKModuleViewWnd::~CHKModuleViewWnd() {
  // Catches objects that OnDestroy did not free. OnDestroy nulls the slots it deletes, so nothing
  // is deleted twice.
  for (CObject*& p : m_pIndexObject) {
    delete p;
    p = nullptr;
  }
}

// Skips empty slots and children without a window, so the callbacks may use the child's window
// without testing it.
void CHKModuleViewWnd::ForEachIndexWnd(const std::function<void(ITickChild*)>& fn) {
  for (ITickChild* p : m_pIndexWnd)
    if (p && p->GetChildWnd()->GetSafeHwnd()) fn(p);
}

BOOL CHKModuleViewWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // The title strip's paint leaves the two index windows on it alone.
  cs.style |= WS_CLIPCHILDREN;
  return CChildViewWnd::PreCreateWindow(cs);
}

int CHKModuleViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Without a colour scheme the window refuses to be created, before the base does any work.
  if (!SchemeOf(this) || CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The page starts with an empty rectangle; OnInitialUpdate gives it its place once the title
  // height can be measured.
  if (!m_Page.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kPageID)) return -1;
  // The title strip's two index windows, made by name like the page's boxes.
  static const char* const kIndexClasses[2] = {"CTickStockIndexWnd", "CTickIndustryWnd"};
  for (int i = 0; i < 2; i++) {
    // The lookup by name yields null for a class that is not registered. That slot then stays null
    // and the view works without the window.
    CRuntimeClass* pClass = CRuntimeClass::FromName(kIndexClasses[i]);
    CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
    // Each child is kept under two pointers: the CObject it was created as, through which it is
    // deleted, and the ITickChild interface used for calls.
    auto* pChild = dynamic_cast<ITickChild*>(pObject);
    if (!pChild) {
      // Reached with null or with an object of another kind; deleting null does nothing.
      delete pObject;
      continue;
    }
    m_pIndexObject[i] = pObject;
    m_pIndexWnd[i] = pChild;
    // The page is the owner pane although the window's parent is this view. It is set before the
    // window is created, so the child has its owner from the start.
    pChild->SetOwnerPane(&m_Page);
    pChild->EnsureCreated(this, i + 1);
  }
  CzephDoc* pDoc = GetDocument();
  m_bSetSymbolToDoc = pDoc && pDoc->GetUrlQuery().Find(";SetSymbolToDoc") >= 0;
  return 0;
}

// Windows go first, while their C++ objects still exist, then the index objects are deleted. The
// page is a member, so just its window is destroyed here.
void CHKModuleViewWnd::OnDestroy() {
  if (m_Page.m_hWnd) m_Page.DestroyWindow();
  for (ITickChild* p : m_pIndexWnd)
    if (p && p->GetChildWnd()->GetSafeHwnd()) p->GetChildWnd()->DestroyWindow();
  m_pStockAttr = nullptr;
  m_strTitle.Empty();
  for (int i = 0; i < 2; i++) {
    delete m_pIndexObject[i];
    m_pIndexObject[i] = nullptr;
    m_pIndexWnd[i] = nullptr;
  }
  CChildViewWnd::OnDestroy();
}

// Order matters: the page gets its size and its pointer to this view before InitPane, and
// ShowPageAsSymbol follows because it reads the page's stock key.
void CHKModuleViewWnd::OnInitialUpdate() {
  m_FontSet.ResetFontSize();
  CRect client;
  GetClientRect(&client);
  const int title = GetTitleHeight();
  if (m_Page.m_hWnd) m_Page.MoveWindow(0, title, client.Width(), std::max(0, client.Height() - title));
  m_Page.SetModuleView(this);
  if (m_Page.m_hWnd) m_Page.InitPane();
  m_Page.GetSettings().SetFontSize(m_Page.GetSettings().GetFontSize());
  PlaceIndexWindows();
  ForEachIndexWnd([](ITickChild* p) { p->OnShowChild(TRUE); });
  ShowPageAsSymbol();
  // From here on OnSize lays out the children; earlier size messages return without moving
  // anything.
  m_bInitialised = TRUE;
  Invalidate();
}

// Hides or shows the page and both index windows together. Hidden children are no longer clipped
// out of this window's painting, which lets the notice fill the whole client area. The page is
// disabled as well as hidden.
void CHKModuleViewWnd::ShowPageAsSymbol() {
  const BOOL bHK = ShowsHongKongSymbol();
  if (m_Page.m_hWnd) {
    m_Page.ShowWindow(bHK ? SW_SHOW : SW_HIDE);
    m_Page.EnableWindow(bHK);
  }
  ForEachIndexWnd([bHK](ITickChild* p) { p->GetChildWnd()->ShowWindow(bHK ? SW_SHOW : SW_HIDE); });
  if (!bHK) {
    CString symbol;
    m_Page.GetSettings().GetActiveSymbol(symbol);
    Log()(64).Write("CHKModuleViewWnd - %s is no Hong Kong security: the notice", static_cast<LPCSTR>(symbol));
  }
}

// A page without a window or without a stock key counts as not Hong Kong, so the notice also
// appears while there is no symbol.
BOOL CHKModuleViewWnd::ShowsHongKongSymbol() {
  CStockKey* pKey = m_Page.m_hWnd ? m_Page.GetStockKey() : nullptr;
  if (!pKey) return FALSE;
  return CTickPaneWnd::IsModule16Symbol(pKey->GetSymbolType(), pKey->GetSubType());
}

void CHKModuleViewWnd::OnPageSymbolChange() {
  ForEachIndexWnd([](ITickChild* p) { p->OnSymbolChange(); });
}

// ---- the title strip

int CHKModuleViewWnd::GetTitleHeight() {
  CFont* pFont = RoleFont(m_Page.GetSettings(), 0);
  // Zero height without a font or window; the page then takes the whole client area.
  if (!pFont || !m_hWnd) return 0;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pFont);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(pOld);
  // Twice the font height leaves half a line above and below the text: a 16-pixel font gives a
  // 32-pixel strip.
  return 2 * tm.tmHeight;
}

CRect CHKModuleViewWnd::GetTitleRect() {
  CRect rc;
  GetClientRect(&rc);
  rc.bottom = rc.top + GetTitleHeight();
  return rc;
}

CString CHKModuleViewWnd::GetNameText() {
  CString symbol, text;
  m_Page.GetSettings().GetActiveSymbol(symbol);
  FormatNameWithSymbol(text, symbol, "", TRUE);
  return text;
}

// The name's box serves drawing, clicks and the context menu alike. In an 800-pixel strip the
// quarter is 200: a 120-pixel name gives 3 to 123, while a 260-pixel name is cut to 3 to 203 and
// drawn with an ellipsis. Without a DC, font or page window the result is the full strip.
CRect CHKModuleViewWnd::GetNameRect(CDC* pDC) {
  CRect rc = GetTitleRect();
  CFont* pFont = RoleFont(m_Page.GetSettings(), 0);
  if (!pDC || !pFont || !m_Page.m_hWnd) return rc;
  const int quarter = rc.Width() / 4;
  // Measured in the font DrawTitle uses, otherwise the clickable box and the visible text would
  // differ.
  CFont* pOld = pDC->SelectObject(pFont);
  const int width = pDC->GetTextExtent(GetNameText()).cx;
  pDC->SelectObject(pOld);
  rc.left += 3;
  rc.right = rc.left + std::min(width, quarter);
  return rc;
}

void CHKModuleViewWnd::PlaceIndexWindows() {
  CRect client;
  GetClientRect(&client);
  const CRect title = GetTitleRect();
  const int W = client.Width();
  // Both rectangles use the same expression for their shared edge, so integer division leaves no
  // gap. With W = 801 they span 200 to 400 and 400 to 801, the last one taking the remainder.
  const CRect places[2] = {CRect(W / 4, title.top, 2 * W / 4, title.bottom), CRect(2 * W / 4, title.top, W, title.bottom)};
  for (int i = 0; i < 2; i++)
    if (ITickChild* p = m_pIndexWnd[i]; p && p->GetChildWnd()->GetSafeHwnd()) {
      p->GetChildWnd()->MoveWindow(places[i], TRUE);
      p->GetChildWnd()->UpdateWindow();
    }
}

// Just the left quarter, where the name is; the index windows cover the rest and repaint
// themselves.
void CHKModuleViewWnd::InvalidateTitle() {
  CRect rc = GetTitleRect();
  rc.right = rc.left + rc.Width() / 4;
  InvalidateRect(rc, TRUE);
}

void CHKModuleViewWnd::DrawTitle(CDC* pDC, const CRect& rcTitle) {
  CColorScheme* pScheme = SchemeOf(this);
  CFont* pFont = RoleFont(m_Page.GetSettings(), 0);
  if (!pDC || !pScheme || !m_Page.m_hWnd || !pFont) return;
  pDC->FillSolidRect(rcTitle, pScheme->GetColor(20));
  const CString text = GetNameText();
  const CRect rcName = GetNameRect(pDC);
  // An empty name has no width: the strip is filled, but no text or underline follows.
  if (rcName.Width() <= 0) return;
  CString symbol;
  m_Page.GetSettings().GetActiveSymbol(symbol);
  const COLORREF clr = GetSymbolNameColor(symbol, pScheme);
  CFont* pOld = pDC->SelectObject(pFont);
  const COLORREF oldClr = pDC->SetTextColor(clr);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rc = rcName;
  pDC->DrawText(text, rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (m_bUnderline) {
    const int h = pDC->GetTextExtent(text).cy;
    // One pixel below the vertically centred text, kept inside the strip. With a 32-pixel strip
    // from 0 and 16-pixel text, the text ends at 24 and the line is at 8 + 16 + 1 = 25.
    const int y = std::min<int>(rcName.top + h / 2 + rcName.Height() / 2 + 1, rcName.bottom - 1);
    pDC->FillSolidRect(rcName.left, y, rcName.Width(), 1, clr);
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldClr);
  pDC->SelectObject(pOld);
}

// The background is filled before the font is tested, so without a font the area is still painted.
// That matters because OnEraseBkgnd erases nothing.
void CHKModuleViewWnd::DrawNotice(CDC* pDC, const CRect& rc) {
  CColorScheme* pScheme = SchemeOf(this);
  if (!pDC || !pScheme) return;
  pDC->FillSolidRect(rc, pScheme->GetColor(20));
  CFont* pFont = RoleFont(m_Page.GetSettings(), 0);
  if (!pFont) return;
  CString text;
  text.LoadString(kNoticeID);
  CFont* pOld = pDC->SelectObject(pFont);
  const COLORREF oldClr = pDC->SetTextColor(pScheme->GetColor(21));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect r = rc;
  pDC->DrawText(text, r, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldClr);
  pDC->SelectObject(pOld);
}

void CHKModuleViewWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The same test that hides the children picks the notice, so the two agree once ShowPageAsSymbol
  // has run after a symbol change.
  if (!ShowsHongKongSymbol()) {
    DrawNotice(&dc, client);
    return;
  }
  DrawTitle(&dc, GetTitleRect());
}

void CHKModuleViewWnd::DrawTo(CDC* pDC, int) {
  // In logical units: the caller's mapping scales the picture.
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  if (!ShowsHongKongSymbol()) return DrawNotice(pDC, client);
  DrawTitle(pDC, GetTitleRect());
  ForEachIndexWnd([&](ITickChild* p) {
    CRect rc;
    p->GetChildWnd()->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Moves the origin so that the child's own 0,0 lands at its place in the view. For a child at
    // x = 200 the window origin becomes -200, and logical 0 maps to 200. The opposite offset after
    // DrawTo restores it for the next child.
    pDC->OffsetWindowOrg(-rc.left, -rc.top);
    p->DrawTo(pDC, 1);
    pDC->OffsetWindowOrg(rc.left, rc.top);
  });
  const int title = GetTitleHeight();
  // The page draws from its own top, so it is shifted down by the title height and the origin put
  // back afterwards.
  pDC->OffsetWindowOrg(0, -title);
  m_Page.DrawToDC(pDC, TRUE);
  pDC->OffsetWindowOrg(0, title);
}

void CHKModuleViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  // A minimized or empty window keeps the last layout.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !m_bInitialised) return;
  PlaceIndexWindows();
  const int title = GetTitleHeight();
  if (m_Page.m_hWnd) m_Page.MoveWindow(0, title, cx, std::max(0, cy - title));
  InvalidateTitle();
}

BOOL CHKModuleViewWnd::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  // TRUE ends the search for a cursor. Windows asks the parent first when a child leaves the
  // message to default processing, so such children get the arrow too.
  return TRUE;
}

void CHKModuleViewWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // Hosted in a pane's child: a click here ends the drawing tool in progress in that pane.
  CWnd* pHost = GetParent();
  // The hosting pane is the grandparent. With no parent, or with a grandparent of another type,
  // the cast gives null and nothing is cancelled.
  if (auto* pPane = dynamic_cast<CTickPaneWnd*>(pHost ? pHost->GetParent() : nullptr))
    CTickNoToolChildWnd::CancelPaneTool(pPane);
  CChildViewWnd::OnLButtonDown(nFlags, point);
  CClientDC dc(this);
  CString symbol;
  // The left-to-right order counts: GetActiveSymbol fills the string that the last condition
  // tests. The link needs a stock key and a click inside the name's box.
  if (m_Page.GetStockKey() && GetNameRect(&dc).PtInRect(point) && m_Page.GetSettings().GetActiveSymbol(symbol) &&
      !symbol.IsEmpty())
    m_Page.SendSymbolLink(symbol, nullptr, "");
}

// Two menus share this handler: the hosting pane's kind menu off the name, and the symbol menu on
// it. Both are tracked with this view as the window, so their commands come back here.
void CHKModuleViewWnd::OnContextMenu(CWnd*, CPoint point) {
  CPoint client = point;
  ScreenToClient(&client);
  CClientDC dc(this);
  const CRect rcName = GetNameRect(&dc);
  CStockKey* pKey = m_Page.GetStockKey();
  auto& hooks = GetPaneHooks();
  if (!rcName.PtInRect(client)) {
    // Elsewhere, when hosted: the hosting pane's menu of its kinds.
    CWnd* pParent = GetParent();
    auto* pPane = dynamic_cast<CTickPaneWnd*>(pParent ? pParent->GetParent() : nullptr);
    CMenu menu;
    if (!pPane || !pPane->m_hWnd || !hooks.fnTrackMenu || !pPane->GetTickModeData() || !menu.LoadMenu(kHostMenu))
      return;
    if (CMenu* pSub = menu.GetSubMenu(0)) {
      FilterKindMenu(pSub, pPane->GetTabKinds());
      hooks.fnTrackMenu(this, pSub, point);
    }
    return;
  }
  if (!pKey || !hooks.fnSymbolMenu || !hooks.fnTrackMenu) return;
  // The hook's menu is owned here and freed when the handler returns.
  std::unique_ptr<CMenu> pMenu(hooks.fnSymbolMenu(&m_Page, pKey));
  if (!pMenu) return;
  // The list is opened just if the page has none yet; should that fail, OpenSymbol gets a null
  // list id instead.
  if (!m_Page.GetSymbolListObject()) m_Page.OpenSymbolList();
  m_Page.OpenSymbol(pKey, m_Page.GetSymbolListObject() ? &m_Page.GetSettings().GetListID() : nullptr, "");
  CString id;
  pKey->GetID(id);
  // Tells the page which symbol the menu is about before a command can be chosen. The add-to-list
  // command reaches this view first and OnAddToList passes it on to the page.
  m_Page.SetMenuSymbol(id);
  CString text;
  text.LoadString(kAddToListText);
  pMenu->AppendMenu(MF_STRING, CTickPaneWnd::kAddToList, text);
  // Hosted: the link entry (6121) only where the page set has one.
  CWnd* pParent = GetParent();
  if (auto* pPane = dynamic_cast<CTickPaneWnd*>(pParent ? pParent->GetParent() : nullptr))
    for (CWnd* p = pPane->GetParent(); p; p = p->GetParent())
      if (auto* pView = dynamic_cast<CPageViewWnd*>(p)) {
        pView->FilterPaneMenu(pMenu.get());
        break;
      }
  // Opens at the name's lower left corner, wherever inside the name the click was.
  CPoint at(rcName.left, rcName.bottom);
  ClientToScreen(&at);
  hooks.fnTrackMenu(this, pMenu.get(), at);
}

void CHKModuleViewWnd::FilterKindMenu(CMenu* pMenu, const std::vector<int>& kinds) {
  // The sub-menu that holds the kind commands.
  for (int i = 0, n = pMenu ? pMenu->GetMenuItemCount() : 0; i < n; i++) {
    CMenu* pSub = pMenu->GetSubMenu(i);
    // GetMenuState returns -1 for a command that is not in the menu, so the loop passes over
    // sub-menus without the first kind command. It must therefore run before deletions, which may
    // remove that command.
    if (!pSub || pSub->GetMenuState(kFirstKindCmd, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
    // Kinds count from 1 and commands from 7516, so k = 0 to 44 covers 7516 to 7560. Kinds {1, 3}
    // keep 7516 and 7518 and delete the others.
    for (int k = 0; k < 45; k++)
      if (std::find(kinds.begin(), kinds.end(), k + 1) == kinds.end())
        pSub->DeleteMenu(kFirstKindCmd + static_cast<UINT>(k), MF_BYCOMMAND);
    return;
  }
}

void CHKModuleViewWnd::OnAddToList() {
  if (m_Page.m_hWnd) m_Page.SendMessage(WM_COMMAND, CTickPaneWnd::kAddToList, 0);
}

// Keys that land on this window are handed to the page. Repeat count and flags are not passed on;
// the page receives 0 for them.
void CHKModuleViewWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  if (m_Page.m_hWnd) m_Page.SendMessage(WM_KEYDOWN, nChar, 0);
}

void CHKModuleViewWnd::OnKeyUp(UINT nChar, UINT, UINT) {
  if (m_Page.m_hWnd) m_Page.SendMessage(WM_KEYUP, nChar, 0);
}

LRESULT CHKModuleViewWnd::OnSetSymbolMsg(WPARAM wParam, LPARAM) {
  const char* symbol = reinterpret_cast<const char*>(wParam);
  // A null or empty symbol is ignored and the page keeps the one it has.
  if (symbol && *symbol) {
    SetModuleSymbol(symbol);
    InvalidateTitle();
  }
  return 0;
}

LRESULT CHKModuleViewWnd::OnReloadMsg(WPARAM, LPARAM) {
  if (m_Page.m_hWnd) m_Page.ReloadData();
  return 1;
}

LRESULT CHKModuleViewWnd::OnColorMsg(WPARAM, LPARAM) {
  ForEachIndexWnd([](ITickChild* p) { p->OnColorChange(); });
  // The message does not travel to child windows by itself, so the page is sent its own copy.
  if (m_Page.m_hWnd) m_Page.SendMessage(WM_COLORSCHEME_CHANGED, 0, 0);
  InvalidateTitle();
  return 0;
}

void CHKModuleViewWnd::OnFontCmd(UINT nID) {
  CTickModeData& data = m_Page.GetSettings();
  // 6105 enlarges, 6106 shrinks and 6107 resets. Each call reports whether the size changed, and
  // without a change the layout is left alone.
  const BOOL bChanged = nID == 6105 ? data.IncreaseFontSize() : nID == 6106 ? data.DecreaseFontSize() : data.ResetFontSize();
  if (bChanged) ApplyFontSettings();
}

void CHKModuleViewWnd::OnUpdateFontCmd(CCmdUI* pCmdUI) { m_Page.GetSettings().OnUpdateFontCmd(pCmdUI); }

// The title height follows the font, so the strip's windows and the page are placed anew before
// the children lay out their contents. Under the notice a repaint is enough for what is visible.
void CHKModuleViewWnd::ApplyFontSettings() {
  if (!m_Page.m_hWnd) return;
  PlaceIndexWindows();
  CRect client;
  GetClientRect(&client);
  const int title = GetTitleHeight();
  m_Page.MoveWindow(0, title, client.Width(), std::max(0, client.Height() - title));
  if (!ShowsHongKongSymbol()) return Invalidate();
  ForEachIndexWnd([](ITickChild* p) { p->OnFontChange(); });
  InvalidateTitle();
  m_Page.RelayoutChildren();
}

void CHKModuleViewWnd::EnableDataNotify(BOOL bEnable) {
  m_Page.ShowPane(bEnable);
  ForEachIndexWnd([bEnable](ITickChild* p) { p->OnShowChild(bEnable); });
}

BOOL CHKModuleViewWnd::GetCurrentSymbol(CString& strSymbol) {
  return m_Page.GetSettings().GetActiveSymbol(strSymbol) && !strSymbol.IsEmpty();
}

BOOL CHKModuleViewWnd::GetNavText(CString& strText) {
  // FALSE with an empty text tells the caller there is no tab state to use.
  strText = m_Page.m_hWnd ? m_Page.GetTabState() : CString();
  return !strText.IsEmpty();
}

// ---- the address and its list

CString CHKModuleViewWnd::StepSymbolOf(const CString& strQuery) {
  // For "A|L1;PG,B|L2" the part after the mark is "B|L2" and the result is B; without the mark,
  // "A|L1" gives A.
  CString part = strQuery;
  const int at = part.Find(kStepMark);
  if (at >= 0) part = part.Mid(at + 4);
  const int bar = part.Find('|');
  return bar < 0 ? part : part.Left(bar);
}

CString CHKModuleViewWnd::ListTextOf(const CString& strAddress) {
  CString part = strAddress;
  const int at = part.Find(kStepMark);
  // Cutting at the mark makes its section decide alone: "A|L1;PG,B|L2;X" gives L2, while
  // "A|L1;PG,B" gives an empty text, not L1.
  if (at >= 0) part = part.Mid(at);
  const int bar = part.Find('|');
  if (bar < 0) return CString();
  CString list = part.Mid(bar + 1);
  // The list id ends where the typed command's suffix begins.
  const int semi = list.Find(';');
  if (semi >= 0) list = list.Left(semi);
  return list;
}

CString CHKModuleViewWnd::ReplaceSymbolParts(const CString& strAddress, const CString& strOld, const CString& strNew) {
  const int q = strAddress.Find('?');
  if (q < 0 || strOld.IsEmpty()) return strAddress;
  CString out = strAddress.Left(q + 1);
  CString rest = strAddress.Mid(q + 1);
  // A symbol part runs from its start to the first "|" or ";"; the first one opens the query, the others follow ";PG,".
  auto takeSymbol = [&](CString& from) {
    int end = 0;
    while (end < from.GetLength() && from[end] != '|' && from[end] != ';') end++;
    // The symbol moves from the input to the output, while its terminator stays in the input. A
    // mark directly after a symbol is thus still found by the loop below.
    const CString symbol = from.Left(end);
    out += symbol.CompareNoCase(strOld) == 0 ? strNew : symbol;
    from = from.Mid(end);
  };
  takeSymbol(rest);
  // Output plus remaining text is the full address at every turn, and each turn removes at least
  // the four characters of the mark, so the loop ends.
  for (int at = rest.Find(kStepMark); at >= 0; at = rest.Find(kStepMark)) {
    out += rest.Left(at + 4);
    rest = rest.Mid(at + 4);
    takeSymbol(rest);
  }
  return out + rest;
}

int CHKModuleViewWnd::StepIndex(int nIndex, int nCount, BOOL bNext) {
  // With 5 entries, next from 4 gives 0 and previous from 0 gives 4; a single entry gives itself.
  // An empty list gives -1, which callers must test before indexing.
  if (nCount <= 0) return -1;
  if (nIndex < 0) return 0;
  int i = bNext ? nIndex + 1 : nIndex - 1;
  if (i >= nCount) i = 0;
  if (i < 0) i = nCount - 1;
  return i;
}

CString CHKModuleViewWnd::GetUrlListText() {
  CzephDoc* pDoc = m_Page.GetHostDocument();
  return pDoc ? ListTextOf(pDoc->GetUrlQuery()) : CString();
}

CString CHKModuleViewWnd::GetUrlStepSymbol() {
  CzephDoc* pDoc = m_Page.GetHostDocument();
  return pDoc ? StepSymbolOf(pDoc->GetUrlQuery()) : CString();
}

// Reads both the list and the starting symbol from the document's address, not from the page. A
// missing document, list, symbol or manager, or a list id that does not parse, gives an empty
// result.
CString CHKModuleViewWnd::StepSymbol(BOOL bNext) {
  const CString listText = GetUrlListText(), current = GetUrlStepSymbol();
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  CListID id;
  if (listText.IsEmpty() || current.IsEmpty() || !pMgr || !id.FromString(listText)) return CString();
  CStockList* pList = nullptr;
  if (!pMgr->CreateSymbolList(&id, &pList, 0) || !pList) return CString();
  int found = -1;
  const int count = pList->GetCount();
  // Stops at the first match, so a symbol listed twice counts at its first position.
  for (int i = 0; i < count && found < 0; i++) {
    CString s;
    if (pList->GetSymbolID(i, s) && s.CompareNoCase(current) == 0) found = i;
  }
  CString next;
  const int i = StepIndex(found, count, bNext);
  if (i >= 0) pList->GetSymbolID(i, next);
  // Matches the successful CreateSymbolList; there is no return between the two, and the neighbour
  // is read before the list is let go.
  pList->Release();
  return next;
}

void CHKModuleViewWnd::OnStepSymbol(UINT nID) {
  const CString next = StepSymbol(nID == 6205);
  if (next.IsEmpty()) return;
  if (CzephDoc* pDoc = m_Page.GetHostDocument()) {
    // The address is rewritten before the message is sent. When its step symbol then equals the
    // new one, SetModuleSymbol finds nothing to change and adds no second history entry.
    const CString address = ReplaceSymbolParts(pDoc->GetPageUrl().GetUrl(), m_Page.GetUrlSymbol(), next);
    pDoc->SetPageUrl(address);
    pDoc->AddToHistory();
  }
  // Sent, not posted: the pointer refers to a local string that must live until the handler
  // returns.
  SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(next)), 0);
}

void CHKModuleViewWnd::SetModuleSymbol(const CString& strSymbol) {
  if (CzephDoc* pDoc = m_Page.GetHostDocument()) {
    const CString step = GetUrlStepSymbol();
    // Setting the symbol the address already names, whatever its case, leaves address and history
    // untouched.
    if (step.CompareNoCase(strSymbol) != 0) {
      pDoc->SetPageUrl(ReplaceSymbolParts(pDoc->GetPageUrl().GetUrl(), step, strSymbol));
      pDoc->AddToHistory();
    }
  }
  m_Page.SetSymbol(strSymbol, FALSE);
  // Must follow SetSymbol, since the choice between page and notice reads the page's key. The full
  // repaint covers a change in either direction.
  ShowPageAsSymbol();
  Invalidate();
}

// ---- printing

void CHKModuleViewWnd::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo* pInfo) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  const int w = std::max(1, client.Width()), h = std::max(1, client.Height());
  const int V = pDC->GetDeviceCaps(VERTRES), Hz = pDC->GetDeviceCaps(HORZRES);
  // A whole-number scale from the tighter direction, less the margins. A 800 x 600 view on 4800 x
  // 6600 dots compares 11 with 6 and takes (4800 - 300) / 800 = 5. The 4000-dot picture is then
  // shifted by (4800 - 4000) / 2 = 400. The client size is at least 1 to avoid dividing by zero,
  // and so is the scale, so that the picture never vanishes.
  int d = V / h < Hz / w ? (V - 400) / h : (Hz - 300) / w;
  d = std::max(1, d);
  const int dx = nOrientation == 1 || nOrientation == 2 ? (Hz - w * d) / 2 : 0;
  const int dy = nOrientation == 1 || nOrientation == 2 ? 200 : 0;
  CColorScheme* pScheme = SchemeOf(this);
  // Header and footer are printed just when the print job has a page count.
  if (pInfo && pInfo->m_pPD && pInfo->m_pPD->m_pd.nMaxPage) {
    const int saved = pDC->SaveDC();
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(w, h);
    // Two device dots per logical unit, hence the halved coordinates. The header's bottom at 100
    // is dot 200, where the picture starts in orientations 1 and 2. The window extent is set
    // first, as isotropic mapping requires.
    pDC->SetViewportExt(2 * w, 2 * h);
    pDC->SetTextColor(pScheme ? pScheme->GetColor(46) : RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    CFont* pFont = RoleFont(m_Page.GetSettings(), 0);
    CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
    CString title, pages;
    if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr) pMain->GetWindowText(title);
    CString fmt;
    fmt.LoadString(47021);
    pages.Format(fmt, static_cast<int>(pInfo->m_nCurPage), static_cast<int>(pInfo->m_pPD->m_pd.nMaxPage));
    CRect header(75, 0, (Hz - 150) / 2, 100);
    pDC->DrawText(title, header, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    pDC->DrawText(pages, header, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    // The footer's time in 24 hours.
    const time_t now = time(nullptr);
    struct tm t {};
    localtime_r(&now, &t);
    CString stamp;
    stamp.Format("%d/%d/%d %0.2d:%0.2d:%0.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    CRect footer(75, (V - 100) / 2, (Hz - 150) / 2, V / 2);
    pDC->DrawText(stamp, footer, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    if (pOld) pDC->SelectObject(pOld);
    // Drops the header's mapping, so the picture's scale and offset below start from the caller's
    // DC state.
    pDC->RestoreDC(saved);
  }
  const int saved = pDC->SaveDC();
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(d * w, d * h);
  pDC->OffsetViewportOrg(dx, dy);
  DrawTo(pDC, 1);
  pDC->RestoreDC(saved);
  Log()(64).Write("CHKModuleViewWnd::OnPrintView - scale %d at %d,%d", d, dx, dy);
}

// ---- drawing tools and links

void CHKModuleViewWnd::OnToolCmd(UINT nID) {
  // The range 6231 to 6245 becomes tool 0 to 14.
  const int t = static_cast<int>(nID) - 6231;
  const HCURSOR hCursor = LoadToolCursor(this, t);
  CToolMgr* pMgr = m_Page.GetSafeHwnd() ? m_Page.GetToolMgr() : nullptr;
  if (!pMgr) return;
  // The active tool's command again puts it down.
  if (t != 0 && pMgr->GetActiveToolID() == t) {
    if (const auto& fnHide = GetPageViewHooks().fnHideTradeBar) fnHide(this);
    pMgr->SetActiveTool(0);
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    return;
  }
  auto* pHost = dynamic_cast<CToolPaneBase*>(m_Page.GetToolHostWnd());
  if (!pHost) return;
  // The arrow needs no consent; another tool becomes active if the page's tool host accepts it.
  const BOOL bAccepted = t == 0 || pHost->CanUseTool(t);
  if (bAccepted) pMgr->SetActiveTool(t);
  ::SetCursor(hCursor);
  if (t == 13 && bAccepted) m_Page.SendMessage(WM_PANE_TOOL_SELECTED, 13, 1);
}

void CHKModuleViewWnd::OnUpdateToolCmd(CCmdUI* pCmdUI) {
  const int t = static_cast<int>(pCmdUI->m_nID) - 6231;
  CToolMgr* pMgr = m_Page.GetSafeHwnd() ? m_Page.GetToolMgr() : nullptr;
  auto* pHost = m_Page.GetSafeHwnd() ? dynamic_cast<CToolPaneBase*>(m_Page.GetToolHostWnd()) : nullptr;
  // Checks the tool that is active now and enables it under the same conditions OnToolCmd applies,
  // so without a tool host even the arrow is disabled.
  pCmdUI->SetCheck(pMgr && pMgr->GetActiveToolID() == t);
  pCmdUI->Enable(pHost && (t == 0 || pHost->CanUseTool(t)));
}

void CHKModuleViewWnd::OnOpenTitledLink(UINT nID) {
  CString symbol;
  // The symbol is fetched inside the condition, so the emptiness test must come after it.
  if (!m_Page.GetSafeHwnd() || !m_Page.GetSettings().GetActiveSymbol(symbol) || symbol.IsEmpty()) return;
  if (const auto& fn = GetPaneHooks().fnOpenTitledLink) fn(this, symbol, nID == 6477);
}
