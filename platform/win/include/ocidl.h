#pragma once
// Connection points: an object that raises events (the source) lets a caller's
// sink connect to one outgoing interface through IConnectionPointContainer.
// Events are raised on the source's thread, as calls of the sink's IDispatch.
#include "oaidl.h"

struct IConnectionPoint;
struct IEnumConnections;
struct IEnumConnectionPoints;

extern "C" const IID IID_IConnectionPointContainer;
extern "C" const IID IID_IConnectionPoint;

typedef struct tagCONNECTDATA {
  IUnknown* pUnk;
  DWORD dwCookie;
} CONNECTDATA, *LPCONNECTDATA;

struct IConnectionPointContainer : public IUnknown {
  // Enumeration is not provided (E_NOTIMPL): callers ask for their interface.
  STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** ppEnum) PURE;
  // CONNECT_E_NOCONNECTION for an interface the object does not raise.
  STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** ppCP) PURE;

 protected:
  ~IConnectionPointContainer() = default;
};

struct IConnectionPoint : public IUnknown {
  STDMETHOD(GetConnectionInterface)(IID* pIID) PURE;
  STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** ppCPC) PURE;
  // The sink is asked for the event interface, then for IDispatch;
  // CONNECT_E_CANNOTCONNECT when it has neither. The cookie is never 0.
  STDMETHOD(Advise)(IUnknown* pUnkSink, DWORD* pdwCookie) PURE;
  // CONNECT_E_NOCONNECTION for a cookie that is not connected.
  STDMETHOD(Unadvise)(DWORD dwCookie) PURE;
  // Not provided (E_NOTIMPL).
  STDMETHOD(EnumConnections)(IEnumConnections** ppEnum) PURE;

 protected:
  ~IConnectionPoint() = default;
};
