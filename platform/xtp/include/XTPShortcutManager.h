#pragma once
// The keyboard shortcuts of a frame's command bars: an accelerator table the
// frame's keys go through first, the text of a command's shortcut, and the
// table kept in the application's profile. Main thread only.
#include <afxwin.h>

#include <vector>

class CXTPCommandBars;

class CXTPShortcutManager {
 public:
  explicit CXTPShortcutManager(CXTPCommandBars* pCommandBars) : m_pCommandBars(pCommandBars) {}
  CXTPShortcutManager(const CXTPShortcutManager&) = delete;
  CXTPShortcutManager& operator=(const CXTPShortcutManager&) = delete;
  virtual ~CXTPShortcutManager();

  // The table of accelerator resource nID (FALSE, logged, when it is missing),
  // or a copy of hAccel's entries.
  BOOL SetAccelerators(UINT nIDResource);
  BOOL SetAccelerators(HACCEL hAccel);
  // The table the keys go through now (NULL when none).
  HACCEL GetDefaultAccelerator() const { return m_hAccel; }
  int GetCount() const { return (int)m_arrAccel.size(); }
  const ACCEL* GetAt(int i) const { return i >= 0 && i < GetCount() ? &m_arrAccel[(size_t)i] : nullptr; }
  // Replaces every entry (a user's own shortcuts).
  void SetEntries(const std::vector<ACCEL>& entries);

  // A key message of the frame: its command posted to the site when the key
  // is in the table. TRUE when consumed.
  BOOL TranslateAccelerator(MSG* pMsg);
  // The first shortcut of the command as "Ctrl+Shift+F5"; FALSE when none.
  BOOL FindDefaultAccelerator(UINT nCmd, CString& strShortcut) const;
  static CString AFX_CDECL FormatAccel(const ACCEL& accel);

  void DisableShortcuts(BOOL bDisable) { m_bDisabled = bDisable; }
  BOOL IsShortcutsDisabled() const { return m_bDisabled; }

  // The table under the profile name (section "<name>-Shortcuts").
  void SaveShortcuts(LPCSTR lpszProfileName) const;
  // FALSE (the table stays) when nothing or something unreadable was saved.
  BOOL LoadShortcuts(LPCSTR lpszProfileName);

 private:
  void Rebuild();

  CXTPCommandBars* m_pCommandBars;  // borrowed: the owner
  std::vector<ACCEL> m_arrAccel;
  HACCEL m_hAccel = NULL;  // owned, made from m_arrAccel
  BOOL m_bDisabled = FALSE;
};
