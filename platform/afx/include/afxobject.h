#pragma once
// CObject, CRuntimeClass and the DECLARE_/IMPLEMENT_ DYNAMIC, DYNCREATE and SERIAL macros.
#include <windows.h>
