#pragma once
// The signed login query the broker's web pages take: "a" the user id, "b"
// the second login text, "c" its cipher, "d" the time stamp, "e" the
// combined check (CTradeUtil::BuildTimedHash). Only an https address of the
// broker's hosts gets it: "b" is password-like and never travels in the
// clear nor to another host.
#include <afx.h>

#include "SecretText.h"

// Appends "?" (or "&" when the address has a query) and the five values to
// strUrl; FALSE, the address unchanged, for another address or when the
// check cannot be made. The secrets passed in are wiped.
BOOL AppendWebLoginQuery(CString& strUrl, const CString& strUser, CString& strSecond, CString& strToken);
