// The column-set editor (template 52200 of the resource library in use).
// It edits a copy; OK writes the sets and the manager takes them from the
// file, so a cancelled or failed edit leaves the manager as it was.
#include <afxstate.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZephLog.h"
#include "ZephTitleFields.h"
#include "ZephTitleMgr.h"

namespace {

// Function-local static: the log object is made on the first call and shared by this file's code
// from then on.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

constexpr int kTemplate = 52200;
enum : int {
  kName = 1001,
  kCycle = 1002,
  kFields = 1003,
  kGroups = 1004,
  kColumns = 1005,
  kAdd = 1006,
  kRemove = 1007,
  kUp = 1008,
  kDown = 1009,
  kStatus = 1099,
};
// The limit counts bytes, not characters, and OnOK refuses a name of this size or more. The
// longest name accepted is therefore 63 bytes, or 31 characters of two bytes each.
constexpr int kNameBytes = 64;
constexpr int kMaxCycle = 3600;  // seconds
// Load falls back to the same 10 for a user set whose file entry has no CycleTime.
constexpr int kNewCycle = 10;

// Works byte by byte, which suits double-byte text because neither space nor tab can be the second
// byte of a CP950 character. Null gives an empty string.
std::string Trim(const char* p) {
  std::string s = p ? p : "";
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Empty pieces are dropped, so "48,,49" gives two parts and "" gives none. The loop runs one step
// past the last character to close the final piece, which has no separator after it.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> r;
  size_t b = 0;
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == sep) {
      if (i > b) r.push_back(s.substr(b, i - b));
      b = i + 1;
    }
  return r;
}

// Holds the columns as text, one string per column. The "|" levels inside a string stay as they
// came, so moving or removing a column never takes its levels apart.
class CTitleEditDlg : public CDialog {
 public:
  CTitleEditDlg(CZephTitleMgr& mgr, std::string selfID, std::string name, int cycle, std::string value, CWnd* pParent)
      : CDialog(kTemplate, pParent), m_name(std::move(name)), m_cycle(cycle), m_mgr(mgr), m_self(std::move(selfID)),
        m_columns(Split(value, ',')) {}
  // The edited set after OK.
  std::string m_name;
  int m_cycle;
  // Reverses the constructor's split: "2|1" and "48" become "2|1,48" again, ready for the
  // CZephTitle constructor.
  std::string Value() const {
    std::string v;
    for (const std::string& c : m_columns) v += (v.empty() ? "" : ",") + c;
    return v;
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ::SetDlgItemTextA(m_hWnd, kName, m_name.c_str());
    ::SetDlgItemInt(m_hWnd, kCycle, static_cast<UINT>(m_cycle), FALSE);
    // This entry goes in ahead of the groups and stands for all fields, so group k sits at
    // position k + 1. OnGroupChange relies on that offset, which holds only while the combo box
    // does not sort its entries.
    Add(kGroups, CB_ADDSTRING, Text(52870));
    m_mgr.GetFieldGroupNames(m_groupIDs, m_groupNames);
    for (INT_PTR i = 0; i < m_groupNames.GetSize(); ++i) Add(kGroups, CB_ADDSTRING, m_groupNames[i]);
    ::SendDlgItemMessageA(m_hWnd, kGroups, CB_SETCURSEL, 0, 0);
    // Setting the combo box selection from code sends no CBN_SELCHANGE, so the field list has to
    // be filled by a direct call, after the selection is set.
    OnGroupChange();
    FillColumns(0);
    return TRUE;
  }
  // The send returns only after the control has handled the text, so callers may pass the buffer
  // of a temporary string.
  void Add(int id, UINT msg, LPCSTR text) { ::SendDlgItemMessageA(m_hWnd, id, msg, 0, reinterpret_cast<LPARAM>(text)); }
  void Status(LPCSTR text) { ::SetDlgItemTextA(m_hWnd, kStatus, text); }
  // The dialog's own words: strings of the region's table.
  static CString Text(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
  }
  void Status(UINT nText) { Status(Text(nText)); }
  // For list boxes only, as a combo box needs CB_GETCURSEL. With nothing selected the result is
  // LB_ERR, which is -1; callers test for a negative value.
  int Sel(int id) const { return static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, LB_GETCURSEL, 0, 0)); }

  // A column is shown by the names of its fields, level by level.
  std::string ColumnText(const std::string& column) const {
    // For "49|101" this joins the names of fields 49 and 101 with " / ". A number the dictionary
    // does not know has an empty name and is shown as its digits.
    std::string t;
    for (const std::string& f : Split(column, '|')) {
      CString n = m_mgr.GetFieldName(atoi(f.c_str()));
      t += (t.empty() ? "" : " / ") + std::string(n.IsEmpty() ? f.c_str() : static_cast<LPCSTR>(n));
    }
    return t;
  }
  // Rebuilds the whole list so that row i is m_columns[i]. OnRemove and Move use the row as an
  // index, so the list box must not sort. A select value out of range, such as -1 for an empty
  // list, leaves no row selected.
  void FillColumns(int select) {
    ::SendDlgItemMessageA(m_hWnd, kColumns, LB_RESETCONTENT, 0, 0);
    for (const std::string& c : m_columns) Add(kColumns, LB_ADDSTRING, ColumnText(c).c_str());
    if (select >= 0 && select < static_cast<int>(m_columns.size()))
      ::SendDlgItemMessageA(m_hWnd, kColumns, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
  }
  afx_msg void OnGroupChange() {
    ::SendDlgItemMessageA(m_hWnd, kFields, LB_RESETCONTENT, 0, 0);
    const int g = static_cast<int>(::SendDlgItemMessageA(m_hWnd, kGroups, CB_GETCURSEL, 0, 0));
    std::vector<int> fields;
    // CB_ERR (-1, no selection) is treated like the first entry and lists the whole dictionary.
    if (g <= 0) {
      for (int i = 0; i < m_mgr.GetFieldCount(); ++i) fields.push_back(m_mgr.GetFieldID(i));
    } else if (g - 1 < m_groupIDs.GetSize()) {
      CUIntArray content;
      m_mgr.GetFieldGroupContent(m_groupIDs[g - 1], content);
      for (INT_PTR i = 0; i < content.GetSize(); ++i) fields.push_back(static_cast<int>(content[i]));
    }
    for (int f : fields) {
      const LRESULT i = ::SendDlgItemMessageA(m_hWnd, kFields, LB_ADDSTRING, 0,
                                              reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_mgr.GetFieldName(f))));
      // The field number travels with the row as item data, so OnAdd finds the right field
      // wherever the list box placed it. A negative i means the row was not added.
      if (i >= 0) ::SendDlgItemMessageA(m_hWnd, kFields, LB_SETITEMDATA, static_cast<WPARAM>(i), f);
    }
  }
  afx_msg void OnAdd() {
    const int i = Sel(kFields);
    if (i < 0) return Status(52871);
    const int f = static_cast<int>(::SendDlgItemMessageA(m_hWnd, kFields, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    // atoi stops at "|", so a column is compared by its first level only. With "2|1" in the list,
    // field 2 is refused while field 1 can still be added as its own column.
    for (const std::string& c : m_columns)
      if (atoi(c.c_str()) == f) return Status(52872);
    m_columns.push_back(std::to_string(f));
    Status("");
    FillColumns(static_cast<int>(m_columns.size()) - 1);
  }
  afx_msg void OnRemove() {
    const int i = Sel(kColumns);
    if (i < 0 || i >= static_cast<int>(m_columns.size())) return;
    m_columns.erase(m_columns.begin() + i);
    // Keeps the selection at the same position, or on the new last row. Removing row 2 of three
    // selects row 1; removing the only column passes -1.
    FillColumns(std::min(i, static_cast<int>(m_columns.size()) - 1));
  }
  void Move(int d) {
    const int i = Sel(kColumns), j = i + d;
    // i needs its own test: with no selection i is -1, and moving down would make j 0, which looks
    // like a valid row.
    if (i < 0 || j < 0 || j >= static_cast<int>(m_columns.size())) return;
    std::swap(m_columns[static_cast<size_t>(i)], m_columns[static_cast<size_t>(j)]);
    FillColumns(j);
  }
  afx_msg void OnUp() { Move(-1); }
  afx_msg void OnDown() { Move(1); }
  // Each failed check shows its message and returns without EndDialog, so the box stays open with
  // the input intact. m_name and m_cycle are assigned only after every check has passed.
  void OnOK() override {
    char buf[256] = {};
    ::GetDlgItemTextA(m_hWnd, kName, buf, sizeof buf);
    const std::string name = Trim(buf);
    if (name.empty()) return Status(52873);
    if (static_cast<int>(name.size()) >= kNameBytes) return Status(52874);
    // A name clashes if it equals another set's stored name or the name that set shows, since
    // either would look like a duplicate to the user. The set being edited is skipped by its id,
    // so keeping its own name is allowed.
    for (int i = 0; i < m_mgr.GetCount(); ++i) {
      CZephTitle* t = m_mgr.GetTitle(i);
      if (t && t->GetID() != m_self.c_str() &&
          (t->GetName() == name.c_str() ||
           ztitle::ShownSetName(static_cast<LPCSTR>(t->GetID()), static_cast<LPCSTR>(t->GetName()),
                                t->IsSystemTitle() != FALSE) == name))
        return Status(52875);
    }
    ::GetDlgItemTextA(m_hWnd, kCycle, buf, sizeof buf);
    const std::string cycle = Trim(buf);
    char* end = nullptr;
    const long c = strtol(cycle.c_str(), &end, 10);
    // The whole text must be a number: "10s" stops at "s" and is refused. Empty text needs its own
    // test because strtol would return 0 with end at the terminator. An overflowing number becomes
    // the largest or smallest long, which the range check refuses. 0 and 3600 are both accepted.
    if (cycle.empty() || *end || c < 0 || c > kMaxCycle) return Status(52876);
    if (m_columns.empty()) return Status(52877);
    m_name = name;
    m_cycle = static_cast<int>(c);
    EndDialog(IDOK);
  }
  DECLARE_MESSAGE_MAP()

 private:
  CZephTitleMgr& m_mgr;
  std::string m_self;
  std::vector<std::string> m_columns;
  CStringArray m_groupIDs, m_groupNames;
};

BEGIN_MESSAGE_MAP(CTitleEditDlg, CDialog)
  ON_CBN_SELCHANGE(kGroups, OnGroupChange)
  ON_LBN_DBLCLK(kFields, OnAdd)
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_BN_CLICKED(kRemove, OnRemove)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
END_MESSAGE_MAP()

bool Run(CTitleEditDlg& dlg) {
  const INT_PTR r = dlg.DoModal();
  // -1 means the dialog could not be created, unlike a cancel. Callers get false for both, so the
  // log is where the two can be told apart.
  if (r == -1) Log()(8).Write("zephTitle: the set editor %d cannot be made", kTemplate);
  return r == IDOK;
}

}  // namespace

BOOL CZephTitleMgr::DoTitleNewUI(CWnd* pParent) {
  std::string id;
  // Takes the lowest free number: with U1 and U3 present the new id is U2. The lookup covers
  // system sets too, so the id is unique in the whole list, as Load requires.
  for (int n = 1; id.empty(); ++n) {
    const std::string t = "U" + std::to_string(n);
    if (!GetTitle(t.c_str())) id = t;
  }
  CTitleEditDlg dlg(*this, id, "", kNewCycle, "", pParent);
  if (!Run(dlg)) return FALSE;
  CZephTitleArray titles;
  GetTitleList(titles);
  // SaveTitleList rewrites the whole file, so the new set is added to the full current list rather
  // than passed alone. Being last here, it is also last after the reload, where the list dialog
  // selects it.
  titles.Add(CZephTitle(id.c_str(), dlg.m_name.c_str(), dlg.m_cycle, dlg.Value().c_str(), FALSE));
  return SaveTitleList(titles);
}

BOOL CZephTitleMgr::DoTitleEditUI(LPCSTR lpszID, CWnd* pParent) {
  CZephTitle* t = GetTitle(lpszID);
  if (!t) {
    Log()(16).Write("zephTitle: no set \"%s\" to edit", lpszID ? lpszID : "");
    return FALSE;
  }
  // A copy, because saving reloads the manager and destroys the object t points to.
  const CZephTitle old = *t;
  // The box shows the name as the set shows it; left so, the stored name stays.
  const std::string stored = static_cast<LPCSTR>(old.GetName());
  const std::string shown =
      ztitle::ShownSetName(static_cast<LPCSTR>(old.GetID()), stored, old.IsSystemTitle() != FALSE);
  CTitleEditDlg dlg(*this, static_cast<LPCSTR>(old.GetID()), shown, old.GetCycleTime(),
                    static_cast<LPCSTR>(old.GetValue()), pParent);
  if (!Run(dlg)) return FALSE;
  // Storing the region's name in place of the built-in one would end the match in ShownSetName,
  // and the set would then keep that text under every region library.
  const std::string name = dlg.m_name == shown ? stored : dlg.m_name;
  const CZephTitle changed(old.GetID(), name.c_str(), dlg.m_cycle, dlg.Value().c_str(), old.IsSystemTitle());
  if (changed.GetName() == old.GetName() && changed.GetCycleTime() == old.GetCycleTime() &&
      changed.GetValue() == old.GetValue())
    return FALSE;  // nothing changed
  // System sets go to their own file; SaveTitleList would skip the changed set without an error.
  if (old.IsSystemTitle()) return SaveSysTitleList(changed);
  CZephTitleArray titles;
  GetTitleList(titles);
  // Replaced in place, so the set keeps its position in the file and in the list.
  for (INT_PTR i = 0; i < titles.GetSize(); ++i)
    if (titles[i].GetID() == old.GetID()) titles[i] = changed;
  return SaveTitleList(titles);
}
