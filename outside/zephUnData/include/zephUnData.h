#pragma once
// The maker's user-data helpers.
#include <afx.h>

// Creates every missing folder of a Windows path; FALSE when a part of it is
// a file or a folder cannot be made.
BOOL gfnBuildFolders(LPCSTR lpszFolder);
