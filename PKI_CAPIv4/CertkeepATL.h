#pragma once
// CertkeepATL: the in-process COM server of the certificate and signing
// component. One class, CertkeepCapi, with the dual interface ICertkeepCapi;
// callers reach it late-bound by DISPID (no type-library format exists
// here: the component's own table answers GetIDsOfNames and Invoke).
#include <objbase.h>

// {3D782763-B688-4F91-9E1E-7F7D04000103}
inline constexpr CLSID CLSID_CertkeepCapi = {0x3D782763, 0xB688, 0x4F91, {0x9E, 0x1E, 0x7F, 0x7D, 0x04, 0x00, 0x01, 0x03}};
// {9F954211-498C-4019-AF95-0ACA04000103}
inline constexpr IID IID_ICertkeepCapi = {0x9F954211, 0x498C, 0x4019, {0xAF, 0x95, 0x0A, 0xCA, 0x04, 0x00, 0x01, 0x03}};
// {0903BC90-15D5-4396-BDC8-641104000103}
inline constexpr GUID LIBID_CERTKEEPATLLib = {0x0903BC90, 0x15D5, 0x4396, {0xBD, 0xC8, 0x64, 0x11, 0x04, 0x00, 0x01, 0x03}};
