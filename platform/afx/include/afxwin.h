#pragma once
// CCmdTarget, CWinThread, AfxBeginThread, CCommandLineInfo and CWinApp: the
// parts that need no windows. The window system adds the message loop (Run,
// PumpMessage, OnIdle, PreTranslateMessage) and the windows themselves.
#include <windows.h>

#include "afx.h"

class CWnd;

// The process arguments, set by the program's main as the C runtime sets them
// on Windows; CWinApp::ParseCommandLine reads them.
extern int __argc;
extern char** __argv;
#define __targv __argv

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;
};

typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread() = default;
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
      : m_pThreadParams(pParam), m_pfnThreadProc(pfnThreadProc) {}
  ~CWinThread() override;

  // Starts the thread: a worker runs its AFX_THREADPROC, any other thread
  // InitInstance and then Run. With CREATE_SUSPENDED it waits for ResumeThread.
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

  operator HANDLE() const { return m_hThread; }
  int GetThreadPriority();
  BOOL SetThreadPriority(int nPriority);
  // Threads cannot be stopped from outside here: SuspendThread only adds to the
  // count of a thread that was created suspended and has not started yet, and
  // fails (DWORD)-1 with ERROR_NOT_SUPPORTED once it runs.
  DWORD SuspendThread();
  DWORD ResumeThread();

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // Until the message loop exists this returns ExitInstance() at once.
  virtual int Run();
  // Frees the object when m_bAutoDelete is set; called when the thread ends.
  virtual void Delete();

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  // The object deletes itself (and closes m_hThread) when its thread ends. With
  // FALSE the owner waits on m_hThread and deletes the object afterwards.
  BOOL m_bAutoDelete = TRUE;
  HANDLE m_hThread = NULL;
  DWORD m_nThreadID = 0;

  LPVOID m_pThreadParams = nullptr;
  AFX_THREADPROC m_pfnThreadProc = nullptr;

 private:
  friend struct CWinThreadEntry;
  BOOL m_bStarted = FALSE;
  DWORD m_nPendingSuspends = 0;  // suspends beyond the initial one, before the start
};

// A worker thread running pfnThreadProc(pParam); NULL when it cannot be made.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// A thread of a CWinThread-derived class made with DECLARE_DYNCREATE.
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// The CWinThread of the calling thread; the application object on the thread
// that made it; NULL on other threads.
CWinThread* AfxGetThread();

class CCommandLineInfo : public CObject {
 public:
  CCommandLineInfo() = default;
  ~CCommandLineInfo() override = default;

  // One argument; bFlag when it started with '/' or '-' (removed), bLast for the last.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  BOOL m_bRegisterPerUser = FALSE;
  enum {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    RestartByRestartManager,
    FileNothing = -1
  } m_nShellCommand = FileNew;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;
  CString m_strRestartIdentifier;

 protected:
  void ParseParamFlag(const char* pszParam);
  void ParseParamNotFlag(const char* pszParam);
  void ParseLast(BOOL bLast);
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // The new object becomes the application object (AfxGetApp).
  explicit CWinApp(LPCSTR lpszAppName = NULL);
  ~CWinApp() override;

  // Strings below are malloc'd and freed by the destructor; to change one,
  // free() it and store a _strdup'ed copy.
  LPCSTR m_pszAppName = nullptr;
  HINSTANCE m_hInstance = NULL;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = 1;  // SW_SHOWNORMAL
  LPCSTR m_pszRegistryKey = nullptr;
  LPCSTR m_pszExeName = nullptr;
  LPCSTR m_pszHelpFilePath = nullptr;
  LPCSTR m_pszProfileName = nullptr;

  // Settings go to HKEY_CURRENT_USER\Software\<key>\<app name>\<section> from now
  // on (the profile name becomes the application name).
  void SetRegistryKey(LPCSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  // HKEY_CURRENT_USER\Software\<key>\<profile name>, created when missing; the
  // caller closes it. NULL without a registry key.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCSTR lpszSection);
  // Deletes a key with everything below it.
  LONG DelRegTree(HKEY hParentKey, const CString& strKeyName);

  // The registry when SetRegistryKey was called, else the INI file named by
  // m_pszProfileName.
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = NULL);
  // A NULL entry deletes the section, a NULL value the entry.
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  // *ppData is new[]'d for the caller to delete[]; FALSE (and NULL) when missing.
  BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // Passes every program argument after the first to rCmdInfo.ParseParam.
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int ExitInstance() override;

  // Fills in the names that come from the program file (exe name, help file,
  // profile name, and the application name when none was given).
  void SetCurrentHandles();
};

CWinApp* AfxGetApp();
LPCSTR AfxGetAppName();
