#pragma once
// The PFX file prompt (dialog 202): the file chosen with 瀏覽 and its
// password; OK only while the password has the minimum length. The caller
// reads the folder, file name and password after OK; Cancel empties the file
// name and password. The password copies are wiped when the dialog goes.
#include <afxdlgs.h>
#include <afxwin.h>

namespace certkeep {

class CPfxFileDialog : public CDialog {
 public:
  enum { IDD = 202, kIdBrowse = 203, kIdPath = 204, kIdPassword = 205 };

  explicit CPfxFileDialog(CWnd* pParent = nullptr);
  ~CPfxFileDialog() override;

  void SetCaption(LPCSTR lpszCaption) { m_strCaption = lpszCaption; }
  void SetFile(const CString& folder, const CString& fileName) {
    m_strFolder = folder;
    m_strFileName = fileName;
  }
  // A maximum below the minimum swaps them; 0 or less gives 4 and 20.
  void SetPasswordRange(int nMin, int nMax);
  // 瀏覽 then picks a folder for a file to write.
  void SetExportMode(bool bExport) { m_bExport = bExport; }
  int GetMinLength() const { return m_nMin; }
  int GetMaxLength() const { return m_nMax; }

  CString m_strFolder, m_strFileName, m_strPassword;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnBrowse();
  afx_msg void OnPasswordChange();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowPath();
  CString m_strCaption;
  int m_nMin = 4, m_nMax = 20;
  bool m_bExport = false;
};

// Splits a full path at its last "\" (at position 3 or later), else after
// its first three characters.
void SplitFullPath(const CString& path, CString& folder, CString& fileName);
// A maximum below the minimum swaps them; 0 or less gives 4 and 20.
void NormalizePasswordRange(int& nMin, int& nMax);
// The open-file dialog of the PFX prompts (title 請選擇憑證檔案), starting
// at initial; the chosen full path, false when cancelled.
bool ChoosePfxFile(const CString& initial, CString& path);

}  // namespace certkeep
