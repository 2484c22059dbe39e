// CFileDialog and CPrintDialog over the platform's common dialogs.
#include <cstring>

#include "afxdlgs.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {

// Without a parent the dialog belongs to the window the user is in (a modal
// dialog over the main window), so it comes up above that window.
HWND OwnerOf(CWnd* pOwner) {
  if (pOwner) return pOwner->GetSafeHwnd();
  HWND active = ::GetActiveWindow();
  // An active window that is hidden is passed over in favour of the main window.
  if (active && ::IsWindowVisible(active)) return active;
  CWnd* pMain = AfxGetMainWnd();
  return pMain ? pMain->GetSafeHwnd() : NULL;
}

}  // namespace

// m_ofn is given pointers into this object's own buffers and strings, so the object must stay
// alive and in place while the dialog uses them.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd, DWORD /*dwSize*/, BOOL /*bVistaStyle*/)
    : m_bOpenFileDialog(bOpenFileDialog), m_pOwner(pParentWnd) {
  std::memset(&m_ofn, 0, sizeof m_ofn);
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  // OFN_EXPLORER is always added. It makes a multi-select answer use '\0' between names, which
  // GetPathName and GetNextPathName look for.
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
  if (lpszDefExt) {
    m_strDefExt = lpszDefExt;
    // Points at the member copy, since the caller's string may be gone by the time DoModal runs.
    m_ofn.lpstrDefExt = m_strDefExt;
  }
  if (lpszFileName) {
    std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
  }
  if (lpszFilter) {
    // The '\0' separators cannot live in a literal the caller passes, hence '|'.
    size_t n = std::strlen(lpszFilter);
    std::string f(lpszFilter, n);
    for (char& c : f)
      if (c == '|') c = '\0';
    // The list must end in two '\0'. "Text|*.txt" gets both added here, while "Text|*.txt|"
    // already has one from its last '|' and gets the second below.
    if (f.empty() || f.back() != '\0') f.push_back('\0');
    f.push_back('\0');
    // The length is given because the text has '\0' inside it; a plain C string copy would stop
    // after the first part.
    m_strFilter = CString(f.data(), (int)f.size());
    m_ofn.lpstrFilter = m_strFilter;
  }
}

INT_PTR CFileDialog::DoModal() {
  // Chosen at the time of showing, not in the constructor, so the window active now becomes the
  // owner.
  m_ofn.hwndOwner = OwnerOf(m_pOwner);
  BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
  // Both calls return zero for a cancelled dialog and for an error, so IDCANCEL covers the two
  // alike.
  return ok ? IDOK : IDCANCEL;
}

// With "C:\dir", '\0', "a.txt", '\0', "b.txt" in the buffer, nFileOffset is 7 and the character at
// 6 is '\0', so the result is empty. For the single file "C:\dir\a.txt" that character is a
// backslash and the full path comes back.
CString CFileDialog::GetPathName() const {
  // A multi-select answer with more than one name holds the folder first.
  if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 &&
      m_ofn.lpstrFile[m_ofn.nFileOffset - 1] == '\0')
    return CString();
  return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
  CString path = GetPathName();
  if (path.IsEmpty()) return path;
  int n = path.ReverseFind('\\');
  int m = path.ReverseFind('/');
  // ReverseFind gives -1 when nothing is found, so a path without separators starts at 0 and is
  // returned whole.
  return path.Mid((n > m ? n : m) + 1);
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  // Taken after the last dot and without it: "a.tar.gz" gives "gz", and GetFileTitle gives
  // "a.tar".
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

// pos is a pointer into the lpstrFile buffer in disguise, so it is valid only while that buffer is
// unchanged. It becomes NULL with the last name.
CString CFileDialog::GetNextPathName(POSITION& pos) const {
  const char* p = (const char*)pos;
  if (!p) return CString();
  BOOL bExplorer = (m_ofn.Flags & OFN_EXPLORER) != 0;
  char sep = bExplorer ? '\0' : ' ';
  const char* start = m_ofn.lpstrFile;
  // One file only: the buffer is the full path.
  const char* end = start + std::strlen(start);
  const char* firstSep = bExplorer ? end : std::strchr(start, ' ');
  // A second '\0' right after the first string means there is no list behind it, so the buffer
  // holds one full path.
  if (bExplorer ? end[1] == '\0' : firstSep == nullptr) {
    pos = NULL;
    return CString(start);
  }
  CString folder(start, (int)(firstSep - start));
  // The first call starts at the folder, which is skipped. For folder "C:\dir" with a.txt and
  // b.txt it returns "C:\dir\a.txt" and leaves pos at b.txt; the next call returns "C:\dir\b.txt"
  // and sets pos to NULL.
  if (p == start) p = firstSep + 1;
  const char* q = p;
  while (*q && *q != sep) ++q;
  CString name(p, (int)(q - p));
  // The next name, or the end of the list.
  if (*q == sep && q[1] != '\0') {
    pos = (POSITION)(q + 1);
  } else {
    pos = NULL;
  }
  // A root folder such as "C:\" already ends in a backslash and must not get a second one.
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  return folder + name;
}

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pOwner(pParentWnd) {
  std::memset(&m_pd, 0, sizeof m_pd);
  m_pd.lStructSize = sizeof m_pd;
  // The setup dialog only picks a printer; the print dialog is also asked for a device context,
  // returned in m_pd.hDC.
  m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
  m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
  m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal() {
  m_pd.hwndOwner = OwnerOf(m_pOwner);
  return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  DWORD flags = m_pd.Flags;
  // With this flag PrintDlgA shows nothing and fills in the default printer. It requires hDevMode
  // and hDevNames to be NULL on entry.
  m_pd.Flags |= PD_RETURNDEFAULT;
  BOOL ok = ::PrintDlgA(&m_pd);
  // Restored so that a later DoModal shows the dialog again.
  m_pd.Flags = flags;
  return ok;
}

CString CPrintDialog::DevNamesText(int which) const {
  if (!m_pd.hDevNames) return CString();
  auto* dn = (LPDEVNAMES)::GlobalLock(m_pd.hDevNames);
  if (!dn) return CString();
  // The offsets count characters from the start of the DEVNAMES block, which are bytes in the ANSI
  // version.
  WORD off = which == 0 ? dn->wDriverOffset : which == 1 ? dn->wDeviceOffset : dn->wOutputOffset;
  // Copied while the block is locked; the pointer is not valid after the unlock.
  CString s((const char*)dn + off);
  ::GlobalUnlock(m_pd.hDevNames);
  return s;
}

CString CPrintDialog::GetDriverName() const { return DevNamesText(0); }
CString CPrintDialog::GetDeviceName() const { return DevNamesText(1); }
CString CPrintDialog::GetPortName() const { return DevNamesText(2); }

HDC CPrintDialog::CreatePrinterDC() {
  CString driver = GetDriverName(), device = GetDeviceName(), port = GetPortName();
  // The name is empty when no printer has been chosen yet, that is, before DoModal or GetDefaults
  // has filled hDevNames.
  if (device.IsEmpty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  // Without a DEVMODE, null is passed and the driver uses its default settings.
  DEVMODEA* dm = m_pd.hDevMode ? (DEVMODEA*)::GlobalLock(m_pd.hDevMode) : nullptr;
  m_pd.hDC = ::CreateDCA(driver, device, port, dm);
  if (dm) ::GlobalUnlock(m_pd.hDevMode);
  return m_pd.hDC;
}
