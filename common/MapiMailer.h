#pragma once
// Sends a mail through Simple MAPI ("MAPI32.DLL", loaded by name) with the
// system's mail dialog: a subject, a note text and one attachment.
#include <afx.h>
#include <mapi.h>

#include <functional>

class CMapiMailer {
 public:
  enum { kLoaded = 0, kNoLibrary = 2, kNoEntryPoint = 4 };
  CMapiMailer();
  ~CMapiMailer();
  CMapiMailer(const CMapiMailer&) = delete;
  CMapiMailer& operator=(const CMapiMailer&) = delete;

  // 0, or 2 when the library does not load, or 4 when an entry point is missing.
  int Load(LPCSTR lpszLibrary = "MAPI32.DLL");
  void Unload();
  BOOL IsLoaded() const { return m_hLib != NULL; }
  // A new session through the logon interface (flags 3).
  ULONG Logon(HWND hParent, LHANDLE* pSession);
  // With the mail dialog (flag 8).
  ULONG Send(LHANDLE hSession, HWND hParent);
  ULONG Logoff(LHANDLE hSession, HWND hParent);
  // The message's texts (copied) and its one attachment at position -1.
  void SetText(LPCSTR lpszSubject, LPCSTR lpszNote);
  void SetAttachment(LPCSTR lpszFolder, LPCSTR lpszFileName);

 private:
  HMODULE m_hLib = NULL;
  LPMAPILOGON m_pLogon = nullptr;
  LPMAPILOGOFF m_pLogoff = nullptr;
  LPMAPISENDMAIL m_pSend = nullptr;
  CString m_strSubject, m_strNote, m_strPath, m_strFile;
};

// Mails an HTML page as an attachment named lpszFileName (the name the mail
// shows; no folder part), written into a new private folder (0700) of the
// runtime folder; file and folder are removed after the send. confirm (may be
// empty) runs first with the file's path; FALSE from it sends nothing. FALSE,
// logged, when the mailer is not loaded, the name has a folder part, the
// file cannot be written or the mail program did not take it: nothing is sent
// then, and with bTell the user is told why (not when confirm called it off).
BOOL MailHtmlPage(CMapiMailer& mailer, LPCSTR lpszSubject, const CString& strHtml,
                  const std::function<BOOL(LPCSTR lpszPath)>& confirm, LPCSTR lpszFileName = "test.htm",
                  BOOL bTell = FALSE);
