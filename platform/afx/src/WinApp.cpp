#include "afxwin.h"

#include <cstdlib>
#include <cstring>

#include "PathName.h"

int __argc = 0;
char** __argv = nullptr;

namespace zafx {
void SetCurrentThread(CWinThread* pThread);
}  // namespace zafx

namespace {
CWinApp* g_pApp = nullptr;
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

void Replace(LPCSTR& member, LPCSTR value) {
  free(const_cast<char*>(member));
  member = value ? _strdup(value) : nullptr;
}
}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCSTR lpszAppName) {
  if (lpszAppName) m_pszAppName = _strdup(lpszAppName);
  // The application object lives as long as the program; it never deletes itself.
  m_bAutoDelete = FALSE;
  m_nThreadID = GetCurrentThreadId();
  g_pApp = this;
  zafx::SetCurrentThread(this);
}

CWinApp::~CWinApp() {
  Replace(m_pszAppName, nullptr);
  Replace(m_pszRegistryKey, nullptr);
  Replace(m_pszExeName, nullptr);
  Replace(m_pszHelpFilePath, nullptr);
  Replace(m_pszProfileName, nullptr);
  if (g_pApp == this) g_pApp = nullptr;
  if (AfxGetThread() == this) zafx::SetCurrentThread(nullptr);
}

void CWinApp::SetCurrentHandles() {
  char path[MAX_PATH * 2];
  DWORD n = GetModuleFileNameA(m_hInstance, path, sizeof(path));
  if (n == 0 || n >= sizeof(path)) return;
  LPCSTR name = zafx::FileNamePart(path);
  int titleLength = zafx::TitleLength(name);
  CString title(name, titleLength);
  if (!m_pszExeName) m_pszExeName = _strdup(title);
  if (!m_pszHelpFilePath) {
    CString help(path, int(name - path) + titleLength);
    help += ".HLP";
    m_pszHelpFilePath = _strdup(help);
  }
  if (!m_pszAppName) {
    CString appName;
    if (!appName.LoadString(AFX_IDS_APP_TITLE) || appName.IsEmpty()) appName = title;
    m_pszAppName = _strdup(appName);
  }
  if (!m_pszProfileName) {
    CString ini = title + ".INI";
    m_pszProfileName = _strdup(ini);
  }
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
  Replace(m_pszRegistryKey, lpszRegistryKey);
  Replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString key;
  key.LoadString(nIDRegistryKey);
  SetRegistryKey(static_cast<LPCSTR>(key));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  for (int i = 1; i < __argc; i++) {
    const char* pszParam = __argv[i];
    if (!pszParam) continue;
    BOOL bFlag = FALSE;
    BOOL bLast = (i + 1) == __argc;
    if (pszParam[0] == '-' || pszParam[0] == '/') {
      bFlag = TRUE;
      ++pszParam;
    }
    rCmdInfo.ParseParam(pszParam, bFlag, bLast);
  }
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return g_pApp; }

LPCSTR AfxGetAppName() {
  CWinApp* pApp = g_pApp;
  return pApp && pApp->m_pszAppName ? pApp->m_pszAppName : "";
}
