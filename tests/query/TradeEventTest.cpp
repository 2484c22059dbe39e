// Which trade events a query view acts on: only as its owner's shown tab,
// only the active service's, by the event kind's fields; an order report's
// status is looked up in the list of the selected account's kind.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "BrokerSettingsScope.h"

#include "DealMgr.h"
#include "RegionLibrary.h"
#include "ViewTitleReport.h"

namespace {

class EventView : public CViewTitleReport {};

// The tabbed view that owns the query view: it names the shown tab.
class Owner : public CWnd, public IViewOwner {
 public:
  HWND GetActiveTabWindow() const override { return m_hActive; }
  int GetOwnerPageKind() const override { return 0; }
  void SetOwnerValue(int) override {}
  int GetOwnerHoldFlag() const override { return 1; }
  int GetOwnerCurSel() const override { return 0; }
  void SelectOwnerTab(int) override {}
  std::vector<std::shared_ptr<QueryRecord>> FindResultCache(LPCSTR) const override { return {}; }
  BOOL AddResultCache(const std::shared_ptr<QueryRecord>&) override { return FALSE; }
  HWND m_hActive = NULL;
};

// An event record: the service at 0, the account at 32, its kind at 64,
// the kind's own fields at 72, 76 and 116.
struct Record {
  char bytes[128] = {};
  Record(const char* tsid, const char* account, int kind) {
    std::strncpy(bytes, tsid, 31);
    std::strncpy(bytes + 32, account, 31);
    std::memcpy(bytes + 64, &kind, sizeof kind);
  }
  Record& Int(size_t at, int v) {
    std::memcpy(bytes + at, &v, sizeof v);
    return *this;
  }
  Record& Text(size_t at, const char* t) {
    std::strncpy(bytes + at, t, 7);
    return *this;
  }
};

AccInfo Account(const char* id, int kind) {
  AccInfo a{};
  a.nKind = kind;
  std::strncpy(a.id, id, sizeof a.id - 1);
  return a;
}

class TradeEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    // Code 10 flags a bit of its own in each list.
    m_broker = std::make_unique<zephtest::BrokerSettingsScope>(
        "<Service id='SIMS' type='1' markets='1'>"
        "<ReportStatus list='1' code='10' flags='1' text='a'/><ReportStatus list='2' code='10' flags='2' text='b'/>"
        "<ReportStatus list='3' code='10' flags='4' text='c'/><ReportStatus list='4' code='10' flags='8' text='d'/>"
        "</Service>");
    ASSERT_TRUE(m_broker->ok());
    CDealMgr::SetActServiceTSID("SIMS");
    ASSERT_TRUE(m_owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, NULL, NULL));
    ASSERT_TRUE(m_view.CreateView(&m_owner, CRect(0, 0, 700, 400), 1));
    m_owner.m_hActive = m_view.GetSafeHwnd();
    m_owner.EnableWindow(FALSE);  // no message box in the way
  }
  void TearDown() override {
    m_view.DestroyWindow();
    m_owner.DestroyWindow();
    CDealMgr::SetActServiceTSID("");
    m_broker.reset();
    AfxSetResourceHandle(m_oldRes);
  }
  // The accounts of the four kinds, the one of nKind selected.
  void Select(int nKind) {
    CAccountCtrl& c = m_view.GetAccountCtrl();
    for (int k = 1; k <= 4; k++) {
      const AccInfo a = Account(("000000" + std::to_string(k)).c_str(), k);
      ASSERT_TRUE(c.SetItem(k - 1, &a));
    }
    c.SetCurSel(nKind - 1);
  }
  HINSTANCE m_oldRes = nullptr;
  std::unique_ptr<zephtest::BrokerSettingsScope> m_broker;
  Owner m_owner;
  EventView m_view;
};

TEST_F(TradeEventTest, EachKindReadsItsOwnFields) {
  Select(1);
  struct Case {
    int kind;
    Record rec;
    int mask, result;
    const char* what;
  } cases[] = {
      {0, Record("SIMS", "0000001", 1).Int(72, 100).Int(76, 1), 0, 1, "status 100 with a value"},
      {0, Record("SIMS", "0000001", 1).Int(72, 100), 0, 0, "status 100 without"},
      {0, Record("SIMS", "0000001", 1).Int(72, 300), 0, 1, "status 300"},
      {0, Record("SIMS", "0000001", 1).Int(72, 200), 0, 0, "another status"},
      {1, Record("SIMS", "", 1).Text(72, "99"), 0, 1, "a report without an account"},
      {1, Record("SIMS", "0000002", 2).Text(72, "10"), 0xFF, 0, "a report of another account"},
      {1, Record("SIMS", "0000001", 1).Text(72, "10"), 1, 1, "a report whose flags the mask has"},
      {1, Record("SIMS", "0000001", 1).Text(72, "10"), 2, 0, "a report whose flags it has not"},
      {2, Record("SIMS", "0000001", 1), 0, 1, "data of the selected account"},
      {3, Record("SIMS", "0000002", 2), 0, 0, "data of another"},
      {4, Record("SIMS", "0000001", 1), 1, 2, "a status change"},
      {4, Record("SIMS", "0000001", 1), 0, 0, "a status change the view does not want"},
      {5, Record("SIMS", "0000001", 1), 1, 3, "an order report"},
      {5, Record("SIMS", "0000002", 2), 1, 0, "another account's order report"},
      {6, Record("SIMS", "", 0).Int(116, 1), 0, 1, "value 1"},
      {6, Record("SIMS", "", 0).Int(116, 3), 0, 1, "value 3"},
      {6, Record("SIMS", "", 0).Int(116, 2), 0, 0, "value 2"},
      {7, Record("SIMS", "0000001", 1), 1, 0, "an unknown kind"},
      {2, Record("SIMF", "0000001", 1), 0, 0, "another service"},
  };
  for (const Case& c : cases) EXPECT_EQ(m_view.ClassifyTradeEvent(c.kind, c.rec.bytes, c.mask), c.result) << c.what;
  EXPECT_EQ(m_view.ClassifyTradeEvent(3, nullptr, 0), 1) << "no record";
  m_owner.m_hActive = NULL;
  EXPECT_EQ(m_view.ClassifyTradeEvent(3, nullptr, 0), 0) << "not the shown tab";
  m_owner.m_hActive = m_view.GetSafeHwnd();
  m_view.GetAccountCtrl().SetItem(-1, nullptr);
  EXPECT_EQ(m_view.ClassifyTradeEvent(2, Record("SIMS", "0000001", 1).bytes, 0), 0) << "no accounts";
}

TEST_F(TradeEventTest, AnOrderReportsStatusIsReadInItsAccountKindsList) {
  for (int kind = 1; kind <= 4; kind++) {
    Select(kind);
    const Record rec = Record("SIMS", ("000000" + std::to_string(kind)).c_str(), kind).Text(72, "10");
    for (int list = 1; list <= 4; list++)
      EXPECT_EQ(m_view.ClassifyTradeEvent(1, rec.bytes, 1 << (list - 1)), list == kind ? 1 : 0)
          << "account kind " << kind << ", the flag of list " << list;
  }
}

}  // namespace
