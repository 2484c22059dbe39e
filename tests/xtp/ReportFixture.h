/*
 * Hosts a report control in a hidden-display popup so tests can drive it with window messages and
 * then check its rows and notifications. A test calls Make first, then adds columns and records
 * and populates the control itself. Click and Key send their messages synchronously, so the
 * resulting notices are already in the owner when they return.
 */
#pragma once
// A report control in a top-level owner that records the control's notifications.
#include <gtest/gtest.h>
#include <windows.h>

#include <XTPReportControl.h>

#include <functional>
#include <vector>

#include "TempDir.h"

namespace reporttest {

struct Notice {
  UINT code;
  CXTPReportRow* row;
  CXTPReportRecordItem* item;
  CXTPReportColumn* column;
  CPoint pt;
};

class CNoticeOwner : public CWnd {
 public:
  std::vector<Notice> notices;
  std::function<LRESULT(NMHDR*)> answer;  // what the owner answers (0 when unset)
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      auto* hdr = (NMHDR*)lParam;
      Notice n{hdr->code, nullptr, nullptr, nullptr, CPoint()};
      // These codes are stored without row, item or column, because their lParam is not read as a
      // record item notice; NM_KEYDOWN, for one, comes with an NMKEY.
      if (hdr->code != NM_KEYDOWN && hdr->code != XTP_NM_REPORT_INPLACEBUTTONDOWN &&
          hdr->code != XTP_NM_REPORT_REQUESTEDIT && hdr->code != XTP_NM_REPORT_FOCUS_CHANGING) {
        auto* nm = (XTP_NM_REPORTRECORDITEM*)lParam;
        n = Notice{hdr->code, nm->pRow, nm->pItem, nm->pColumn, nm->pt};
      }
      // Stored before the answer runs, so the callback finds its own notice last in the list.
      notices.push_back(n);
      return answer ? answer(hdr) : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // The codes in order of arrival; by default focus, selection and edit request codes are dropped,
  // so a test can compare just the rest.
  std::vector<UINT> Codes(bool withFocus = false) const {
    std::vector<UINT> c;
    for (auto& n : notices)
      if (withFocus || (n.code != XTP_NM_REPORT_FOCUS_CHANGING && n.code != XTP_NM_REPORT_FOCUS_CHANGED &&
                        n.code != XTP_NM_REPORT_SELCHANGED && n.code != XTP_NM_REPORT_REQUESTEDIT))
        c.push_back(n.code);
    return c;
  }
};

class ReportFixture : public ::testing::Test {
 protected:
  // Declared before the owner, so the variable is set before any window exists.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CNoticeOwner owner;
  CXTPReportControl* report = nullptr;

  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, NULL, NULL));
  }
  void TearDown() override {
    // The control goes before its parent window; report is still null when a test never called
    // Make, and deleting null does nothing.
    delete report;
    owner.DestroyWindow();
  }
  // A control of 400 x 300 at (0, 0) in the owner.
  void Make(CXTPReportControl* pControl = nullptr) {
    // A control passed in must come from new, since TearDown deletes it.
    report = pControl ? pControl : new CXTPReportControl;
    ASSERT_TRUE(report->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 77));
  }
  // Columns: 0 name (text), 1 qty (number), 2 flag (check box).
  void AddColumns() {
    report->AddColumn(new CXTPReportColumn(0, "Name", 150));
    report->AddColumn(new CXTPReportColumn(1, "Qty", 100));
    report->AddColumn(new CXTPReportColumn(2, "Flag", 50));
  }
  CXTPReportRecord* AddRow(const char* name, double qty, BOOL checked = FALSE) {
    auto* rec = new CXTPReportRecord;
    rec->AddItem(new CXTPReportRecordItemText(name));
    rec->AddItem(new CXTPReportRecordItemNumber(qty));
    auto* flag = rec->AddItem(new CXTPReportRecordItem);
    flag->HasCheckbox(TRUE);
    flag->SetChecked(checked);
    return report->AddRecord(rec);
  }
  // Walks rows, not records, so the order is the shown one; group rows have no record and must not
  // be present.
  std::vector<CString> Names() {
    std::vector<CString> v;
    for (int i = 0; i < report->GetRows()->GetCount(); i++)
      v.push_back(report->GetRows()->GetAt(i)->GetRecord()->GetItem(0)->GetCaption(nullptr));
    return v;
  }
  // The column is a position, not an item index: after a reorder, position 0 may find item 2.
  CPoint CellPoint(int row, int column) {
    CRect rc = report->GetRows()->GetAt(row)->GetItemRect(
        report->GetRows()->GetAt(row)->GetRecord()->GetItem(report->GetColumns()->GetAt(column)));
    return rc.CenterPoint();
  }
  void Click(CPoint pt, WPARAM keys = 0) {
    report->SendMessage(WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    report->SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(pt.x, pt.y));
  }
  void Key(UINT vk) { report->SendMessage(WM_KEYDOWN, vk, 0); }
  void Paint() { report->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); }
  CPoint HeaderPoint(int column) {
    CRect hdr = report->GetHeaderRect();
    CRect col = report->GetColumns()->GetAt(column)->GetRect();
    return CPoint((col.left + col.right) / 2, (hdr.top + hdr.bottom) / 2);
  }
};

}  // namespace reporttest
