#pragma once
// The class library's module state: the instance handle and the resource handle
// from which texts, dialogs and bitmaps are loaded by number.
#include <windows.h>

HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE hInstance);
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
