// The frame manager's second-instance side: the records another start or a
// broker program hands over with WM_COPYDATA (the request for a frame, verb
// records, "ShellCmd:" page commands, plain typed commands), the external
// verbs and the launch values they carry. Launch texts are secrets: they are
// kept in memory and never logged.
#include "FrameMgr.h"

#include <cstring>

#include "DealMgr.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "ShellCmdAction.h"
#include "MgrQuill.h"
#include "StrUtil.h"
#include "UrlEncoder.h"
#include "UserProfile.h"
#include "ZephLog.h"
#include "ZephAppBase.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kLoginCommand = 1940;
const UINT kTypedCommand = 6479;
// The branch of a launch login.
const char kLaunchBranch[] = "6523";

struct VerbCode {
  const char* verb;
  int code;
};
const VerbCode kVerbs[] = {
    {"loginKrell", 1}, {"logoutKrell", 2}, {"reloadKrell", 3}, {"reloadKrell2", 4}, {"reloginKrell", 5},
};

// A forwarded line as the log may show it: the launcher login switch's value is "***".
CString MaskedForLog(const CString& text) {
  CString out;
  bool maskNext = false;
  int start = 0;
  for (int i = 0; i <= text.GetLength(); i++) {
    if (i < text.GetLength() && text[i] != ',') continue;
    CString field = text.Mid(start, i - start);
    out += maskNext ? CString("***") : field;
    if (i < text.GetLength()) out += ',';
    maskNext = field.CompareNoCase("/launchKrell") == 0 || field.CompareNoCase("-launchKrell") == 0;
    start = i + 1;
  }
  return out;
}

// A forwarded command line can be as long as a message carries: the log keeps
// its start, cut at a whole character.
CString LogPrefix(const CString& text) {
  const int kMax = 256;
  if (text.GetLength() <= kMax) return text;
  int n = 0;
  while (n < kMax) {
    const int step = ::IsDBCSLeadByte(static_cast<BYTE>(text[n])) ? 2 : 1;
    if (n + step > kMax) break;
    n += step;
  }
  return text.Left(n) + "...";
}

CString UrlDecoded(LPCSTR lpszText) {
  char* decoded = CUrlEncoder::Decode(lpszText ? lpszText : "");
  CString out = decoded ? decoded : "";
  delete[] decoded;
  return out;
}

}  // namespace

BOOL CFrameMgr::OnCopyData(CWnd*, COPYDATASTRUCT* pCds) {
  // Another start's request for a frame: answered once this call has returned.
  if (pCds && pCds->dwData == kActivateRecord && pCds->cbData == 0) return PostMessage(WM_FRAME_ACTIVATE);
  if (!pCds || !pCds->lpData || pCds->cbData == 0) return FALSE;
  // Exactly cbData bytes (to a zero the sender left in them).
  const char* data = static_cast<const char*>(pCds->lpData);
  const size_t n = strnlen(data, pCds->cbData);
  const CString text(data, static_cast<int>(n));
  if (text.IsEmpty()) return FALSE;
  // 1. A verb record: "verb,argument[,...]".
  const int comma = text.Find(',');
  const CString verb = comma < 0 ? text : text.Left(comma);
  for (const VerbCode& v : kVerbs) {
    if (verb != v.verb) continue;
    CString argument;
    if (comma >= 0) {
      argument = text.Mid(comma + 1);
      const int next = argument.Find(',');
      if (next >= 0) argument = argument.Left(next);
    }
    if (v.code == 1) m_launch.strPendingLogin = text;
    if (v.code == 2) WipeText(m_launch.strPendingLogin);
    Log()(64).Write("CFrameMgr::OnCopyData - verb %s", v.verb);
    ShowMessageStr(this, v.verb, 0);
    SendMessage(WM_EXTERNAL_VERB, static_cast<WPARAM>(v.code), reinterpret_cast<LPARAM>((LPCSTR)argument));
    WipeText(argument);
    return FALSE;
  }
  // 2. A shell command: handled once this call has returned.
  const int prefix = static_cast<int>(strlen(kShellCmd));
  if (text.Left(prefix) == kShellCmd) {
    const CString command = text.Mid(prefix);
    Log()(64).Write("CFrameMgr::OnCopyData - %s%s (%d characters)", kShellCmd,
                    (LPCSTR)LogPrefix(MaskedForLog(command)), command.GetLength());
    auto* owned = new CString(text);
    if (!PostMessage(WM_SHELL_COMMAND, reinterpret_cast<WPARAM>(owned), 0)) delete owned;
    return FALSE;
  }
  // 3. Plain text: a typed command of the first main frame.
  CMainFrame* first = GetMainFrameAt(0);
  if (!first || !::IsWindow(first->m_hWnd)) return FALSE;
  Log()(64).Write("CFrameMgr::OnCopyData - a typed command (%d characters)", text.GetLength());
  if (m_hooks.setTypedCommand) m_hooks.setTypedCommand(first, text);
  first->PostMessage(WM_COMMAND, kTypedCommand, 0);
  return FALSE;
}

LRESULT CFrameMgr::OnShellCommandMsg(WPARAM wParam, LPARAM) {
  std::unique_ptr<CString> owned(reinterpret_cast<CString*>(wParam));
  if (!owned) return 1;
  CString command = owned->Mid(static_cast<int>(strlen(kShellCmd)));
  // Only page requests; anything else is dropped.
  CShellCmdData request;
  if (command.IsEmpty() || !ParseShellCmd(command, &request) ||
      (m_hooks.parseShellCommand && !m_hooks.parseShellCommand(command)))
    return 1;
  BringMainFrameToFront();
  const BOOL loggedIn = m_hooks.isLoggedIn ? m_hooks.isLoggedIn() : KorrIsLogin();
  if (loggedIn) {
    if (m_hooks.shellCommand)
      m_hooks.shellCommand(command);
    else
      CShellCmdAction::GetInstance().Dispatch(&request, GetActiveMainFrame());
  } else {
    SetPendingShellCmd(request);  // a later one replaces it
  }
  return 1;
}

void CFrameMgr::RunPendingShellCmd() {
  CShellCmdData* pending = GetPendingShellCmd();
  if (!pending || pending->m_nKind != kShellCmdRun) return;
  const CShellCmdData request = *pending;
  ClearPendingShellCmd();
  CShellCmdAction::GetInstance().Dispatch(&request, GetActiveMainFrame());
}

int CFrameMgr::GetQueuedShellCommandCount() const {
  const CShellCmdData* pending = GetPendingShellCmd();
  return pending && pending->m_nKind == kShellCmdRun ? 1 : 0;
}

void CFrameMgr::StoreLaunchValues(LPCSTR lpszArgument) {
  CString a, b, c;
  const BOOL hasA = CStrUtil::GetAttr(lpszArgument, "a", a);
  const BOOL hasB = CStrUtil::GetAttr(lpszArgument, "b", b);
  const BOOL hasC = CStrUtil::GetAttr(lpszArgument, "c", c);
  m_launch.bFlag = TRUE;
  g_UserProfile.TradeBID = kLaunchBranch;
  // An empty value keeps the old one.
  if (hasA && !a.IsEmpty()) {
    g_UserProfile.TradePID = a;
    m_launch.strUser = a;
    g_UserProfile.TradePassword(a);
  }
  if (hasB && !b.IsEmpty()) {
    m_launch.strSecond = b;
    g_UserProfile.TradeFutOptPass(b);
  }
  if (hasC && !c.IsEmpty()) m_launch.strToken = c;
  WipeText(a);
  WipeText(b);
  WipeText(c);
}

LRESULT CFrameMgr::OnExternalVerb(WPARAM wParam, LPARAM lParam) {
  CString argument = UrlDecoded(reinterpret_cast<LPCSTR>(lParam));
  const BOOL loggedIn = IsLoginConnected();
  int code = static_cast<int>(wParam);
  CString a, b, c;
  const BOOL hasA = CStrUtil::GetAttr(argument, "a", a);
  const BOOL hasB = CStrUtil::GetAttr(argument, "b", b);
  const BOOL hasC = CStrUtil::GetAttr(argument, "c", c);
  if (code == 5) {
    if (!loggedIn) {
      code = 0;
    } else if (hasA && a == m_launch.strUser &&
               ((hasC && c != m_launch.strToken) || (!hasC && hasB && b != m_launch.strSecond))) {
      code = 3;
    } else {
      code = -1;  // the same user and values: nothing to do
    }
  }
  switch (code) {
    case 0: {
      if (loggedIn) break;
      StoreLaunchValues(argument);
      CMgrQuill* quill = GetMgrQuill();
      const CString tsid = CDealMgr::GetActServiceTSID();
      if (!quill || tsid.IsEmpty() || !quill->GetTradeServiceByName(tsid)) break;
      m_launch.strTokenService = tsid;
      Log()(64).Write("CFrameMgr - a launch token was received for %s", (LPCSTR)tsid);
      PostMessage(WM_COMMAND, kLoginCommand, 0);
      break;
    }
    case 1:
      // Only the web trade login takes it, and only while it runs.
      if (loggedIn || !m_hooks.isWebLoginDialog || !m_pModalDlg || !m_hooks.isWebLoginDialog(m_pModalDlg)) {
        static bool told = false;
        if (!told) Log()(64).Write("CFrameMgr - an external login was kept: no web trade login runs");
        told = true;
        break;
      }
      StoreLaunchValues(argument);
      m_pModalDlg->SendMessage(WM_EXTERNAL_VERB, 1, 0);
      break;
    case 2:
      if (!loggedIn || (hasA && a != m_launch.strUser)) break;
      ToggleLogin(1);
      break;
    case 3:
    case 4:
      StoreLaunchValues(argument);
      if (m_hooks.reloadTradeLogin) m_hooks.reloadTradeLogin(argument, code == 4 ? 1 : 0);
      break;
    default:
      break;
  }
  WipeText(argument);
  WipeText(a);
  WipeText(b);
  WipeText(c);
  return 0;
}
