#include "UserProfile.h"

CUserProfile g_UserProfile;

CString CUserProfile::GetSetVeltKey(LPCSTR lpszKey) {
  if (lpszKey && *lpszKey) m_strVeltKey = lpszKey;
  return m_strVeltKey;
}
