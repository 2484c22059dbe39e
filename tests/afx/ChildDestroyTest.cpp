// A parent that destroys and deletes a child object from its own OnDestroy.
#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "afxwin.h"

namespace {

int g_nChildNcDestroy = 0;

class CCountingChild : public CWnd {
 protected:
  afx_msg void OnNcDestroy() {
    ++g_nChildNcDestroy;
    CWnd::OnNcDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingChild, CWnd)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

class COwningParent : public CWnd {
 public:
  CCountingChild* m_pChild = nullptr;
  HWND m_hChildAfter = NULL;  // the child's handle once its object let go
  BOOL m_bChildGone = FALSE;

 protected:
  afx_msg void OnDestroy() {
    HWND hChild = m_pChild->m_hWnd;
    m_pChild->DestroyWindow();
    m_hChildAfter = m_pChild->m_hWnd;
    m_bChildGone = !::IsWindow(hChild);
    delete m_pChild;
    m_pChild = nullptr;
    CWnd::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwningParent, CWnd)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST(ChildDestroyTest, ChildDeletedInTheParentsOnDestroyIsDoneWith) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  g_nChildNcDestroy = 0;
  COwningParent parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
  parent.m_pChild = new CCountingChild;
  ASSERT_TRUE(parent.m_pChild->Create(NULL, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 3));
  ASSERT_TRUE(parent.DestroyWindow());
  // Gone, detached and told once, before the object was deleted; nothing reaches it after.
  EXPECT_TRUE(parent.m_bChildGone);
  EXPECT_EQ(parent.m_hChildAfter, nullptr);
  EXPECT_EQ(g_nChildNcDestroy, 1);
  EXPECT_EQ(parent.m_hWnd, nullptr);
}

}  // namespace
