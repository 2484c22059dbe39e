/*
 * Keeps the application object and takes the program from start to exit. The constructor records
 * the object in g_pApp, so it has to exist before AfxWinMain runs. AfxWinMain stores the
 * arguments, lets AfxWinInit fill in the instance data and default names, and then calls
 * InitApplication, InitInstance and Run in that order. If either initialisation fails, the message
 * loop is skipped and ExitInstance gives the exit code.
 */
#include "afxwin.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "zwin/Utf8.h"

#include "PathName.h"
#include <globalmem.h>

int __argc = 0;
char** __argv = nullptr;

namespace zafx {
void SetCurrentThread(CWinThread* pThread);
}  // namespace zafx

namespace {
CWinApp* g_pApp = nullptr;
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

// Frees the old string before copying the new one, so value must not point into member. The member
// must be null or come from _strdup.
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
  delete m_pDocManager;
  delete m_pRecentFileList;
  if (m_hDevMode) ::GlobalFree(m_hDevMode);
  if (m_hDevNames) ::GlobalFree(m_hDevNames);
  Replace(m_pszAppName, nullptr);
  Replace(m_pszRegistryKey, nullptr);
  Replace(m_pszExeName, nullptr);
  Replace(m_pszHelpFilePath, nullptr);
  Replace(m_pszProfileName, nullptr);
  // Another application object may have taken the place since, and then it stays.
  if (g_pApp == this) g_pApp = nullptr;
  if (AfxGetThread() == this) zafx::SetCurrentThread(nullptr);
}

void CWinApp::SetCurrentHandles() {
  char path[MAX_PATH * 2];
  DWORD n = GetModuleFileNameA(m_hInstance, path, sizeof(path));
  // Zero means failure and a full buffer means a path that was cut; either way the names stay as
  // they are.
  if (n == 0 || n >= sizeof(path)) return;
  LPCSTR name = zafx::FileNamePart(path);
  int titleLength = zafx::TitleLength(name);
  CString title(name, titleLength);
  // Only names still null are filled. For a title of DEMO the help file becomes DEMO.HLP in the
  // program's directory and the profile DEMO.INI.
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
  // The profile name changes from an INI file to the application's name, which GetAppRegistryKey
  // uses as the last key level.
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
      // Just one leading mark is removed: "/p" arrives as "p" with bFlag TRUE.
      ++pszParam;
    }
    rCmdInfo.ParseParam(pszParam, bFlag, bLast);
  }
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return (int)m_msgCur.wParam; }

int CWinApp::Run() {
  // With no main window to close, nothing might end the loop, so the quit message is posted
  // beforehand.
  if (!m_pMainWnd) ::PostQuitMessage(0);
  return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

CWnd* AFXAPI AfxGetMainWnd() {
  CWinThread* pThread = AfxGetThread();
  if (pThread && pThread->GetMainWnd()) return pThread->GetMainWnd();
  return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

void AFXAPI AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
  AfxSetResourceHandle(hInstance);
  CWinApp* pApp = g_pApp;
  if (pApp) {
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    pApp->SetCurrentHandles();
  }
  return TRUE;
}

int AFXAPI AfxWinMain(int argc, char** argv) {
  __argc = argc;
  __argv = argv;
  CWinApp* pApp = g_pApp;
  if (!pApp) return -1;
  // The command line after the program name, as WinMain gets it.
  static CString s_cmdLine;
  // The string is static because m_lpCmdLine keeps pointing into its buffer.
  s_cmdLine.Empty();
  for (int i = 1; i < argc; i++) {
    if (i > 1) s_cmdLine += ' ';
    s_cmdLine += argv[i];
  }
  if (!AfxWinInit(GetModuleHandleA(NULL), NULL, s_cmdLine.GetBuffer(), SW_SHOWNORMAL)) return -1;
  int nReturnCode;
  if (!pApp->InitApplication() || !pApp->InitInstance()) {
    // A window made before the failure is destroyed while the application object can still handle
    // its messages.
    if (pApp->m_pMainWnd) pApp->m_pMainWnd->DestroyWindow();
    nReturnCode = pApp->ExitInstance();
  } else {
    nReturnCode = pApp->Run();
  }
  return nReturnCode;
}

// AfxMessageBox is in Controls.cpp, beside the dialogs.

CWinApp* AfxGetApp() { return g_pApp; }

LPCSTR AfxGetAppName() {
  CWinApp* pApp = g_pApp;
  return pApp && pApp->m_pszAppName ? pApp->m_pszAppName : "";
}
