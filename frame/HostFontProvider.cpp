/*
 * Passes font requests on to one font manager and answers questions about installed faces and
 * sizes itself. The manager holds the provider as its attachment, while the provider keeps only a
 * plain pointer back. Each method that uses that pointer tests it first.
 */
#include "HostFontProvider.h"

#include <memory>

#include "FontMgr2.h"
#include "SysParam.h"

CHostFontProvider* CHostFontProvider::Of(CFontMgr2* pFontMgr) {
  if (!pFontMgr) return nullptr;
  // The manager shares ownership, so callers borrow the pointer and must not delete it. The cast
  // below relies on the attachment being a CHostFontProvider.
  if (!pFontMgr->GetAttachment()) pFontMgr->SetAttachment(std::make_shared<CHostFontProvider>(pFontMgr));
  return static_cast<CHostFontProvider*>(pFontMgr->GetAttachment());
}

int CHostFontProvider::GetFontFaces(CString& strDigitFace, CString& strTextFace) {
  strDigitFace.Empty();
  strTextFace.Empty();
  if (!g_pSysParam) return 0;
  // The system parameters take the text face first and the digit face second, the reverse of this
  // method's own order.
  g_pSysParam->GetFontFaces(strTextFace, strDigitFace);
  return 1;
}

int CHostFontProvider::GetFontByFace(LPCSTR lpszFace, int nSize, BOOL bBold, CFontRef** ppFont) {
  // The && reduces the manager's answer to 0 or 1. Without a manager *ppFont is not written.
  return m_pFontMgr && m_pFontMgr->GetFontRef(lpszFace, nSize, bBold, ppFont);
}

int CHostFontProvider::GetFontByKindFace(int nKind, LPCSTR lpszFace, int nSize, CFontRef** ppFont) {
  return m_pFontMgr && m_pFontMgr->GetFontRef(nKind, lpszFace, nSize, ppFont);
}

int CHostFontProvider::GetFontByKind(int nKind, int nSize, CFontRef** ppFont) {
  return m_pFontMgr && m_pFontMgr->GetFontRef(nKind, nSize, ppFont);
}

int CHostFontProvider::GetTextFont(int nSize, CFontRef** ppFont) {
  return m_pFontMgr && m_pFontMgr->GetFontRef(nSize, ppFont);
}

CFontRef* CHostFontProvider::CreateFontByFace(LPCSTR lpszFace, int nSize, BOOL bBold) {
  return m_pFontMgr ? m_pFontMgr->CreateFontRef(lpszFace, nSize, bBold) : nullptr;
}

CFontRef* CHostFontProvider::CreateFontByKindFace(int nKind, LPCSTR lpszFace, int nSize) {
  return m_pFontMgr ? m_pFontMgr->CreateFontRefByKind(nKind, lpszFace, nSize) : nullptr;
}

int CHostFontProvider::StepFontSize(int nSize, int nSteps) {
  // -1 tells a missing manager apart from a size.
  return m_pFontMgr ? m_pFontMgr->StepFontSize(nSize, nSteps) : -1;
}

BOOL CHostFontProvider::IsFaceInstalled(LPCSTR lpszFace) {
  if (!m_pFontMgr || !lpszFace || !*lpszFace) return FALSE;
  const CMapStringToString& faces = m_pFontMgr->GetFontFaceMap();
  CString face;
  // The key is tried first as the cheap look-up; only a miss walks the whole map comparing values.
  // Both comparisons are case-sensitive.
  if (faces.Lookup(lpszFace, face)) return TRUE;
  for (POSITION pos = faces.GetStartPosition(); pos;) {
    CString name, value;
    faces.GetNextAssoc(pos, name, value);
    if (value == lpszFace) return TRUE;
  }
  return FALSE;
}

BOOL CHostFontProvider::IsLadderSize(int nSize) {
  for (int size : CFontMgr2::kSizes)
    if (size == nSize) return TRUE;
  return FALSE;
}
