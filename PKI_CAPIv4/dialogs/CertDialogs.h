#pragma once
// The component's other prompts: the certificate list (dialog 201), the
// change of a PFX file's password (dialog 203) and the folder asked for when
// the default certificate folder cannot be used (dialog 204). Password copies
// are wiped when a dialog goes.
#include <afxcmn.h>
#include <afxdlgs.h>
#include <afxwin.h>
#include <wincrypt.h>

#include <vector>

namespace certkeep {

// The folder browser of the shell: its file-system path, "" when cancelled
// or when the item has none. initial: the folder it opens on ("" none).
CString BrowseForFolder(HWND owner, LPCSTR title, const CString& initial);

class CExportPfxDialog : public CDialog {
 public:
  enum { IDD = 201, kIdList = 201, kIdView = 202 };
  explicit CExportPfxDialog(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  void SetCandidates(const std::vector<PCCERT_CONTEXT>* list) { m_pList = list; }
  int m_nChosen = 0;
  // The file the viewer opened last ("" none); a new private one each time.
  CString m_strViewFile;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnView();
  DECLARE_MESSAGE_MAP()

 private:
  int Selected() const;
  const std::vector<PCCERT_CONTEXT>* m_pList = nullptr;
  CListCtrl m_list;
};

class CChangePfxPasswdDialog : public CDialog {
 public:
  enum { IDD = 203, kIdBrowse = 203, kIdPath = 204, kIdOld = 206, kIdNew = 207, kIdConfirm = 208 };
  explicit CChangePfxPasswdDialog(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}
  ~CChangePfxPasswdDialog() override;

  void SetFile(const CString& folder, const CString& fileName) {
    m_strFolder = folder;
    m_strFileName = fileName;
  }
  // As the PFX prompt's: swapped when reversed, 0 or less gives 4 and 20.
  void SetPasswordRange(int nMin, int nMax);

  CString m_strFolder, m_strFileName, m_strOld, m_strNew, m_strConfirm;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnBrowse();
  afx_msg void OnPasswordChange();
  DECLARE_MESSAGE_MAP()

 private:
  int m_nMin = 4, m_nMax = 20;
};

class CSelectPathFailedDialog : public CDialog {
 public:
  enum { IDD = 204, kIdPath = 202, kIdChoose = 203 };
  explicit CSelectPathFailedDialog(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  CString m_strFolder;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnChoose();
  afx_msg void OnPathChange();
  DECLARE_MESSAGE_MAP()
};

}  // namespace certkeep
