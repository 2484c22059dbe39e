/*
 * Lets a host ask which safety options a control supports for one interface, then switch them on.
 */
#pragma once
// IObjectSafety: what a control tells a script host about being scripted.
#include "unknwn.h"

#define INTERFACESAFE_FOR_UNTRUSTED_CALLER 0x00000001
#define INTERFACESAFE_FOR_UNTRUSTED_DATA 0x00000002

// {CB5BDC81-93C1-11CF-8F20-00805F2CD064}
inline constexpr IID IID_IObjectSafety = {0xCB5BDC81, 0x93C1, 0x11CF, {0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64}};

struct IObjectSafety : public IUnknown {
  STDMETHOD(GetInterfaceSafetyOptions)(REFIID riid, DWORD* pdwSupportedOptions, DWORD* pdwEnabledOptions) PURE;
  // The mask picks the bits to change: mask 3 with enabled 1 sets bit 0 and clears bit 1.
  STDMETHOD(SetInterfaceSafetyOptions)(REFIID riid, DWORD dwOptionSetMask, DWORD dwEnabledOptions) PURE;

 protected:
  ~IObjectSafety() = default;
};
