// AfxOleInit: the application thread's OLE apartment.
#include "afxdisp.h"

#include "AfxDiag.h"

BOOL AfxOleInit() {
  const HRESULT hr = ::OleInitialize(nullptr);
  if (FAILED(hr)) {
    zafx::diag::kWnd.Error("AfxOleInit - OLE cannot be initialised on this thread (0x%08X)", unsigned(hr));
    return FALSE;
  }
  return TRUE;
}
