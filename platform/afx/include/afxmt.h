#pragma once
// CCriticalSection, CMutex, CEvent, CSemaphore and CSingleLock.
#include <windows.h>
