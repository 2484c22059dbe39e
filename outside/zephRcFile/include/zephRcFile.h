#pragma once
// The resource package: started once with the region code ("TW" or "CN")
// before the log runs, so it answers with its result and the caller logs it.
// This build packages no read/write system files: the list is empty and a
// file asked for by id is not there.
#include <afx.h>
#include <afxcoll.h>

// FALSE for a region the package has no files for (the package stays closed).
BOOL zephRCFileInit(LPCSTR lpszRegion);
// The region the package was started with; empty while it is closed.
CString zephRcGetRegion();
// The ids of the read/write system files; FALSE while the package is closed.
BOOL zephRcGetRWFileArr(CStringArray& arrIDs);
// The shipped document of a system file; FALSE when the package has no such file.
BOOL zephRcLoadSysFile(LPCSTR lpszID, CString& strXml);
// The user's copy's file name of a system file id; empty when unknown.
CString zephRcMapIDToFileName(LPCSTR lpszID);
BOOL zephRcLoadRWFile(LPCSTR lpszID, CString& strXml);
// Resets the user's copy to the shipped one; FALSE when the package has no such file.
BOOL zephRcDoResetSysFileByName(LPCSTR lpszID);
