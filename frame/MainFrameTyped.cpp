// Typed commands and the symbol box: what an entered text means (a page
// number, a typed command, a symbol) and the typed command codes other windows
// post to the frame.
#include <XTPCommandBars.h>

#include "AppConfigMaps.h"
#include "AppHooks.h"
#include "KorrProxy.h"
#include "ListID.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "ModalGuard.h"
#include "PageDoc.h"
#include "PageNoMap.h"
#include "TypedCodeTable.h"
#include "RecentSymbols.h"
#include "StockMgr.h"
#include "SymbolTableMgr.h"
#include "SysParam.h"
#include "UrlDispatch.h"
#include "ZephLog.h"
#include "ZephToolBar.h"
#include "ZephSymbolListMgr.h"
#include <cstring>
#include "ZephAppBase.h"
#include "FrameText.h"

namespace {

const int kSourceBox = 5014;
const int kSourceBoxDeferred = 5018;
const int kSourcePageKind1 = 5016;
const UINT kMsgUnknownSymbol = 35073;
const UINT kMsgPageNotOpened = 35042;
const UINT kIdsSymbolPage1 = 47094;
const UINT kIdsSymbolPage0 = 47095;
const UINT kMsgResetCustomPage = 47090;

using frame_text::Text;


BOOL IsDigits(const CString& text) {
  if (text.IsEmpty()) return FALSE;
  for (int i = 0; i < text.GetLength(); i++)
    if (text[i] < '0' || text[i] > '9') return FALSE;
  return TRUE;
}

// The order-routing pages of the six menu page numbers.
int SpecialPageCommand(int n) {
  switch (n) {
    case 891: return 6278;
    case 893: return 6279;
    case 895: return 6280;
    case 981: return 6275;
    case 983: return 6276;
    case 985: return 6277;
    default: return 0;
  }
}

const CSymbolTableMgr* SymbolTables() { return g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr; }

// The symbol's id as the quote service's symbol table holds it.
BOOL LookUpSymbol(const CString& code, const CString& market, CString& id) {
  const CSymbolTableMgr* tables = SymbolTables();
  CString found;
  if (!tables || !tables->LookUpSymbolGetString(1, code, market, found) || found.IsEmpty()) return FALSE;
  id = found;
  return TRUE;
}

}  // namespace

BOOL ClassifyTypedText(const CString& strText, int& nKind) {
  nKind = -1;
  const int n = strText.GetLength();
  if (n == 0) return FALSE;
  if (strText[0] == '.' && n >= 3) {
    nKind = 0;
    return TRUE;
  }
  const char prefix = g_pSysParam && g_pSysParam->GetKeyBoardType() != 0 ? '/' : '*';
  if (strText[0] != prefix || n < 2) return FALSE;
  nKind = n >= 3 ? 1 : 2;
  return TRUE;
}

void CMainFrame::PostTypedCommand(int nCode, LPCSTR lpszText) {
  const CString text = lpszText ? lpszText : "";
  UINT command = 0;
  if (nCode == 0 || nCode == 1 || nCode == 2 || nCode == 5 || nCode == 6) {
    m_strTypedConverted = text;
    command = 6475;
  } else if ((nCode >= 11 && nCode <= 30) || (nCode >= 33 && nCode <= 49)) {
    // A symbol-list group id is rewritten as the list's id text where it converts.
    m_strTypedConverted = text;
    CListID id;
    id.ConvertFromGroupID(text);
    const CString converted = id.ToString();
    if (!converted.IsEmpty()) m_strTypedConverted = converted;
    command = 6475;
  } else if (nCode >= 31 && nCode <= 32) {
    m_strTypedText = text;
    command = nCode == 31 ? 6481 : 6482;
  } else if (nCode == 50) {
    m_strTypedText = text;
    command = 6476;
  } else if (nCode == 51 || nCode == 52) {
    m_strTypedText = text;
    command = nCode == 51 ? 6473 : 6474;
  } else {
    return;
  }
  m_nTypedCode = nCode;
  PostMessage(WM_COMMAND, command, 0);
}

BOOL CMainFrame::IsTypedCode(const CString& strText, CString& strCode) {
  // "98" and "89" stand for page numbers of their own; the table lives for this call.
  CTypedCodeTable table;
  table.Build(6, 0);
  return table.Translate(strText, strCode);
}

// The bars are asked in a fixed order: the command-entry bar (slot 6), the
// sales bar (12), the menu-style bar (11), then the full-screen bar (10) in
// full-screen mode 1 or else the ordinary slots 0-9. Only a box on the
// frame's monitor counts.
CWnd* CMainFrame::FindSymbolBox(BOOL bShowIfNone) {
  HMONITOR monitor = GetSafeHwnd() ? ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONULL) : NULL;
  if (!monitor) return nullptr;
  auto onMonitor = [monitor](CWnd* w) {
    return w && w->GetSafeHwnd() && ::MonitorFromWindow(w->m_hWnd, MONITOR_DEFAULTTONULL) == monitor;
  };
  auto barAt = [this](int nSlot) {
    auto* bar = dynamic_cast<CZephToolBar*>(GetToolBar(nSlot));
    return bar && bar->GetSafeHwnd() ? bar : nullptr;
  };
  auto shown = [&](int nSlot) {
    CZephToolBar* bar = barAt(nSlot);
    return bar && bar->IsWindowVisible() ? bar : nullptr;
  };
  auto boxOf = [](CZephToolBar* bar) -> CWnd* {
    CWnd* edit = bar ? bar->GetSearchEdit() : nullptr;
    return edit && edit->GetSafeHwnd() ? edit : nullptr;
  };
  if (CZephToolBar* entry = shown(6)) {
    if (onMonitor(entry)) {
      if (CWnd* edit = boxOf(entry)) return edit;
    } else {
      // The entry bar left on another monitor is of no use here.
      entry->SetVisible(FALSE);
    }
  } else if (CZephToolBar* sales = shown(12)) {
    if (CWnd* edit = boxOf(sales); onMonitor(edit)) return edit;
  } else if (CZephToolBar* menuStyle = shown(11)) {
    if (CWnd* edit = boxOf(menuStyle); onMonitor(edit)) return edit;
  }
  if (IsFullScreenMode1()) {
    if (CWnd* edit = boxOf(shown(10)); edit && edit->IsWindowVisible()) return edit;
  } else {
    for (int i = 0; i < 10; i++)
      if (CWnd* edit = boxOf(shown(i)); edit && edit->IsWindowVisible() && onMonitor(edit)) return edit;
  }
  if (!bShowIfNone) return nullptr;
  CZephToolBar* entry = barAt(6);
  CXTPCommandBars* bars = GetCommandBars();
  if (!entry || !bars) return nullptr;
  // Floated at the frame's top right corner, placed again when its box is still elsewhere.
  for (int pass = 0; pass < 2; pass++) {
    CRect frame, bar;
    GetWindowRect(&frame);
    entry->GetWindowRect(&bar);
    const CPoint at(frame.right - bar.Width() - ::GetSystemMetrics(SM_CXFRAME),
                    frame.top + ::GetSystemMetrics(SM_CYFRAME));
    bars->FloatCommandBar(entry, at);
    entry->SetVisible(TRUE);
    if (onMonitor(boxOf(entry))) break;
  }
  return boxOf(entry);
}

CString CMainFrame::GetSymbolBoxText() {
  CString text;
  if (CWnd* edit = FindSymbolBox(FALSE)) edit->GetWindowText(text);
  text.Trim();
  return text;
}

void CMainFrame::SetSymbolText(LPCSTR lpszSymbol, BOOL bFocus, BOOL bShowBox, int) {
  CWnd* edit = FindSymbolBox(bShowBox);
  if (!edit || !edit->GetSafeHwnd()) return;
  if (bFocus) edit->SetFocus();
  const CString text = lpszSymbol ? lpszSymbol : "";
  edit->SetWindowText(text);
  edit->SendMessage(EM_SETSEL, text.GetLength(), text.GetLength());
}

void CMainFrame::OnSymbolBoxCommand(UINT nID) {
  CWnd* edit = FindSymbolBox(nID == 6479);
  if (!edit) return;
  CString text;
  edit->GetWindowText(text);
  text.Trim();
  if (text.IsEmpty()) {
    if (nID == 5013) edit->SetWindowText("");
    return;
  }
  BOOL done;
  if (nID == 5015) {
    CString symbol;
    done = RunSymbolSearch(text, symbol) && ApplySymbolToView(symbol, FALSE);
    if (done) GetRecentSymbols().Add(symbol);
  } else {
    done = RunEntryText(text, nID == 5013 || nID == 6479 ? kSourceBox : int(nID));
  }
  // A text that led nowhere stays selected for the user to correct.
  if (!done && edit->GetSafeHwnd()) {
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
  }
}

BOOL CMainFrame::ExecuteTypedText(CString strText, int nKind, int nSource) {
  if (nKind == 1) {
    if (m_pageServices.executeCommandText && m_pageServices.executeCommandText(strText)) return TRUE;
  } else if (nKind == 2) {
    // "*1".."*4": the status bar's tabs.
    int nIndex = -1;
    if (m_pTypedCodes && m_pTypedCodes->Lookup(strText, nIndex)) {
      SendMessage(WM_COMMAND, 6460 + nIndex, 0);
      return TRUE;
    }
  } else if (nKind == 0) {
    const CString rest = strText.Mid(1);
    if (rest.IsEmpty() || rest[0] < '0' || rest[0] > '9') strText = rest;
  } else {
    return TRUE;
  }
  CString symbol;
  if (!ResolveSymbolText(strText, symbol)) return FALSE;
  return ApplySymbolToView(symbol, nSource == kSourceBoxDeferred);
}

BOOL CMainFrame::OpenPageNumber(LPCSTR lpszText) {
  const CString text = lpszText ? lpszText : "";
  if (text.GetLength() < 1 || text.GetLength() > 3 || !IsDigits(text)) return FALSE;
  const int n = atoi(text);
  const int special = SpecialPageCommand(n);
  const int tabMode = m_status.GetSafeHwnd() ? m_status.GetTabMode(m_status.GetCurTabKey()) : 0;
  if (special) {
    if (!KorrIsLogin() || GetOrloServiceType() == 0) return FALSE;
  } else if (tabMode != 1 && tabMode != 2) {
    return FALSE;
  }
  CString url, name;
  if (!g_PageNoMap.Lookup(n, url, name)) return FALSE;
  if (special) {
    SendMessage(WM_COMMAND, special, 0);
    return TRUE;
  }
  if (n >= 500) {
    if (tabMode == 2) SendMessage(WM_COMMAND, 6460, 0);
    OpenPageDocument(url, 0);
    return TRUE;
  }
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  if (app) url = app->ExpandUrlMacros(url, "");
  if (url.IsEmpty()) return FALSE;
  AppendPageSymbolQuery(url);
  if (tabMode == 2) SendMessage(WM_COMMAND, 6460, 0);
  OpenUrl(url, 0);
  return TRUE;
}

BOOL CMainFrame::ResolveSymbolText(LPCSTR lpszText, CString& strSymbol) {
  if (!GetCurrentView()) return FALSE;
  const CString text = lpszText ? lpszText : "";
  const int dot = text.Find('.');
  if (dot > 0) {
    if (LookUpSymbol(text.Left(dot), text.Mid(dot + 1), strSymbol)) return TRUE;
    ShowMessageStr(this, Text(kMsgUnknownSymbol), MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  if (LookUpSymbol(text, "", strSymbol) && !m_bMoreResults) return TRUE;
  m_bMoreResults = FALSE;
  return RunSymbolSearch(text, strSymbol);
}

// The symbol search dialog, one modal window at a time; FALSE when cancelled.
BOOL CMainFrame::RunSymbolSearch(const CString& strText, CString& strSymbol) {
  CModalGuard guard(this);
  if (!guard) return FALSE;
  CZephSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  if (!lists || !SymbolTables()) return FALSE;
  SymbolInfo info{};
  if (!CZephSymbolListMgr::DoSearchUI(lists, const_cast<CSymbolTableMgr*>(SymbolTables()), m_hWnd, strText, &info, 0,
                                      nullptr))
    return FALSE;
  const CString chosen(info.id, int(strnlen(info.id, sizeof(info.id))));
  if (chosen.IsEmpty()) return FALSE;
  strSymbol = chosen;
  return TRUE;
}

BOOL CMainFrame::ApplySymbolToView(LPCSTR lpszSymbol, BOOL bDeferred) {
  if (!GetCurrentView()) return FALSE;
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  if (m_pageServices.applySymbol && m_pageServices.applySymbol(symbol)) return TRUE;
  return OpenSymbolBySysParams(symbol, bDeferred);
}

BOOL CMainFrame::OpenSymbolBySysParams(const CString& symbol, BOOL bDeferred) {
  const int action = g_pSysParam ? g_pSysParam->GetInvalidIDType() : 0;
  if (action == 1 || action == 2) {
    if (bDeferred) {
      DeferSymbolPage(symbol, action == 1);
      return TRUE;
    }
    return OpenSymbolPage(symbol, action == 1 ? 1 : 0, 0);
  }
  if (action == 0 && !::Beep(500, 600)) ::MessageBeep(MB_ICONWARNING);
  return FALSE;
}

void CMainFrame::DeferSymbolPage(LPCSTR lpszSymbol, BOOL bKind1) {
  m_strTypedText = lpszSymbol ? lpszSymbol : "";
  PostMessage(WM_COMMAND, bKind1 ? 6471 : 6472, 0);
}

BOOL CMainFrame::OpenSymbolPage(LPCSTR lpszSymbol, int nKind, int nRetry) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  if (symbol.IsEmpty()) return FALSE;
  // The custom page of kind 1 is "CustomPage0" (menu command 6471), of kind 0 "CustomPage1".
  const CString custom = g_pSysParam ? (nKind == 1 ? g_pSysParam->GetCustomPage0() : g_pSysParam->GetCustomPage1())
                                     : CString();
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  // The configured address carries its macros ([PELO.SYSTEMPAGEFOLDER], [PELO.SYMBOL]);
  // kind 1 (the tick page) is address type 0, kind 0 (the K chart) type 1.
  CString def = GetAppOwners().configMaps->ConfiguredSymbolUrl(nKind == 1 ? 0 : 1, symbol);
  if (!def.IsEmpty() && app) def = app->ExpandUrlMacros(def, symbol);
  CString url = custom;
  if (!url.IsEmpty() && app) url = app->ExpandUrlMacros(url, symbol);
  if (url.IsEmpty()) url = def;
  if (url.IsEmpty()) return FALSE;
  if (OpenUrl(url, 2)) return TRUE;
  if (url.CompareNoCase(def) == 0 || nRetry) {
    ShowOpenError(kMsgPageNotOpened, Text(nKind == 1 ? kIdsSymbolPage1 : kIdsSymbolPage0), 0);
    return FALSE;
  }
  if (ShowMessageId(this, kMsgResetCustomPage, MB_YESNO | MB_ICONWARNING) != IDNO && g_pSysParam) {
    if (nKind == 1)
      g_pSysParam->SetCustomPage0("");
    else
      g_pSysParam->SetCustomPage1("");
    g_pSysParam->SaveAndNotify();
    OpenSymbolPage(symbol, nKind, 1);
  }
  return TRUE;
}

BOOL CMainFrame::RunEntryText(LPCSTR lpszText, int nSource) {
  if (!GetCurrentView()) return FALSE;
  CString text = lpszText ? lpszText : "";
  text.Trim();
  const BOOL typed = nSource == kSourceBox || nSource == kSourceBoxDeferred;
  if (typed && !m_bMoreResults) {
    CString code;
    if (IsTypedCode(text, code)) text = code;
    if (OpenPageNumber(text)) return TRUE;
    int kind = -1;
    if (ClassifyTypedText(text, kind)) return ExecuteTypedText(text, kind, nSource);
  }
  CString symbol;
  if (!ResolveSymbolText(text, symbol)) return FALSE;
  if (typed) {
    if (g_pSysParam && g_pSysParam->GetRemRecentSymbol()) GetRecentSymbols().Add(symbol);
    const BOOL quoteBoard = m_pageServices.activePaneIsQuoteBoard && m_pageServices.activePaneIsQuoteBoard();
    if (!quoteBoard) return ApplySymbolToView(symbol, nSource == kSourceBoxDeferred);
    return OpenSymbolPage(symbol, 1, 0);
  }
  return OpenSymbolPage(symbol, nSource == kSourcePageKind1 ? 1 : 0, 0);
}

void CMainFrame::OpenModuleTabCommand(int nTabId, int nCode, LPCSTR lpszText) {
  SendMessage(WM_SETREDRAW, FALSE);
  SwitchTab(nTabId, FALSE, FALSE);
  OpenUrl("module://0", 0);
  SendMessage(WM_SETREDRAW, TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  RecalcLayout();
  if (CChildFrame* child = FindChildFrameByTab(nTabId)) child->MDIActivate();
  PostTypedCommand(nCode, lpszText);
}
