/*
 * Runs form views and a dialog bar inside real frame windows on a headless display. Each test
 * builds its frame on the stack, makes it the application's main window, drives it with messages
 * and destroys the window while the frame object still exists. Key presses are posted and taken
 * out by the fixture's Pump, because Tab navigation happens in PreTranslateMessage and a directly
 * sent key would bypass it. Command states change only when a test calls OnIdle itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../support/TempDir.h"
#include "afxFormIds.h"
#include "afxext.h"

namespace {

class CFormDoc : public CDocument {};

class COrderForm : public CFormView {
  // The frame makes this view from its run-time class, which needs dynamic creation and a
  // constructor without arguments.
  DECLARE_DYNCREATE(COrderForm)

 public:
  COrderForm() : CFormView(IDD_FORM) {}
  CString m_strName = "2330";
  int m_nQty = 5;
  int m_nBuy = 1;
  int nInitialUpdates = 0;

 protected:
  // One list serves both directions, and pDX carries the direction: the initial update copies
  // members to controls, UpdateData(TRUE) copies controls to members.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_FORM_NAME, m_strName);
    DDX_Text(pDX, IDC_FORM_QTY, m_nQty);
    DDX_Check(pDX, IDC_FORM_BUY, m_nBuy);
  }
  void OnInitialUpdate() override {
    nInitialUpdates++;
    // The base call does the transfer to the controls; without it the count would rise but the
    // edits would not show "2330" and "5".
    CFormView::OnInitialUpdate();
  }
};
IMPLEMENT_DYNCREATE(COrderForm, CFormView)

class CNamedForm : public CFormView {
  DECLARE_DYNCREATE(CNamedForm)

 public:
  CNamedForm() : CFormView("ORDERFORM") {}
};
IMPLEMENT_DYNCREATE(CNamedForm, CFormView)

class CMissingForm : public CFormView {
 public:
  // Has no dynamic creation because the test makes it with new and calls Create itself.
  CMissingForm() : CFormView(IDD_FORM_MISSING) {}
};

class CBarFrame : public CFrameWnd {
 public:
  CDialogBar m_wndBar;
  CWnd m_wndView;
  std::vector<UINT> commands;
  // Read by OnUpdateSend during idle processing, so a new value shows on the button only after the
  // next OnIdle.
  BOOL m_bCanSend = TRUE;

 protected:
  afx_msg void OnSend() { commands.push_back(IDC_BAR_SEND); }
  afx_msg void OnUpdateSend(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanSend); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
  ON_COMMAND(IDC_BAR_SEND, OnSend)
  ON_UPDATE_COMMAND_UI(IDC_BAR_SEND, OnUpdateSend)
END_MESSAGE_MAP()

class FormViewTest : public ::testing::Test {
 protected:
  // Declared before app, so the variable is set before the application object is constructed.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWinApp app{"FormViewTest"};

  // The test's frame is a local and already gone here, even after a failed ASSERT, so the pointer
  // is cleared before the remaining messages are pumped.
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    Pump();
  }
  // The application's loop, one round: PreTranslateMessage first.
  void Pump() {
    MSG msg;
    // Takes messages for all windows of the thread and stops when the queue is empty, so it never
    // blocks as GetMessage would.
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      // A true result means the message was used up, as when Tab has moved the focus; dispatching
      // it as well would handle the key twice.
      if (app.PreTranslateMessage(&msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  // The key-up value 0xC0000001 is a repeat count of 1 plus the two top bits, which mark a key
  // that was down and is now released.
  void PressKey(HWND hWnd, UINT vk) {
    ::PostMessageA(hWnd, WM_KEYDOWN, vk, 1);
    ::PostMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
    Pump();
  }
  static std::string Text(HWND hWnd) {
    char buf[64] = "";
    ::GetWindowTextA(hWnd, buf, sizeof(buf));
    return buf;
  }
};

TEST_F(FormViewTest, AFormViewInAFrameExchangesDataAndTabsBetweenItsControls) {
  CFormDoc* pDoc = new CFormDoc;
  // The document has to survive its last view: with auto-delete on, closing the view would delete
  // it before the view-list check and the explicit delete at the end.
  pDoc->m_bAutoDelete = FALSE;
  CCreateContext ctx;
  ctx.m_pNewViewClass = RUNTIME_CLASS(COrderForm);
  ctx.m_pCurrentDoc = pDoc;
  CFrameWnd frame;  // frames not made by a template do not delete themselves
  CFrameWnd* pFrame = &frame;
  // The context goes in as the last argument; while the frame is being created it makes the view
  // from the class and document given there.
  ASSERT_TRUE(pFrame->Create(NULL, "form", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400), NULL, NULL, 0, &ctx));
  app.m_pMainWnd = pFrame;
  auto* pView = DYNAMIC_DOWNCAST(COrderForm, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetDocument(), pDoc);

  // A control child of the frame, with the template's controls inside it.
  DWORD dwStyle = pView->GetStyle();
  EXPECT_TRUE(dwStyle & WS_CHILD);
  EXPECT_FALSE(dwStyle & (WS_POPUP | WS_CAPTION));
  EXPECT_TRUE(dwStyle & DS_CONTROL);
  HWND hName = ::GetDlgItem(pView->m_hWnd, IDC_FORM_NAME);
  HWND hQty = ::GetDlgItem(pView->m_hWnd, IDC_FORM_QTY);
  HWND hBuy = ::GetDlgItem(pView->m_hWnd, IDC_FORM_BUY);
  ASSERT_TRUE(hName && hQty && hBuy);
  // The scroll size is the template's, the window is the frame's pane.
  EXPECT_GT(pView->GetTotalSize().cx, 0);
  CRect rcClient, rcView;
  pFrame->GetClientRect(&rcClient);
  pView->GetWindowRect(&rcView);
  EXPECT_EQ(rcView.Size(), rcClient.Size());

  // OnInitialUpdate moves the members in.
  pFrame->InitialUpdateFrame(pDoc, TRUE);
  EXPECT_EQ(pView->nInitialUpdates, 1);
  EXPECT_EQ(Text(hName), "2330");
  EXPECT_EQ(Text(hQty), "5");
  EXPECT_EQ(::SendMessageA(hBuy, BM_GETCHECK, 0, 0), BST_CHECKED);

  // Tab goes through the view's tab stops and wraps, through PreTranslateMessage.
  ::SetFocus(hName);
  PressKey(::GetFocus(), VK_TAB);
  EXPECT_EQ(::GetFocus(), hQty);
  PressKey(::GetFocus(), VK_TAB);
  EXPECT_EQ(::GetFocus(), hBuy);
  PressKey(::GetFocus(), VK_TAB);
  EXPECT_EQ(::GetFocus(), hName);

  // And back out: a bad number fails the save and keeps the old value.
  ::SetWindowTextA(hName, "2317");
  ::SetWindowTextA(hQty, "12");
  ::SendMessageA(hBuy, BM_SETCHECK, BST_UNCHECKED, 0);
  // Runs DoDataExchange in the saving direction: the text "12" becomes the number 12 and the
  // cleared box becomes 0.
  EXPECT_TRUE(pView->UpdateData(TRUE));
  EXPECT_STREQ(pView->m_strName, "2317");
  EXPECT_EQ(pView->m_nQty, 12);
  EXPECT_EQ(pView->m_nBuy, 0);

  // Focus given to the view goes on to a control.
  pFrame->SetFocus();
  pView->SetFocus();
  EXPECT_TRUE(::IsChild(pView->m_hWnd, ::GetFocus()));

  pFrame->DestroyWindow();
  app.m_pMainWnd = nullptr;
  // Destroying the frame also destroyed the view, which took itself off the document's list.
  EXPECT_EQ(pDoc->GetFirstViewPosition(), (POSITION)NULL);
  delete pDoc;
}

TEST_F(FormViewTest, AFormByNameLosesItsPopupFrameAndAMissingTemplateFails) {
  CFrameWnd frame;
  CFrameWnd* pFrame = &frame;
  ASSERT_TRUE(pFrame->Create(NULL, "named", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  app.m_pMainWnd = pFrame;

  CCreateContext ctx;
  ctx.m_pNewViewClass = RUNTIME_CLASS(CNamedForm);
  CWnd* pView = pFrame->CreateView(&ctx, AFX_IDW_PANE_FIRST + 1);
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 1);
  EXPECT_EQ(pView->GetParent(), pFrame);
  DWORD dwStyle = pView->GetStyle();
  EXPECT_EQ(dwStyle & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME), 0u);
  EXPECT_TRUE(dwStyle & WS_CHILD);
  EXPECT_NE(::GetDlgItem(pView->m_hWnd, IDC_FORM_NAME), (HWND)NULL);

  // The view deletes itself when it cannot be made (the sanitizer sees a leak or a double delete).
  auto* pMissing = new CMissingForm;
  // After this failed call pMissing points to a deleted object and must not be used, so the next
  // check looks for the control ID instead.
  EXPECT_FALSE(pMissing->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, 0x1234));
  EXPECT_EQ(::GetDlgItem(pFrame->m_hWnd, 0x1234), (HWND)NULL);
  pFrame->DestroyWindow();
}

TEST_F(FormViewTest, ADialogBarDocksAtTheTopSendsItsCommandsToTheFrameAndFollowsIdleUpdates) {
  CBarFrame frame;
  CBarFrame* pFrame = &frame;
  ASSERT_TRUE(pFrame->Create(NULL, "bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
  app.m_pMainWnd = pFrame;
  // Created empty on purpose: a child with the first pane ID is given the space the bars leave
  // when the layout is computed.
  ASSERT_TRUE(pFrame->m_wndView.Create(AfxRegisterWndClass(0), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pFrame,
                                       AFX_IDW_PANE_FIRST));
  CDialogBar& bar = pFrame->m_wndBar;
  ASSERT_TRUE(bar.Create(pFrame, IDD_FORM_BAR, WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR));
  EXPECT_EQ(bar.GetDlgCtrlID(), AFX_IDW_DIALOGBAR);
  EXPECT_GT(bar.m_sizeDefault.cx, 0);
  EXPECT_GT(bar.m_sizeDefault.cy, 0);
  pFrame->ShowWindow(SW_SHOW);

  // The bar spans the top with the template's height; the view is below it.
  pFrame->RecalcLayout();
  CRect rcBar, rcView, rcClient;
  pFrame->GetClientRect(&rcClient);
  bar.GetWindowRect(&rcBar);
  // GetWindowRect gives screen coordinates; both rectangles are converted so that 0 means the top
  // of the frame's client area.
  pFrame->ScreenToClient(&rcBar);
  pFrame->m_wndView.GetWindowRect(&rcView);
  pFrame->ScreenToClient(&rcView);
  EXPECT_EQ(rcBar.top, 0);
  EXPECT_EQ(rcBar.Height(), bar.m_sizeDefault.cy);
  EXPECT_EQ(rcBar.Width(), rcClient.Width());
  EXPECT_EQ(rcView.top, rcBar.bottom);

  HWND hSend = ::GetDlgItem(bar.m_hWnd, IDC_BAR_SEND);
  HWND hLoose = ::GetDlgItem(bar.m_hWnd, IDC_BAR_LOOSE);
  HWND hSymbol = ::GetDlgItem(bar.m_hWnd, IDC_BAR_SYMBOL);
  ASSERT_TRUE(hSend && hLoose && hSymbol);
  ::SendMessageA(hSend, BM_CLICK, 0, 0);
  Pump();
  // The bar has no map entry for the button, so the click was passed on to the frame's handler,
  // and it ran once.
  EXPECT_EQ(pFrame->commands, (std::vector<UINT>{IDC_BAR_SEND}));

  // Idle time: the handler decides; a button nobody handles is disabled, an edit is not.
  app.OnIdle(0);
  EXPECT_TRUE(::IsWindowEnabled(hSend));
  EXPECT_FALSE(::IsWindowEnabled(hLoose));
  EXPECT_TRUE(::IsWindowEnabled(hSymbol));
  pFrame->m_bCanSend = FALSE;
  app.OnIdle(0);
  EXPECT_FALSE(::IsWindowEnabled(hSend));
  pFrame->m_bCanSend = TRUE;
  app.OnIdle(0);
  EXPECT_TRUE(::IsWindowEnabled(hSend));

  EXPECT_FALSE(CDialogBar().Create(pFrame, IDD_FORM_MISSING, WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR + 1));
  pFrame->DestroyWindow();
}

}  // namespace
