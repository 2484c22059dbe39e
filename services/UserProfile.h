#pragma once
// The user profile store: the key text of the quote service among others.
#include <afx.h>

class CUserProfile {
 public:
  // Returns the key text; a non-empty lpszKey replaces it first.
  CString GetSetVeltKey(LPCSTR lpszKey = NULL);

 private:
  CString m_strVeltKey;
};

extern CUserProfile g_UserProfile;
