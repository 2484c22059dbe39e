/*
 * Owns one column set at a time, replacing it on each selection and falling back to the manager's
 * default when the lookup fails.
 */
#include "TitleHandle.h"

#include <ZephTitleMgr.h>

CTitleHandle::~CTitleHandle() { delete m_pTitle; }

BOOL CTitleHandle::TakeDefault() {
  delete m_pTitle;
  m_pTitle = m_pTitleMgr ? m_pTitleMgr->GetDefault() : nullptr;
  return m_pTitle != nullptr;
}

BOOL CTitleHandle::SelectByIndex(int nIndex) {
  if (!m_pTitleMgr) return FALSE;
  CZephTitle* copy = nullptr;
  if (!m_pTitleMgr->GetTitle(nIndex, &copy) || !copy) return TakeDefault();
  delete m_pTitle;
  m_pTitle = copy;
  return TRUE;
}

BOOL CTitleHandle::SelectByID(LPCSTR lpszID) {
  if (!m_pTitleMgr) return FALSE;
  // The manager keeps the set it returns here, so the handle holds a copy that it may delete.
  const CZephTitle* found = lpszID && *lpszID ? m_pTitleMgr->GetTitle(lpszID) : nullptr;
  if (!found) return TakeDefault();
  delete m_pTitle;
  m_pTitle = new CZephTitle(*found);
  return TRUE;
}
