// The column-set list (template 52201 of the resource library in use): every
// set by name; New and Edit run the set editor, Delete drops a user's set
// (the system sets stay). Each change is written at once.
#include <afxwin.h>

#include "ZephLog.h"
#include "ZephTitleMgr.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

constexpr int kTemplate = 52201;
enum : int { kList = 1011, kNew = 1012, kEdit = 1013, kDelete = 1014 };

// Row i of the list box is set i of the manager. The handlers depend on this, so the list box must
// not sort and Fill must follow each change.
class CTitleListDlg : public CDialog {
 public:
  CTitleListDlg(CZephTitleMgr& mgr, CWnd* pParent) : CDialog(kTemplate, pParent), m_mgr(mgr) {}
  // Stays TRUE once a change has been written, and is returned however the dialog is closed.
  BOOL m_bChanged = FALSE;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    Fill(0);
    return TRUE;
  }
  void OnOK() override { EndDialog(IDOK); }
  afx_msg void OnNew() {
    if (!m_mgr.DoTitleNewUI(this)) return;
    m_bChanged = TRUE;
    // The editor adds a new set at the end, so it is the last row.
    Fill(m_mgr.GetCount() - 1);
  }
  afx_msg void OnEdit() {
    const int i = Selected();
    // GetID returns its own string, which lives until the call ends; the set it came from is
    // destroyed when the save reloads the manager.
    if (i < 0 || !m_mgr.DoTitleEditUI(m_mgr.GetTitle(i)->GetID(), this)) return;
    m_bChanged = TRUE;
    Fill(i);
  }
  afx_msg void OnDelete() {
    const int i = Selected();
    CZephTitle* title = i < 0 ? nullptr : m_mgr.GetTitle(i);
    if (!title || title->IsSystemTitle()) return;
    // Copied before the save, because the reload inside SaveTitleList destroys the object behind
    // title.
    const CString id = title->GetID();
    CZephTitleArray titles, kept;
    m_mgr.GetTitleList(titles);
    for (INT_PTR k = 0; k < titles.GetSize(); ++k)
      if (titles[k].GetID() != id) kept.Add(titles[k]);
    // kept still contains the system sets; SaveTitleList leaves them out of the user file.
    if (!m_mgr.SaveTitleList(kept)) {
      Log()(8).Write("zephTitle: the set \"%s\" was not deleted", (LPCSTR)id);
      return;
    }
    m_bChanged = TRUE;
    // Selects the row above the deleted one; after deleting row 0 the selection stays at 0.
    Fill(i > 0 ? i - 1 : 0);
  }
  afx_msg void OnSelChange() { Enable(); }
  DECLARE_MESSAGE_MAP()

 private:
  int Selected() {
    const int i = static_cast<int>(SendDlgItemMessage(kList, LB_GETCURSEL, 0, 0));
    return i >= 0 && i < m_mgr.GetCount() ? i : -1;
  }
  void Fill(int nSelect) {
    SendDlgItemMessage(kList, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < m_mgr.GetCount(); ++i)
      SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_mgr.GetTitle(i)->GetName())));
    if (m_mgr.GetCount() > 0) SendDlgItemMessage(kList, LB_SETCURSEL, nSelect < 0 ? 0 : nSelect, 0);
    // LB_SETCURSEL from code sends no LBN_SELCHANGE, so the buttons must be updated by hand.
    Enable();
  }
  void Enable() {
    const int i = Selected();
    if (CWnd* edit = GetDlgItem(kEdit)) edit->EnableWindow(i >= 0);
    // The test of i comes first because GetTitle(-1) returns null.
    if (CWnd* del = GetDlgItem(kDelete)) del->EnableWindow(i >= 0 && !m_mgr.GetTitle(i)->IsSystemTitle());
  }
  CZephTitleMgr& m_mgr;
};

BEGIN_MESSAGE_MAP(CTitleListDlg, CDialog)
  ON_BN_CLICKED(kNew, OnNew)
  ON_BN_CLICKED(kEdit, OnEdit)
  ON_BN_CLICKED(kDelete, OnDelete)
  ON_LBN_SELCHANGE(kList, OnSelChange)
  ON_LBN_DBLCLK(kList, OnEdit)
END_MESSAGE_MAP()

}  // namespace

BOOL CZephTitleMgr::DoTitleListUI(CWnd* pParent) {
  CTitleListDlg dlg(*this, pParent);
  if (dlg.DoModal() == -1) {
    Log()(8).Write("zephTitle: the set list %d cannot be made", kTemplate);
    return FALSE;
  }
  return dlg.m_bChanged;
}
