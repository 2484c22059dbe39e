#pragma once
// The kernel families of <windows.h>.
#include "windef.h"
#include "winerror.h"
#include "errhandlingapi.h"
#include "handleapi.h"
#include "fileapi.h"
#include "libloaderapi.h"
#include "synchapi.h"
#include "processthreadsapi.h"
#include "sysinfoapi.h"
#include "iniapi.h"
#include "resourceapi.h"
#include "winver.h"
