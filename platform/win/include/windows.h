#pragma once
// The Windows facade the system's code includes. Each family lives in its own header.
#include "windef.h"
#include "winerror.h"
#include "winbase.h"
#include "winnls.h"
#include "stringapiset.h"
#include "winreg.h"
#include "winuser.h"
#include "wingdi.h"
#include "zwin/Crt.h"
