#pragma once
// CFile, CStdioFile, CMemFile, CFileFind, CException, CFileException and CArchive.
#include <windows.h>
