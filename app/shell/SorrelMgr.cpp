#include "SorrelMgr.h"

#include <KorrProxy.h>
#include <XmlDoc.h>
#include <TimeCostLog.h>
#include <ZephLog.h>
#include <afxwin.h>
#include <zephCommon.h>

#include <unistd.h>

#include <cstdio>

#include "AppPath.h"
#include "CodeSignature.h"
#include "SplashThread.h"
#include "StringUtil.h"
#include "SysParam.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kIdsInitFailed = 37171;
const UINT kIdsAppTitle = 57344;
const UINT kIdsStartText = 37105;
const UINT kIdsCloseText = 37194;
const UINT kIdsStartPos = 10050;
const UINT kIdsClosePos = 10051;
const UINT kIdsComponentFailed = 38970;
const UINT kStartBitmap = 98;
const UINT kCloseBitmap = 99;
const DWORD kWorkerEndMs = 5000;
const DWORD kSplashEndMs = 10000;
const int kAddressRoom = 128;
const unsigned long long kDayFileTime = 24ull * 3600ull * 10000000ull;

CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

unsigned long long ToUll(const FILETIME& ft) {
  return (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

}  // namespace

CSorrelMgr* GetSorrelMgr() {
  static CSorrelMgr mgr;
  return &mgr;
}

CSorrelMgr::CSorrelMgr() {
  m_evGoOn = ::CreateEventA(NULL, FALSE, FALSE, NULL);
  m_evThreadEnd = ::CreateEventA(NULL, FALSE, FALSE, NULL);
}

CSorrelMgr::~CSorrelMgr() {
  FreeKorrServerList();
  m_listMgr.clear();
  if (m_hInitThread) ::CloseHandle(m_hInitThread);
  for (HANDLE h : {m_evGoOn, m_evThreadEnd})
    if (h) ::CloseHandle(h);
}

int CSorrelMgr::ShowMessage(LPCSTR lpszText, UINT nFlags) {
  if (m_services.messageBox) return m_services.messageBox(lpszText, nFlags);
  return zephShowMessageStr(NULL, lpszText, nFlags);
}

CString CSorrelMgr::FailureText() const {
  const CString format = LoadText(kIdsInitFailed);
  CString text;
  if (format.IsEmpty())
    text.Format("Message %u", kIdsInitFailed);  // as zephShowMessage shows a missing string
  else
    text.Format(format, (LPCSTR)LoadText(kIdsAppTitle));
  return text;
}

// ---- the hooks of the application object

BOOL CSorrelMgr::SorrelInitPre(HINSTANCE hInstance) {
  CTimeCostLog timer("SorrelInitPre");
  if (m_services.tradeSetRcPatchInstance)
    m_services.tradeSetRcPatchInstance(hInstance);
  else
    Log()(16).Write("CSorrelMgr::SorrelInitPre - no trading library to patch");

  const CString install = g_pAppPath->GetInstallFolder();
  DeleteOldFiles(install + "\\Log\\", "", TRUE);
  DeleteOldFiles(install + "\\user\\data\\", "AlertHist*.*", FALSE);
  // The message history and the communication log keep these beside the program.
  DeleteOldFiles(install + "\\MsgRec\\", "MSGREC*.*", FALSE);
  DeleteOldFiles(install + "\\CommLog\\", "", FALSE);

  if (m_services.hasFrameMgr && m_services.hasFrameMgr()) {
    if (m_services.framePrepare) m_services.framePrepare();
    if (::GetPrivateProfileIntA("App", "ShowSplash", 1, install + "\\zeph.ini") == 1) StartSplash(FALSE);
  }
  return InitPre();
}

BOOL CSorrelMgr::SorrelInitPos() {
  CTimeCostLog timer("SorrelInitPos");
  if (m_services.hasFrameMgr && m_services.hasFrameMgr()) {
    if (m_services.frameStartTimers) m_services.frameStartTimers();
    if (m_services.setKorrConnState) m_services.setKorrConnState(KorrIsLogin() ? 2 : 0);
    if (m_services.frameLoginSequence) m_services.frameLoginSequence();
  }
  // The main window comes next; the splash thread ends on its own meanwhile.
  StopSplash(FALSE);
  if (m_services.isTradeLoginEdition && m_services.isTradeLoginEdition()) {
    if (!m_services.tradeLoginStart) {
      Log()(8).Write("CSorrelMgr::SorrelInitPos - the trade-login edition cannot start its trading service");
      return FALSE;
    }
    if (!m_services.tradeLoginStart()) return FALSE;
  }
  const CString region = m_services.getIdentity ? m_services.getIdentity().strRegion : CString();
  if (m_services.setQuoteRegion) m_services.setQuoteRegion(region);
  return TRUE;
}

void CSorrelMgr::SorrelTerm() {
  CTimeCostLog timer("SorrelTerm");
  if (m_services.hasFrameMgr && m_services.hasFrameMgr() && m_services.frameEndTimers) m_services.frameEndTimers();
  Term();
}

// ---- phases

BOOL CSorrelMgr::InitPre() {
  char addresses[kAddressRoom + 1] = {0};
  if (GetLocalIPAddresses(addresses, kAddressRoom)) m_strLocalAddresses = addresses;

  const SorrelIdentity id = m_services.getIdentity ? m_services.getIdentity() : SorrelIdentity();
  m_strVersionLang.Format("%s,%s,%s", (LPCSTR)id.strLongVersion, (LPCSTR)id.strLanguage, (LPCSTR)id.strAppId);
  m_strVersionRegion.Format("%s,%s,%s", (LPCSTR)id.strLongVersion, (LPCSTR)id.strRegion, (LPCSTR)id.strAppId);
  m_strKorrRegKey.Format("Software\\%s\\%s\\%s\\%s", (LPCSTR)id.strCompany, (LPCSTR)id.strProduct,
                         (LPCSTR)id.strAppId, "Korr");
  // The list's migration reads the machine-wide key named above.
  LoadKorrServerList();

  m_listMgr.clear();
  for (ISorrelComponent* p : {m_components.pKorr, m_components.pVelt, m_components.pQuill, m_components.pAlert,
                              m_components.pDDE, m_components.pMsg, m_components.pOrlo, m_components.pVeltQuote})
    if (p) m_listMgr.push_back(p);
  return RunInitPreThread();
}

BOOL CSorrelMgr::RunInitPreThread() {
  m_bInitPreResult = 0;
  if (!m_evGoOn || !m_evThreadEnd) {
    Log()(8).Write("CSorrelMgr::RunInitPreThread - no events");
    return FALSE;
  }
  if (m_hInitThread) {
    Log()(8).Write("CSorrelMgr::RunInitPreThread - the worker runs already");
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(m_initPreLock);
    m_initPreState = InitPreState::Open;
  }
  DWORD tid = 0;
  m_hInitThread = ::CreateThread(NULL, 0, InitPreThreadProc, this, CREATE_SUSPENDED, &tid);
  if (!m_hInitThread) {
    Log()(8).Write("CSorrelMgr::RunInitPreThread - no worker thread (%lu)", (unsigned long)::GetLastError());
    return FALSE;
  }
  ::ResetEvent(m_evGoOn);
  ::ResetEvent(m_evThreadEnd);
  ::ResumeThread(m_hInitThread);
  // A new thread can take milliseconds to get a processor on a loaded
  // machine: the start does not wait for one that has not begun the phase.
  if (ClaimInitPre(FALSE))
    RunInitPreComponents();
  else
    WaitInitPreEnd();
  return m_bInitPreResult;
}

DWORD WINAPI CSorrelMgr::InitPreThreadProc(LPVOID pParam) {
  static_cast<CSorrelMgr*>(pParam)->InitPreWorker();
  return 0;
}

bool CSorrelMgr::ClaimInitPre(BOOL bWorker) {
  if (m_initPreClaimGate) m_initPreClaimGate(bWorker);
  std::lock_guard<std::mutex> lock(m_initPreLock);
  if (m_initPreState != InitPreState::Open) return false;
  m_initPreState = InitPreState::Running;
  return true;
}

void CSorrelMgr::RunInitPreComponents() {
  int result = 1;
  int nContinue = 1;
  ISorrelComponent* failed = nullptr;
  for (ISorrelComponent* p : m_listMgr) {
    if (!p->InitPre(&nContinue)) {
      failed = p;
      break;
    }
    if (!nContinue) result = 0;  // ends start-up without a word
  }
  if (failed) {
    Log()(8).Write("CSorrelMgr::InitPre Failed: %s", (LPCSTR)failed->GetName());
    ShowMessage(FailureText(), MB_SYSTEMMODAL | MB_ICONSTOP);
    result = 0;
  }
  std::lock_guard<std::mutex> lock(m_initPreLock);
  m_bInitPreResult = result;
  m_initPreState = InitPreState::Done;
  m_initPreEnded.notify_all();
}

void CSorrelMgr::WaitInitPreEnd() {
  std::unique_lock<std::mutex> lock(m_initPreLock);
  m_initPreEnded.wait(lock, [this] { return m_initPreState == InitPreState::Done; });
}

void CSorrelMgr::InitPreWorker() {
  if (ClaimInitPre(TRUE))
    RunInitPreComponents();
  else
    WaitInitPreEnd();
  int result = 0;
  {
    std::lock_guard<std::mutex> lock(m_initPreLock);
    result = m_bInitPreResult;
  }
  if (result) ::WaitForSingleObject(m_evGoOn, INFINITE);

  for (ISorrelComponent* p : m_listMgr) {
    try {
      p->TermPos();
    } catch (CException* e) {
      e->Delete();
    } catch (...) {
    }
  }
  // The handle stays for StopInitThread, which waits on it and closes it.
  ::SetEvent(m_evThreadEnd);
}

void CSorrelMgr::StopInitThread() {
  if (!m_hInitThread) return;
  ::SetEvent(m_evGoOn);
  ::WaitForSingleObject(m_evThreadEnd, INFINITE);
  if (::WaitForSingleObject(m_hInitThread, kWorkerEndMs) != WAIT_OBJECT_0)
    Log()(8).Write("CSorrelMgr::StopInitThread - the worker did not end in %lu ms; it ends on its own",
                   (unsigned long)kWorkerEndMs);
  ::CloseHandle(m_hInitThread);
  m_hInitThread = NULL;
}

BOOL CSorrelMgr::InitPos(LPCSTR lpszText) {
  for (ISorrelComponent* p : m_listMgr) {
    if (p->InitPos(lpszText)) continue;
    Log()(8).Write("CSorrelMgr::InitPos Failed: %s\n", (LPCSTR)p->GetName());
    StopSplash();
    ShowMessage(FailureText(), MB_SYSTEMMODAL | MB_ICONSTOP);
    return FALSE;
  }
  if (m_services.veltServerOK)
    m_services.veltServerOK();
  else
    Log()(16).Write("CSorrelMgr::InitPos - no quote connection library to tell");
  return TRUE;
}

void CSorrelMgr::Term() {
  // Every component's threads are asked first: they end while the others are joined.
  for (ISorrelComponent* p : m_listMgr) p->TermAsk();
  for (ISorrelComponent* p : m_listMgr) p->TermPre();
  StopInitThread();
  m_listMgr.clear();
}

// ---- splash

BOOL CSorrelMgr::ParseSplashPosition(LPCSTR lpszText, int& x, int& y) {
  int a = 0, b = 0;
  if (!lpszText || std::sscanf(lpszText, "%d,%d", &a, &b) != 2) return FALSE;
  x = a;
  y = b;
  return TRUE;
}

BOOL CSorrelMgr::StartSplash(BOOL bClosing) {
  if (m_pSplashThread) StopSplash();
  int x = bClosing ? 40 : 24;
  int y = bClosing ? 188 : 285;
  ParseSplashPosition(LoadText(bClosing ? kIdsClosePos : kIdsStartPos), x, y);

  CRect rect;
  CString text;
  if (bClosing) {
    rect.SetRect(x, y + 60, x + 220, y + 80);
    text = LoadText(kIdsCloseText);
  } else {
    rect.SetRect(x + 5, y - 44, x + 236, y + 55);
    const SorrelIdentity id = m_services.getIdentity ? m_services.getIdentity() : SorrelIdentity();
    text.Format("%s\n%s %s", (LPCSTR)LoadText(kIdsStartText), (LPCSTR)LoadText(kIdsAppTitle),
                (LPCSTR)id.strLongVersion);
  }

  auto* pThread = static_cast<CSplashThread*>(
      AfxBeginThread(RUNTIME_CLASS(CSplashThread), THREAD_PRIORITY_ABOVE_NORMAL, 0, CREATE_SUSPENDED));
  if (!pThread) {
    Log()(8).Write("CSorrelMgr::StartSplash - no splash thread");
    return FALSE;
  }
  pThread->m_bAutoDelete = FALSE;
  pThread->SetBitmap(bClosing ? kCloseBitmap : kStartBitmap, RGB(255, 0, 255));
  pThread->SetTextColor(bClosing ? RGB(157, 10, 14) : COLORREF(0x00FF0000));
  pThread->SetShowProgress(bClosing);
  if (bClosing) pThread->SetTimeoutCallback(SplashTimeoutProc);
  pThread->SetMinimizeAfter(bClosing ? 5 : 0);
  pThread->SetSplashText(text);
  pThread->SetTextRect(rect.left, rect.top, rect.right, rect.bottom);
  m_pSplashThread = pThread;
  pThread->ResumeThread();
  return TRUE;
}

BOOL CSorrelMgr::StopSplash(BOOL bWait) {
  BOOL stopped = FALSE;
  if (CSplashThread* pThread = m_pSplashThread) {
    m_pSplashThread = nullptr;
    m_stoppedSplashes.push_back(pThread);
    try {
      pThread->StopSplash();
      stopped = TRUE;
    } catch (...) {
    }
  }
  if (!bWait) return stopped;
  for (CSplashThread* pThread : m_stoppedSplashes) {
    if (::WaitForSingleObject(pThread->m_hThread, kSplashEndMs) != WAIT_OBJECT_0) {
      // Deleting the object under a thread that still runs would pull its state away.
      Log()(8).Write("CSorrelMgr::StopSplash - the splash thread did not end in %lu ms; left to end",
                     (unsigned long)kSplashEndMs);
      continue;
    }
    delete pThread;
  }
  m_stoppedSplashes.clear();
  return stopped;
}

int CSorrelMgr::SplashTimeoutProc() {
  const SorrelServices& services = GetSorrelMgr()->GetServices();
  char path[MAX_PATH] = {0};
  CString name;
  if (::GetModuleFileNameA(NULL, path, MAX_PATH)) {
    name = path;
    name = name.Mid(name.ReverseFind('\\') + 1);
  }
  if (name.IsEmpty()) name = "zeph";
  CDWordArray ids;
  if (services.getProcessIdsByName && services.getProcessIdsByName(name, ids))
    Log()(8).Write("CSorrelMgr::SplashTimeoutProc - %d process(es) named %s", (int)ids.GetSize(), (LPCSTR)name);
  else
    Log()(8).Write("CSorrelMgr::SplashTimeoutProc - the processes named %s cannot be listed", (LPCSTR)name);
  // The close hung: the program ends with its logs on disk; no thread is killed.
  Log()(8).Write("CSorrelMgr::SplashTimeoutProc - closing did not finish in time; the program ends");
  if (services.endProcess) {
    services.endProcess();
    return 1;
  }
  ZephLogFini();
  _exit(-1);
}

// ---- the pending installer

BOOL CSorrelMgr::RunPendingInstaller() {
  const CString image = m_services.getPendingInstaller ? m_services.getPendingInstaller() : CString();
  if (image.IsEmpty()) return FALSE;
  Log()(64).Write("Sorrel: Exec Image %s\n", (LPCSTR)image);
  if (IsWindowsProgram(image)) {
    Log()(8).Write("Sorrel: %s is a Windows installer; it cannot run here and is kept", (LPCSTR)image);
    return FALSE;
  }
  if (!IsNativeProgram(image)) {
    Log()(8).Write("Sorrel: %s is not a program; kept, not run", (LPCSTR)image);
    return FALSE;
  }
  const CString cert =
      m_services.strPublisherCertificate.IsEmpty() ? GetPublisherCertificatePath() : m_services.strPublisherCertificate;
  CString why;
  if (!VerifyDetachedSignature(image, image + ".p7s", cert, &why)) {
    Log()(8).Write("Sorrel: %s is not signed by the publisher (%s); kept, not run", (LPCSTR)image, (LPCSTR)why);
    return FALSE;
  }
  if (m_services.startInstaller) return m_services.startInstaller(image);
  CString command = "\"" + image + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  if (!::CreateProcessA(image, command.GetBuffer(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
    command.ReleaseBuffer();
    Log()(8).Write("Sorrel: %s cannot be started (%lu)", (LPCSTR)image, (unsigned long)::GetLastError());
    return FALSE;
  }
  command.ReleaseBuffer();
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return TRUE;
}

// ---- housekeeping

void CSorrelMgr::DeleteOldFiles(CString strFolder, CString strPattern, BOOL bRecursive) {
  FILETIME now;
  if (m_services.systemTime)
    now = m_services.systemTime();
  else
    ::GetSystemTimeAsFileTime(&now);
  const unsigned long long limit = ToUll(now) - 7 * kDayFileTime;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(limit);
  ft.dwHighDateTime = static_cast<DWORD>(limit >> 32);
  DeleteFilesCreatedBefore(strFolder, strPattern, bRecursive, ft);
}

void CSorrelMgr::DeleteFilesCreatedBefore(CString strFolder, CString strPattern, BOOL bRecursive,
                                          const FILETIME& limit) {
  if (strPattern.IsEmpty()) strPattern = "*.*";
  WIN32_FIND_DATAA fd;
  HANDLE h = ::FindFirstFileA(strFolder + strPattern, &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const CString name = fd.cFileName;
    if (name == "." || name == "..") continue;
    const CString path = strFolder + name;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!bRecursive) continue;
      DeleteFilesCreatedBefore(path + "\\", strPattern, bRecursive, limit);
      if (IsFolderEmpty(path + "\\")) ::RemoveDirectoryA(path);
    } else if (ToUll(fd.ftCreationTime) < ToUll(limit)) {
      ::DeleteFileA(path);  // one in use stays for the next start
    }
  } while (::FindNextFileA(h, &fd));
  ::FindClose(h);
}

BOOL CSorrelMgr::IsFolderEmpty(CString strFolder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = ::FindFirstFileA(strFolder + "*.*", &fd);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  BOOL bEmpty = TRUE;
  do {
    const CString name = fd.cFileName;
    if (name != "." && name != "..") bEmpty = FALSE;
  } while (bEmpty && ::FindNextFileA(h, &fd));
  ::FindClose(h);
  return bEmpty;
}

namespace {

// The XML DOM here is the library's own; prove that it parses.
BOOL ParseCheckDocument() {
  CXmlDoc doc;
  return doc.LoadStringA("<Check/>") && doc.GetRoot() ? TRUE : FALSE;
}

}  // namespace

BOOL CSorrelMgr::CheckComponent() {
  if (m_services.createXmlDocument ? m_services.createXmlDocument() : ParseCheckDocument()) return TRUE;
  CString text;
  text.Format(LoadText(kIdsComponentFailed), "C001", "MSXML2 error");
  ShowMessage(text, MB_OK | MB_ICONSTOP);
  Log()(8).Write("CSorrelMgr::CheckComponent() : Create MSXML2 fail(C001)");
  return FALSE;
}

BOOL CSorrelMgr::LoadKorrServerList() {
  FreeKorrServerList();
  if (!m_services.loadKorrServerList) {
    Log()(8).Write("CSorrelMgr::LoadKorrServerList - no data-server list");
    return FALSE;
  }
  m_bKorrServerList = m_services.loadKorrServerList(g_pAppPath->GetInstallFolder());
  return m_bKorrServerList;
}

void CSorrelMgr::FreeKorrServerList() {
  if (m_bKorrServerList && m_services.freeKorrServerList) m_services.freeKorrServerList();
  m_bKorrServerList = FALSE;
}

void CSorrelMgr::ResetAlertFolders() {
  if (!m_services.setAlertFolders) {
    Log()(16).Write("CSorrelMgr::ResetAlertFolders - no alert engine");
    return;
  }
  const BOOL bPerUser = g_pSysParam ? g_pSysParam->m_bSaveSettingByAcc : FALSE;
  m_services.setAlertFolders(g_pAppPath->GetUserDataFolder(), g_pAppPath->GetUserFolder(bPerUser) + "\\Sound\\");
}
