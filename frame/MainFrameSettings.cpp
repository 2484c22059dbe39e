// The settings a main frame keeps under its own registry key: the values of
// its settings section, the user toolbars, the bar state and its last place.
#include <XTPCommandBars.h>
#include <XTPShortcutManager.h>
#include <XTPToolBar.h>

#include "AppConfigMaps.h"
#include "MainFrame.h"

#include "BarHosts.h"
#include "MultiMonitor.h"
#include "PageDoc.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "ZephLog.h"

#include <string>

namespace {

const char kOldAppKey[] = "Lumo2005";

// Copies the leaf keys' text and 4-byte values of the old tree to the same
// place under the new root; subkeys named "Setting" are not entered.
void CopyLeaves(HKEY hOld, const CString& strNewPath) {
  char name[256];
  DWORD subkeys = 0;
  if (::RegQueryInfoKeyA(hOld, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
    return;
  if (subkeys == 0) {
    HKEY hNew = NULL;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, strNewPath, 0, nullptr, 0, KEY_WRITE, nullptr, &hNew, nullptr) !=
        ERROR_SUCCESS)
      return;
    for (DWORD i = 0;; i++) {
      DWORD cch = sizeof(name), type = 0, cb = 0;
      if (::RegEnumValueA(hOld, i, name, &cch, nullptr, &type, nullptr, &cb) != ERROR_SUCCESS) break;
      if (type != REG_SZ && type != REG_DWORD) continue;
      std::string data(cb + 1, '\0');
      cch = sizeof(name);
      DWORD cbData = cb;
      if (::RegEnumValueA(hOld, i, name, &cch, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &cbData) !=
          ERROR_SUCCESS)
        continue;
      if (type == REG_DWORD && cbData != 4) continue;
      // A text is written with its terminating zero, as registry texts must be.
      const DWORD cbWrite = type == REG_SZ ? static_cast<DWORD>(strlen(data.c_str()) + 1) : 4;
      ::RegSetValueExA(hNew, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), cbWrite);
    }
    ::RegCloseKey(hNew);
    return;
  }
  for (DWORD i = 0;; i++) {
    DWORD cch = sizeof(name);
    if (::RegEnumKeyExA(hOld, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (strcmp(name, "Setting") == 0) continue;
    HKEY hSub = NULL;
    if (::RegOpenKeyExA(hOld, name, 0, KEY_READ, &hSub) != ERROR_SUCCESS) continue;
    CopyLeaves(hSub, strNewPath + "\\" + name);
    ::RegCloseKey(hSub);
  }
}

CString IdsToText(const CUIntArray& ids) {
  CString text;
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    CString one;
    one.Format(i ? ",%u" : "%u", ids[i]);
    text += one;
  }
  return text;
}

void TextToIds(const CString& text, CUIntArray& ids) {
  ids.RemoveAll();
  int start = 0;
  while (start < text.GetLength()) {
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    const CString one = text.Mid(start, comma - start);
    if (!one.IsEmpty()) ids.Add(static_cast<UINT>(strtoul(one, nullptr, 10)));
    start = comma + 1;
  }
}

}  // namespace

CString CMainFrame::GetSettingSection() const {
  if (g_pSysParam && g_pSysParam->GetSaveSettingByAcc() && g_pStockMgr) {
    const CString user = g_pStockMgr->GetUserFolderName();
    if (!user.IsEmpty()) return user + "-Setting";
  }
  return "Setting";
}

void CMainFrame::LoadFrameSettings() {
  const CString sec = GetSettingSection();
  m_nShowSync = m_regConfig.LoadInt(sec, "ShowSync", 0);
  m_nColorSet = m_regConfig.LoadInt(sec, "ColorSet", 0);
  if (m_pColorScheme) {
    m_pColorScheme->SetStyle(m_nColorSet);
    m_pColorScheme->LoadStyle(m_nColorSet);
  }
  m_nShowTickPane = m_regConfig.LoadInt(sec, "ShowTickPane", 1);
  m_nMatchPage = m_regConfig.LoadInt(sec, "MatchPage", 0);
  m_nFxoiPage = m_regConfig.LoadInt(sec, "FXOIPage", 0);
  m_nMatchColorSet = m_regConfig.LoadInt(sec, "MatchColorSet", 0);
  m_nShowBottomNewsBar = m_regConfig.LoadInt(sec, "ShowBottomNewsBar", 0);
  m_nShowMatchReportBar = m_regConfig.LoadInt(sec, "ShowMatchReporBar", 0);
  m_tradeReportData.LoadFromRegistry(&m_regConfig);
  m_bHelpDock = FALSE;
  // --- help pane ---
  // The dialog keeps it until its window is made.
  if (CLumoPane* help = m_helpPanes.GetHelpPane()) help->m_dlg.LoadState(&m_regConfig, sec);
  // The news bar's filters and rows live in the section "Setting".
  m_newsBarSettings.LoadFromRegistry(&m_regConfig);
  if (m_pNewsBar) m_pNewsBar->ApplySettings(m_newsBarSettings, FALSE);
  // The bottom bars follow the flags just read. A hidden news bar measures
  // its rows once the start has painted, or first when it is shown before.
  if (m_pNewsBar && IsNewsBarShown()) {
    m_pNewsBar->Refresh();
  } else if (m_pNewsBar) {
    m_pNewsBar->RefreshLater();
    AfterFirstPaint([](CMainFrame& frame) {
      if (frame.m_pNewsBar) frame.m_pNewsBar->FinishRefresh();
    });
  }
  m_matchBarData.LoadFromRegistry(&m_regConfig);
  // A hidden match-report bar lays out its columns once the start has painted,
  // or first when it is shown or used before that.
  if (m_pMatchBar && IsMatchBarShown()) {
    m_pMatchBar->Init(&m_matchBarData);
  } else if (m_pMatchBar) {
    m_pMatchBar->InitLater(&m_matchBarData);
    AfterFirstPaint([](CMainFrame& frame) {
      if (frame.m_pMatchBar) frame.m_pMatchBar->FinishInit();
    });
  }
}

void CMainFrame::SaveFrameSettings() {
  const CString sec = GetSettingSection();
  m_regConfig.SaveInt(sec, "ShowSync", m_nShowSync);
  m_regConfig.SaveInt(sec, "ColorSet", m_nColorSet);
  m_regConfig.SaveInt(sec, "ShowTickPane", m_nShowTickPane);
  m_regConfig.SaveInt(sec, "MatchPage", m_nMatchPage);
  m_regConfig.SaveInt(sec, "FXOIPage", m_nFxoiPage);
  m_regConfig.SaveInt(sec, "MatchColorSet", m_nMatchColorSet);
  m_regConfig.SaveInt(sec, "ShowBottomNewsBar", m_nShowBottomNewsBar);
  m_regConfig.SaveInt(sec, "ShowMatchReporBar", m_nShowMatchReportBar);
  m_newsBarSettings.SaveToRegistry(&m_regConfig);
  m_tradeReportData.SaveToRegistry(&m_regConfig);
  m_matchBarData.SaveToRegistry(&m_regConfig);
  CLumoPane* helpPane = m_helpPanes.GetHelpPane();
  const BOOL helpShown = helpPane && helpPane->IsShown();
  m_regConfig.SaveInt(sec, "LumoHelpDock", helpShown);
  m_bHelpDock = helpShown;
  // --- help pane ---
  if (helpPane) helpPane->m_dlg.SaveState(&m_regConfig, sec);
}

void CMainFrame::LoadCustomBars() {
  for (int i = 0; i < 2; i++) {
    CString sec;
    sec.Format("CustomBar%d", i);
    TextToIds(m_regConfig.LoadString(sec, "Data", ""), m_userBars[i].arrIds);
    m_userBars[i].nTextOpt = m_regConfig.LoadInt(sec, "TextOpt", 0);
  }
}

void CMainFrame::SaveCustomBars() {
  for (int i = 0; i < 2; i++) {
    CString sec;
    sec.Format("CustomBar%d", i);
    m_regConfig.SaveString(sec, "Data", IdsToText(m_userBars[i].arrIds));
    m_regConfig.SaveInt(sec, "TextOpt", m_userBars[i].nTextOpt);
  }
}

// The toolkit's options, bar state and shortcuts under "<index>\BarState"
// (the simple mode's "<index>-Simple\BarState").
CString CMainFrame::GetBarStateName() const {
  CString name;
  if (m_nFrameMode == 1)
    name.Format("%d-%s\\BarState", m_nFrameIndex, "Simple");
  else
    name.Format("%d\\BarState", m_nFrameIndex);
  return name;
}

BOOL CMainFrame::LoadBarState() {
  MigrateOldSettings();
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars || !m_regConfig.LoadInt(GetSettingSection(), "BarSaved", 0)) return FALSE;
  const CString name = GetBarStateName();
  bars->LoadOptions(name);
  bars->LoadBarState(name, FALSE);
  // A state that hides the menu bar and the menu-style bar alike would leave
  // the user no way to the commands: the menu bar comes back.
  CXTPToolBar* menu = bars->GetMenuBar();
  CXTPToolBar* styled = m_pToolBars[11];
  if (menu && !menu->IsVisible() && !(styled && styled->IsVisible())) {
    CZephLog log;
    log(64).Write("CMainFrame::LoadBarState - the saved bars hide every menu: the menu bar is shown");
    menu->SetVisible(TRUE);
  }
  if (CXTPShortcutManager* keys = bars->GetShortcutManager()) keys->LoadShortcuts(name);
  RecalcLayout();
  return TRUE;
}

void CMainFrame::SaveBarState() {
  // Only an ordinary page tab shows the bars as the user set them.
  CXTPCommandBars* bars = GetCommandBars();
  if (!m_status.m_hWnd || m_status.GetTabMode(m_status.GetCurTabKey()) != 1 || !bars) return;
  const CString name = GetBarStateName();
  bars->SaveOptions(name);
  bars->SaveBarState(name, TRUE);
  if (CXTPShortcutManager* keys = bars->GetShortcutManager()) keys->SaveShortcuts(name);
  m_regConfig.SaveInt(GetSettingSection(), "BarSaved", 1);
}

void CMainFrame::SaveDispMode() { m_regConfig.SaveInt(GetSettingSection(), "DispMode", m_nDispMode); }

int CMainFrame::LoadDispMode() { return m_regConfig.LoadInt(GetSettingSection(), "DispMode", 0); }

void CMainFrame::SaveLastPlace() {
  CString url, title;
  if (m_pPageTemplate)
    if (CChildFrame* pFrame = m_pPageTemplate->FindTabFrame(0))
      if (auto* pDoc = dynamic_cast<CzephDoc*>(pFrame->GetActiveDocument()))
        if (!pDoc->IsUntitledPage()) {
          url = pDoc->GetPageUrl().GetUrl();
          title = pDoc->GetTitle();
        }
  CString start;
  const BOOL isStart = !url.IsEmpty() && g_pAppConfigMaps && g_pAppConfigMaps->GetHomeUrl(0, start) && url == start;
  if (url.IsEmpty() || isStart) {
    url.Empty();
    title.Empty();
  }
  CString entry;
  if (url.IsEmpty() && !isStart && m_mapTabStart.Lookup(0, entry)) {
    const int semi = entry.Find(';');
    title = semi < 0 ? entry : entry.Left(semi);
    url = semi < 0 ? CString() : entry.Mid(semi + 1);
  }
  const CString sec = GetSettingSection();
  m_regConfig.SaveString(sec, "LastUrl0", url);
  m_regConfig.SaveString(sec, "LastUrlTitle0", title);
  m_regConfig.SaveInt(sec, "LastWS", m_status.m_hWnd ? m_status.GetCurTabKey() : m_nActiveTabId);
  if (g_MonitorList.GetCount() > 1) {
    const int monitor = g_MonitorList.MonitorOfWindow(m_hWnd);
    if (monitor >= 0) m_regConfig.SaveInt(sec, "LastMonitor", monitor);
  }
}

BOOL CMainFrame::LoadLastMonitorArea(RECT* pRect) {
  int saved = m_regConfig.LoadInt(GetSettingSection(), "LastMonitor", -1);
  if (saved < 0 || saved >= g_MonitorList.GetCount()) saved = -1;
  g_MonitorList.CollectFrames();
  const int monitor = g_MonitorList.ChooseMonitor(saved);
  return monitor >= 0 && g_MonitorList.GetWorkArea(monitor, pRect);
}

void CMainFrame::MigrateOldSettings() {
  // The new frame key is <user key>\<index>; the old one is beside the
  // application id's key, under the old name.
  const CString userKey = CRegConfigEx::GetUserKeyPath();
  const int slash = userKey.ReverseFind('\\');
  if (slash < 0 || m_nFrameIndex <= 0) return;
  const CString oldRoot = userKey.Left(slash) + "\\" + kOldAppKey;
  CString index;
  index.Format("%d", m_nFrameIndex);
  HKEY hOld = NULL;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, oldRoot + "\\" + index, 0, KEY_READ, &hOld) != ERROR_SUCCESS) return;
  CopyLeaves(hOld, userKey + "\\" + index);
  ::RegCloseKey(hOld);
  // The old key goes whole, its "Setting" subkeys too.
  ::RegDeleteTreeA(HKEY_CURRENT_USER, oldRoot + "\\" + index);
}
