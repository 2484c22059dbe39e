#pragma once
// What the trade manager's source files share (not for other callers).
#include <afxwin.h>

#include <cstddef>

class CZephLog;
class CUserIDStore;

namespace quillmgr {

CZephLog& Log();
// Zeroes the field and copies the text truncated to the width less one.
void Put(char* dst, size_t size, LPCSTR src);
void WipeBytes(void* p, size_t n);
// A fixed text field as a text (not past its width).
CString Text(const char* p, size_t size);
// "%s(%s)" of a description and a code; empty when both are empty.
CString DescAndCode(LPCSTR lpszDesc, LPCSTR lpszCode);
// The program's message box (the services' hook, else the platform's).
int MessageBoxOf(CWnd* pOwner, LPCSTR lpszText, UINT nStyle);
INT_PTR RunModal(CDialog* pDlg);
// An unset dialog hook: logged, taken as cancelled.
void Missing(LPCSTR lpszWhat);
CWnd* MainFrame();
CWnd* FrameMgrWnd();
CUserIDStore* StoreOf(LPCSTR lpszTSID);

}  // namespace quillmgr
