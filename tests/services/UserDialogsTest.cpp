// The user pane dialog's pages on the headless display, against the simulated
// login (u1: exchanges TW and HK) and the scenario market.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <NewsVelt.h>
#include <UserAuthDlg.h>
#include <VeltProxy.h>
#include <VeltSim.h>
#include <sim/Market.h>
#include <sim/Universe.h>
#include <zwin/PaintHooks.h>

#include <memory>
#include <string>
#include <vector>

#include "KorrFixture.h"

namespace {

using namespace korrtest;

std::string ShotPath(const char* name) {
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  return shots + "/" + name;
}

class UserPagesTest : public KorrFixture {
 protected:
  void SetUp() override {
    KorrFixture::SetUp();
    sim::LoadProblems problems;
    m_universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(m_universe);
    VeltAttachMarket(std::make_shared<sim::Market>(m_universe));
    Start();
    ASSERT_EQ(LogIn(), 0);
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500, NULL, NULL));
  }
  void TearDown() override {
    if (m_host.m_hWnd) m_host.DestroyWindow();
    VeltAttachMarket(nullptr);
    KorrFixture::TearDown();
  }
  std::vector<CString> Column(CListCtrl& list, int col) {
    std::vector<CString> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i, col));
    return out;
  }
  int RowOf(CListCtrl& list, LPCSTR name) {
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetItemText(i, 1) == name) return i;
    return -1;
  }

  std::shared_ptr<const sim::Universe> m_universe;
  CWnd m_host;
};

TEST_F(UserPagesTest, TheAuthorisationPageListsGrantsAndRefusesChanges) {
  CUserAuthDlg page;
  ASSERT_TRUE(page.CreatePage(&m_host));
  page.SetWindowPos(NULL, 0, 0, 720, 420, SWP_NOZORDER | SWP_SHOWWINDOW);
  CSizedListCtrl& list = page.GetList();
  const auto& exchanges = m_universe->Exchanges();
  ASSERT_EQ(list.GetItemCount(), int(exchanges.size()));
  for (const auto& e : exchanges) {
    const int row = RowOf(list, e.name.c_str());
    ASSERT_GE(row, 0) << e.code;
    const bool granted = e.code == "TW" || e.code == "HK";
    EXPECT_EQ(list.GetCheck(row), granted ? TRUE : FALSE) << e.code;
    EXPECT_EQ(list.GetItemText(row, 2), CString(granted ? "20000101" : "")) << e.code;
    EXPECT_EQ(list.GetItemText(row, 3), CString(granted ? "20991231" : "")) << e.code;
  }
  CString caption;
  page.GetDlgItemText(CUserAuthDlg::kIdCaption, caption);
  EXPECT_NE(caption.Find(zephtest::LoadText(CUserAuthDlg::kIdsExchanges)), -1) << caption.GetString();

  // The boxes cannot be ticked or cleared, by message or by click.
  const int tw = RowOf(list, m_universe->FindExchange("TW")->name.c_str());
  const int other = tw == 0 ? 1 : 0;
  list.SetCheck(tw, FALSE);
  list.SetCheck(other, TRUE);
  EXPECT_TRUE(list.GetCheck(tw));
  EXPECT_FALSE(list.GetCheck(other));
  CRect box;
  list.GetItemRect(other, &box, LVIR_BOUNDS);
  const LPARAM at = MAKELPARAM(box.left + 8, box.CenterPoint().y);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  list.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_FALSE(list.GetCheck(other));

  // The picture: the category entries with their icons, the list's ticked rows.
  page.UpdateWindow();
  const std::string shot = ShotPath("user-auth-page.png");
  EXPECT_TRUE(zwin::WriteWindowPng(page.m_hWnd, shot.c_str()));
  CWnd* pager = page.GetDlgItem(CUserAuthDlg::kIdPager);
  ASSERT_TRUE(pager);
  CRect entries;
  pager->GetWindowRect(&entries);
  page.ScreenToClient(&entries);
  CClientDC dc(&page);
  int iconBlue = 0;
  for (int y = entries.top; y < entries.top + 60; ++y)
    for (int x = entries.left; x < entries.right; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      if (GetBValue(c) > 150 && GetRValue(c) < 100) ++iconBlue;
    }
  EXPECT_GT(iconBlue, 20) << "the exchanges icon is drawn in the first entry";
}

TEST_F(UserPagesTest, TheNewsCategoryRefillsAndHeaderClicksSortByText) {
  CUserAuthDlg page;
  ASSERT_TRUE(page.CreatePage(&m_host));
  CSizedListCtrl& list = page.GetList();
  // Another control's notice or an index out of range changes nothing.
  const int exchanges = list.GetItemCount();
  page.SendMessage(XTWM_OUTBAR_NOTIFY, CUserAuthDlg::kIdList, CUserAuthDlg::kNews);
  page.SendMessage(XTWM_OUTBAR_NOTIFY, CUserAuthDlg::kIdCategories, 5);
  EXPECT_EQ(list.GetItemCount(), exchanges);
  page.SendMessage(XTWM_OUTBAR_NOTIFY, CUserAuthDlg::kIdCategories, CUserAuthDlg::kNews);
  CString caption;
  page.GetDlgItemText(CUserAuthDlg::kIdCaption, caption);
  EXPECT_NE(caption.Find(zephtest::LoadText(CUserAuthDlg::kIdsNews)), -1) << caption.GetString();
  NewsProviderRec* news = NULL;
  int count = 0;
  VeltGetNewsProviderInfos(&news, &count);
  if (news) VeltFreeBuffer(news);
  EXPECT_EQ(list.GetItemCount(), count);

  // Back to the exchanges; a header click sorts by that column's text, twice turns it.
  page.SendMessage(XTWM_OUTBAR_NOTIFY, CUserAuthDlg::kIdCategories, CUserAuthDlg::kExchanges);
  ASSERT_GT(list.GetItemCount(), 2);
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_TRUE(header);
  auto click = [&](int column) {
    NMHEADERA nm{};
    nm.hdr = {header->m_hWnd, 0, UINT(HDN_ITEMCLICKA)};
    nm.iItem = column;
    list.SendMessage(WM_NOTIFY, 0, LPARAM(&nm));
  };
  auto sorted = [](std::vector<CString> v, bool ascending) {
    for (size_t i = 1; i < v.size(); ++i)
      if (ascending ? strcmp(v[i - 1], v[i]) > 0 : strcmp(v[i - 1], v[i]) < 0) return false;
    return true;
  };
  auto arrow = [&](int column) {
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    header->GetItem(column, &item);
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
  };
  click(1);
  EXPECT_TRUE(sorted(Column(list, 1), true));
  EXPECT_EQ(arrow(1), HDF_SORTUP);
  click(1);
  EXPECT_TRUE(sorted(Column(list, 1), false));
  EXPECT_EQ(arrow(1), HDF_SORTDOWN);
  click(2);  // another column starts ascending, and only it shows the arrow
  EXPECT_TRUE(sorted(Column(list, 2), true));
  EXPECT_EQ(arrow(2), HDF_SORTUP);
  EXPECT_EQ(arrow(1), 0);
  // The rows keep their grants when they move.
  const int tw = RowOf(list, m_universe->FindExchange("TW")->name.c_str());
  EXPECT_TRUE(list.GetCheck(tw));
  EXPECT_EQ(list.GetItemText(tw, 2), CString("20000101"));
}

}  // namespace
