/*
 * Decides whether a dialog may open and shows the refusal when it may not.
 */
#include "ModalGuard.h"

#include <zephCommon.h>

BOOL CModalGuard::CanOpen(CWnd* pParent) {
  // The asking guard has already counted itself.
  if (s_nModalCount < 2) return TRUE;
  if (s_bInCanOpen) return FALSE;
  s_bInCanOpen = TRUE;
  if (s_fnMessage)
    s_fnMessage(pParent, 35077);
  else
    zephShowMessage(pParent ? pParent->GetSafeHwnd() : NULL, 35077, MB_OK | MB_ICONINFORMATION);
  s_bInCanOpen = FALSE;
  return FALSE;
}
