#pragma once
// CCmdTarget, CWinThread, AfxBeginThread, CCommandLineInfo and CWinApp.
#include <windows.h>
