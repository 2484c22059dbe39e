// The bookmark menus: entries made when a folder opens, their command numbers
// from 25360 to 25510, reuse after a nested menu closes, and a tracked menu
// driven by keys that sends the chosen item's command to the frame.
#include <afxwin.h>

#include "BookmarkFixture.h"
#include "BookmarkMenu.h"
#include "zwin/InputHooks.h"

namespace {

class CTestBookmarkFrame : public CFrameWnd, public IBookmarkMenuHost {
 public:
  BookmarkMap& GetBookmarkBarMap() override { return m_barMap; }
  BookmarkMap& GetBookmarkMenuMap() override { return m_menuMap; }
  void DelayRecalcLayout() override { m_nLayouts++; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    m_commands.push_back(LOWORD(wParam));
    return CFrameWnd::OnCommand(wParam, lParam);
  }
  BookmarkMap m_barMap, m_menuMap;
  int m_nLayouts = 0;
  std::vector<UINT> m_commands;
};

class BookmarkMenuTest : public BookmarkFixture {
 protected:
  void SetUp() override {
    BookmarkFixture::SetUp();
    g_nNextBookmarkId = kFirstBookmarkId;
    m_frame = new CTestBookmarkFrame;
    ASSERT_TRUE(m_frame->Create(NULL, "frame", WS_OVERLAPPEDWINDOW, CRect(50, 50, 450, 350)));
    m_bars.SetSite(m_frame);
    m_bar.SetCommandBars(&m_bars);
    ASSERT_TRUE(m_bar.Create(AfxRegisterWndClass(0), "bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 24), m_frame, 1));
    zwin::EnsureInputSink();
    m_frame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_frame->m_hWnd);
    ::SetFocus(m_frame->m_hWnd);
  }
  void TearDown() override {
    m_bar.GetControls()->RemoveAll();
    m_bar.DestroyWindow();
    m_frame->DestroyWindow();
    delete m_frame;  // made with Create: the test owns it
    BookmarkFixture::TearDown();
  }
  // A bar folder for the first FOLDER of the first category.
  CBMCtrlPopup* BarFolder(const std::string& folderXml) {
    WriteFile("<BOOKMARK><CATEGORY Name='c'>" + folderXml + "</CATEGORY></BOOKMARK>");
    std::shared_ptr<CXmlDoc> doc;
    pugi::xml_node root;
    EXPECT_TRUE(LoadBookmarkDocument(doc, root));
    auto* popup = new CBMCtrlPopup;
    popup->SetID(9001);
    m_bar.GetControls()->Add(popup);
    m_frame->m_barMap[9001] = BookmarkMapEntry{9001, 1, CBookmarkElement{doc, root.first_child().first_child()}};
    return popup;
  }
  static CXTPControls* MenuOf(CXTPControl* c) {
    return static_cast<CXTPControlPopup*>(c)->GetCommandBar()->GetControls();
  }

  CTestBookmarkFrame* m_frame = nullptr;
  CXTPCommandBars m_bars;
  CXTPCommandBar m_bar;
};

TEST_F(BookmarkMenuTest, OpeningFillsTheMenuWithNumberedEntries) {
  CBMCtrlPopup* popup = BarFolder(
      "<FOLDER Name='Top'><ITEM Text='A' Url='u1'/><FOLDER Name='Sub'><ITEM Text='S1' Url='s1'/>"
      "<ITEM Text='S2' Url='s2'/></FOLDER><NOTE Text='skip'/><item Text='B' Url='u2'/></FOLDER>");
  EXPECT_EQ(popup->GetType(), xtpControlSplitButtonPopup);
  ASSERT_TRUE(popup->OnSetPopup(TRUE));
  EXPECT_EQ(m_frame->m_nLayouts, 1);
  CXTPControls* menu = MenuOf(popup);
  ASSERT_EQ(menu->GetCount(), 3);  // the NOTE element is skipped
  struct Want {
    int id;
    XTPControlType type;
    const char* caption;
    int icon;
    int kind;
  } want[] = {{25360, xtpControlButton, "A", 25357, 0},
              {25361, xtpControlPopup, "Sub", 25358, 1},
              {25362, xtpControlButton, "B", 25357, 0}};
  for (int i = 0; i < 3; i++) {
    CXTPControl* c = menu->GetAt(i);
    EXPECT_EQ(c->GetID(), want[i].id);
    EXPECT_EQ(c->GetType(), want[i].type);
    EXPECT_STREQ(c->GetCaption(), want[i].caption);
    EXPECT_STREQ(c->GetTooltip(), want[i].caption);
    EXPECT_EQ(c->GetIconId(), want[i].icon);
    EXPECT_EQ(c->GetStyle(), xtpButtonIconAndCaption);
    ASSERT_TRUE(m_frame->m_menuMap.count(UINT(want[i].id)));
    EXPECT_EQ(m_frame->m_menuMap[UINT(want[i].id)].nKind, want[i].kind);
  }
  EXPECT_EQ(g_nNextBookmarkId, 25363);

  // The nested folder fills from its own element; closing it frees its numbers
  // and a sibling opened next takes the same ones.
  auto* sub = static_cast<CBMSubFolderPopup*>(menu->GetAt(1));
  ASSERT_TRUE(sub->OnSetPopup(TRUE));
  ASSERT_EQ(MenuOf(sub)->GetCount(), 2);
  EXPECT_EQ(MenuOf(sub)->GetAt(0)->GetID(), 25363);
  EXPECT_EQ(MenuOf(sub)->GetAt(1)->GetID(), 25364);
  EXPECT_STREQ(UnescapeBookmarkUrl(m_frame->m_menuMap[25364].element.node.attribute("Url").value()), "s2");
  sub->OnSetPopup(FALSE);
  EXPECT_EQ(g_nNextBookmarkId, 25363);
  ASSERT_TRUE(sub->OnSetPopup(TRUE));
  EXPECT_EQ(MenuOf(sub)->GetAt(0)->GetID(), 25363);
  sub->OnSetPopup(FALSE);

  // Closing the bar folder starts the numbers again; reopening rebuilds the menu.
  popup->OnSetPopup(FALSE);
  EXPECT_EQ(g_nNextBookmarkId, kFirstBookmarkId);
  ASSERT_TRUE(popup->OnSetPopup(TRUE));
  EXPECT_EQ(MenuOf(popup)->GetCount(), 3);
  EXPECT_EQ(m_frame->m_menuMap.size(), 3u);  // only the entries of the open chain
  popup->OnSetPopup(FALSE);
}

TEST_F(BookmarkMenuTest, NumbersStopAt25510AndUnknownFoldersDoNotOpen) {
  std::string items;
  for (int i = 0; i < 160; i++) items += "<ITEM Text='i" + std::to_string(i) + "' Url='u'/>";
  CBMCtrlPopup* popup = BarFolder("<FOLDER Name='Many'>" + items + "</FOLDER>");
  ASSERT_TRUE(popup->OnSetPopup(TRUE));
  CXTPControls* menu = MenuOf(popup);
  ASSERT_EQ(menu->GetCount(), 151);
  EXPECT_EQ(menu->GetAt(150)->GetID(), kLastBookmarkId);
  popup->OnSetPopup(FALSE);

  popup->SetID(9002);  // not in the bar map
  EXPECT_FALSE(popup->OnSetPopup(TRUE));
}

TEST_F(BookmarkMenuTest, CaptionsAreShortenedByWholeCharacters) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"0123456789abcdef", "0123456789abcdef"},                  // 16 bytes: as it is
      {"0123456789abcdefg", "0123456789abcdef..."},              // 17
      {"0123456789abcde許x", "0123456789abcde許..."},           // the 16th byte leads: 17 kept
      {"許功蓋許功蓋許功蓋", "許功蓋許功蓋許功..."},
  };
  for (const Case& c : cases) EXPECT_STREQ(ShortenBookmarkCaption(c.text), c.want) << c.want;
}

TEST_F(BookmarkMenuTest, TrackedMenuOpensTheSubFolderAndSendsTheCommand) {
  CBMCtrlPopup* popup = BarFolder(
      "<FOLDER Name='Top'><FOLDER Name='&amp;Sub'><ITEM Text='Deep' Url='d'/></FOLDER>"
      "<ITEM Text='Flat' Url='f'/></FOLDER>");
  // Inside the menu loop: Right opens the first entry's sub-menu, Enter takes its item.
  static int step;
  step = 0;
  UINT_PTR timer = ::SetTimer(NULL, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    static const BYTE keys[] = {VK_DOWN, VK_RIGHT, VK_RETURN};
    if (step < 3) {
      keybd_event(keys[step], 0, 0, 0);
      keybd_event(keys[step], 0, KEYEVENTF_KEYUP, 0);
      step++;
    }
  });
  // Escape ends a menu the keys did not close, so a fault fails instead of hanging.
  UINT_PTR guard = ::SetTimer(NULL, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
  popup->OnClick();
  ::KillTimer(NULL, timer);
  ::KillTimer(NULL, guard);
  EXPECT_EQ(g_nNextBookmarkId, kFirstBookmarkId);  // the menus closed
  CXTPControl* sub = MenuOf(popup)->GetAt(0);
  EXPECT_STREQ(static_cast<CXTPControlPopup*>(sub)->GetCommandBar()->GetTitle(), "Sub");
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  ASSERT_EQ(m_frame->m_commands.size(), 1u);
  const UINT id = m_frame->m_commands[0];
  EXPECT_EQ(id, 25362u);  // Sub 25360, Flat 25361, Deep 25362
  ASSERT_TRUE(m_frame->m_menuMap.count(id));
  EXPECT_EQ(m_frame->m_menuMap[id].nKind, 0);
  EXPECT_STREQ(m_frame->m_menuMap[id].element.node.attribute("Text").value(), "Deep");
}

}  // namespace
