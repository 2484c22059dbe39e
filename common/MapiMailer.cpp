/*
 * Loads a Simple MAPI library at run time and mails a page through it as an attached file. Load
 * resolves the functions, SetText and SetAttachment store the message, and Logon, Send and Logoff
 * run one session with it. MailHtmlPage drives that whole sequence around a temporary file, which
 * has to exist until Send returns. It expects a mailer on which Load has already succeeded.
 */
#include "MapiMailer.h"

#include <afxwin.h>

#include <fcntl.h>
#include <unistd.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include <zwin/Folders.h>

#include "ZephLog.h"

namespace {
// What the user is told when an article could not go: no mail program took
// it, or its file could not be made.
constexpr UINT kIdsNoMailProgram = 43698, kIdsNoMailFile = 43699;
// Every entry point the mailer expects of the library, though it calls three.
const char* const kEntryPoints[] = {"MAPILogon",      "MAPILogoff",    "MAPISendMail",   "MAPISendDocuments",
                                    "MAPIFindNext",   "MAPIReadMail",  "MAPISaveMail",   "MAPIDeleteMail",
                                    "MAPIFreeBuffer", "MAPIAddress",   "MAPIDetails",    "MAPIResolveName"};
}  // namespace

CMapiMailer::CMapiMailer() = default;
CMapiMailer::~CMapiMailer() { Unload(); }

int CMapiMailer::Load(LPCSTR lpszLibrary) {
  // Releases an earlier library first, so that Load may be called again and a failed load leaves
  // no function pointers of the former one.
  Unload();
  m_hLib = ::LoadLibraryA(lpszLibrary);
  CZephLog log;
  if (!m_hLib) {
    log(16).Write("CMapiMailer - %s does not load (%lu)", lpszLibrary, (unsigned long)::GetLastError());
    return kNoLibrary;
  }
  // All names are checked before any pointer is stored, so IsLoaded is true only for a library
  // that has the full set.
  for (const char* name : kEntryPoints)
    if (!::GetProcAddress(m_hLib, name)) {
      log(16).Write("CMapiMailer - %s has no %s", lpszLibrary, name);
      Unload();
      return kNoEntryPoint;
    }
  m_pLogon = reinterpret_cast<LPMAPILOGON>(::GetProcAddress(m_hLib, "MAPILogon"));
  m_pLogoff = reinterpret_cast<LPMAPILOGOFF>(::GetProcAddress(m_hLib, "MAPILogoff"));
  m_pSend = reinterpret_cast<LPMAPISENDMAIL>(::GetProcAddress(m_hLib, "MAPISendMail"));
  return kLoaded;
}

void CMapiMailer::Unload() {
  m_pLogon = nullptr;
  m_pLogoff = nullptr;
  m_pSend = nullptr;
  if (m_hLib) ::FreeLibrary(m_hLib);
  m_hLib = NULL;
}

ULONG CMapiMailer::Logon(HWND hParent, LHANDLE* pSession) {
  if (!m_pLogon) return MAPI_E_FAILURE;
  return m_pLogon(reinterpret_cast<ULONG_PTR>(hParent), nullptr, nullptr, MAPI_LOGON_UI | MAPI_NEW_SESSION, 0,
                  pSession);
}

ULONG CMapiMailer::Send(LHANDLE hSession, HWND hParent) {
  if (!m_pSend) return MAPI_E_FAILURE;
  MapiFileDesc file{};
  file.nPosition = static_cast<ULONG>(-1);
  // The MAPI structures hold bare pointers into the mailer's strings, so the buffers are released
  // only after the call has returned.
  file.lpszPathName = m_strPath.GetBuffer();
  file.lpszFileName = m_strFile.GetBuffer();
  MapiMessage message{};
  message.lpszSubject = m_strSubject.GetBuffer();
  message.lpszNoteText = m_strNote.GetBuffer();
  // Without a path the file count stays 0 and the message goes out with its texts alone.
  if (!m_strPath.IsEmpty()) {
    message.nFileCount = 1;
    message.lpFiles = &file;
  }
  const ULONG result = m_pSend(hSession, reinterpret_cast<ULONG_PTR>(hParent), &message, MAPI_DIALOG, 0);
  m_strPath.ReleaseBuffer();
  m_strFile.ReleaseBuffer();
  m_strSubject.ReleaseBuffer();
  m_strNote.ReleaseBuffer();
  return result;
}

ULONG CMapiMailer::Logoff(LHANDLE hSession, HWND hParent) {
  if (!m_pLogoff) return MAPI_E_FAILURE;
  return m_pLogoff(hSession, reinterpret_cast<ULONG_PTR>(hParent), 0, 0);
}

void CMapiMailer::SetText(LPCSTR lpszSubject, LPCSTR lpszNote) {
  m_strSubject = lpszSubject ? lpszSubject : "";
  m_strNote = lpszNote ? lpszNote : "";
}

void CMapiMailer::SetAttachment(LPCSTR lpszFolder, LPCSTR lpszFileName) {
  CString folder = lpszFolder ? lpszFolder : "";
  // The separator is added only where it is needed: "C:\tmp" and "C:\tmp\" both give
  // "C:\tmp\a.htm" for the file a.htm. An empty folder leaves the bare file name as the path.
  if (!folder.IsEmpty() && folder.Right(1) != "\\") folder += "\\";
  m_strFile = lpszFileName ? lpszFileName : "";
  m_strPath = folder + m_strFile;
}

BOOL MailHtmlPage(CMapiMailer& mailer, LPCSTR lpszSubject, const CString& strHtml,
                  const std::function<BOOL(LPCSTR lpszPath)>& confirm, LPCSTR lpszFileName, BOOL bTell) {
  CZephLog log;
  auto fail = [bTell](UINT nText) {
    if (bTell) AfxMessageBox(nText, MB_OK | MB_ICONWARNING);
    return FALSE;
  };
  if (!mailer.IsLoaded()) {
    log(16).Write("MailHtmlPage - no mail library; nothing is mailed");
    return fail(kIdsNoMailProgram);
  }
  const std::string name = lpszFileName ? lpszFileName : "";
  // The name is joined to the private folder below, so a separator, "." or ".." would lead out of
  // that folder.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
    log(16).Write("MailHtmlPage - no plain file name for the attachment; nothing is mailed");
    return fail(kIdsNoMailFile);
  }
  const std::string base = zwin::RuntimeDir();
  std::string folder = base + "/mail-XXXXXX";
  // mkdtemp writes the unique ending over the X characters in place, so folder holds the real path
  // from here on.
  if (base.empty() || !::mkdtemp(folder.data())) {
    log(16).Write("MailHtmlPage - no private folder for the attachment; nothing is mailed");
    return fail(kIdsNoMailFile);
  }
  const std::string path = folder + "/" + name;
  BOOL bWritten = FALSE;
  // O_EXCL insists on creating the file, and mode 0600 leaves it to the user alone.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const char* p = strHtml;
    size_t left = size_t(strHtml.GetLength());
    while (left > 0) {
      // write may take fewer bytes than asked. If it takes 4096 of 10000, p moves on by 4096 and
      // the next pass offers the other 5904.
      const ssize_t n = ::write(fd, p, left);
      if (n <= 0) break;
      p += n;
      left -= size_t(n);
    }
    bWritten = left == 0;
    // close stands first in the condition so that it runs even after a failed write; its own
    // failure also counts as not written. An empty page passes, since nothing was left to write.
    bWritten = ::close(fd) == 0 && bWritten;
  }
  BOOL bSent = FALSE;
  UINT nFailure = 0;
  if (!bWritten) {
    log(16).Write("MailHtmlPage - the attachment cannot be written; nothing is mailed");
    nFailure = kIdsNoMailFile;
  } else {
    CString note;
    note.Format("<html><body>%s</body></html>", LPCSTR(strHtml));
    mailer.SetText(lpszSubject, note);
    mailer.SetAttachment(folder.c_str(), name.c_str());
    // The file is complete by now, so confirm may open it. If confirm answers FALSE, nFailure
    // stays 0: the clean-up still runs and the result is FALSE without a message.
    if (!confirm || confirm(path.c_str())) {
      LHANDLE session = 0;
      if (mailer.Logon(NULL, &session) == SUCCESS_SUCCESS) {
        bSent = mailer.Send(session, NULL) == SUCCESS_SUCCESS;
        mailer.Logoff(session, NULL);
      }
      if (!bSent) {
        log(16).Write("MailHtmlPage - the mail client did not take the article");
        nFailure = kIdsNoMailProgram;
      }
    }
  }
  ::unlink(path.c_str());
  ::rmdir(folder.c_str());
  // The file had to go before the folder, as rmdir removes only an empty one. The message box
  // comes last, when both removals have been tried.
  return nFailure ? fail(nFailure) : bSent;
}
