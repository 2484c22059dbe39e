#pragma once
// The component manager: drives the service connection managers through their
// four phases (pre-initialisation on a worker thread or, when the worker has
// not begun it yet, on the caller's, post-initialisation, pre-termination,
// post-termination on the worker), shows the splash, clears old
// files at start, proves the XML component and starts a pending installer at exit.
//
// A pending installer runs only when it is a program of this platform and its
// detached signature (<image>.p7s) verifies against the publisher certificate of
// the install image; otherwise it is kept and the refusal logged. No thread is
// ever killed: a worker or splash that does not end in time is left to end alone.
#include <afx.h>
#include <afxcoll.h>
#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "HookMembers.h"
#include "SorrelComponent.h"

class CSplashThread;

// The managers, each NULL when absent; they join the phase list in this order:
// data/authentication, quote, trade, alert, DDE, message, order routing, quote automation.
struct SorrelComponents {
  ISorrelComponent* pKorr = nullptr;
  ISorrelComponent* pVelt = nullptr;
  ISorrelComponent* pQuill = nullptr;
  ISorrelComponent* pAlert = nullptr;
  ISorrelComponent* pDDE = nullptr;
  ISorrelComponent* pMsg = nullptr;
  ISorrelComponent* pOrlo = nullptr;
  ISorrelComponent* pVeltQuote = nullptr;
};

// The texts the managers read at their initialisation.
struct SorrelIdentity {
  CString strCompany;
  CString strProduct;
  CString strAppId;
  CString strLongVersion;
  CString strLanguage;
  CString strRegion;
};

// The parts of other subsystems the manager calls; the application object fills
// them in. An unset member is logged where it is needed; a step that cannot be
// done fails.
struct SorrelServices {
  std::function<SorrelIdentity()> getIdentity;
  // The trading library's resource patching.
  std::function<void(HINSTANCE)> tradeSetRcPatchInstance;
  // The frame manager: whether one exists, its preparation before the splash,
  // its timers and own preparation, the login sequence in front of it, its timers' end.
  std::function<BOOL()> hasFrameMgr;
  std::function<void()> framePrepare;
  std::function<void()> frameStartTimers;
  std::function<void()> frameLoginSequence;
  std::function<void()> frameEndTimers;
  // The frame manager's message function; unset: zephShowMessageStr.
  std::function<int(LPCSTR lpszText, UINT nFlags)> messageBox;
  std::function<void(int nState)> setKorrConnState;
  std::function<BOOL()> isTradeLoginEdition;
  // The trade-login edition's start (start dialog, trade manager, active service).
  std::function<BOOL()> tradeLoginStart;
  std::function<void(LPCSTR lpszRegion)> setQuoteRegion;
  std::function<void()> veltServerOK;
  // The data-server list of Korr.cfg in the folder.
  std::function<BOOL(LPCSTR lpszFolder)> loadKorrServerList;
  std::function<void()> freeKorrServerList;
  std::function<CString()> getPendingInstaller;
  // Starts the checked installer; unset: CreateProcess.
  std::function<BOOL(LPCSTR lpszImage)> startInstaller;
  // Publisher certificate; empty: Publisher.pem beside the program.
  CString strPublisherCertificate;
  std::function<BOOL(LPCSTR lpszExeName, CDWordArray& ids)> getProcessIdsByName;
  // What the closing watchdog does at its time-out; unset: flush the logs and end the process.
  std::function<void()> endProcess;
  std::function<void(LPCSTR lpszDataFolder, LPCSTR lpszSoundFolder)> setAlertFolders;
  // Makes and releases one document of the XML component; unset: the linked
  // XML library parses a document of its own.
  std::function<BOOL()> createXmlDocument;
  // The clock the old-file clean-up counts its days by; unset: the system time.
  std::function<FILETIME()> systemTime;
};
ZEPH_HOOKS(SorrelServices, getIdentity, tradeSetRcPatchInstance, hasFrameMgr, framePrepare, frameStartTimers,
           frameLoginSequence, frameEndTimers, messageBox, setKorrConnState, isTradeLoginEdition,
           tradeLoginStart, setQuoteRegion, veltServerOK, loadKorrServerList, freeKorrServerList,
           getPendingInstaller, startInstaller, strPublisherCertificate, getProcessIdsByName, endProcess,
           setAlertFolders, createXmlDocument, systemTime)

class CSorrelMgr {
 public:
  CSorrelMgr();
  virtual ~CSorrelMgr();
  CSorrelMgr(const CSorrelMgr&) = delete;
  CSorrelMgr& operator=(const CSorrelMgr&) = delete;

  void SetComponents(const SorrelComponents& components) { m_components = components; }
  void SetServices(SorrelServices services) { m_services = std::move(services); }
  const SorrelServices& GetServices() const { return m_services; }

  // ---- the application object's hooks
  BOOL SorrelInitPre(HINSTANCE hInstance);
  BOOL SorrelInitPos();
  void SorrelTerm();

  BOOL InitPre();
  BOOL InitPos(LPCSTR lpszText);
  void Term();
  BOOL RunInitPreThread();
  void StopInitThread();
  // Called on the caller's thread (FALSE) and on the worker's (TRUE) just
  // before each tries to take the early phase: tests order the two with it.
  void SetInitPreClaimGate(std::function<void(BOOL bWorker)> gate) { m_initPreClaimGate = std::move(gate); }

  BOOL StartSplash(BOOL bClosing);
  // Closes the splash (TRUE when there was one). With bWait, the splash threads
  // stopped so far are waited for and deleted; without, that is left to the
  // next call that waits (the start-up goes on while its splash closes).
  BOOL StopSplash(BOOL bWait = TRUE);
  static int SplashTimeoutProc();
  // FALSE when there is none or it may not run here (then it is kept).
  BOOL RunPendingInstaller();

  // Files created more than 7 days ago; the folder ends with a backslash.
  void DeleteOldFiles(CString strFolder, CString strPattern, BOOL bRecursive);
  static void DeleteFilesCreatedBefore(CString strFolder, CString strPattern, BOOL bRecursive,
                                       const FILETIME& limit);
  static BOOL IsFolderEmpty(CString strFolder);
  BOOL CheckComponent();
  BOOL LoadKorrServerList();
  void FreeKorrServerList();
  void ResetAlertFolders();

  // "x,y" of the splash; FALSE (x, y untouched) unless it holds two numbers.
  static BOOL ParseSplashPosition(LPCSTR lpszText, int& x, int& y);

  CString m_strLocalAddresses;
  CString m_strKorrRegKey;
  CString m_strVersionLang;
  CString m_strVersionRegion;

  const std::vector<ISorrelComponent*>& GetComponentList() const { return m_listMgr; }
  CSplashThread* GetSplashThread() const { return m_pSplashThread; }

 private:
  static DWORD WINAPI InitPreThreadProc(LPVOID pParam);
  void InitPreWorker();
  // The early phase runs once, on whichever thread takes it first; the other
  // waits for its end.
  bool ClaimInitPre(BOOL bWorker);
  void RunInitPreComponents();
  void WaitInitPreEnd();
  int ShowMessage(LPCSTR lpszText, UINT nFlags);
  CString FailureText() const;

  SorrelComponents m_components;
  SorrelServices m_services;
  std::vector<ISorrelComponent*> m_listMgr;  // borrowed
  HANDLE m_hInitThread = NULL;
  HANDLE m_evGoOn = NULL;
  HANDLE m_evThreadEnd = NULL;
  enum class InitPreState { Open, Running, Done };
  std::mutex m_initPreLock;
  std::condition_variable m_initPreEnded;
  InitPreState m_initPreState = InitPreState::Open;  // under m_initPreLock
  int m_bInitPreResult = 0;                          // written before Done
  std::function<void(BOOL bWorker)> m_initPreClaimGate;
  CSplashThread* m_pSplashThread = nullptr;
  std::vector<CSplashThread*> m_stoppedSplashes;  // closing; not yet waited for
  BOOL m_bKorrServerList = FALSE;
};

// The program's component manager.
CSorrelMgr* GetSorrelMgr();
