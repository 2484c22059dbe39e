// The frame manager's commands (the tray menu's and the ones the main frames
// hand on), when they are enabled, and the copy of the user data set between
// the common and the user's own folder.
#include "FrameMgr.h"

#include <shellapi.h>

#include <new>
#include <vector>

#include "AppInfo.h"
#include "ConnSettingsDlg.h"
#include "HistorySchedule.h"
#include "ModalGuard.h"
#include "Order.h"
#include "zephCommon.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "MiniTradeDlg.h"
#include "NewsFilterDlg.h"
#include "StockMgr.h"
#include "UserInfoDlg.h"
#include "UserProfile.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kIdsCannotRun = 37171;
const UINT kIdsNotAvailable = 41302;
const UINT kIdsProxySaved = 47430;
const char kHelpFile[] = "Lumo2005.chm";
const char kUserSubFolders[][10] = {"\\Favorite", "\\Layout", "\\Page", "\\Recent", "\\Sound"};
const char kUserDataFiles[] =
    "zephSysFile.dll,zephSysTitle.dll,TitleList.xml,SymbolList.xml,AutoPlayList.xml,SysParam.xml,BookMark.xml,"
    "minimode.xml,MiniTradeQuote.xml,ChartStyle.xml,OrderBucket.xml,CommonPage.xml,AlertList.xml,TradeSetting.xml";

CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

// A folder and everything under it, overwriting what the target has.
BOOL CopyFolder(const CString& from, const CString& to) {
  ::CreateDirectoryA(to, nullptr);
  WIN32_FIND_DATAA fd;
  HANDLE h = ::FindFirstFileA(from + "\\*", &fd);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  BOOL ok = TRUE;
  do {
    const CString name = fd.cFileName;
    if (name == "." || name == "..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ok &= CopyFolder(from + "\\" + name, to + "\\" + name);
    else
      ok &= ::CopyFileA(from + "\\" + name, to + "\\" + name, FALSE);
  } while (::FindNextFileA(h, &fd));
  ::FindClose(h);
  return ok;
}

// A key's values and sub-keys onto another key (made when missing); FALSE when the source is missing.
BOOL CopyRegistryKey(HKEY hRoot, const CString& from, const CString& to) {
  HKEY src = nullptr, dst = nullptr;
  if (::RegOpenKeyExA(hRoot, from, 0, KEY_READ, &src) != ERROR_SUCCESS) return FALSE;
  if (::RegCreateKeyExA(hRoot, to, 0, nullptr, 0, KEY_WRITE, nullptr, &dst, nullptr) != ERROR_SUCCESS) {
    ::RegCloseKey(src);
    return FALSE;
  }
  for (DWORD i = 0;; ++i) {
    char name[256];
    BYTE data[4096];
    DWORD nameLen = sizeof(name), dataLen = sizeof(data), type = 0;
    if (::RegEnumValueA(src, i, name, &nameLen, nullptr, &type, data, &dataLen) != ERROR_SUCCESS) break;
    ::RegSetValueExA(dst, name, 0, type, data, dataLen);
  }
  std::vector<CString> subs;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD nameLen = sizeof(name);
    if (::RegEnumKeyExA(src, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    subs.push_back(name);
  }
  ::RegCloseKey(src);
  ::RegCloseKey(dst);
  for (const CString& sub : subs) CopyRegistryKey(hRoot, from + "\\" + sub, to + "\\" + sub);
  return TRUE;
}

}  // namespace

BOOL CFrameMgr::CopyFrameSettings(BOOL bToUser) {
  const CString user = m_hooks.userFolderName ? m_hooks.userFolderName() : CString();
  if (user.IsEmpty() || !m_hooks.frameKeyPath) return FALSE;
  BOOL ok = TRUE;
  for (auto& f : m_frames) {
    const CString key = m_hooks.frameKeyPath(GetFrameIndex(f.get()));
    const CString common = key + "\\Setting", own = key + "\\" + user + "-Setting";
    ok &= bToUser ? CopyRegistryKey(HKEY_CURRENT_USER, common, own) : CopyRegistryKey(HKEY_CURRENT_USER, own, common);
  }
  return ok;
}

BOOL CFrameMgr::IsCommandEnabled(UINT nID) const {
  const BOOL in = IsLoginConnected();
  if (nID == 1940) return !in;
  if (nID == 1941 || nID == 25178) return in;
  if (nID == 1942 || nID == 1920 || nID == 1924 || nID == 1925) return TRUE;
  if (nID >= 1921 && nID <= 1923) return in;
  if (nID >= 1926 && nID <= 1939) return nID == 1927 && m_hooks.loginKind && m_hooks.loginKind() == 2 ? FALSE : in;
  if (nID >= 1800 && nID <= 1809) return TRUE;
  if (nID >= 1900 && nID <= 1909) {
    CAppInfo* info = nullptr;
    return m_pAppList->Lookup(static_cast<int>(nID), info) && info && info->m_nAvailable;
  }
  if (nID >= 1950 && nID <= 1974) return !IsTradeConnected(static_cast<int>(nID - 1950));
  if (nID >= 1975 && nID <= 1999) return IsTradeConnected(static_cast<int>(nID - 1975));
  return TRUE;
}

void CFrameMgr::OnUpdateCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCommandEnabled(pCmdUI->m_nID)); }

void CFrameMgr::OnFrameCommand(UINT nID) {
  switch (nID) {
    case 1927:
      ChangeLoginPassword();
      break;
    case 1928:
    case 1929:
      // The first frame's symbol-list or column-set manager; without a frame the stock manager's dialog.
      if (!SendToFirstRestoredFrame(WM_COMMAND, nID == 1928 ? 6410 : 6411, 0)) {
        if (!g_pStockMgr) {
          Log()(16).Write("CFrameMgr - command %u: no main frame took it", nID);
        } else if (nID == 1928) {
          g_pStockMgr->DoSymbolListUI(this);
        } else {
          g_pStockMgr->DoTitleListUI(this);
        }
      }
      break;
    case 1934:
      OpenHelpFile();
      break;
    // --- common pages, log viewer, trade history ---
    case 1923:
      ShowLogViewer();
      break;
    // --- end common pages, log viewer, trade history ---
    case 9253:
      BroadcastToMainFrames(WM_COMMAND, 9253, 0, FALSE);
      break;
    case 25178:
      SendToFirstRestoredFrame(WM_COMMAND, 25178, 0);
      break;
    // --- manager rest
    case 1921:
      ShowUserInfo();
      break;
    case 1933:
      ShowModelessDialog(m_pHistScheduleDlg.get(), CHistScheduleDlg::IDD);
      break;
    default:
      break;
  }
}

void CFrameMgr::OpenHelpFile() {
  const CString install = m_hooks.installFolder ? m_hooks.installFolder() : CString();
  const CString file = install + "\\" + kHelpFile;
  if (reinterpret_cast<INT_PTR>(::ShellExecuteA(m_hWnd, "open", file, nullptr, nullptr, SW_SHOWNORMAL)) <= 32)
    Log()(8).Write("CFrameMgr - the help file %s does not open", (LPCSTR)file);
}

LRESULT CFrameMgr::OnNotAvailable(WPARAM, LPARAM lParam) {
  CWnd* owner = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
  ShowAppMessage(LoadText(kIdsNotAvailable), owner && ::IsWindow(owner->m_hWnd) ? owner : nullptr, MB_OK);
  return 0;
}

LRESULT CFrameMgr::OnReturnZero(WPARAM, LPARAM) { return 0; }

void CFrameMgr::OnSysCommand(UINT, LPARAM) {}

void CFrameMgr::OnAppCommand(UINT nID) {
  CAppInfo* info = nullptr;
  if (!m_pAppList->Lookup(static_cast<int>(nID), info) || !info) {
    Log()(8).Write("CFrameMgr::OnAppCommand - no program for command %u", nID);
    return;
  }
  if (info->m_nAvailable && info->Launch("")) return;
  Log()(8).Write("CFrameMgr::OnAppCommand - %s did not start", (LPCSTR)info->m_strName);
  CString text;
  text.Format(LoadText(kIdsCannotRun), (LPCSTR)info->m_strName);
  ShowAppMessage(text, nullptr, MB_OK);
}

void CFrameMgr::OnAppHelpCommand(UINT nID) {
  CAppInfo* info = nullptr;
  if (m_pAppList->Lookup(static_cast<int>(nID) + 100, info) && info && info->OpenHelp("")) return;
  OpenHelpFile();
}

BOOL CFrameMgr::CopyUserDataSet(BOOL bToUser) {
  const CString common = m_hooks.userRootFolder ? m_hooks.userRootFolder() : CString();
  const CString user = m_hooks.userFolderName ? m_hooks.userFolderName() : CString();
  if (common.IsEmpty() || user.IsEmpty()) return FALSE;
  const CString own = common + "\\" + user;
  if (own.CompareNoCase(common) == 0) return FALSE;
  const CString from = bToUser ? common : own, to = bToUser ? own : common;
  ::CreateDirectoryA(to, nullptr);
  BOOL ok = TRUE;
  for (const char* sub : kUserSubFolders) {
    if (::GetFileAttributesA(from + sub) == INVALID_FILE_ATTRIBUTES) continue;
    ok &= CopyFolder(from + sub, to + sub);
  }
  ::CreateDirectoryA(to + "\\Data", nullptr);
  CString names = kUserDataFiles;
  for (int start = 0; start <= names.GetLength();) {
    int comma = names.Find(',', start);
    if (comma < 0) comma = names.GetLength();
    const CString name = names.Mid(start, comma - start);
    start = comma + 1;
    if (name.IsEmpty()) continue;
    const CString src = from + "\\Data\\" + name;
    if (::GetFileAttributesA(src) == INVALID_FILE_ATTRIBUTES) continue;
    ok &= ::CopyFileA(src, to + "\\Data\\" + name, FALSE);
  }
  Log()(64).Write("CFrameMgr::CopyUserDataSet - %s the user's folder", bToUser ? "to" : "from");
  return ok;
}

// ---- the login's report options and password

BOOL CFrameMgr::SetActReportOptions(LPCSTR lpszText) {
  const CString text = lpszText ? lpszText : "";
  if (text.GetLength() != 2 || !isdigit(static_cast<BYTE>(text[0])) || !isdigit(static_cast<BYTE>(text[1])))
    return FALSE;
  g_UserProfile.SetActReportAuto(text[0] - '0');
  g_UserProfile.SetActReportSound(text[1] - '0');
  if (m_hooks.writeSetting) {
    m_hooks.writeSetting("ActReportAuto", g_UserProfile.GetActReportAuto());
    m_hooks.writeSetting("ActReportSound", g_UserProfile.GetActReportSound());
  }
  return TRUE;
}

// The proxy part of the profile in the connection settings dialog; stored and saved on OK.
INT_PTR CFrameMgr::RunProxyDialog() {
  CModalGuard guard(GetMainFrameAt(0));
  if (!guard) return -1;
  CConnSettingsDlg dlg(GetMainFrameAt(0));
  CProxyInfo settings;
  g_UserProfile.GetProxy(settings);
  dlg.SetSettings(settings);
  const INT_PTR end = DoModal(&dlg);
  if (end != IDOK) return end;
  dlg.GetSettings(settings);
  g_UserProfile.SetProxy(settings);
  g_UserProfile.LoadProxy(0);
  ShowAppMessage(LoadText(kIdsProxySaved), nullptr, MB_OK);
  return end;
}

// ---- the dialogs the manager owns: made with its objects, shown on request

void CFrameMgr::DeleteUserInfoDlg(CUserInfoDlg* pDlg) { delete pDlg; }
void CFrameMgr::DeleteHistScheduleDlg(CHistScheduleDlg* pDlg) { delete pDlg; }

BOOL CFrameMgr::CreateOwnedDialogs() {
  // Their windows come at the first showing, owned by the manager.
  if (!m_pUserInfoDlg) m_pUserInfoDlg.reset(new (std::nothrow) CUserInfoDlg(this));
  if (!m_pHistScheduleDlg) m_pHistScheduleDlg.reset(new (std::nothrow) CHistScheduleDlg(this));
  return m_pUserInfoDlg && m_pHistScheduleDlg;
}

void CFrameMgr::DestroyOwnedDialogs() {
  m_pUserInfoDlg.reset();
  m_pHistScheduleDlg.reset();
  m_pMiniTradeDlg.reset();
}

void CFrameMgr::DeleteMiniTradeDlg(CMiniTradeDlg* pDlg) { delete pDlg; }

BOOL CFrameMgr::PlaceMiniTrade(CMainFrame* pFrame) {
  CWnd* over = pFrame && ::IsWindow(pFrame->m_hWnd) ? static_cast<CWnd*>(pFrame) : GetMainFrameAt(0);
  if (!m_pMiniTradeDlg) m_pMiniTradeDlg.reset(new (std::nothrow) CMiniTradeDlg(this));
  if (!m_pMiniTradeDlg) return FALSE;
  CMiniTradeDlg* dlg = m_pMiniTradeDlg.get();
  if (!::IsWindow(dlg->m_hWnd)) {
    if (!dlg->Create(CMiniTradeDlg::IDD, this)) {
      Log()(8).Write("CFrameMgr - the compact trade dialog cannot be made");
      return FALSE;
    }
    // Its keys go through the shared filter with the manager's.
    CPtrList list;
    list.AddTail(m_hWnd);
    list.AddTail(dlg->m_hWnd);
    zephSetFilterHwnd(&list);
  }
  if (dlg->IsIconic()) dlg->ShowWindow(SW_RESTORE);
  dlg->m_pTargetFrame = over;
  if (over && ::IsWindow(over->m_hWnd)) dlg->CenterWindow(over);
  return TRUE;
}

BOOL CFrameMgr::OpenMiniTradeWithOrder(const COrder* pOrder, CMainFrame* pFrame) {
  if (!pOrder || !PlaceMiniTrade(pFrame)) return FALSE;
  COrder order(*pOrder);
  m_pMiniTradeDlg->RouteOrder(&order, MiniTradePriceFlag(order));
  m_pMiniTradeDlg->ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CFrameMgr::ToggleMiniTrade(CMainFrame* pFrame) {
  if (m_pMiniTradeDlg && ::IsWindow(m_pMiniTradeDlg->m_hWnd) && m_pMiniTradeDlg->IsWindowVisible()) {
    m_pMiniTradeDlg->ShowWindow(SW_HIDE);
    return TRUE;
  }
  if (!PlaceMiniTrade(pFrame)) return FALSE;
  m_pMiniTradeDlg->ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CFrameMgr::ShowUserInfo(int nPage, int nAction) {
  if (!m_pUserInfoDlg) {
    Log()(16).Write("CFrameMgr::ShowUserInfo - no user pane dialog");
    return FALSE;
  }
  return m_pUserInfoDlg->ShowModeless(nPage, nAction);
}

INT_PTR CFrameMgr::RunNewsFilterDialog(CNewsBarModeData& settings, CWnd* pOwner) {
  CModalGuard guard(pOwner ? pOwner : GetMainFrameAt(0));
  if (!guard) return -1;
  CNewsFilterDlg dlg(pOwner);
  dlg.SetSettings(settings);
  const INT_PTR end = DoModal(&dlg);
  if (end == IDOK) dlg.GetSettings(settings);
  return end;
}
