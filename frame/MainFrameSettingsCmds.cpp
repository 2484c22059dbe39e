// The main frame's commands that change the user's settings (colour schemes,
// the sales tab's colour style, system parameters, symbol and field colours,
// accelerators) or call a service (the data service's commands, the other
// account's login, module pages, the separate browser, Escape), routed before
// the frame's message map.
#include <objbase.h>

#include <XTPCommandBars.h>
#include <XTPShortcutManager.h>
#include <XTPToolBar.h>
#include <exdisp.h>

#include "AlertInspectBar.h"
#include "AppPath.h"
#include "DealMgr.h"
#include "FrameMgr.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "miniLumoApp.h"
#include "MainFrame.h"
#include "MgrQuill.h"
#include "ModalGuard.h"
#include "ModuleMap.h"
#include "NoticeWnd.h"
#include "PageDoc.h"
#include "PageNoMap.h"
#include "PageFileDlgs.h"
#include "PageNoTableDlg.h"
#include "PageUrl.h"
#include "ChildView.h"
#include "RecentSymbols.h"
#include "ColorRowDlgs.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "SysparamDlg.h"
#include "TypedCodeTable.h"
#include "UserHtml.h"
#include "UIntArray2.h"
#include "VeltProxy.h"
#include "ZephLog.h"
#include "zephDoModal.h"
#include "ZephTitleMgr.h"
#include "ZephToolBar.h"
#include "ZephAppBase.h"
#include "zephStock.h"
#include "FrameText.h"

namespace {

const UINT WM_SALES_COLOR_CHANGED = WM_USER + 523;  // 1547
const UINT kIdsSysParamTitle = 60090;
const UINT kIdsBrowserHome = 39999;
const UINT kCmdFrameMgrReload = 9253;
const UINT kCmdTradeServiceDlg = 1936;
const UINT kCmdPreviewClose = 0xE300;
const UINT kCmdLeaveZoom = 6206;
const UINT kCmdEscapeFallback = 6201;
// OpenModuleGroupItem passes this number twice: once to find the map and once to pick the list
// inside it, so the two must stay the same.
const int kModuleGroup = 1104;
const int kAreaField = 136;
// LoadAccelerators picks one of these two accelerator tables by the keyboard type.
const UINT kAccelDefault = 15;
const UINT kAccelKeyboard = 16;

// The log is built on the first call and then shared by all the functions of this file that write
// to it.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

using frame_text::Text;

// Gives null when the running application object is of another class, so callers test the result
// before use.
CZephAppBase* App() { return dynamic_cast<CZephAppBase*>(AfxGetApp()); }

// Sends a bare command number to the data service; the other arguments are fixed fillers. The menu
// commands and the colour dialog both come through here.
void KorrCommand(int nCommand) { KorrCall("", -1, nCommand, ""); }

// The scheme's starting colours of the first six symbol classes.
const int kClassColorBase[6] = {389, 392, 410, 413, 416, 419};
// Later classes: text, background, selection.
const COLORREF kDefaultClassColors[3] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 128)};

// Returns FALSE without copying when a path is empty, when both paths are the same apart from
// letter case, or when the source is absent. A user whose folder does not change therefore never
// has a file copied onto itself.
BOOL CopyIfPresent(const CString& from, const CString& to) {
  if (from.IsEmpty() || to.IsEmpty() || from.CompareNoCase(to) == 0) return FALSE;
  if (::GetFileAttributesA(from) == INVALID_FILE_ATTRIBUTES) {
    Log()(16).Write("CMainFrame - %s is not there to copy", (LPCSTR)from);
    return FALSE;
  }
  // The last argument FALSE lets the copy replace a file already at the target.
  if (!::CopyFileA(from, to, FALSE)) {
    Log()(8).Write("CMainFrame - %s cannot be written (%lu)", (LPCSTR)to, (unsigned long)::GetLastError());
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// ---- colours

void CMainFrame::SelectColorScheme(int nIndex) {
  // Only the member changes here; SaveFrameSettings writes it to the registry and
  // LoadFrameSettings applies it again at the next start.
  m_nColorSet = nIndex;
  if (m_pColorScheme) {
    m_pColorScheme->LoadStyle(nIndex);
    m_pColorScheme->SetStyle(nIndex);
  }
  // The two TRUE arguments reach nested children too, but only windows that have a permanent MFC
  // object.
  SendMessageToDescendants(WM_COLORSCHEME_CHANGED, 0, 0, TRUE, TRUE);
  // The companion is not a descendant of this frame, so the broadcast above misses it and it is
  // told through its window handle.
  if (IMiniLumo* companion = m_pMgr ? m_pMgr->GetCompanion() : nullptr)
    if (HWND h = companion->GetSafeHwnd(); h && ::IsWindow(h)) ::SendMessageA(h, WM_COLORSCHEME_CHANGED, 0, 0);
  // Posted rather than sent, so the alert bar takes up the colours after this call has returned.
  if (CAlertInspectBar* alert = GetAlertInspectBar(); alert && alert->m_hWnd) alert->PostMessage(WM_COLORSCHEME_CHANGED);
}

void CMainFrame::SelectSalesColorStyle(int nSwitch) {
  // The choice is kept even when no sales tab is active, so that it can be saved and shown as the
  // menu's check mark.
  m_nMatchColorSet = nSwitch;
  if (m_pColorScheme) {
    const BOOL sales = m_nActiveTabId >= 0 && m_status.m_hWnd && m_status.GetTabMode(m_nActiveTabId) == 2;
    // Only a tab of mode 2 takes the sales style. There nSwitch 1 loads style 2 and nSwitch 0
    // loads style 0; on any other tab the frame's own m_nColorSet is loaded again, so the look
    // stays as it was.
    const int style = sales ? (nSwitch ? 2 : 0) : m_nColorSet;
    m_pColorScheme->LoadStyle(style);
    m_pColorScheme->SetStyle(style);
    m_pColorScheme->SetSpecialMode(sales);
  }
  SendMessageToDescendants(WM_SALES_COLOR_CHANGED, 0, 0, TRUE, TRUE);
}

// Edits three colours a row, for the quote fields or the symbol classes. Rows are gathered first,
// filled from the saved text or the defaults, shown, and on OK flattened back into one list. The
// row order is the saved order: colours are stored by position, without the row's ID.
void CMainFrame::RunColorDialog(BOOL bFields) {
  CModalGuard guard(this);
  if (!guard || !g_pSysParam || !m_pColorScheme) return;
  std::vector<ColorRowRec> rows;
  if (bFields) {
    // Without a title manager no rows are added, and the empty check below ends the call before a
    // dialog shows.
    CZephTitleMgr* titles = g_pStockMgr ? g_pStockMgr->GetTitleMgr() : nullptr;
    for (int i = 0; titles && i < titles->GetFieldCount(); i++) {
      ColorRowRec r;
      r.nID = titles->GetFieldID(i);
      r.strName = titles->GetFieldName(r.nID);
      rows.push_back(r);
    }
  } else if (CPtrArray* classes = CStockKey::GetInfoArray(6)) {
    for (INT_PTR i = 0; i < classes->GetSize(); i++) {
      auto* row = static_cast<CStringArray*>(classes->GetAt(i));
      ColorRowRec r;
      r.nID = static_cast<int>(i);
      // The class name is the second text of the row, else the first, else empty, so a short or
      // missing row still keeps its place in the list.
      r.strName = row && row->GetSize() > 1 ? row->GetAt(1) : row && row->GetSize() ? row->GetAt(0) : CString();
      rows.push_back(r);
    }
  }
  if (rows.empty()) return;
  CUIntArray colors;
  // Fields pass no scheme, so their missing colours come from the fixed defaults and not from the
  // symbol class entries.
  BuildEntryColors(bFields ? g_pSysParam->GetFieldColor() : g_pSysParam->GetSymbolColor(), int(rows.size()),
                   bFields ? nullptr : m_pColorScheme.get(), colors);
  // Colour c of row i sits at i * 3 + c - 1, since the dialog's columns count from 1. Row 2,
  // column 3 reads entry 8.
  for (size_t i = 0; i < rows.size(); i++)
    for (int c = 1; c <= 3; c++) rows[i].Color(c) = static_cast<int>(colors[static_cast<INT_PTR>(i * 3 + c - 1)]);
  // Each colour column offers the scheme's first 64 colours.
  COLORREF palette[64];
  for (int i = 0; i < 64; i++) palette[i] = m_pColorScheme->GetColor(i);
  CSymbolColorDlg symbols(this);
  CFieldColorDlg fields(this);
  // Both dialogs are built but only the chosen one is filled and shown; the shared base class lets
  // the code below serve either.
  CColorRowsDlg& dlg = bFields ? static_cast<CColorRowsDlg&>(fields) : symbols;
  if (!bFields) {
    COLORREF scheme[18];
    // Six classes of three colours each: i = 7 gives class 2, colour 1, which is scheme entry 410
    // + 1 = 411.
    for (int i = 0; i < 18; i++) scheme[i] = m_pColorScheme->GetColor(kClassColorBase[i / 3] + i % 3);
    symbols.SetSchemeColors(scheme);
  }
  dlg.SetRows(static_cast<int>(rows.size()), rows.data());
  for (int c = 0; c < 3; c++) dlg.SetColumnPalette(c, 64, palette, c == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
  if (dlg.DoModal() != IDOK) return;
  dlg.GetRows(static_cast<int>(rows.size()), rows.data());
  CUIntArray2 chosen;
  // Flattens the rows in the same order as they were filled above; BuildEntryColors relies on that
  // order and on exactly three values a row when it reads the text back.
  for (ColorRowRec& r : rows)
    for (int c = 1; c <= 3; c++) chosen.Add(static_cast<UINT>(r.Color(c)));
  if (bFields) {
    m_pColorScheme->SetFieldColorList(chosen);
    g_pSysParam->SetFieldColor(chosen.ToString());
  } else {
    m_pColorScheme->SetSymbolColorList(chosen);
    g_pSysParam->SetSymbolColor(chosen.ToString());
  }
  // Must follow the setters above, as it is the parameters' new text that is to be saved.
  g_pSysParam->SaveAndNotify();
  SendMessageToDescendants(WM_COLORSCHEME_CHANGED, 0, 0, TRUE, TRUE);
  // Every frame's scheme takes the saved colours, not only this one's.
  if (m_pMgr) bFields ? m_pMgr->ReloadUserColors() : m_pMgr->ReloadSelectColors();
  KorrCommand(24);
}

// Turns saved text into nCount * 3 colours, three a row. pScheme may be null.
void BuildEntryColors(const CString& strSaved, int nCount, CColorScheme* pScheme, CUIntArray& colors) {
  CUIntArray2 saved;
  colors.RemoveAll();
  // The saved list is taken whole or not at all. With 8 rows it must hold 24 values; a list of 21,
  // left from a time with 7 rows, is dropped and all rows get their defaults.
  if (saved.FromString(strSaved) && saved.GetSize() == INT_PTR(nCount) * 3) {
    colors.Copy(saved);
    return;
  }
  // With a scheme, the first six classes start from its entries: class 1 gets 392, 393 and 394.
  // Class 6 and later, or every row when there is no scheme, get the fixed white, black and dark
  // blue.
  for (int i = 0; i < nCount; i++)
    for (int k = 0; k < 3; k++)
      colors.Add(pScheme && i < 6 ? UINT(pScheme->GetColor(kClassColorBase[i] + k)) : UINT(kDefaultClassColors[k]));
}

// ---- system parameters

BOOL CFrameSysparamHost::GetHotKey(int nIndex, UINT& nVirtKey) {
  CFrameMgr* mgr = m_pFrame ? m_pFrame->GetFrameMgr() : nullptr;
  const int key = mgr ? mgr->GetSavedValue(nIndex) : 0;
  // Zero or less counts as no saved key; nVirtKey is then left as the caller set it.
  if (key <= 0) return FALSE;
  nVirtKey = UINT(key);
  return TRUE;
}

// The manager hooks the key, saves it in the hot-key file and renames the menu items.
BOOL CFrameSysparamHost::SetHotKey(int nIndex, UINT nVirtKey) {
  CFrameMgr* mgr = m_pFrame ? m_pFrame->GetFrameMgr() : nullptr;
  if (!mgr) return ISysparamDlgHost::SetHotKey(nIndex, nVirtKey);
  // A key equal to the saved one succeeds at once, without asking the manager to hook it again.
  return mgr->GetSavedValue(nIndex) == int(nVirtKey) || mgr->ChangeHotkey(nIndex, int(nVirtKey));
}

// A custom page is chosen among the user's page files.
BOOL CFrameSysparamHost::ChoosePageFile(CWnd* pParent, CString& strFile) {
  COpenPageDlg dlg(pParent, 1);
  // On cancel or an empty choice strFile keeps its former value.
  if (zephDoModal(&dlg) != IDOK || dlg.m_strPath.IsEmpty()) return FALSE;
  strFile = dlg.m_strPath;
  return TRUE;
}

// The slot's entry of the frame's start-page choices.
BOOL CFrameSysparamHost::GetProgramHomePage(int nSlot, CString& strName, CString& strUrl) {
  if (!m_pFrame) return FALSE;
  m_pFrame->GetStartPageChoice(nSlot, strUrl, strName);
  // The address alone decides success; strName may have been filled even when this returns FALSE.
  return !strUrl.IsEmpty();
}

// The list the symbol boxes drop down; the emptied list is written at exit.
BOOL CFrameSysparamHost::ClearRecentSymbols() {
  GetRecentSymbols().Clear();
  return TRUE;
}

BOOL CFrameSysparamHost::ShowHelp() {
  CZephAppBase* app = App();
  if (!app) return ISysparamDlgHost::ShowHelp();
  app->WinHelp();
  return TRUE;
}

// Runs the dialog, reloads the keys, saves, and then moves the user's data when the
// save-by-account choice was switched. The order matters from there on: copies need the old
// folders, which can no longer be asked for once the user ID changes.
void CMainFrame::RunSysParamDialog() {
  CModalGuard guard(this);
  if (!guard || !g_pSysParam) return;
  // Read before the dialog opens, because the dialog may change it and the difference decides
  // whether data is copied.
  const BOOL byAccountBefore = g_pSysParam->GetSaveSettingByAcc();
  CFrameSysparamHost host(this);
  CSysparamDlg dlg(Text(kIdsSysParamTitle), this, 0, nullptr, &host);
  if (dlg.DoModal() != IDOK) return;
  // The manager passes the reload on to every frame, this one included; without a manager window
  // this frame reloads itself.
  if (m_pMgr && m_pMgr->m_hWnd)
    m_pMgr->SendMessage(WM_COMMAND, kCmdFrameMgrReload, 0);
  else
    OnFrameMgrReload();
  g_pSysParam->SaveAndNotify();
  const BOOL byAccount = g_pSysParam->GetSaveSettingByAcc();
  const BOOL changed = byAccount != byAccountBefore;
  if (changed && m_pMgr) {
    m_pMgr->CopyUserDataSet(byAccount);
    m_pMgr->CopyFrameSettings(byAccount);
  }
  if (!g_pAppPath) return;
  // Both folders must be read before SetUserId below, after which the same calls answer for the
  // new user.
  const CString oldData = g_pAppPath->GetUserDataFolder(), oldUser = g_pAppPath->GetUserFolder(TRUE);
  // Set after each OK, even when the choice is unchanged. An empty ID stands for settings that are
  // not kept by account.
  g_pAppPath->SetUserId(byAccount && g_pStockMgr ? g_pStockMgr->GetUserFolderName() : CString());
  if (!changed) return;
  const CString newData = g_pAppPath->GetUserDataFolder();
  CopyIfPresent(oldData + "\\SysParam.xml", newData + "\\SysParam.xml");
  // The copied page numbers still name pages of the old user folder (a user without any has no file).
  if (::GetFileAttributesA(newData + "\\PageNo.xml") != INVALID_FILE_ATTRIBUTES)
    g_PageNoMap.ReplaceInFile(oldUser, g_pAppPath->GetUserFolder(TRUE), newData);
  // Loaded only after the file's paths have been rewritten, so the map in memory names pages of
  // the new folder.
  g_PageNoMap.LoadFromFolder(newData);
  CopyIfPresent(oldData + "\\AutoPlayList.xml", newData + "\\AutoPlayList.xml");
}

// ---- accelerators and the frame manager's reload

void CMainFrame::LoadAccelerators() {
  const BOOL keyboard = g_pSysParam && g_pSysParam->GetKeyBoardType() != 0;
  // Recorded even when there is no shortcut manager to load the table into.
  m_nAccelTable = keyboard ? kAccelKeyboard : kAccelDefault;
  CXTPCommandBars* bars = GetCommandBars();
  CXTPShortcutManager* keys = bars ? bars->GetShortcutManager() : nullptr;
  if (!keys) return;
  if (!keys->SetAccelerators(m_nAccelTable)) Log()(8).Write("CMainFrame - accelerator table %u is missing", m_nAccelTable);
}

// Applies the present keyboard type to everything in this frame that depends on it: accelerators,
// typed codes and the open browser views.
void CMainFrame::OnFrameMgrReload() {
  LoadAccelerators();
  // The frame's typed codes for the keyboard type as it is now.
  if (m_pTypedCodes) m_pTypedCodes->Build(2, g_pSysParam ? g_pSysParam->GetKeyBoardType() : 0);
  // The browser views' pages leave keys to the hot keys by the keyboard type too.
  for (HWND h = m_hWndMDIClient ? ::GetWindow(m_hWndMDIClient, GW_CHILD) : NULL; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    // FromHandlePermanent gives null for a window without a lasting MFC object, so such children
    // are passed over and no temporary wrapper is made.
    auto* child = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h));
    auto* doc = child ? dynamic_cast<CzephDoc*>(child->GetActiveDocument()) : nullptr;
    if (auto* view = doc ? dynamic_cast<CHtmlViewWnd*>(doc->GetChildView()) : nullptr) view->ApplyKeyboardFilter();
  }
  // The bar layout is written only while the full-screen mode is 0.
  if (m_nFullScreenMode == 0) SaveBarLayout();
}

void CMainFrame::SetMessageBarText(const CString& strText) {
  // Any new text ends the tracking of a chart's cursor line, so CheckCursorLine will not clear a
  // message that came later.
  m_hCursorLineWnd = NULL;
  if (m_status.m_hWnd) m_status.SetWindowText(strText);
}

namespace {
// The pointer is over the window or one of its children, or the window has the capture.
BOOL PointerOver(HWND hWnd) {
  // While a window holds the capture, as in a drag, the pointer counts as over it even outside its
  // borders.
  if (::GetCapture() == hWnd) return TRUE;
  POINT pt;
  if (!::GetCursorPos(&pt)) return FALSE;
  const HWND hHit = ::WindowFromPoint(pt);
  return hHit && (hHit == hWnd || ::IsChild(hWnd, hHit));
}
}  // namespace

void CMainFrame::ShowCursorLine(CWnd* pWnd, const CString& strText) {
  // Must come first: it resets m_hCursorLineWnd, which is set again below. An empty text thus
  // clears the bar and leaves nothing tracked.
  SetMessageBarText(strText);
  if (!pWnd || !pWnd->GetSafeHwnd() || strText.IsEmpty()) return;
  m_hCursorLineWnd = pWnd->GetSafeHwnd();
  m_strCursorLine = strText;
  // Remembers where the pointer was at this moment. A line shown while the pointer was elsewhere
  // is then not removed merely because the pointer is not over the chart.
  m_bCursorLinePointer = PointerOver(m_hCursorLineWnd);
}

void CMainFrame::CheckCursorLine() {
  const HWND hWnd = m_hCursorLineWnd;
  if (!hWnd) return;
  // A chart that closed, went with its page, or that the pointer left
  // leaves no values of its own behind.
  const BOOL bStays = ::IsWindow(hWnd) && ::IsWindowVisible(hWnd) && (!m_bCursorLinePointer || PointerOver(hWnd));
  if (bStays) return;
  m_hCursorLineWnd = NULL;
  CString text;
  if (m_status.m_hWnd) m_status.GetWindowText(text);
  // Clears the bar only if it still shows the tracked line; text put there by another route stays.
  if (text == m_strCursorLine) SetMessageBarText(CString());
}

LRESULT CMainFrame::OnSetMessageString(WPARAM, LPARAM lParam) {
  SetMessageBarText(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
  // Paints the text at once, so it can be seen even when long work follows before the next paint
  // message.
  if (m_status.m_hWnd) m_status.UpdateWindow();
  return 0;
}

BOOL CMainFrame::IsActivePageLocked() {
  // The page layer keeps no page sets yet, so no page is locked.
  return FALSE;
}

BOOL CMainFrame::IsDataLogin() { return g_pStockMgr ? KorrIsLogin() : FALSE; }

// ---- Escape

void CMainFrame::OnEscape() {
  CView* view = GetCurrentView();
  if (!view) return;
  // Preview comes before all else. The close command is posted, so this handler has returned
  // before the preview goes.
  if (IsPrintPreviewShown()) {
    PostMessage(WM_COMMAND, kCmdPreviewClose, 0);
    return;
  }
  // The frame's own panels close one at a time; then the view's active pane
  // may take the key to leave its drawing tool before the frame goes back a page.
  auto* child = dynamic_cast<CChildViewWnd*>(view->m_hWnd ? view->GetDlgItem(1) : nullptr);
  // One press does one thing: the first branch that applies ends the chain. The notice window is
  // only hidden and can be shown again, while the next one is asked to close.
  if (m_pNoticeWnd && m_pNoticeWnd->m_hWnd && m_pNoticeWnd->IsWindowVisible()) {
    m_pNoticeWnd->ShowWindow(SW_HIDE);
  } else if (m_pAuxWnd && m_pAuxWnd->m_hWnd && m_pAuxWnd->IsWindowVisible()) {
    m_pAuxWnd->PostMessage(WM_CLOSE);
  } else if (IsRotating()) {
    StopPageRotation();
  } else if (!(child && child->CancelToolMode())) {
    PostMessage(WM_COMMAND, kCmdEscapeFallback, 0);
  }
}

// ---- module pages

void CMainFrame::OpenModulePage(UINT nID) {
  // A tab of mode 3 is left for tab 0 before the page opens.
  if (m_nActiveTabId >= 0 && m_status.m_hWnd && m_status.GetTabMode(m_nActiveTabId) == 3) SwitchTab(0, FALSE, FALSE);
  CString url;
  // Command 6275 gives module 8 and 6281 gives module 14, both inside the range 8 to 15 that
  // OnRecentPage looks for in stored addresses.
  url.Format("%s://%d", (LPCSTR)GetSchemeText(URL_SCHEME_MODULE), int(nID) - 6267);
  OpenUrl(url, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CMainFrame::OpenModuleGroupItem(UINT nID) {
  CModuleMap* map = GetModuleMapGroup(kModuleGroup);
  CModuleList list;
  if (!map || !map->GetModules(kModuleGroup, list)) return;
  const int index = int(nID) - 7051;
  // The command range 7051 to 7076 gives 0 to 25, but the list may be shorter, so the index is
  // checked against it.
  if (index < 0 || index >= list.GetCount()) return;
  CString symbol, listName;
  // The callback may be unset or may fail; either way the page opens without a symbol.
  if (!m_pageServices.currentSymbol || !m_pageServices.currentSymbol(symbol, listName)) symbol.Empty();
  CZephAppBase* app = App();
  CString url = list.GetItem(index).m_strUrl;
  if (app) url = app->ExpandUrlMacros(url, symbol.IsEmpty() ? nullptr : (LPCSTR)symbol);
  CPageUrl page;
  if (page.Parse(url) && page.GetScheme() == URL_SCHEME_HTTP) {
    CString area;
    // A symbol whose area cannot be read is dropped with it: the address then gets the default
    // area below and an empty symbol, never a symbol paired with the wrong area.
    if (symbol.IsEmpty() || !CStaticKey::GetFieldString(symbol, kAreaField, area)) {
      symbol.Empty();
      area.Empty();
    }
    if (area.IsEmpty()) area = "A-CN";
    url.Replace("[PELOSTKPAGE.AREA]", area);
    url.Replace("[PELOSTKPAGE.SYMBOL]", symbol);
  }
  AppendPageSymbolQuery(url);
  OpenUrl(url, 0);
}

// ---- routing

BOOL CMainFrame::UpdateSettingsCommand(UINT nID, CCmdUI* pCmdUI) {
  if (nID >= 6401 && nID <= 6406) {
    pCmdUI->SetRadio(int(nID - 6401) == m_nColorSet);
  } else if (nID == 6287 || nID == 6288) {
    // Exactly one of the pair is checked: 6288 when m_nMatchColorSet is not 0, 6287 when it is 0.
    pCmdUI->SetCheck((nID == 6288) == (m_nMatchColorSet != 0));
  } else if (nID == 6414 || nID == 6416 || nID == 6422) {
    pCmdUI->Enable(IsLoginConnected());
  } else if (nID == 6417 || nID == 6425) {
    // The login kind that cannot change its password here cannot open the service dialog either.
    pCmdUI->Enable(m_pMgr ? m_pMgr->IsCommandEnabled(1927) : IsLoginConnected());
  } else if (nID == 11069) {
    CDealMgr* deal = DealMgr();
    const CString tsid = CDealMgr::GetActServiceTSID();
    const int state = deal ? deal->TradeConnState(tsid) : 0;
    // With no deal manager the state is 0, so the first test fails and deal is not used.
    pCmdUI->Enable((state == 2 || state == 3) && !deal->IsTradeLogin(tsid));
  } else if (nID == 11071) {
    // nothing
  } else if (nID == 6438) {
    pCmdUI->Enable(KorrIsLogin());
  } else if (nID == 6281) {
    const int type = GetOrloServiceType();
    pCmdUI->Enable(type == 1 || type == 2 || type == 4);
  } else if ((nID >= 1910 && nID <= 1912) || nID == 1923 || nID == 1932 || nID == 1933 || nID == 1940 ||
             nID == 1941) {
    pCmdUI->Enable(m_pMgr ? m_pMgr->IsCommandEnabled(nID) : FALSE);
  } else {
    pCmdUI->Enable(TRUE);
  }
  return TRUE;
}

BOOL CMainFrame::RouteSettingsCommand(UINT nID, int nCode, void* pExtra) {
  // Every command handled below must be listed here too; one that is missing returns FALSE and
  // goes on to the frame's other routing.
  const BOOL known = (nID >= 6401 && nID <= 6406) || nID == 6287 || nID == 6288 || (nID >= 6410 && nID <= 6420) ||
                     nID == 6422 || nID == 11069 || nID == 11071 || nID == 6425 || nID == 6435 || nID == 6437 ||
                     nID == 6438 || nID == 6439 || nID == 6490 || (nID >= 6275 && nID <= 6281) ||
                     (nID >= 7051 && nID <= 7076) || (nID >= 1910 && nID <= 1912) || nID == 1923 || nID == 1932 ||
                     nID == 1933 || nID == 1940 || nID == 1941 || (nID >= 7006 && nID <= 7008) ||
                     nID == kCmdFrameMgrReload;
  if (!known) return FALSE;
  if (nCode == int(CN_UPDATE_COMMAND_UI)) return pExtra ? UpdateSettingsCommand(nID, static_cast<CCmdUI*>(pExtra)) : TRUE;
  if (nCode != CN_COMMAND) return FALSE;
  // Their menu state was answered above, which enables them; FALSE lets the command itself travel
  // on.
  if (nID >= 7006 && nID <= 7008) return FALSE;  // their commands are others'
  if (nID == kCmdFrameMgrReload) {
    // The frame manager's reload, sent to every frame.
    OnFrameMgrReload();
  } else if (nID >= 6401 && nID <= 6406) {
    SelectColorScheme(int(nID - 6401));
  } else if (nID == 6287 || nID == 6288) {
    SelectSalesColorStyle(nID == 6288 ? 1 : 0);
  } else if (nID == 6410) {
    CModalGuard guard(this);
    // Lists that changed are shown again in the first ten toolbars; the cast skips empty slots and
    // bars of another class.
    if (guard && g_pStockMgr && g_pStockMgr->DoSymbolListUI(this))
      for (int i = 0; i < 10; i++)
        if (auto* bar = dynamic_cast<CZephToolBar*>(m_pToolBars[i])) bar->RefreshListSelector();
  } else if (nID == 6411) {
    CModalGuard guard(this);
    if (guard && g_pStockMgr) g_pStockMgr->DoTitleListUI(this);
  } else if (nID >= 6412 && nID <= 6417) {
    // Maps the menu commands to the service's numbers: 6412 sends 6 and 6417 sends 11.
    KorrCommand(int(nID) - 6406);
  } else if (nID == 6418) {
    RunSysParamDialog();
  } else if (nID == 6419 || nID == 6420) {
    RunColorDialog(nID == 6420);
  } else if (nID == 6422 || nID == 11069) {
    if (CMgrQuill* quill = GetMgrQuill()) quill->LoginOtherAccount(this);
  } else if (nID == 6425) {
    if (m_pMgr && m_pMgr->m_hWnd) m_pMgr->SendMessage(WM_COMMAND, kCmdTradeServiceDlg, 0);
  } else if (nID == 6435) {
    VeltSymbolInfoToLog(0);
    if (CZephAppBase* app = App()) app->WinHelp();
  } else if (nID == 6437) {
    CModalGuard guard(this);
    if (guard) {
      CPageNoTableDlg dlg(this);
      dlg.DoModal();
    }
  } else if (nID == 6438) {
    KorrCommand(21);
  } else if (nID == 6439) {
    IWebBrowser2* browser = nullptr;
    // Starts the browser as a separate process, which needs COM to be initialised on this thread.
    // If it fails, nothing opens and the command still counts as handled.
    if (SUCCEEDED(::CoCreateInstance(CLSID_InternetExplorer, nullptr, CLSCTX_LOCAL_SERVER, IID_IWebBrowser2,
                                     reinterpret_cast<void**>(&browser))) &&
        browser) {
      browser->put_Visible(VARIANT_TRUE);
      const CString home = Text(kIdsBrowserHome);
      if (!home.IsEmpty()) {
        // The length is passed without the ending zero, so n counts only the characters;
        // SysAllocStringLen adds the terminator itself.
        const int n = ::MultiByteToWideChar(CP_ACP, 0, home, home.GetLength(), nullptr, 0);
        BSTR url = ::SysAllocStringLen(nullptr, UINT(n > 0 ? n : 0));
        if (url && n > 0) ::MultiByteToWideChar(CP_ACP, 0, home, home.GetLength(), url, n);
        // Empty variants stand for the optional arguments that Navigate is not given.
        VARIANT empty;
        ::VariantInit(&empty);
        browser->Navigate(url, &empty, &empty, &empty, &empty);
        ::SysFreeString(url);
      }
      // Gives up only our reference; the visible browser window stays open for the user.
      browser->Release();
    }
  } else if (nID == 6490) {
    // The current view has the first chance, as routing gives it for every
    // other command (the navigation view goes back to its page tab).
    CView* pView = GetCurrentView();
    if (!pView || !pView->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr)) OnEscape();
  } else if (nID >= 6275 && nID <= 6281) {
    OpenModulePage(nID);
  } else if (nID >= 7051 && nID <= 7076) {
    OpenModuleGroupItem(nID);
  } else if (nID != 11071) {
    // The frame manager's own commands.
    if (m_pMgr && m_pMgr->m_hWnd) m_pMgr->SendMessage(WM_COMMAND, nID, 0);
  }
  // TRUE also when a guard refused or the manager has no window, so no other target receives the
  // command afterwards.
  return TRUE;
}
