/*
 * Gives callers the message records and function pointer types for sending mail through a library
 * bound at run time. A session handle from the logon call goes to the send call and then to
 * logoff. A MapiMessage points to its recipient and file arrays, whose lengths stand in separate
 * counts.
 */
#pragma once
// Simple MAPI: the types and codes callers of "MAPI32.DLL" use. The library
// itself is the install image's MAPI32.so, loaded by name.
#include "windef.h"

typedef ULONG_PTR LHANDLE, *LPLHANDLE;
typedef ULONG FLAGS;

#define SUCCESS_SUCCESS 0
#define MAPI_USER_ABORT 1
#define MAPI_E_USER_ABORT MAPI_USER_ABORT
#define MAPI_E_FAILURE 2
#define MAPI_E_LOGON_FAILURE 3
#define MAPI_E_LOGIN_FAILURE MAPI_E_LOGON_FAILURE
#define MAPI_E_INSUFFICIENT_MEMORY 5
#define MAPI_E_ATTACHMENT_NOT_FOUND 11
#define MAPI_E_NOT_SUPPORTED 26

#define MAPI_LOGON_UI 0x00000001
#define MAPI_NEW_SESSION 0x00000002
#define MAPI_DIALOG 0x00000008

#define MAPI_ORIG 0
#define MAPI_TO 1

typedef struct {
  ULONG ulReserved;
  ULONG flFlags;
  ULONG nPosition;  // (ULONG)-1: anywhere
  LPSTR lpszPathName;
  // The name shown to the recipient, which may differ from the file name in lpszPathName.
  LPSTR lpszFileName;
  LPVOID lpFileType;
} MapiFileDesc, *lpMapiFileDesc;

typedef struct {
  ULONG ulReserved;
  ULONG ulRecipClass;
  LPSTR lpszName;
  LPSTR lpszAddress;
  ULONG ulEIDSize;
  LPVOID lpEntryID;
} MapiRecipDesc, *lpMapiRecipDesc;

typedef struct {
  ULONG ulReserved;
  LPSTR lpszSubject;
  LPSTR lpszNoteText;
  LPSTR lpszMessageType;
  LPSTR lpszDateReceived;
  LPSTR lpszConversationID;
  FLAGS flFlags;
  lpMapiRecipDesc lpOriginator;
  // Must match the number of records at lpRecips, as nFileCount must for lpFiles.
  ULONG nRecipCount;
  lpMapiRecipDesc lpRecips;
  ULONG nFileCount;
  lpMapiFileDesc lpFiles;
} MapiMessage, *lpMapiMessage;

// GetProcAddress returns a plain FARPROC; cast it to these types before calling.
typedef ULONG(PASCAL* LPMAPILOGON)(ULONG_PTR ulUIParam, LPSTR lpszProfileName, LPSTR lpszPassword, FLAGS flFlags,
                                   ULONG ulReserved, LPLHANDLE lplhSession);
typedef ULONG(PASCAL* LPMAPILOGOFF)(LHANDLE lhSession, ULONG_PTR ulUIParam, FLAGS flFlags, ULONG ulReserved);
typedef ULONG(PASCAL* LPMAPISENDMAIL)(LHANDLE lhSession, ULONG_PTR ulUIParam, lpMapiMessage lpMessage, FLAGS flFlags,
                                      ULONG ulReserved);
