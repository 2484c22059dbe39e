#pragma once
// The protected store for passwords kept in files and the registry: AES-256-GCM
// under a per-user key in the user's settings folder (keys/stored.key, 32 random
// bytes, the folder 0700 and the file 0600, like the per-user data protection
// of Windows). A protected text is "~1~" and the Base64 of nonce | cipher | tag,
// so it fits wherever the keyless encoding (EncodeStoredString) fitted.
#include <afx.h>

// TRUE, and strStored set, when the text could be sealed; FALSE (logged) when
// the key cannot be had or made.
BOOL ProtectStoredString(LPCSTR lpszText, CString& strStored);
// Reads either form: a protected text (FALSE when it does not open with this
// user's key) or a value of the older keyless encoding.
BOOL UnprotectStoredString(LPCSTR lpszStored, CString& strText);
BOOL IsProtectedStoredString(LPCSTR lpszStored);
