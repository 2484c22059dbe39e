#pragma once
// The recent pages of a main frame: the last pages opened, newest first, each
// kept as a link file in the user's Recent folder, listed in the frame's
// registry section and offered by commands 57616-57631.
#include <afxwin.h>

#include <vector>

class CRegConfig;
class CzephDoc;

class CRecentPageList {
 public:
  static const UINT kFirstCommand = 57616, kLastCommand = 57631;
  static const int kFolderLimit = 100;  // link files kept in the Recent folder

  // Clears the list; capacity n (above 8 becomes 9). Takes the user folder
  // name and the user's Recent folder.
  void Init(int n);
  // Tests and tools: the folder the links are written to.
  void SetFolder(const CString& strFolder) { m_strFolder = strFolder; }
  const CString& GetFolder() const { return m_strFolder; }

  // Section "Setting", or "<user folder>-Setting" with "SaveSettingByAcc" and a user.
  CString GetSection() const;
  void Load(CRegConfig& reg);
  void Save(CRegConfig& reg) const;

  // Saves the document's link under its title in the Recent folder and puts
  // it first; FALSE for no document, the empty page or a title that names no file.
  BOOL AddDocument(CzephDoc* pDoc);
  // The path first; an entry with the same file title moves up instead.
  void Add(const CString& strPath);
  CString GetAt(int nIndex) const;
  void RemoveAt(int nIndex);
  BOOL Remove(const CString& strPath);
  int GetSize() const { return static_cast<int>(m_arrPaths.size()); }
  BOOL IsEmpty() const { return m_arrPaths.empty() || m_arrPaths[0].IsEmpty(); }

  // The text after the last backslash up to the last ".".
  static CString FileTitleOf(const CString& strPath);
  // The title as a plain file name (no folder part, no characters a file
  // name cannot hold, no leading or trailing dots and blanks); empty when
  // nothing is left.
  static CString PlainFileName(const CString& strTitle);
  // Deletes the oldest link files, at most two, while the folder holds more than nLimit.
  void Prune(int nLimit) const;

 private:
  std::vector<CString> m_arrPaths;  // capacity entries, empty ones at the end
  CString m_strUserFolder;
  CString m_strFolder;
};
