/*
 * The quote pane built here shows one option series in the option board, from settings it holds
 * itself. Filling those settings comes before the base set-up, and the fonts handed in are put
 * back whenever the settings are reset. Mouse input is split by the title strip: a click there
 * posts a link for the active symbol and a right click opens the symbol menu, while a right click
 * elsewhere goes to the parent. Two ranges of menu commands pass on to the main frame.
 */
#include "OptionQuotePanes.h"

#include <ListID.h>
#include <zephStock.h>

#include <memory>

#include "PaneWnd.h"

// The put pane has no message map of its own, so it runs on the handlers mapped below for the call
// pane.
IMPLEMENT_DYNCREATE(CCallQuotePaneWnd, CTickPaneWnd)
IMPLEMENT_DYNCREATE(CPutQuotePaneWnd, CCallQuotePaneWnd)

BEGIN_MESSAGE_MAP(CCallQuotePaneWnd, CTickPaneWnd)
  ON_WM_SETCURSOR()
  ON_WM_CONTEXTMENU()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_COMMAND_RANGE(3501, 4000, OnForwardToMain)
  ON_COMMAND_RANGE(6729, 6730, OnForwardToMain)
END_MESSAGE_MAP()

namespace {
// The add-to-list item of the symbol menu (6118 adds the symbol to a user list).
constexpr UINT kAddToListText = 40034;
}  // namespace

CRuntimeClass* CCallQuotePaneWnd::GetChildClassFor(int nKind) {
  // The table class is looked up by name among the registered runtime classes, so the put pane
  // changes its table by overriding the name alone; an unknown name gives NULL.
  return nKind == 1 ? CRuntimeClass::FromName(GetTableClassName()) : nullptr;
}

void CCallQuotePaneWnd::SetFonts(int nSize, const CString& strTextFace, const CString& strDigitFace) {
  m_nFontSize = nSize;
  m_strTextFace = strTextFace;
  m_strDigitFace = strDigitFace;
  ApplyFonts();
}

void CCallQuotePaneWnd::ApplyFonts() {
  if (m_nFontSize > 0) {
    m_modeData.SetFontSize(m_nFontSize);
    m_modeData.SetTextFontFace(m_strTextFace);
    m_modeData.SetDigitFontFace(m_strDigitFace);
    m_modeData.SetUseUserFont(0);
  } else {
    m_modeData.SetUseUserFont(1);
  }
}

void CCallQuotePaneWnd::ResetModeData() {
  CListID list;
  list.SetData(5, "", 1);
  m_modeData.SetSymbolList(list);
  m_modeData.SetLayout(1);
  m_modeData.SetSubchart(2);
  m_modeData.UpdateShowTab(0);
  m_modeData.UpdateInd(0);
  m_modeData.UpdateShowInd(0);
  m_modeData.SetShowBenchmark(0);
  ApplyFonts();
}

void CCallQuotePaneWnd::InitPane() {
  // Settings first, so whatever the base set-up reads through GetModeDataOfKind is already filled
  // in.
  ResetModeData();
  CTickPaneWnd::InitPane();
}

BOOL CCallQuotePaneWnd::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}

void CCallQuotePaneWnd::OnContextMenu(CWnd*, CPoint point) {
  CPoint client = point;
  ScreenToClient(&client);
  // Off the title strip the option pane opens its own menu.
  if (!GetTitleRect().PtInRect(client)) {
    // The parent gets the unconverted point, since WM_CONTEXTMENU carries screen coordinates.
    if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
    return;
  }
  CStockKey* pKey = GetStockKey();
  auto& fnSymbolMenu = GetPaneHooks().fnSymbolMenu;
  if (!pKey || !fnSymbolMenu || !CanUseMenu()) return;
  std::unique_ptr<CMenu> pMenu(fnSymbolMenu(this, pKey));
  if (!pMenu) return;
  OpenSymbol(pKey, GetTickModeData() ? const_cast<CListID*>(GetTickModeData()->GetSymbolList(1)) : nullptr, "");
  const CRect& rcTitle = GetTitleRect();
  CPoint pt(rcTitle.left, rcTitle.bottom);
  ClientToScreen(&pt);
  SetMenuSymbol("");
  CString text;
  text.LoadString(kAddToListText);
  pMenu->AppendMenu(MF_STRING, kAddToList, text);
  SetMenuOpen(TRUE);
  TrackPaneMenu(pMenu.get(), pt);
  SetMenuOpen(FALSE);
}

BOOL CCallQuotePaneWnd::OpenTitleLink(CPoint point) {
  CString strSymbol;
  if (!GetStockKey() || !GetTitleRect().PtInRect(point) || !m_modeData.GetActiveSymbol(strSymbol) ||
      strSymbol.IsEmpty())
    return FALSE;
  PostListLink(strSymbol, nullptr);
  return TRUE;
}

void CCallQuotePaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  OpenTitleLink(point);
  CWnd::OnLButtonDown(nFlags, point);
}

void CCallQuotePaneWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!OpenTitleLink(point)) CTickPaneWnd::OnLButtonDblClk(nFlags, point);
}

void CCallQuotePaneWnd::OnForwardToMain(UINT nID) {
  // The hook may be unset or find no frame; the command is then dropped.
  auto& fn = GetPaneHooks().fnMainFrame;
  if (CWnd* pFrame = fn ? fn(this) : nullptr) pFrame->SendMessage(WM_COMMAND, nID, 0);
}
