// The main frame's commands of URL dispatch, typed commands, symbol menus and
// package files, routed before the frame's message map.
#include <afxdlgs.h>
#include <curl/curl.h>
#include <json/json.h>

#include <sstream>

#include "AboutDlg.h"
#include "BarHosts.h"
#include "PageFileDlgs.h"
#include "UrlDispatch.h"
#include "MgrKorr.h"
#include "ReopenPagesDlg.h"
#include "DealMgr.h"
#include "ModuleMap.h"
#include "PageDoc.h"
#include "zephCommon.h"
#include "NewsFilterDlg.h"
#include "RefreshDlgs.h"
#include "SysParam.h"
#include "TradeUtil.h"
#include "UserIDStore.h"

#include "AppConfigMaps.h"
#include "AppPath.h"
#include "FrameMgr.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "MatchReportBarDlg.h"
#include "ModalGuard.h"
#include "StockMgr.h"
#include "StrategyStore.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "ZephAppBase.h"
#include "zephDoModal.h"
#include "FrameText.h"

namespace {

const UINT kLoginLogoutCommand = 1941;
const UINT kIdsReadPagesTitle = 47400;
const UINT kIdsReadListsTitle = 47401;
const UINT kIdsReadDone = 47404;
const UINT kIdsReadFailed = 47405;
const UINT kIdsExportDone = 47750, kIdsExportFailed = 47751;  // --- dlg23 ---
const UINT kIdsDefaultLastTitle = 61443;
// The file must exist; no read-only box.
const DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;

using frame_text::Text;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CString Expand(const CString& url, const CString& symbol) {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  return app ? app->ExpandUrlMacros(url, symbol) : url;
}

int UserListCount() {
  CZephSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  return lists ? lists->GetZephSymbolListCount(1) : 0;
}

}  // namespace

BOOL CMainFrame::RouteUrlCommand(UINT nID, int nCode, void* pExtra) {
  if (nCode == int(CN_UPDATE_COMMAND_UI)) return UpdateCommand(nID, static_cast<CCmdUI*>(pExtra));
  if (nCode != CN_COMMAND) return FALSE;
  switch (nID) {
    case 6016: case 6018: case 6020: case 6471: case 6472: case 6473: case 6474: case 6475: case 6476:
    case 6481: case 6482: case 8070:
      RunCommand(nID);
      return TRUE;
    case 5013: case 5014: case 5015: case 5016: case 5017: case 6479:
      OnSymbolBoxCommand(nID);
      return TRUE;
    case 6120:
      OnAddPriceAlert();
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
    // The strategy store's entries wait until its addresses are known.
    pCmdUI->Enable(entry.strUrl.Find("sz_StrategyStore") < 0 || CStrategyStoreURLMgr::GetInstance().IsReady());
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
    case 6474: {
      // Compact mode's text carries the list after the symbol ("symbol|list").
      const int bar = m_strTypedText.Find('|');
      OpenSymbolPage(bar < 0 ? m_strTypedText : m_strTypedText.Left(bar), nID == 6473 ? 1 : 0, 0);
      break;
    }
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
  INT_PTR answer;
  {
    CModalGuard guard(this);
    if (!guard) return;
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

// ---- the frame's own commands: favourites, user ids, bars and panes, window
// modes, the deferred start, About and the embedded news service

namespace {

// The bottom news bar and the match report bar (their hosts' ids).
const UINT kIdNewsBarHost = CNewsBarHost::kBarId, kIdMatchBarHost = CMatchReportBarHost::kBarId;
const int kKindMatchReport = 14;
const UINT kCmdActivateFrame = 6014;

// An HTTP GET of the reply text; empty on any failure.
CString GetResponseText(const CString& strUrl, const CString& strKey);

const UINT kMsgEmptyPage = 43510, kMsgLinkNotSaved = 35044;

BOOL IsTradeKindAllowed() { return CTradeUtil::IsKindAllowedInMode(kKindMatchReport); }

CString ActiveTradeUser(const CString& tsid) {
  CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), tsid);
  return store ? store->GetSelectedUID() : CString();
}

BOOL IsAlwaysEnabled(UINT nID) {
  return nID == 6150 || (nID >= 6257 && nID <= 6260) || nID == 6268 || nID == 6286 || nID == 6290 ||
         (nID >= 5031 && nID <= 5039) || nID == 5041 || (nID >= 7130 && nID <= 7145) ||
         (nID >= 6450 && nID <= 6458) || nID == 5012 || nID == 6199;
}

}  // namespace

// The favourite a page is added as (dialog 205): the full path of the link
// file in the user's Favorite folder.
BOOL CMainFrame::RunSaveLinkDialog(CWnd* pParent, CString& strPath, LPCSTR lpszDefault) {
  CModalGuard guard(pParent);
  if (!guard) return FALSE;
  CAddFavoriteDlg dlg(lpszDefault ? lpszDefault : "", pParent);
  if (zephDoModal(&dlg) != IDOK || dlg.m_strPath.IsEmpty()) return FALSE;
  strPath = dlg.m_strPath;
  return TRUE;
}

// Command 6430: the active page added to the favourites as a link file.
void CMainFrame::OnSavePageAs() {
  auto* doc = dynamic_cast<CzephDoc*>(GetActiveChildDocument());
  if (!doc) return;
  if (doc->IsUntitledPage()) {
    ShowMessageId(this, kMsgEmptyPage, MB_OK);
    return;
  }
  CString path;
  if (!RunSaveLinkDialog(this, path, doc->GetTitle())) return;
  zephResetErrCode();
  if (!doc->SaveLink(path)) ShowOpenError(kMsgLinkNotSaved, path, 0);
}

// Command 6000: the common pages edited in their dialog; on OK every address
// is cleared, the dialog's lists taken entry by entry and the file written.
void CMainFrame::OnCommonPagesDialog() {
  CCommonPageDlg dlg(m_arrCommonPageUrls, m_arrCommonPageNames, this);
  INT_PTR answer;
  {
    CModalGuard guard(this);
    if (!guard) return;
    answer = zephDoModal(&dlg);
  }
  if (answer != IDOK) return;
  for (int i = 0; i < m_arrCommonPageUrls.GetSize(); i++) {
    m_arrCommonPageUrls[i].Empty();
    m_arrCommonPageNames[i].Empty();
  }
  for (int i = 0; i < dlg.GetNames().GetSize() && i < m_arrCommonPageUrls.GetSize(); i++) {
    m_arrCommonPageUrls[i] = i < dlg.GetUrls().GetSize() ? dlg.GetUrls()[i] : CString();
    m_arrCommonPageNames[i] = dlg.GetNames()[i];
  }
  SaveCommonPages();
}

// --- dlg23 ---
// Command 6431: the Favorite folder arranged; nothing is read back.
void CMainFrame::OnOrganizeFavorites() {
  CModalGuard guard(this);
  if (!guard) return;
  COrganizeFavoriteDlg dlg(this);
  zephDoModal(&dlg);
}

// Commands 6015 and 6019: what to export chosen, then the package written.
void CMainFrame::OnExportPackage(BOOL bSymbolLists) {
  BOOL written = FALSE;
  if (bSymbolLists) {
    CExportSymbolListDlg dlg(m_strExportListFolder, this);
    INT_PTR answer;
    {
      CModalGuard guard(this);
      if (!guard) return;
      answer = zephDoModal(&dlg);
    }
    if (answer != IDOK) return;
    m_strExportListFolder = dlg.m_strExportFolder;
    written = WriteSymbolListPackage(dlg.m_strExportFolder, dlg.m_strFileName, &dlg.m_arrListIds);
  } else {
    CExportPageDlg dlg(this, m_strExportPageFolder);
    INT_PTR answer;
    {
      CModalGuard guard(this);
      if (!guard) return;
      answer = zephDoModal(&dlg);
    }
    if (answer != IDOK) return;
    m_strExportPageFolder = dlg.m_strExportFolder;
    written = WritePagePackage(dlg.m_strPackagePath, &dlg.m_arrPagePaths);
  }
  const CString message = Text(written ? kIdsExportDone : kIdsExportFailed);
  if (!message.IsEmpty()) ShowMessageStr(this, message, MB_OK);
}
// --- end dlg23 ---

BOOL CollectPageFiles(LPCSTR lpszFolder, CStringArray& arrFiles, int nFlags) {
  CString folder = lpszFolder ? lpszFolder : "";
  folder.TrimRight('\\');
  if (folder.IsEmpty()) return FALSE;
  BOOL added = FALSE;
  if (nFlags & 1) {
    CString favorite = g_pAppPath ? g_pAppPath->GetUserFavoriteFolder() : CString();
    favorite.TrimRight('\\');
    const BOOL inFavorite = !favorite.IsEmpty() && (folder.CompareNoCase(favorite) == 0 ||
                                                    folder.Left(favorite.GetLength() + 1).CompareNoCase(favorite + "\\") == 0);
    CFileFind find;
    BOOL more = find.FindFile(folder + (inFavorite ? "\\*.zel" : "\\*.zep"));
    while (more) {
      more = find.FindNextFile();
      if (find.IsDirectory()) continue;
      arrFiles.Add(find.GetFilePath());
      added = TRUE;
    }
  }
  if (nFlags & 2) {
    CFileFind find;
    BOOL more = find.FindFile(folder + "\\*");
    while (more) {
      more = find.FindNextFile();
      if (find.IsDirectory() && !find.IsDots() && CollectPageFiles(find.GetFilePath(), arrFiles, 3)) added = TRUE;
    }
  }
  return added;
}

void CMainFrame::ExpandPageFolders(CStringArray& arrEntries) {
  CStringArray found;
  for (int i = 0; i < arrEntries.GetSize();) {
    const DWORD attr = ::GetFileAttributesA(arrEntries[i]);
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY)) {
      CollectPageFiles(arrEntries[i], found, 3);
      arrEntries.RemoveAt(i);
    } else {
      i++;
    }
  }
  arrEntries.Append(found);
}

// The new-page chooser (201): a user layout file, a system layout or "Blank";
// a pane kind goes to the new-window wizard from the chooser itself.
BOOL CMainFrame::RunLayoutDialog(CWnd* pParent, CString& strName, BOOL& bFromResource) {
  CModalGuard guard(pParent);
  if (!guard) return FALSE;
  CNewPageDlg dlg(pParent);
  if (zephDoModal(&dlg) != IDOK) return FALSE;
  strName = dlg.m_strResult;
  bFromResource = !dlg.m_bBlank && CNewPageDlg::CurrentSource() == CLayoutFolderListCtrl::kSourceSystem;
  return TRUE;
}

BOOL CMainFrame::RunOpenPageDialog(CWnd* pParent, CString& strPath) {
  CModalGuard guard(pParent);
  if (!guard) return FALSE;
  COpenPageDlg dlg(pParent, 0);
  if (zephDoModal(&dlg) != IDOK) return FALSE;
  strPath = dlg.m_strPath;
  return !strPath.IsEmpty();
}

BOOL CMainFrame::RouteFrameCommand(UINT nID, int nCode, void* pExtra) {
  if (nCode == int(CN_UPDATE_COMMAND_UI)) return UpdateFrameCommand(nID, static_cast<CCmdUI*>(pExtra));
  if (nCode != CN_COMMAND) return FALSE;
  CCommandIdPool::Entry entry;
  if (nID >= 20001 && nID <= 24000) {
    if (!m_cmdsFavorite.Lookup(nID, entry)) return FALSE;
    OpenUrl(entry.strUrl, 0);
    return TRUE;
  }
  if (nID >= 24001 && nID <= 25000) {
    if (!m_cmdsUserId.Lookup(nID, entry)) return FALSE;
    CFrameMgr::SwitchTradeUser(m_pMgr, CDealMgr::GetActServiceTSID(), entry.strText, this);
    return TRUE;
  }
  switch (nID) {
    case 6430:
      OnSavePageAs();
      return TRUE;
    case 6000:
      OnCommonPagesDialog();
      return TRUE;
    case 6431:  // --- dlg23 ---
      OnOrganizeFavorites();
      return TRUE;
    case 6015:
    case 6019:
      OnExportPackage(nID == 6019);
      return TRUE;
    case 6017:
      OnAutoPlayLists();
      return TRUE;
    case 6001: {
      CString name;
      BOOL fromResource = FALSE;
      if (RunLayoutDialog(this, name, fromResource) && NewPageFromLayout(name, fromResource)) RefreshPaneTools();
      return TRUE;
    }
    case 6002: {
      CString path;
      if (RunOpenPageDialog(this, path) && OpenPageDocument(path, 0)) RefreshPaneTools();
      return TRUE;
    }
    case 6013: case 6014: case 6199: case 6252: case 6253: case 6254: case 6255: case 6256: case 6261: case 6262: case 6263: case 6264:
    case 6266: case 6267: case 6432: case 6491: case 6492: case 6699: case 26078: case 57664:
      RunFrameCommand(nID);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CMainFrame::UpdateFrameCommand(UINT nID, CCmdUI* pCmdUI) {
  if (!pCmdUI) return FALSE;
  CCommandIdPool::Entry entry;
  if (nID >= 24001 && nID <= 25000) {
    if (!m_cmdsUserId.Lookup(nID, entry)) return FALSE;
    const CString tsid = CDealMgr::GetActServiceTSID();
    pCmdUI->SetCheck(!tsid.IsEmpty() && ActiveTradeUser(tsid) == entry.strText);
    return TRUE;
  }
  if (IsAlwaysEnabled(nID)) {
    pCmdUI->Enable(TRUE);
    return TRUE;
  }
  switch (nID) {
    case 6253:
      pCmdUI->SetCheck(m_nShowBottomNewsBar != 0);
      return TRUE;
    case 6256: {
      CXTPDockingPane* pane = m_helpPanes.FindPane(CLumoPaneMgr::kHelpPaneId);
      pCmdUI->SetCheck(pane && !m_helpPanes.IsPaneClosed(CLumoPaneMgr::kHelpPaneId) &&
                       !m_helpPanes.IsPaneHidden(CLumoPaneMgr::kHelpPaneId));
      return TRUE;
    }
    case 6262:
      pCmdUI->SetCheck(m_nShowMatchReportBar != 0);
      return TRUE;
    case 6263:
      pCmdUI->Enable(GetMatchReportBarData() != nullptr);
      return TRUE;
    case 6699:
      // The active trading service's login (or its accounts once logged in).
      pCmdUI->Enable(!CDealMgr::GetActServiceTSID().IsEmpty() && m_pMgr != nullptr);
      return TRUE;
    default:
      return FALSE;
  }
}

void CMainFrame::RunFrameCommand(UINT nID) {
  switch (nID) {
    case 6013:
      OnDeferredStart();
      break;
    case 6014:
      OnActivateFrame();
      break;
    case 6199:
      if (m_pageServices.applySystemFonts) m_pageServices.applySystemFonts();
      break;
    case 6252:
    case 6261:
      if (m_pageServices.pageViewCommand) m_pageServices.pageViewCommand(nID);
      break;
    case 6253: {
      m_nShowBottomNewsBar = !m_nShowBottomNewsBar;
      if (m_nShowBottomNewsBar && m_pNewsBar) m_pNewsBar->FinishRefresh();
      if (CWnd* bar = GetDlgItem(kIdNewsBarHost))
        if (auto* cb = dynamic_cast<CControlBar*>(bar)) ShowControlBar(cb, m_nShowBottomNewsBar, FALSE);
      if (m_nShowBottomNewsBar && m_pNewsBar) m_pNewsBar->FillIfWaiting();
      break;
    }
    case 6254: {
      // The settings are edited on a copy and taken back only on OK.
      if (!m_pMgr) break;
      CNewsBarModeData copy = m_newsBarSettings;
      if (m_pMgr->RunNewsFilterDialog(copy, this) != IDOK) break;
      m_newsBarSettings = copy;
      if (m_links.refreshNewsBar) m_links.refreshNewsBar(m_newsBarSettings);
      break;
    }
    case 6255:
    case 6256: {
      const int id = CLumoPaneMgr::kHelpPaneId;
      if (!m_helpPanes.FindPane(id)) break;
      const BOOL shown = !m_helpPanes.IsPaneClosed(id) && !m_helpPanes.IsPaneHidden(id);
      if (shown) {
        m_helpPanes.ClosePane(id);
      } else {
        m_helpPanes.ShowPane(id);
        if (nID == 6256) m_helpPanes.SetPaneShownFlag(TRUE);
      }
      break;
    }
    case 6262:
      if (!IsTradeKindAllowed()) break;
      m_nShowMatchReportBar = !m_nShowMatchReportBar;
      if (m_nShowMatchReportBar && m_pMatchBar) m_pMatchBar->FinishInit();
      if (CWnd* bar = GetDlgItem(kIdMatchBarHost))
        if (auto* cb = dynamic_cast<CControlBar*>(bar)) ShowControlBar(cb, m_nShowMatchReportBar, FALSE);
      break;
    case 6263: {
      CMatchReportBarData* pData = GetMatchReportBarData();
      if (!pData) break;
      CMatchReportBarDlg dlg(nullptr);
      dlg.m_data = *pData;
      if (zephDoModal(&dlg, 0, 1, 0) != IDOK) break;
      *pData = dlg.m_data;
      if (m_pMatchBar) m_pMatchBar->ApplySettings(*pData, FALSE);
      // Kept at once: a later crash must not lose the accounts just verified.
      pData->SaveToRegistry(&m_regConfig);
      break;
    }
    case 6264:
      if (m_links.runFrameCommand) m_links.runFrameCommand();
      break;
    case 6266:
    case 6267:
      if (m_pMgr) m_pMgr->SetWindowMode(nID == 6266 ? 1 : 2);
      break;
    case 6432: {
      CModuleMap* map = GetModuleMapGroup(2000);
      CModuleList list;
      if (map && map->GetModules(2000, list) && list.GetCount() > 0) OpenUrl(list.GetItem(0).m_strUrl, 0);
      break;
    }
    case 6491:
    case 6492: {
      if (!m_pMgr) break;
      WINDOWPLACEMENT place{};
      place.length = sizeof place;
      ::GetWindowPlacement(m_hWnd, &place);
      const int before = m_pMgr->GetMainFrameCount();
      if (m_pMgr->CreateMainWindow(nID == 6491 ? 1 : 2, 0) && m_pMgr->GetMainFrameCount() > before)
        if (CMainFrame* made = m_pMgr->GetMainFrameAt(m_pMgr->GetMainFrameCount() - 1))
          if (made != this && made->m_hWnd) ::SetWindowPlacement(made->m_hWnd, &place);
      break;
    }
    case 6699:
      if (m_links.showTradeServiceDialog) m_links.showTradeServiceDialog();
      else Log()(8).Write("CMainFrame - no trade service dialog for %s", (LPCSTR)CDealMgr::GetActServiceTSID());
      break;
    case 26078:
      OnNewsEmbed();
      break;
    case 57664:
      OnAbout();
      break;
  }
}

// ---- the deferred start: the last page offered or restored

void CMainFrame::PostDeferredStart() {
  if (!g_pSysParam || !g_pSysParam->GetUseLastPage()) m_bDeferredStartDone = TRUE;
  PostMessage(WM_COMMAND, 6013, 0);
}

BOOL CMainFrame::LoadLastUrls(CStringArray& arrUrls) {
  arrUrls.RemoveAll();
  const CString section = GetSettingSection();
  const CString url = m_regConfig.LoadString(section, "LastUrl0", "");
  if (!url.IsEmpty()) {
    arrUrls.Add(m_regConfig.LoadString(section, "LastUrlTitle0", Text(kIdsDefaultLastTitle)));
    arrUrls.Add(url);
  }
  return arrUrls.GetSize() > 0;
}

void CMainFrame::OnDeferredStart() {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  if (!app || !app->GetAppInitFlag() || m_bDeferredStartDone) return;
  if (!IsWindowEnabled()) {
    // A start-up dialog still holds the frame: asked again each second.
    if (!m_nTimerIds[2]) m_nTimerIds[2] = SetTimer(kTimerDeferred, 1000, nullptr);
    return;
  }
  if (m_nTimerIds[2]) KillTimer(kTimerDeferred);
  m_nTimerIds[2] = 0;
  m_bDeferredStartDone = TRUE;
  CStringArray last;
  if (!LoadLastUrls(last)) return;
  m_pRestore = std::make_unique<RestoreState>();
  m_pRestore->arrLastPages.Copy(last);
  EnableWindow(FALSE);
  if (g_pSysParam && g_pSysParam->GetLastPage()) {
    auto* dlg = new CReopenPagesDlg(this, m_pRestore->arrLastPages, m_pRestore->arrChosen);
    if (!dlg->Create(this)) {
      delete dlg;
      EnableWindow(TRUE);
      m_pRestore.reset();
      return;
    }
    m_pRestoreDlg = dlg;
    CModalGuard::IncrementModalCount();
    return;
  }
  for (int i = 0; i + 1 < last.GetSize(); i += 2)
    if (!last[i].IsEmpty() && !last[i + 1].IsEmpty()) m_pRestore->arrChosen.Add(last[i] + ";" + last[i + 1]);
  CModalGuard::IncrementModalCount();
  PostMessage(WM_COMMAND, kCmdActivateFrame, 0);
}

void CMainFrame::OnActivateFrame() {
  EnableWindow(TRUE);
  if (CModalGuard::GetModalCount() > 0) CModalGuard::DecrementModalCount();
  m_pRestoreDlg = nullptr;  // the dialog deletes itself when it closes
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  ::SetForegroundWindow(m_hWnd);
  BringWindowToTop();
  if (!m_pRestore) return;
  std::unique_ptr<RestoreState> restore = std::move(m_pRestore);
  if (restore->arrChosen.GetSize() > 0) {
    SendMessage(WM_SETREDRAW, FALSE);
    for (int i = 0; i < restore->arrChosen.GetSize(); i++) m_mapTabStart.SetAt(i, restore->arrChosen[i]);
    // Only the first entry opens, always in tab 0.
    ActivateTab(0, FALSE, FALSE);
    const CString& entry = restore->arrChosen[0];
    const int semi = entry.Find(';');
    const CString address = semi >= 0 ? entry.Mid(semi + 1) : CString();
    BOOL opened = !address.IsEmpty() && OpenPageDocument(address, 0);
    if (!opened) opened = OpenPageDocument("page://", 0);
    ActivateTab(0, FALSE, FALSE);
    SendMessage(WM_SETREDRAW, TRUE);
    if (!opened) return;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    RecalcLayout();
    RefreshPaneTools();
  }
  PostMessage(WM_FRAME_ACTION, 1, 0);
}

// ---- About; with a Control key the configuration and menus are read again

void CMainFrame::OnAbout() {
  if ((::GetKeyState(VK_LCONTROL) & 0x8000) || (::GetKeyState(VK_RCONTROL) & 0x8000) ||
      (::GetKeyState(VK_CONTROL) & 0x8000)) {
    if (g_pAppConfigMaps && !g_pAppConfigMaps->Load()) Log()(8).Write("CMainFrame - the configuration was not read again");
    RebuildMenus();
    return;
  }
  CModalGuard guard(this);
  if (!guard) return;
  CAboutDlg dlg(this);
  dlg.DoModal();
}

// ---- the embedded news service

CString CMainFrame::BuildNewsEmbedUrl(const CString& strApiJson, const CString& strAppId,
                                      const std::function<CString(const CString&)>& fnRequest) {
  Json::Value api;
  Json::CharReaderBuilder builder;
  std::string errors;
  const std::string text(strApiJson.GetString(), strApiJson.GetLength());
  std::istringstream in(text);
  if (!Json::parseFromStream(builder, in, &api, &errors) || !api.isObject()) return CString();
  auto member = [&](const char* name) {
    const Json::Value& v = api[name];
    return v.isString() ? CString(v.asCString()) : CString();
  };
  const CString embed = member("NewsEmbed");
  // The macro is matched in lower case, in texts lower-cased whole.
  auto expand = [&](CString s) {
    s.MakeLower();
    s.Replace("[pelo.newsembed]", embed);
    return s;
  };
  const CString tokenApi = expand(member("TokenAPI"));
  const CString transfer = expand(member("TranferWeb"));
  if (tokenApi.IsEmpty()) return CString();
  CString tokenUrl;
  tokenUrl.Format(tokenApi, (LPCSTR)strAppId);
  const CString reply = fnRequest ? fnRequest(tokenUrl) : CString();
  Json::Value answer;
  const std::string replyText(reply.GetString(), reply.GetLength());
  std::istringstream replyIn(replyText);
  if (!Json::parseFromStream(builder, replyIn, &answer, &errors) || !answer.isObject()) return CString();
  const CString token = answer["data"].isString() ? CString(answer["data"].asCString()) : CString();
  if (transfer.IsEmpty()) return tokenUrl;
  CString url;
  url.Format(transfer, (LPCSTR)token);
  return url;
}

void CMainFrame::OnNewsEmbed() {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  if (!app) return;
  const CString key = app->GetUserInfoValue("VELTKEY");
  const CString url = BuildNewsEmbedUrl(app->GetUserInfoValue("NewsEmbedAPI"), app->GetAppInfoValue("APPID"),
                                        [&](const CString& tokenUrl) { return GetResponseText(tokenUrl, key); });
  if (!url.IsEmpty()) CTradeUtil::OpenUrlInDefaultBrowser(url);
}

namespace {

size_t AppendReply(char* data, size_t size, size_t n, void* user) {
  auto* out = static_cast<std::string*>(user);
  if (out->size() + size * n > (1u << 20)) return 0;  // no reply this size is a token
  out->append(data, size * n);
  return size * n;
}

CString GetResponseText(const CString& strUrl, const CString& strKey) {
  CURL* curl = curl_easy_init();
  if (!curl) return CString();
  std::string reply;
  curl_slist* headers = nullptr;
  if (!strKey.IsEmpty()) headers = curl_slist_append(headers, CString("VELTKEY: " + strKey));
  curl_easy_setopt(curl, CURLOPT_URL, (LPCSTR)strUrl);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendReply);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 15L);
  const CURLcode rc = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) {
    Log()(8).Write("CMainFrame - the news token request failed (%d)", int(rc));
    return CString();
  }
  return CString(reply.c_str());
}

}  // namespace
