#pragma once
// The COM server exports of CertkeepATL.
#include <windows.h>

extern "C" HRESULT DllGetClassObject(const CLSID& rclsid, const IID& riid, LPVOID* ppv);
extern "C" HRESULT DllRegisterServer();
extern "C" HRESULT DllUnregisterServer();
extern "C" HRESULT DllCanUnloadNow();
