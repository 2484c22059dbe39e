#pragma once
// The free helpers of the main frame's URL dispatch and typed commands.
#include <afx.h>

// Opens an "ohttp" or "ohttps" address (the scheme's qualifier names the
// target window) in a separate browser window, under "http" or "https", with
// the user's header lines where the application allows them (the broker's own
// hosts only). FALSE for any other address; TRUE when it was handled, even
// when no browser could be made.
BOOL OpenExternalUrl(LPCSTR lpszUrl);
// A page-file path made full: at most 260 characters, one leading double
// quote skipped and the text cut at the last one, a shell shortcut taken to
// its target. FALSE for an empty path.
BOOL ResolvePagePath(CString& strPath, LPCSTR lpszInput);
// The value of a key of the user's information item 24, without the markup
// around it ("<Key>value</Key>" gives "value"); empty when missing.
CString GetUserInfoItem(LPCSTR lpszKey);
// 1505 when the user's information item 24's "ChangePwd" is "0", else 1500.
int GetSalesMenuCode();
// Kind 0 ".xx" (three or more characters), 1 the prefix and two or more
// characters, 2 the prefix and one; the prefix is "*" with "KeyBoardType" 0,
// else "/". FALSE (kind -1 for an empty text) for anything else.
BOOL ClassifyTypedText(const CString& strText, int& nKind);
// The page files of a folder: flag 1 its files ("*.zel" inside the user's
// Favorite folder, else "*.zep", by full path), flag 2 its sub-folders' too.
// TRUE when a file was added.
BOOL CollectPageFiles(LPCSTR lpszFolder, CStringArray& arrFiles, int nFlags);
