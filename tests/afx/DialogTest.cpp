// CDialog from templates: DDX round trips, DDV failures that keep the dialog open,
// keyboard navigation through PreTranslateMessage, reflection, CCheckListBox.
// Modal dialogs are driven from their own idle time (WM_KICKIDLE); message boxes
// are answered from inside their own loop, as a person would click them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "afxDialogIds.h"
#include "afxwin.h"

namespace {

class DialogTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
};

// The texts of a window's children (a message box's prompt is one of them).
std::string ChildTexts(HWND hWnd) {
  std::string all;
  for (HWND h = ::GetWindow(hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    char sz[512] = "";
    ::GetWindowTextA(h, sz, sizeof(sz));
    all += sz;
    all += '\n';
  }
  return all;
}

void PressKey(HWND hWnd, UINT vk) {
  ::PostMessageA(hWnd, WM_KEYDOWN, vk, 1);
  ::PostMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
}

// A dialog that runs one step at each idle time and answers message boxes.
class CScriptDialog : public CDialog {
 public:
  explicit CScriptDialog(UINT nID) : CDialog(nID) {}
  std::vector<std::function<void(CScriptDialog&)>> steps;
  std::vector<std::string> boxes;  // prompts of the message boxes shown
  int nInitCalls = 0;

  HWND Item(int nID) const { return ::GetDlgItem(m_hWnd, nID); }
  std::string Text(int nID) const {
    CString s;
    GetDlgItemText(nID, s);
    return (LPCSTR)s;
  }

 protected:
  BOOL OnInitDialog() override {
    ++nInitCalls;
    return CDialog::OnInitDialog();
  }
  afx_msg LRESULT OnKickIdle(WPARAM, LPARAM lCount) {
    if (lCount == 0 && m_nNext < steps.size()) {
      steps[m_nNext++](*this);
      if (m_hWnd) PostMessage(WM_NULL);  // another idle time comes after each step
    }
    return FALSE;
  }
  // A message box disables its owner before it shows; it is answered from its own
  // loop once it is up and active.
  afx_msg void OnEnable(BOOL bEnable) {
    if (!bEnable) {
      t_pBoxOwner = this;
      ::SetTimer(NULL, 0, 1, &CScriptDialog::AnswerBox);
    }
    Default();
  }
  static void CALLBACK AnswerBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND hBox = ::GetActiveWindow();
    CScriptDialog* pOwner = t_pBoxOwner;
    if (!pOwner || !hBox || hBox == pOwner->m_hWnd) return;  // not up yet: the timer fires again
    ::KillTimer(NULL, id);
    t_pBoxOwner = nullptr;
    pOwner->boxes.push_back(ChildTexts(hBox));
    ::EndDialog(hBox, IDOK);
  }
  static inline thread_local CScriptDialog* t_pBoxOwner = nullptr;
  DECLARE_MESSAGE_MAP()

 private:
  size_t m_nNext = 0;
};

BEGIN_MESSAGE_MAP(CScriptDialog, CDialog)
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
  ON_WM_ENABLE()
END_MESSAGE_MAP()

class CDataDialog : public CScriptDialog {
 public:
  CDataDialog() : CScriptDialog(IDD_DDX) {}
  CString m_strName = "許功蓋";
  int m_nCount = 42;
  double m_dPrice = 12.5;
  int m_nCheck = 1;
  int m_nRadio = 2;
  CString m_strKind = "stock";
  int m_nList = 1;

 protected:
  BOOL OnInitDialog() override {
    // The list is filled before the base class loads the members into it.
    for (LPCSTR s : {"one", "two", "three"}) SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, (LPARAM)s);
    return CScriptDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 8);
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 3, 180);
    DDX_Text(pDX, IDC_PRICE, m_dPrice);
    DDX_Check(pDX, IDC_CHECK, m_nCheck);
    DDX_Radio(pDX, IDC_RADIO_A, m_nRadio);
    DDX_CBString(pDX, IDC_KIND, m_strKind);
    DDX_LBIndex(pDX, IDC_LIST, m_nList);
  }
};

TEST_F(DialogTest, ModalDialogLoadsMembersAndSavesThemBackOnEnter) {
  CDataDialog dlg;
  dlg.steps.push_back([](CScriptDialog& d) {
    auto& dd = static_cast<CDataDialog&>(d);
    // Loaded: the DLGINIT strings are in the combo before DDX chose one of them.
    EXPECT_EQ(dd.Text(IDC_NAME), "許功蓋");
    EXPECT_EQ(dd.Text(IDC_COUNT), "42");
    EXPECT_EQ(dd.Text(IDC_PRICE), "12.5");
    EXPECT_EQ(dd.IsDlgButtonChecked(IDC_CHECK), 1u);
    EXPECT_EQ(dd.GetCheckedRadioButton(IDC_RADIO_A, IDC_RADIO_C), IDC_RADIO_C);
    EXPECT_EQ(dd.SendDlgItemMessage(IDC_KIND, CB_GETCOUNT), 2);
    EXPECT_EQ(dd.Text(IDC_KIND), "stock");
    EXPECT_EQ(dd.SendDlgItemMessage(IDC_LIST, LB_GETCURSEL), 1);
    EXPECT_EQ(::GetFocus(), dd.Item(IDC_NAME));  // the first tab stop

    dd.SetDlgItemText(IDC_NAME, "abc");
    dd.SetDlgItemText(IDC_COUNT, " 7 ");
    dd.SetDlgItemText(IDC_PRICE, "-0.25");
    dd.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
    dd.CheckRadioButton(IDC_RADIO_A, IDC_RADIO_C, IDC_RADIO_A);
    dd.SendDlgItemMessage(IDC_KIND, CB_SETCURSEL, 0);
    dd.SendDlgItemMessage(IDC_LIST, LB_SETCURSEL, 2);
    PressKey(::GetFocus(), VK_RETURN);  // the default button, through the dialog manager
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.nInitCalls, 1);
  EXPECT_TRUE(dlg.boxes.empty());
  EXPECT_STREQ(dlg.m_strName, "abc");
  EXPECT_EQ(dlg.m_nCount, 7);
  EXPECT_DOUBLE_EQ(dlg.m_dPrice, -0.25);
  EXPECT_EQ(dlg.m_nCheck, 0);
  EXPECT_EQ(dlg.m_nRadio, 0);
  EXPECT_STREQ(dlg.m_strKind, "bond");
  EXPECT_EQ(dlg.m_nList, 2);
  EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
}

TEST_F(DialogTest, EscapeCancelsWithoutSavingAndTheOwnerIsEnabledAgain) {
  CFrameWnd owner;
  CFrameWnd* pOwner = &owner;
  ASSERT_TRUE(pOwner->Create(NULL, "owner"));
  CDataDialog dlg;
  dlg.m_pParentWnd = pOwner;
  bool bOwnerDisabled = false;
  dlg.steps.push_back([&](CScriptDialog& d) {
    bOwnerDisabled = !pOwner->IsWindowEnabled();
    d.SetDlgItemText(IDC_COUNT, "99");
    PressKey(::GetFocus(), VK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(bOwnerDisabled);
  EXPECT_TRUE(pOwner->IsWindowEnabled());
  EXPECT_EQ(dlg.m_nCount, 42);
  pOwner->DestroyWindow();
}

// The dialog's hide moves the activation on while its owner is still disabled;
// a pop-up that is never activated is there to take it. The owner it enabled
// gets it back before DoModal returns, not when the desktop's focus comes round.
TEST_F(DialogTest, TheOwnerIsActiveAgainWhenDoModalReturns) {
  CFrameWnd owner;
  ASSERT_TRUE(owner.Create(NULL, "owner"));
  owner.ShowWindow(SW_SHOW);
  CWnd popup;
  ASSERT_TRUE(popup.CreateEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP,
                             CRect(0, 0, 50, 50), &owner, 0));
  popup.ShowWindow(SW_SHOWNOACTIVATE);
  ASSERT_EQ(::GetActiveWindow(), owner.m_hWnd);
  for (UINT key : {VK_ESCAPE, VK_RETURN}) {
    SCOPED_TRACE(key);
    CDataDialog dlg;
    dlg.m_pParentWnd = &owner;
    HWND active = NULL;
    dlg.steps.push_back([&](CScriptDialog& d) {
      active = ::GetActiveWindow();
      PressKey(::GetFocus(), key);
    });
    dlg.DoModal();
    EXPECT_TRUE(active && active != owner.m_hWnd) << "the dialog had the activation";
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
    HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == owner.m_hWnd || ::IsChild(owner.m_hWnd, focus));
  }
  popup.DestroyWindow();
  owner.DestroyWindow();
}

// Each bad field shows its prompt, takes the focus with its text selected, and the
// dialog stays open until the value is fixed.
TEST_F(DialogTest, FailedConversionOrValidationKeepsTheDialogOpenOnTheField) {
  struct Case {
    int nID;
    const char* bad;
    const char* good;
    const char* prompt;
  } cases[] = {
      {IDC_COUNT, "999", "180", "Please enter an integer between 3 and 180."},
      {IDC_COUNT, "2", "3", "Please enter an integer between 3 and 180."},
      {IDC_COUNT, "12x", "12", "Please enter an integer."},
      {IDC_COUNT, "", "5", "Please enter an integer."},
      {IDC_PRICE, "1.5.2", "1.5", "Please enter a number."},
      {IDC_NAME, "123456789", "12345678", "Please enter no more than 8 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    CDataDialog dlg;
    bool bOpenOnField = false;
    LRESULT sel = 0;
    dlg.steps.push_back([&](CScriptDialog& d) {
      d.SetDlgItemText(c.nID, c.bad);
      d.PostMessage(WM_COMMAND, IDOK, (LPARAM)d.Item(IDOK));
    });
    dlg.steps.push_back([&](CScriptDialog& d) {
      bOpenOnField = d.IsWindowVisible() && ::GetFocus() == d.Item(c.nID);
      sel = ::SendMessageA(d.Item(c.nID), EM_GETSEL, 0, 0);
      d.SetDlgItemText(c.nID, c.good);
      d.PostMessage(WM_COMMAND, IDOK, (LPARAM)d.Item(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.boxes.size(), 1u);
    EXPECT_NE(dlg.boxes[0].find(c.prompt), std::string::npos) << dlg.boxes[0];
    EXPECT_TRUE(bOpenOnField);
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), strlen(c.bad));
  }
}

TEST_F(DialogTest, TabOrderAndFocusCalls) {
  CDataDialog dlg;
  std::vector<int> focus;
  auto record = [&](CScriptDialog& d) { focus.push_back(::GetDlgCtrlID(::GetFocus())); };
  dlg.steps.push_back([&](CScriptDialog& d) {
    record(d);
    PressKey(::GetFocus(), VK_TAB);
  });
  dlg.steps.push_back([&](CScriptDialog& d) {
    record(d);
    d.NextDlgCtrl();
    record(d);
    d.PrevDlgCtrl();
    record(d);
    d.GotoDlgCtrl(d.GetDlgItem(IDCANCEL));
    record(d);
    PressKey(::GetFocus(), VK_TAB);  // wraps round to the first tab stop
  });
  dlg.steps.push_back([&](CScriptDialog& d) {
    record(d);
    d.EndDialog(IDABORT);
  });
  EXPECT_EQ(dlg.DoModal(), IDABORT);
  EXPECT_EQ(focus, (std::vector<int>{IDC_NAME, IDC_COUNT, IDC_PRICE, IDC_COUNT, IDCANCEL, IDC_NAME}));
  EXPECT_EQ(dlg.GetSafeHwnd(), (HWND)NULL);  // no window any more
}

TEST_F(DialogTest, EndDialogFromOnInitDialogSkipsTheLoop) {
  struct CQuick : CScriptDialog {
    CQuick() : CScriptDialog(IDD_DDX) {}
    BOOL OnInitDialog() override {
      CScriptDialog::OnInitDialog();
      EndDialog(IDCANCEL);
      return TRUE;
    }
  } dlg;
  bool bRan = false;
  dlg.steps.push_back([&](CScriptDialog&) { bRan = true; });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(bRan);

  CDialog missing(9999);
  EXPECT_EQ(missing.DoModal(), -1);
}

// A dialog made from its template hears WM_CREATE as a window made any other
// way does: before its controls and OnInitDialog, with its own size, and a
// refusal (-1) means no dialog, modal or modeless.
class CCreatingDialog : public CScriptDialog {
 public:
  explicit CCreatingDialog(int nAnswer) : CScriptDialog(IDD_DDX), m_nAnswer(nAnswer) {}
  std::vector<std::string> heard;
  CSize createdSize;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    if (CDialog::OnCreate(lpcs) == -1) return -1;
    createdSize = CSize(lpcs->cx, lpcs->cy);
    heard.push_back(Item(IDC_NAME) ? "create after the controls" : "create");
    // A child of its own, as a grid made here.
    if (m_nAnswer == 0) m_own.Create("own", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, 4000);
    return m_nAnswer;
  }
  BOOL OnInitDialog() override {
    heard.push_back(::IsWindow(m_own.m_hWnd) ? "init, own child made" : "init");
    return CScriptDialog::OnInitDialog();
  }
  DECLARE_MESSAGE_MAP()

 private:
  int m_nAnswer;
  CStatic m_own;
};

BEGIN_MESSAGE_MAP(CCreatingDialog, CScriptDialog)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(DialogTest, ADialogHearsItsCreationBeforeItsControlsAndARefusalMeansNoDialog) {
  CCreatingDialog modal(0);
  modal.steps.push_back([](CScriptDialog& d) { d.EndDialog(IDOK); });
  EXPECT_EQ(modal.DoModal(), IDOK);
  EXPECT_EQ(modal.heard, (std::vector<std::string>{"create", "init, own child made"}));
  EXPECT_GT(modal.createdSize.cx, 0);
  EXPECT_GT(modal.createdSize.cy, 0);

  CCreatingDialog modeless(0);
  ASSERT_TRUE(modeless.Create(IDD_DDX));
  EXPECT_EQ(modeless.heard, (std::vector<std::string>{"create", "init, own child made"}));
  EXPECT_TRUE(::IsWindow(::GetDlgItem(modeless.m_hWnd, 4000)));
  EXPECT_TRUE(modeless.DestroyWindow());

  CCreatingDialog refusedModal(-1);
  EXPECT_EQ(refusedModal.DoModal(), -1);
  EXPECT_EQ(refusedModal.heard, (std::vector<std::string>{"create"})) << "no OnInitDialog";
  EXPECT_EQ(refusedModal.m_hWnd, (HWND)NULL);
  CCreatingDialog refused(-1);
  EXPECT_FALSE(refused.Create(IDD_DDX));
  EXPECT_EQ(refused.m_hWnd, (HWND)NULL);
}

// A control subclassed by DDX_Control gets its own notification first.
class CReflectButton : public CButton {
 public:
  int nClicks = 0;
  BOOL bPassOn = FALSE;

 protected:
  afx_msg BOOL OnClicked() {
    ++nClicks;
    return !bPassOn;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectButton, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CModelessDialog : public CScriptDialog {
 public:
  CModelessDialog() : CScriptDialog(IDD_DDX) {}
  CReflectButton m_check;
  int nParentClicks = 0;
  CString m_strName = "n";
  int m_nCount = 5;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_CHECK, m_check);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Text(pDX, IDC_COUNT, m_nCount);
  }
  afx_msg void OnCheck() { ++nParentClicks; }
  afx_msg void OnNameChange() {
    // Loading the members must not bring notifications back in here.
    EXPECT_EQ(AfxNotifyLockedOut(m_hWnd), FALSE);
    ++nNameChanges;
  }
  DECLARE_MESSAGE_MAP()

 public:
  int nNameChanges = 0;
};

BEGIN_MESSAGE_MAP(CModelessDialog, CScriptDialog)
  ON_BN_CLICKED(IDC_CHECK, OnCheck)
  ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

TEST_F(DialogTest, ModelessDialogSubclassesControlsAndReflectsTheirNotifications) {
  CModelessDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_DDX));
  EXPECT_EQ(dlg.nInitCalls, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(dlg.Item(IDC_CHECK)), &dlg.m_check);
  EXPECT_EQ(dlg.nNameChanges, 0);  // the load's EN_CHANGE was locked out
  EXPECT_EQ(dlg.Text(IDC_COUNT), "5");

  dlg.m_check.SendMessage(BM_CLICK);
  EXPECT_EQ(dlg.m_check.nClicks, 1);
  EXPECT_EQ(dlg.nParentClicks, 0);
  dlg.m_check.bPassOn = TRUE;
  dlg.m_check.SendMessage(BM_CLICK);
  EXPECT_EQ(dlg.m_check.nClicks, 2);
  EXPECT_EQ(dlg.nParentClicks, 1);

  dlg.SetDlgItemText(IDC_NAME, "typed");
  EXPECT_EQ(dlg.nNameChanges, 1);
  // A second exchange does not subclass again; a bad value fails without a loop.
  dlg.SetDlgItemText(IDC_COUNT, "x");
  EXPECT_FALSE(dlg.UpdateData(TRUE));
  ASSERT_EQ(dlg.boxes.size(), 1u);  // the dialog owns the box and answered it
  EXPECT_NE(dlg.boxes[0].find("Please enter an integer."), std::string::npos);
  EXPECT_EQ(::GetFocus(), dlg.Item(IDC_COUNT));
  EXPECT_TRUE(dlg.DestroyWindow());
  EXPECT_EQ(dlg.m_check.m_hWnd, (HWND)NULL);

  CDialog missing;
  EXPECT_FALSE(missing.Create(9999));
}

}  // namespace
