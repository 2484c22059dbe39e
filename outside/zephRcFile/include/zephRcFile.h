#pragma once
// The resource package: the system files the program ships for its region
// and the user's read/write copies of them.
//
// A package is a data file (the install folder's zephCommon.dll and the
// user's copies of it keep that name, but none is a shared library and none
// is ever loaded as one): an XML document <ZephRcPackage> of <File id name>
// elements whose text is the shipped file. zephCopyDllInfoToDB converts a
// package into the user's SQLite database ("ZephSysFileSQLite<region>.db"
// in the package's path), which the calls below read; the user's copies live
// in that path too. Started with the region code ("TW" or "CN").
#include <afx.h>
#include <afxcoll.h>

class CMemFile;

// FALSE for a region the package has no files for (the package stays closed).
BOOL zephRCFileInit(LPCSTR lpszRegion);
// The region the package was started with; empty while it is closed.
CString zephRcGetRegion();
// The folder of the database and the user's copies (a Windows path: the
// user data folder); empty until set.
void zephRCSetPath(LPCSTR lpszFolder);
CString zephRcGetPath();
// The database's file name for a region ("ZephSysFileSQLiteTW.db").
CString zephRcDatabaseName(LPCSTR lpszRegion);
// Writes the package's files into the database (replaced whole); FALSE when
// the package cannot be read or has no file, or the database cannot be written.
BOOL zephCopyDllInfoToDB(LPCSTR lpszPackage, LPCSTR lpszDatabase);

// The ids of the read/write system files (the database's); FALSE while the
// package is closed.
BOOL zephRcGetRWFileArr(CStringArray& arrIDs);
// The shipped document of a system file; FALSE when the database has no such file.
BOOL zephRcLoadSysFile(LPCSTR lpszID, CString& strXml);
// The user's copy's file name of a system file id; empty when unknown.
CString zephRcMapIDToFileName(LPCSTR lpszID);
// The user's copy of a system file; FALSE when it is not there.
BOOL zephRcLoadRWFile(LPCSTR lpszID, CString& strXml);
// Writes the shipped version over the user's copy of that file name
// (written whole); FALSE when the database has no such file or it cannot be written.
BOOL zephRcDoResetSysFileByName(LPCSTR lpszFileName);

// ---- system files by name (pages, layouts)
// The file of that name: the user's copy in the package's path when there is
// one, else the shipped one. Names are plain file names (no folder part, no
// ".."); FALSE when neither exists or the package is closed.
BOOL zephRcLoadFile(LPCSTR lpszName, CMemFile* pFile, UINT nGrowBytes);
// TRUE while the package is open and reads its files from its container
// (changed system pages may then be saved into the user's copies).
BOOL zephRcIsLoadFromRC();
// Writes the text as the user's copy of a system file, through a temporary
// name and a rename; the shipped package never changes. FALSE with the
// reason in zephRcGetErrText.
BOOL zephRcSaveSysFile(LPCSTR lpszName, LPCSTR lpszText);
// The reason the last call of this thread failed; empty after a success.
CString zephRcGetErrText();
