#pragma once
// The collection templates CArray, CList and CMap.
#include <windows.h>
