// The indicator searches (template 52105): the symbols of one information
// list of the market-data service, filtered by code, id or name as typed.
// A list the service does not publish is shown empty (and logged once).
#include <afxstate.h>

#include <cstring>
#include <set>
#include <strings.h>

#include "SymbolDialogs.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "sim/Info.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Dbcs.h"

using namespace zsym;

namespace {

// One log object for the whole file, built on first use.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

constexpr int kTemplate = 52105;
constexpr int kLabel = 1003;
constexpr int kFinList = 8;     // Taiwan indices
constexpr int kOptionList = 11; // other indices

// Rows of the information list: name, code, id, "name(id)".
struct Row {
  std::string name, code, id;
};

// Keeps the order of the information table. An unpublished table gives an empty result, so the
// dialog still opens, with nothing in it.
std::vector<Row> ListRows(const sim::Universe& u, int table) {
  std::vector<sim::InfoRow> rows;
  std::vector<Row> r;
  if (!sim::InfoTable(u, table, rows)) {
    // Lives as long as the program, so each table number is logged once however often its search
    // is opened.
    static std::set<int> told;
    if (told.insert(table).second) Log()(16).Write("zephSymbol: information list %d is not published; nothing to search", table);
    return r;
  }
  // Rows with fewer than three fields are skipped, so a row's index counts the kept rows: if the
  // second of three is short, the third gets index 1.
  for (const sim::InfoRow& x : rows)
    if (x.size() >= 3) r.push_back(Row{x[0], x[1], x[2]});
  return r;
}

// Case-insensitive for ASCII; a match starts on a character boundary only.
bool Contains(const std::string& hay, const std::string& needle) {
  // An empty filter matches every row, which is how the full list is shown.
  if (needle.empty()) return true;
  for (size_t i = 0; i + needle.size() <= hay.size();) {
    if (strncasecmp(hay.c_str() + i, needle.c_str(), needle.size()) == 0) return true;
    // A two-byte character is stepped over whole, so its second byte, which may equal an ASCII
    // letter, cannot start a match. A lead byte at the very end advances by one.
    i += zwin::IsLeadByte(static_cast<unsigned char>(hay[i])) && i + 1 < hay.size() ? 2 : 1;
  }
  return false;
}

class CIndicatorDlg : public CDialog {
 public:
  CIndicatorDlg(std::vector<Row> rows, std::string start, std::string caption, std::string label, CWnd* pParent)
      : CDialog(kTemplate, pParent), m_rows(std::move(rows)), m_start(std::move(start)),
        m_caption(std::move(caption)), m_label(std::move(label)) {}
  // Index into m_rows, not a list box position; stays -1 until OK accepts a row.
  int m_chosen = -1;  // row of the list

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (!m_caption.empty()) ::SetWindowTextA(m_hWnd, m_caption.c_str());
    if (!m_label.empty()) ::SetDlgItemTextA(m_hWnd, kLabel, m_label.c_str());
    // The current symbol is shown chosen in the whole list.
    m_filling = true;
    Fill("");
    m_filling = false;
    // Replaces the first-row selection that Fill made. There is no break, so the last matching row
    // ends up selected; without a match the first row stays.
    for (size_t i = 0; i < m_shown.size(); ++i) {
      const Row& r = m_rows[static_cast<size_t>(m_shown[i])];
      if (!m_start.empty() && (strcasecmp(r.id.c_str(), m_start.c_str()) == 0 || r.code == m_start || r.name == m_start))
        ::SendDlgItemMessageA(m_hWnd, kIdList, LB_SETCURSEL, i, 0);
    }
    return TRUE;
  }
  // Rebuilds the list box and m_shown together. Position i of the box must stay entry i of
  // m_shown, so the box must not sort its strings.
  void Fill(const std::string& text) {
    ::SendDlgItemMessageA(m_hWnd, kIdList, LB_RESETCONTENT, 0, 0);
    m_shown.clear();
    for (size_t i = 0; i < m_rows.size(); ++i) {
      const Row& r = m_rows[i];
      if (!Contains(r.id, text) && !Contains(r.code, text) && !Contains(r.name, text)) continue;
      const std::string line = r.id + "  " + r.name;
      ::SendDlgItemMessageA(m_hWnd, kIdList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      m_shown.push_back(static_cast<int>(i));
    }
    if (!m_shown.empty()) ::SendDlgItemMessageA(m_hWnd, kIdList, LB_SETCURSEL, 0, 0);
  }
  afx_msg void OnEditChange() {
    if (m_filling) return;
    // Holds at most 127 bytes of typed text; anything longer is cut before filtering.
    char buf[128] = {};
    ::GetDlgItemTextA(m_hWnd, kIdName, buf, sizeof buf);
    Fill(Trim(buf));
  }
  // Maps the box position back to the full list: if the filter left rows 4 and 9, m_shown is {4,
  // 9} and choosing position 1 sets m_chosen to 9. An empty box gives LB_ERR (-1) and is caught by
  // the range check.
  void OnOK() override {
    const int i = static_cast<int>(::SendDlgItemMessageA(m_hWnd, kIdList, LB_GETCURSEL, 0, 0));
    if (i < 0 || i >= static_cast<int>(m_shown.size())) return;  // nothing chosen: the dialog stays
    m_chosen = m_shown[static_cast<size_t>(i)];
    EndDialog(IDOK);
  }
  afx_msg void OnDblClk() { OnOK(); }
  DECLARE_MESSAGE_MAP()

 public:
  std::vector<Row> m_rows;

 private:
  std::vector<int> m_shown;
  std::string m_start, m_caption, m_label;
  bool m_filling = false;
};

BEGIN_MESSAGE_MAP(CIndicatorDlg, CDialog)
  ON_EN_CHANGE(kIdName, OnEditChange)
  ON_LBN_DBLCLK(kIdList, OnDblClk)
END_MESSAGE_MAP()

// The chosen row, or -1 when cancelled.
int Search(HWND hOwner, int table, LPCSTR lpszCurrent, LPCSTR lpszCaption, LPCSTR lpszLabel, Row* out) {
  auto u = ZephSymbolUniverse();
  if (!u) return -1;
  CIndicatorDlg dlg(ListRows(*u, table), Trim(lpszCurrent ? lpszCurrent : ""), lpszCaption ? lpszCaption : "",
                    lpszLabel ? lpszLabel : "", OwnerWnd(hOwner));
  const INT_PTR r = dlg.DoModal();
  if (r == -1) Log()(8).Write("zephSymbol: the indicator dialog %d cannot be made", kTemplate);
  if (r != IDOK || dlg.m_chosen < 0) return -1;
  *out = dlg.m_rows[static_cast<size_t>(dlg.m_chosen)];
  return dlg.m_chosen;
}

}  // namespace

int CZephSymbolListMgr::DoSearchFinIndi(HWND hOwner, LPCSTR lpszCurrent, CString& strName, CString& strSymbol) {
  Row row;
  if (Search(hOwner, kFinList, lpszCurrent, SymbolText(52850), nullptr, &row) < 0) return 0;
  strName = row.name.c_str();
  strSymbol = row.id.c_str();
  return 1;
}

int CZephSymbolListMgr::DoSearchCommIndi(HWND hOwner, LPCSTR lpszCurrent, CString& strName, CString& strSymbol,
                                         LPCSTR lpszTitle1, LPCSTR lpszTitle2, int nInfoKind) {
  Row row;
  // Named so that its buffer outlives the Search call, since caption may point into it.
  const CString caption1 = SymbolText(52851);
  const char* caption = lpszTitle1 && *lpszTitle1 ? lpszTitle1 : static_cast<LPCSTR>(caption1);
  if (Search(hOwner, nInfoKind, lpszCurrent, caption, lpszTitle2, &row) < 0) return 0;
  strName = row.name.c_str();
  strSymbol = row.id.c_str();
  return 1;
}

int CZephSymbolListMgr::DoSearchOptionIndi(HWND hOwner, LPCSTR lpszCurrent, CString& strName, CString& strSymbol,
                                           CString& strNumber) {
  Row row;
  const int i = Search(hOwner, kOptionList, lpszCurrent, SymbolText(52852), nullptr, &row);
  if (i < 0) return 0;
  strName = row.name.c_str();
  strSymbol = row.id.c_str();
  // The index is that of the unfiltered rows, whatever was typed: the fourth row gives "3".
  strNumber.Format("%d", i);
  return 1;
}
