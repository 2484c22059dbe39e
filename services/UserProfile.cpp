#include "UserProfile.h"

CUserProfile g_UserProfile;

namespace {

CString GetSet(CString& stored, LPCSTR lpszText) {
  if (lpszText && *lpszText) stored = lpszText;
  return stored;
}

// Overwrites the text's bytes before it is emptied.
void Wipe(CString& text) {
  const int n = text.GetLength();
  if (n > 0) {
    volatile char* p = text.GetBuffer(n);
    for (int i = 0; i < n; ++i) p[i] = 0;
    text.ReleaseBuffer(0);
  }
  text.Empty();
}

}  // namespace

CUserProfile::~CUserProfile() { ForgetSecrets(); }

CString CUserProfile::GetSetLoginText(int nText, LPCSTR lpszText) {
  if (nText < 0 || nText >= kLoginTextCount) return CString();
  return GetSet(m_texts[nText], lpszText);
}

CString CUserProfile::GetSetUserID(LPCSTR lpszUser) { return GetSet(m_strUserID, lpszUser); }
CString CUserProfile::GetSetPassword(LPCSTR lpszPassword) { return GetSet(m_strPassword, lpszPassword); }
CString CUserProfile::GetSetCookie(LPCSTR lpszCookie) { return GetSet(m_strCookie, lpszCookie); }
CString CUserProfile::GetSetSession(LPCSTR lpszSession) { return GetSet(m_strSession, lpszSession); }
CString CUserProfile::GetSetExchList(LPCSTR lpszList) { return GetSet(m_strExchList, lpszList); }

void CUserProfile::ClearSession() { Wipe(m_strSession); }

void CUserProfile::ForgetSecrets() {
  Wipe(m_strPassword);
  Wipe(m_strSession);
}

void CUserProfile::ForgetPassword() { Wipe(m_strPassword); }
