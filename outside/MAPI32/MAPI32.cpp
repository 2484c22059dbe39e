// Simple MAPI over the desktop's mail program. There is no mail session here:
// logging on and off succeed; a mail sent with the dialog opens the desktop's
// composer with its subject, text and attachments (the user sends it there);
// anything else is not supported.
#include <mapi.h>
#include <windows.h>

#include <string>

#include <zdisplay/Desktop.h>
#include <zwin/Path.h>
#include <zwin/Utf8.h>

#include <zdiag/Diag.h>

namespace {

constexpr zdiag::Channel kMapi{"mapi"};

std::string Utf8(LPCSTR s) { return s ? zwin::ToUtf8(s) : std::string(); }

ULONG NotSupported(const char* name) {
  kMapi.Unsupported("%s: there is no mail system here", name);
  return MAPI_E_NOT_SUPPORTED;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) ULONG PASCAL MAPILogon(ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG,
                                                               LPLHANDLE lplhSession) {
  if (lplhSession) *lplhSession = 1;
  return SUCCESS_SUCCESS;
}

__attribute__((visibility("default"))) ULONG PASCAL MAPILogoff(LHANDLE, ULONG_PTR, FLAGS, ULONG) {
  return SUCCESS_SUCCESS;
}

__attribute__((visibility("default"))) ULONG PASCAL MAPISendMail(LHANDLE, ULONG_PTR, lpMapiMessage lpMessage,
                                                                  FLAGS flFlags, ULONG) {
  // Without the dialog the mail would go out unseen: no mail system sends it.
  if (!lpMessage) return MAPI_E_FAILURE;
  if (!(flFlags & MAPI_DIALOG)) return NotSupported("MAPISendMail without the dialog");
  zdisplay::MailRequest request;
  request.subjectUtf8 = Utf8(lpMessage->lpszSubject);
  request.bodyUtf8 = Utf8(lpMessage->lpszNoteText);
  for (ULONG i = 0; i < lpMessage->nFileCount && lpMessage->lpFiles; ++i) {
    LPCSTR path = lpMessage->lpFiles[i].lpszPathName;
    if (!path || ::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return MAPI_E_ATTACHMENT_NOT_FOUND;
    request.attachments.push_back(zwin::ToPosixPath(path));
  }
  std::string error;
  if (!zdisplay::ComposeMail(zdisplay::Current(), request, &error)) {
    kMapi.Error("MAPISendMail: the mail program did not take the mail: %s", error.c_str());
    return MAPI_E_FAILURE;
  }
  return SUCCESS_SUCCESS;
}

#define ZEPH_MAPI_UNSUPPORTED(name) \
  __attribute__((visibility("default"))) ULONG PASCAL name() { return NotSupported(#name); }
ZEPH_MAPI_UNSUPPORTED(MAPISendDocuments)
ZEPH_MAPI_UNSUPPORTED(MAPIFindNext)
ZEPH_MAPI_UNSUPPORTED(MAPIReadMail)
ZEPH_MAPI_UNSUPPORTED(MAPISaveMail)
ZEPH_MAPI_UNSUPPORTED(MAPIDeleteMail)
ZEPH_MAPI_UNSUPPORTED(MAPIFreeBuffer)
ZEPH_MAPI_UNSUPPORTED(MAPIAddress)
ZEPH_MAPI_UNSUPPORTED(MAPIDetails)
ZEPH_MAPI_UNSUPPORTED(MAPIResolveName)

}  // extern "C"
