// The column chooser of the report control: the hidden columns listed, shown
// again by a double click or a drag onto the header, and header columns
// hidden by dragging them onto the list.
#include "ReportFixture.h"

using namespace reporttest;

namespace {

// Starts each test with four visible columns, Name, Qty, Flag and Note, and one row. Tests compare
// two views of the same columns, the captions in the chooser's list and those in the header, and a
// column moved between them must leave one and appear in the other.
class ReportFieldChooserTest : public ReportFixture {
 protected:
  // Null until Open sets it, so Listed, ToList, ListCentreInReport and EntryPoint can be used only
  // after Open.
  CXTPReportSubListControl* list = nullptr;
  void SetUp() override {
    ReportFixture::SetUp();
    Make();
    AddColumns();
    report->AddColumn(new CXTPReportColumn(3, "Note", 60));
    AddRow("a", 1);
    report->Populate();
  }
  void Open() {
    ASSERT_TRUE(report->ShowFieldChooser());
    ASSERT_TRUE(report->IsFieldChooserVisible());
    list = report->GetFieldChooser()->GetSubList();
    // The header has to know the same list, since a drag that starts in the header looks there for
    // a place to drop.
    ASSERT_EQ(report->GetReportHeader()->GetSubListCtrl(), list);
  }
  std::vector<CString> Listed() {
    std::vector<CString> v;
    for (int i = 0; i < list->GetCount(); i++) {
      CString s;
      list->GetText(i, s);
      v.push_back(s);
    }
    return v;
  }
  // Goes by position with GetAt and not by item index with Find, so a column that was moved shows
  // up in its new place.
  std::vector<CString> Header() {
    std::vector<CString> v;
    for (int i = 0; i < report->GetColumns()->GetCount(); i++)
      if (report->GetColumns()->GetAt(i)->IsVisible()) v.push_back(report->GetColumns()->GetAt(i)->GetCaption());
    return v;
  }
  // A point of the report control's client area in the list's client area, and back.
  CPoint ToList(CPoint pt) {
    // The result may lie outside the list or be negative. That is wanted: during a drag the list
    // gets the mouse messages for points outside it, in its own coordinates.
    report->MapWindowPoints(list, &pt, 1);
    return pt;
  }
  CPoint ListCentreInReport() {
    CRect rc;
    list->GetWindowRect(&rc);
    CPoint pt = rc.CenterPoint();
    report->ScreenToClient(&pt);
    return pt;
  }
  CPoint EntryPoint(int i) {
    CRect rc;
    list->GetItemRect(i, &rc);
    return rc.CenterPoint();
  }
};

TEST_F(ReportFieldChooserTest, ListsHiddenColumnsAndADoubleClickShowsOne) {
  report->GetColumns()->Find(1)->SetVisible(FALSE);
  report->GetColumns()->Find(3)->SetVisible(FALSE);
  report->GetColumns()->Find(3)->SetShowInFieldChooser(FALSE);
  Open();
  // Note is hidden too but has been kept out of the chooser, so only Qty is listed.
  EXPECT_EQ(Listed(), (std::vector<CString>{"Qty"}));
  CPoint pt = EntryPoint(0);
  // The whole series Windows sends for a double click: press, release, double click, release.
  list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  list->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_TRUE(report->GetColumns()->Find(1)->IsVisible());
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Header(), (std::vector<CString>{"Name", "Qty", "Flag"}));
  // A single notice: the first press and release must not already show the column.
  EXPECT_EQ(owner.Codes(), (std::vector<UINT>{XTP_NM_REPORT_COLUMNORDERCHANGED}));
  // Closing only hides it; it shows again with the list refilled.
  report->GetFieldChooser()->SendMessage(WM_CLOSE);
  EXPECT_FALSE(report->IsFieldChooserVisible());
  report->GetColumns()->Find(0)->SetVisible(FALSE);
  Open();
  EXPECT_EQ(Listed(), (std::vector<CString>{"Name"}));
  EXPECT_TRUE(report->ShowFieldChooser(FALSE));
  EXPECT_FALSE(report->IsFieldChooserVisible());
}

TEST_F(ReportFieldChooserTest, DragsHideHeaderColumnsAndShowListedOnesWhereDropped) {
  Open();
  EXPECT_TRUE(Listed().size() == 0);
  // A header column dropped on the list is hidden and listed.
  CPoint from = HeaderPoint(1), to = ListCentreInReport();
  // Press, move and release all go to the report, even with the pointer over the list, as they
  // would with the mouse captured.
  report->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  report->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  report->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  EXPECT_FALSE(report->GetColumns()->Find(1)->IsVisible());
  EXPECT_EQ(Listed(), (std::vector<CString>{"Qty"}));
  EXPECT_EQ(Header(), (std::vector<CString>{"Name", "Flag", "Note"}));

  // The entry dragged onto the first header cell lands before it.
  CPoint start = EntryPoint(0);
  // Three pixels inside the left edge of Name, so the column goes in before it and not after it.
  CPoint drop = ToList(CPoint(report->GetColumns()->Find(0)->GetRect().left + 3, HeaderPoint(0).y));
  list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
  list->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
  list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
  EXPECT_EQ(Header(), (std::vector<CString>{"Qty", "Name", "Flag", "Note"}));
  EXPECT_TRUE(Listed().empty());

  // Dropped anywhere but the header, the column stays hidden.
  report->GetColumns()->Find(2)->SetVisible(FALSE);
  // Refills the list so that entry 0 is Flag before its position is taken.
  list->UpdateList();
  start = EntryPoint(0);
  CPoint rows = ToList(report->GetReportRectangle().CenterPoint());
  list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
  list->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rows.x, rows.y));
  list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rows.x, rows.y));
  EXPECT_FALSE(report->GetColumns()->Find(2)->IsVisible());

  // The last visible column is never hidden.
  report->GetColumns()->Find(0)->SetVisible(FALSE);
  report->GetColumns()->Find(1)->SetVisible(FALSE);
  // Taken after the other columns are hidden, as Note's header cell has moved by then. Flag is
  // still hidden from above, so Note is the only column left.
  CPoint only = HeaderPoint(3);
  to = ListCentreInReport();
  report->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(only.x, only.y));
  report->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  report->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  EXPECT_EQ(Header(), (std::vector<CString>{"Note"}));
}

TEST_F(ReportFieldChooserTest, AListOutlivingItsControlIsLeftUnbound) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
  CXTPReportSubListControl own;
  ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &host, 5));
  report->GetColumns()->Find(2)->SetVisible(FALSE);
  // Binding fills the list at once, with Flag as its one entry.
  own.SetReportCtrl(report);
  EXPECT_EQ(own.GetCount(), 1);
  // The list lives on here, so the control has to clear the list's pointer as it goes; otherwise
  // UpdateList below would reach into a deleted object.
  delete report;
  report = nullptr;
  EXPECT_EQ(own.GetReportCtrl(), nullptr);
  // Without a control, refilling just empties the list.
  own.UpdateList();
  EXPECT_EQ(own.GetCount(), 0);
  EXPECT_FALSE(own.ShowColumn(0));
  own.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
