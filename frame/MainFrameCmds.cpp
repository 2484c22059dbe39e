// The main frame's commands of URL dispatch, typed commands, symbol menus and
// package files, routed before the frame's message map.
#include <afxdlgs.h>

#include "AppConfigMaps.h"
#include "AppPath.h"
#include "FrameMgr.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "ModalGuard.h"
#include "StockMgr.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "zephApp.h"

namespace {

const UINT kLoginLogoutCommand = 1941;
const UINT kIdsReadPagesTitle = 47400;
const UINT kIdsReadListsTitle = 47401;
const UINT kIdsReadDone = 47404;
const UINT kIdsReadFailed = 47405;
// The file must exist; no read-only box.
const DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;

CString Text(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

CString Expand(const CString& url, const CString& symbol) {
  auto* app = dynamic_cast<CzephApp*>(AfxGetApp());
  return app ? app->ExpandUrlMacros(url, symbol) : url;
}

int UserListCount() {
  CZephSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  return lists ? lists->GetZephSymbolListCount(1) : 0;
}

}  // namespace

BOOL CMainFrame::RouteUrlCommand(UINT nID, int nCode, void* pExtra) {
  if (nCode == CN_UPDATE_COMMAND_UI) return UpdateCommand(nID, static_cast<CCmdUI*>(pExtra));
  if (nCode != CN_COMMAND) return FALSE;
  switch (nID) {
    case 6016: case 6018: case 6020: case 6471: case 6472: case 6473: case 6474: case 6475: case 6476:
    case 6481: case 6482: case 8070:
      RunCommand(nID);
      return TRUE;
    case 5013: case 5014: case 5015: case 5016: case 5017: case 6479:
      OnSymbolBoxCommand(nID);
      return TRUE;
    default:
      if ((nID >= 3501 && nID <= 4000) || (nID >= 4001 && nID <= 4500)) {
        RunCommand(nID);
        return TRUE;
      }
      CCommandIdPool::Entry entry;
      if (nID >= 2001 && nID <= 3500 && m_cmdsConfig.Lookup(nID, entry)) {
        OnMenuSymbolCommand(nID);
        return TRUE;
      }
      return FALSE;
  }
}

BOOL CMainFrame::UpdateCommand(UINT nID, CCmdUI* pCmdUI) {
  if (!pCmdUI) return FALSE;
  if (nID == 6018) {
    pCmdUI->Enable(IsLoginConnected());
    return TRUE;
  }
  if (nID >= 2001 && nID <= 3500) {
    CCommandIdPool::Entry entry;
    if (!m_cmdsConfig.Lookup(nID, entry)) return FALSE;
    // The strategy store's entries wait for its environment, which is not in the program.
    pCmdUI->Enable(entry.strUrl.Find("sz_StrategyStore") < 0);
    return TRUE;
  }
  if (nID == 6016 || nID == 6020 || (nID >= 3501 && nID <= 4000) || (nID >= 5013 && nID <= 5017)) {
    pCmdUI->Enable(TRUE);
    return TRUE;
  }
  return FALSE;
}

void CMainFrame::RunCommand(UINT nID) {
  if (nID >= 3501 && nID <= 4000) {
    PostMessage(WM_COMMAND, nID + 500, 0);
    return;
  }
  if (nID >= 4001 && nID <= 4500) {
    OnSymbolMenuEntry(nID);
    return;
  }
  switch (nID) {
    case 6016:
      OnReadPackage(FALSE);
      break;
    case 6020:
      OnReadPackage(TRUE);
      break;
    case 6018:
      if (m_pMgr && ::IsWindow(m_pMgr->m_hWnd)) m_pMgr->SendMessage(WM_COMMAND, kLoginLogoutCommand, 0);
      break;
    case 6471:
    case 6472:
      PostMessage(WM_COMMAND, nID + 2, 0);
      break;
    case 6473:
    case 6474:
      OpenSymbolPage(m_strTypedText, nID == 6473 ? 1 : 0, 0);
      break;
    case 6475: {
      CString url;
      if (g_pAppConfigMaps && g_pAppConfigMaps->GetConfigUrl(m_nTypedCode, url)) OpenUrl(Expand(url, m_strTypedConverted), 0);
      break;
    }
    case 6481:
    case 6482: {
      CString url;
      if (g_pAppConfigMaps && g_pAppConfigMaps->GetConfigUrl(nID == 6481 ? 31 : 32, url))
        OpenUrl(Expand(url, m_strTypedText), 2);
      break;
    }
    case 6476:
      OpenUrl(Expand(m_strTypedText, ""), 0);
      break;
    case 8070:
      OnSymbolExtAttr();
      break;
  }
}

// Commands 6016 ("vez" page packages) and 6020 ("dsl" symbol-list packages).
void CMainFrame::OnReadPackage(BOOL bSymbolLists) {
  CString& remembered = bSymbolLists ? m_strReadListFolder : m_strReadPageFolder;
  CString folder = remembered;
  if (folder.IsEmpty() && g_pAppPath)
    folder = bSymbolLists ? g_pAppPath->GetUserDslFolder() : g_pAppPath->GetUserPageFolder();
  const int listsBefore = bSymbolLists ? UserListCount() : 0;
  // Each filter names the files it shows by their own extension.
  CFileDialog dlg(TRUE, bSymbolLists ? "dsl" : "vez", NULL, kOpenFlags,
                  bSymbolLists ? "dsl Files (*.dsl)|*.dsl|" : "vez Files (*.vez)|*.vez|", this);
  const CString title = Text(bSymbolLists ? kIdsReadListsTitle : kIdsReadPagesTitle);
  dlg.m_ofn.lpstrTitle = title;
  dlg.m_ofn.lpstrInitialDir = folder;
  if (!CModalGuard::CanOpen(this)) return;
  INT_PTR answer;
  {
    CModalGuard guard;
    answer = dlg.DoModal();
  }
  if (answer != IDOK) return;
  const CString path = dlg.GetPathName();
  const int slash = path.ReverseFind('\\');
  remembered = slash >= 0 ? path.Left(slash) : CString();
  const BOOL read = bSymbolLists ? ReadSymbolListPackage(path)
                                 : ReadPagePackage(path, g_pAppPath ? g_pAppPath->GetUserPageFolder() : CString());
  const CString message = Text(read ? kIdsReadDone : kIdsReadFailed);
  if (!message.IsEmpty()) ShowMessageStr(this, message, MB_OK);
  if (bSymbolLists && read)
    KorrCall("", -1, 4, UserListCount() != listsBefore ? "ListCntChange" : "");
}
