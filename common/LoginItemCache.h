#pragma once
// The program-wide text of login-answer item 72, which the service host
// refreshes and reads; its meaning is the host's.
#include <afx.h>

// The cached text (empty until set).
CString& GetLoginItem72Cache();
// Reads item 72 of the data/authentication login answer into strText; answers a copy.
CString RefreshLoginItem72(CString& strText);
void SetLoginItem72Cache(LPCSTR lpszText);
