#include "ShellCmdAction.h"

#include "AppConfigMaps.h"
#include "MainFrame.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "zephStock.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// A symbol page's request with a frame to run on and a symbol that is a plain code.
BOOL Runnable(const CShellCmdData* pCmd, CMainFrame* pFrame, const char* what) {
  if (!pCmd || !pFrame || pCmd->m_strSymbol.IsEmpty()) return FALSE;
  if (!CShellCmdAction::IsPlainSymbol(pCmd->m_strSymbol)) {
    Log()(8).Write("CShellCmdAction::%s - not a symbol code (%d bytes), refused", what, pCmd->m_strSymbol.GetLength());
    return FALSE;
  }
  return TRUE;
}

// The expanded address opens only as a web page.
BOOL OpenWebPage(CMainFrame* pFrame, CString url, LPCSTR lpszSymbol, const char* what) {
  if (auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp())) url = app->ExpandUrlMacros(url, lpszSymbol);
  CString lower = url;
  lower.MakeLower();
  if (lower.Find("http://") != 0 && lower.Find("https://") != 0) {
    Log()(8).Write("CShellCmdAction::%s - the address is no web address, refused", what);
    return FALSE;
  }
  Log()(64).Write("CShellCmdAction::%s - %s", what, (LPCSTR)url);
  pFrame->OpenUrl(url, 0);
  return TRUE;
}

// The symbol's own page (1 the tick page, 0 the K chart).
BOOL OpenPageOfSymbol(const CShellCmdData* pCmd, CMainFrame* pFrame, int nPage, const char* what) {
  if (!Runnable(pCmd, pFrame, what)) return FALSE;
  Log()(64).Write("CShellCmdAction::%s - %s", what, (LPCSTR)pCmd->m_strSymbol);
  pFrame->OpenTitledLink(pCmd->m_strSymbol, nPage, -1);
  return TRUE;
}

// The configured address of a page kind filled in: the first text (when
// given) and then the symbol; the basic-information template drops its
// "&c=%s" part first.
BOOL OpenTemplatePage(const CShellCmdData* pCmd, CMainFrame* pFrame, int nType, const CString& strFirst,
                      const char* what) {
  CString url;
  if (!g_pAppConfigMaps || !g_pAppConfigMaps->GetConfigUrl(nType, url) || url.IsEmpty()) return FALSE;
  const BOOL bFirst = !strFirst.IsEmpty();
  url = CShellCmdAction::CheckedTemplate(url, bFirst ? 2 : 1, bFirst);
  if (url.IsEmpty()) {
    Log()(8).Write("CShellCmdAction::%s - template of type %d refused", what, nType);
    return FALSE;
  }
  CString address;
  if (bFirst)
    address.Format(url, (LPCSTR)strFirst, (LPCSTR)pCmd->m_strSymbol);
  else
    address.Format(url, (LPCSTR)pCmd->m_strSymbol);
  return OpenWebPage(pFrame, address, pCmd->m_strSymbol, what);
}

}  // namespace

CShellCmdAction::CShellCmdAction() {
  auto& pages = m_actions[kShellCmdSymbolPages];
  pages[kShellActTick] = &CShellCmdAction::OpenTickPage;
  pages[kShellActChart] = &CShellCmdAction::OpenChartPage;
  pages[kShellActBaseInfo] = &CShellCmdAction::OpenBaseInfoPage;
  pages[kShellActIndustry] = &CShellCmdAction::OpenIndustryPage;
}

CShellCmdAction& CShellCmdAction::GetInstance() {
  static CShellCmdAction table;
  return table;
}

BOOL CShellCmdAction::Dispatch(const CShellCmdData* pCmd, CMainFrame* pFrame) const {
  if (!pCmd) return FALSE;
  const auto category = m_actions.find(pCmd->m_nCategory);
  if (category == m_actions.end()) return FALSE;
  const auto action = category->second.find(pCmd->m_nAction);
  if (action == category->second.end()) return FALSE;
  return action->second(pCmd, pFrame);
}

BOOL CShellCmdAction::IsPlainSymbol(const CString& strSymbol) {
  if (strSymbol.IsEmpty() || strSymbol.GetLength() > 16) return FALSE;
  for (int i = 0; i < strSymbol.GetLength(); i++) {
    const unsigned char c = static_cast<unsigned char>(strSymbol[i]);
    if (!isalnum(c) && c != '.' && c != '-' && c != '_') return FALSE;
  }
  return TRUE;
}

CString CShellCmdAction::CheckedTemplate(CString strTemplate, int nArgs, BOOL bDropC) {
  if (bDropC) {
    strTemplate.Replace("&c=%s", "");
    strTemplate.Replace("&amp;c=%s", "");
  }
  int percents = 0, args = 0;
  for (int pos = strTemplate.Find('%'); pos >= 0; pos = strTemplate.Find('%', pos + 1)) {
    percents++;
    if (pos + 1 < strTemplate.GetLength() && strTemplate[pos + 1] == 's') args++;
  }
  return percents == nArgs && args == nArgs ? strTemplate : CString();
}

BOOL CShellCmdAction::OpenTickPage(const CShellCmdData* pCmd, CMainFrame* pFrame) {
  return OpenPageOfSymbol(pCmd, pFrame, 1, "OpenTickPage");
}

BOOL CShellCmdAction::OpenChartPage(const CShellCmdData* pCmd, CMainFrame* pFrame) {
  return OpenPageOfSymbol(pCmd, pFrame, 0, "OpenChartPage");
}

BOOL CShellCmdAction::OpenBaseInfoPage(const CShellCmdData* pCmd, CMainFrame* pFrame) {
  if (!Runnable(pCmd, pFrame, "OpenBaseInfoPage")) return FALSE;
  CString market;
  // An unknown symbol: the quote library's 0x80000000, or no field text.
  const BOOL got = CStaticKey::GetFieldString(pCmd->m_strSymbol, 136, market, 0);
  if (got == static_cast<BOOL>(0x80000000u) || market.IsEmpty() || market == "0") return FALSE;
  return OpenTemplatePage(pCmd, pFrame, 4, market, "OpenBaseInfoPage");
}

BOOL CShellCmdAction::OpenIndustryPage(const CShellCmdData* pCmd, CMainFrame* pFrame) {
  if (!Runnable(pCmd, pFrame, "OpenIndustryPage")) return FALSE;
  return OpenTemplatePage(pCmd, pFrame, 10, CString(), "OpenIndustryPage");
}
