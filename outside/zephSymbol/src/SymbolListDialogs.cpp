// The list dialogs of the symbol library: choosing a list (52101), editing
// the user's lists (52102), the symbols of one list (52103) and adding
// symbols to a list (6118). Templates come from the resource library in use.
// Every dialog edits a copy; OK writes the user's lists (UserList.xml) and
// only then are they taken, so a cancelled or failed dialog changes nothing.
#include <afxstate.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "ListID.h"
#include "SymbolDialogs.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"

using namespace zsym;

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

constexpr int kSelectTemplate = 52101;
constexpr int kListsTemplate = 52102;
constexpr int kGroupTemplate = 52103;
constexpr int kAddTemplate = 6118;
// A group list (type 2) names a group of category 1: the listed market's
// industries are those under its top group.
constexpr int kGroupListCategory = 1;
constexpr const char* kListedIndustries = "G03";
// Counts the terminating zero, so the longest name CheckName accepts is one byte shorter.
constexpr size_t kNameBytes = sizeof(ZephSymbolListInfo::szName);

// Editing copy of a list of kind 1. The comparison covers the order of the symbols too, so moving
// one counts as a change.
struct UserList {
  std::string id, name;
  std::vector<std::string> symbols;
  bool operator==(const UserList&) const = default;
};

// Reads at most 511 bytes and trims them, so a box holding only blanks counts as empty.
std::string Text(HWND dlg, int id) {
  char buf[512] = {};
  ::GetDlgItemTextA(dlg, id, buf, sizeof buf);
  return Trim(buf);
}

// Gives -1 when no row is selected, so callers check the range before indexing. A combo box needs
// CB_GETCURSEL as 'msg'.
int CurSel(HWND dlg, int id, UINT msg = LB_GETCURSEL) { return static_cast<int>(::SendDlgItemMessageA(dlg, id, msg, 0, 0)); }

// The dialogs use a row's position as its index in their vectors, which holds only while the box
// does not sort its lines.
void AddLine(HWND dlg, int id, const std::string& text, UINT msg = LB_ADDSTRING) {
  ::SendDlgItemMessageA(dlg, id, msg, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

// Reads and takes the user's lists of a manager (a friend of it).
struct ZephListEditAccess {
  // Returns copies in the manager's order; edits to them reach the manager only through Commit.
  static std::vector<UserList> Read(const CZephSymbolListMgr& m) {
    std::vector<UserList> r;
    for (const CZephSymbolListMgr::List& l : m.m_lists)
      if (l.kind == 1) r.push_back(UserList{l.id, l.name, l.symbols});
    return r;
  }
  // Ids are compared without case, as in NewID, whereas IsSystemName wants an exact match.
  static bool IsSystemID(const CZephSymbolListMgr& m, const std::string& id) {
    for (const CZephSymbolListMgr::List& l : m.m_lists)
      if (l.kind != 1 && strcasecmp(l.id.c_str(), id.c_str()) == 0) return true;
    return false;
  }
  static bool IsSystemName(const CZephSymbolListMgr& m, const std::string& name) {
    for (const CZephSymbolListMgr::List& l : m.m_lists)
      if (l.kind != 1 && l.name == name) return true;
    return false;
  }
  // Writes the lists; the manager keeps them only when the file was written.
  static bool Commit(CZephSymbolListMgr& m, const std::vector<UserList>& lists) {
    // 'lists' must be the full set of user lists, since one left out of it is dropped.
    // SaveSymbolList takes no lists as argument, so the new ones have to be in the manager before
    // it runs; 'old' restores the former state when writing fails.
    std::vector<CZephSymbolListMgr::List> old = m.m_lists, next;
    // Lists of other kinds pass through unchanged and end up ahead of the user's lists.
    for (const CZephSymbolListMgr::List& l : old)
      if (l.kind != 1) next.push_back(l);
    for (const UserList& l : lists) next.push_back(CZephSymbolListMgr::List{l.id, l.name, 1, l.symbols});
    m.m_lists = std::move(next);
    if (m.SaveSymbolList()) return true;
    m.m_lists = std::move(old);
    return false;
  }
};

namespace {

// A name for a user list: not empty, fits the list record, not taken by
// another list (except the one at 'self'). 0 when fine, else the refusal's text.
UINT CheckName(const CZephSymbolListMgr& mgr, const std::vector<UserList>& lists, const std::string& name,
                 int self) {
  if (name.empty()) return 52840;
  if (name.size() >= kNameBytes) return 52841;
  if (ZephListEditAccess::IsSystemName(mgr, name)) return 52842;
  // With 'self' at -1 no list is exempt, which suits a new name; a rename passes its own index, so
  // keeping the same name is accepted.
  for (size_t i = 0; i < lists.size(); ++i)
    if (static_cast<int>(i) != self && lists[i].name == name) return 52842;
  return 0;
}

// Takes the lowest free number: with "U1" and "U3" in use the result is "U2", so the id of a
// deleted list can come back. The caller's unsaved lists are checked as well, which keeps two
// lists created in one dialog apart.
std::string NewID(const CZephSymbolListMgr& mgr, const std::vector<UserList>& lists) {
  for (int n = 1;; ++n) {
    const std::string id = "U" + std::to_string(n);
    bool taken = ZephListEditAccess::IsSystemID(mgr, id);
    for (const UserList& l : lists) taken = taken || strcasecmp(l.id.c_str(), id.c_str()) == 0;
    if (!taken) return id;
  }
}

// ---- choosing a list ----

class CSelectListDlg : public CDialog {
 public:
  // 'type' and 'id' are what DoSelectUI hands back; only 'name' is shown.
  struct Entry {
    int type;
    std::string id, name;
  };
  // A 'start' of -1 opens the dialog with no row selected. Cancelling leaves m_chosen at 'start',
  // so Chosen() means a choice only after DoModal returned IDOK.
  CSelectListDlg(std::vector<Entry> entries, int start, CWnd* pParent)
      : CDialog(kSelectTemplate, pParent), m_entries(std::move(entries)), m_chosen(start) {}
  int Chosen() const { return m_chosen; }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (size_t i = 0; i < m_entries.size(); ++i) AddLine(m_hWnd, kIdList, m_entries[i].name);
    if (m_chosen >= 0) ::SendDlgItemMessageA(m_hWnd, kIdList, LB_SETCURSEL, static_cast<WPARAM>(m_chosen), 0);
    return TRUE;
  }
  void OnOK() override {
    const int i = CurSel(m_hWnd, kIdList);
    if (i < 0 || i >= static_cast<int>(m_entries.size())) return;  // nothing chosen: the dialog stays
    m_chosen = i;
    EndDialog(IDOK);
  }
  // A double click passes through the same check as the OK button.
  afx_msg void OnDblClk() { OnOK(); }
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<Entry> m_entries;
  int m_chosen;
};

BEGIN_MESSAGE_MAP(CSelectListDlg, CDialog)
  ON_LBN_DBLCLK(kIdList, OnDblClk)
END_MESSAGE_MAP()

// ---- the symbols of a list (shared by 52102 and 52103) ----

class CSymbolsDlg : public CDialog {
 public:
  // The manager and the tables are plain pointers and must outlive the dialog; the universe is
  // shared, so it stays alive while the dialog runs.
  CSymbolsDlg(UINT nTemplate, CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables,
              std::shared_ptr<const sim::Universe> u, CWnd* pParent)
      : CDialog(nTemplate, pParent), m_mgr(pMgr), m_tables(pTables), m_u(std::move(u)) {}

 protected:
  // The list being edited; null when none is chosen.
  virtual UserList* Current() = 0;

  // Rebuilds the whole box, which loses the selection, so callers pass the row to select
  // afterwards. A 'select' outside the list, such as -1, selects nothing.
  void FillSymbols(int select) {
    ::SendDlgItemMessageA(m_hWnd, kIdSymbols, LB_RESETCONTENT, 0, 0);
    UserList* l = Current();
    // With no list chosen the box stays empty.
    if (!l) return;
    for (const std::string& s : l->symbols) AddLine(m_hWnd, kIdSymbols, SymbolLine(*m_u, s));
    if (select >= 0 && select < static_cast<int>(l->symbols.size()))
      ::SendDlgItemMessageA(m_hWnd, kIdSymbols, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
  }
  // The typed text is resolved before the duplicate check, so "2330" is refused when it resolves
  // to a "2330.TW" already in the list. On a refusal the edit box keeps its text for correction.
  afx_msg void OnAdd() {
    UserList* l = Current();
    if (!l) return SetStatus(this, 52843);
    const sim::Symbol* s = ResolveSymbol(*m_u, m_tables, Text(m_hWnd, kIdSymbolEdit));
    if (!s) return SetStatus(this, 52844);
    for (const std::string& x : l->symbols)
      if (strcasecmp(x.c_str(), s->id.c_str()) == 0) return SetStatus(this, 52845);
    l->symbols.push_back(s->id);
    ::SetDlgItemTextA(m_hWnd, kIdSymbolEdit, "");
    SetStatus(this, "");
    FillSymbols(static_cast<int>(l->symbols.size()) - 1);
  }
  afx_msg void OnRemove() {
    UserList* l = Current();
    const int i = CurSel(m_hWnd, kIdSymbols);
    if (!l || i < 0 || i >= static_cast<int>(l->symbols.size())) return;
    l->symbols.erase(l->symbols.begin() + i);
    // Selects the row that moved into the gap, or the new last one: removing row 2 of rows 0 to 2
    // selects row 1. Removing the only symbol gives -1, no selection.
    FillSymbols(std::min(i, static_cast<int>(l->symbols.size()) - 1));
  }
  void Move(int delta) {
    UserList* l = Current();
    const int i = CurSel(m_hWnd, kIdSymbols), j = i + delta;
    // The test of 'i' is needed besides that of 'j': with nothing selected, moving down gives i =
    // -1 and j = 0, which would pass the range check alone.
    if (!l || i < 0 || j < 0 || j >= static_cast<int>(l->symbols.size())) return;
    std::swap(l->symbols[static_cast<size_t>(i)], l->symbols[static_cast<size_t>(j)]);
    // The selection follows the moved symbol, so repeated clicks keep moving the same one.
    FillSymbols(j);
  }
  afx_msg void OnUp() { Move(-1); }
  afx_msg void OnDown() { Move(1); }
  DECLARE_MESSAGE_MAP()

  CZephSymbolListMgr* m_mgr;
  CSymbolTableMgr* m_tables;
  std::shared_ptr<const sim::Universe> m_u;
};

BEGIN_MESSAGE_MAP(CSymbolsDlg, CDialog)
  ON_BN_CLICKED(kIdAdd, OnAdd)
  ON_BN_CLICKED(kIdRemove, OnRemove)
  ON_BN_CLICKED(kIdUp, OnUp)
  ON_BN_CLICKED(kIdDown, OnDown)
END_MESSAGE_MAP()

// One user list (52103).
class CGroupListDlg : public CSymbolsDlg {
 public:
  // Works on its own copy of the list, which is compared with the manager's only on OK.
  CGroupListDlg(UserList list, CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables,
                std::shared_ptr<const sim::Universe> u, CWnd* pParent)
      : CSymbolsDlg(kGroupTemplate, pMgr, pTables, std::move(u), pParent), m_list(std::move(list)) {}
  // Set when OK succeeds, even if nothing differed and no file was written.
  bool m_saved = false;

 protected:
  UserList* Current() override { return &m_list; }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ::SetWindowTextA(m_hWnd, m_list.name.c_str());
    FillSymbols(0);
    return TRUE;
  }
  void OnOK() override {
    // The lists are read again instead of being kept from the opening, so changes made to other
    // lists meanwhile survive. Only the symbols of this list are replaced, and if its id is gone
    // the dialog stays open with a message.
    std::vector<UserList> lists = ZephListEditAccess::Read(*m_mgr);
    auto it = std::find_if(lists.begin(), lists.end(), [&](const UserList& l) { return l.id == m_list.id; });
    if (it == lists.end()) return SetStatus(this, 52846);
    // Equal symbols need no write.
    if (it->symbols != m_list.symbols) {
      it->symbols = m_list.symbols;
      if (!ZephListEditAccess::Commit(*m_mgr, lists)) return SetStatus(this, 52847);
    }
    m_saved = true;
    EndDialog(IDOK);
  }

 private:
  UserList m_list;
};

// The user's lists (52102).
class CListsDlg : public CSymbolsDlg {
 public:
  CListsDlg(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, std::shared_ptr<const sim::Universe> u,
            CWnd* pParent)
      : CSymbolsDlg(kListsTemplate, pMgr, pTables, std::move(u), pParent),
        m_lists(ZephListEditAccess::Read(*pMgr)), m_original(m_lists) {}
  // Unlike m_saved in the other dialogs, this stays false when OK finds nothing to write.
  bool m_changed = false;

 protected:
  // The pointer leads into m_lists and goes stale once a list is added or deleted, so handlers
  // fetch it anew on each call instead of storing it.
  UserList* Current() override {
    const int i = CurSel(m_hWnd, kIdList);
    return i >= 0 && i < static_cast<int>(m_lists.size()) ? &m_lists[static_cast<size_t>(i)] : nullptr;
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    FillLists(m_lists.empty() ? -1 : 0);
    return TRUE;
  }
  void FillLists(int select) {
    ::SendDlgItemMessageA(m_hWnd, kIdList, LB_RESETCONTENT, 0, 0);
    for (const UserList& l : m_lists) AddLine(m_hWnd, kIdList, l.name);
    ::SendDlgItemMessageA(m_hWnd, kIdList, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
    // Setting the selection by message sends no LBN_SELCHANGE, so the name box and the symbols
    // have to be refreshed by hand.
    OnListChange();
  }
  // Puts the chosen list's name into the same box OnNew and OnRename read, so an unsaved name
  // typed there is replaced when the selection changes.
  afx_msg void OnListChange() {
    UserList* l = Current();
    ::SetDlgItemTextA(m_hWnd, kIdName, l ? l->name.c_str() : "");
    FillSymbols(0);
  }
  afx_msg void OnNew() {
    const std::string name = Text(m_hWnd, kIdName);
    if (UINT why = CheckName(*m_mgr, m_lists, name, -1)) return SetStatus(this, why);
    // The id is made from the lists as they stand before the new one joins them. The list starts
    // empty and becomes the selected one, ready for symbols.
    m_lists.push_back(UserList{NewID(*m_mgr, m_lists), name, {}});
    SetStatus(this, "");
    FillLists(static_cast<int>(m_lists.size()) - 1);
  }
  afx_msg void OnRename() {
    const int i = CurSel(m_hWnd, kIdList);
    if (i < 0 || i >= static_cast<int>(m_lists.size())) return SetStatus(this, 52843);
    const std::string name = Text(m_hWnd, kIdName);
    if (UINT why = CheckName(*m_mgr, m_lists, name, i)) return SetStatus(this, why);
    // Only the name changes; the id stays, so references to the list by id keep working.
    m_lists[static_cast<size_t>(i)].name = name;
    SetStatus(this, "");
    FillLists(i);
  }
  afx_msg void OnDelete() {
    const int i = CurSel(m_hWnd, kIdList);
    if (i < 0 || i >= static_cast<int>(m_lists.size())) return SetStatus(this, 52843);
    m_lists.erase(m_lists.begin() + i);
    // Selects the list that took the deleted one's place, else the last; -1 when none is left,
    // which also empties the name and symbol boxes.
    FillLists(m_lists.empty() ? -1 : std::min(i, static_cast<int>(m_lists.size()) - 1));
  }
  void OnOK() override {
    // Compared with the state at opening, so edits that cancel each other out write nothing. A
    // failed write keeps the dialog and its edits, and OK can be pressed again.
    if (m_lists != m_original) {
      if (!ZephListEditAccess::Commit(*m_mgr, m_lists)) return SetStatus(this, 52847);
      m_changed = true;
    }
    EndDialog(IDOK);
  }
  DECLARE_MESSAGE_MAP()

 private:
  // The order matters: members are initialised as declared, and m_original is copied from m_lists.
  std::vector<UserList> m_lists, m_original;
};

// Chains to CSymbolsDlg, not CDialog; otherwise the add, remove, up and down buttons would have no
// handlers here.
BEGIN_MESSAGE_MAP(CListsDlg, CSymbolsDlg)
  ON_LBN_SELCHANGE(kIdList, OnListChange)
  ON_BN_CLICKED(kIdNew, OnNew)
  ON_BN_CLICKED(kIdRename, OnRename)
  ON_BN_CLICKED(kIdDelete, OnDelete)
END_MESSAGE_MAP()

// ---- adding symbols to a list (6118) ----

class CAddSymbolsDlg : public CDialog {
 public:
  // 'ids' are resolved symbol ids, not typed text, and must not be empty; AddSymbols sees to both.
  CAddSymbolsDlg(CZephSymbolListMgr* pMgr, std::shared_ptr<const sim::Universe> u, std::vector<std::string> ids,
                 std::string preselect, bool group, CWnd* pParent)
      : CDialog(kAddTemplate, pParent), m_mgr(pMgr), m_u(std::move(u)), m_ids(std::move(ids)),
        m_pre(std::move(preselect)), m_group(group), m_lists(ZephListEditAccess::Read(*pMgr)) {}
  bool m_saved = false;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (m_group) ::SetWindowTextA(m_hWnd, SymbolText(52848));
    std::string shown;
    // A single symbol is shown with its name; several appear as ids joined by commas.
    if (m_ids.size() == 1) {
      shown = SymbolLine(*m_u, m_ids[0]);
    } else {
      for (const std::string& id : m_ids) shown += (shown.empty() ? "" : ",") + id;
    }
    ::SetDlgItemTextA(m_hWnd, kIdName, shown.c_str());
    // The first list is selected unless 'm_pre' matches another by id, ignoring case, or by exact
    // name. If several match, the last one wins.
    int select = m_lists.empty() ? -1 : 0;
    for (size_t i = 0; i < m_lists.size(); ++i) {
      AddLine(m_hWnd, kIdList, m_lists[i].name, CB_ADDSTRING);
      if (!m_pre.empty() && (strcasecmp(m_lists[i].id.c_str(), m_pre.c_str()) == 0 || m_lists[i].name == m_pre))
        select = static_cast<int>(i);
    }
    ::SendDlgItemMessageA(m_hWnd, kIdList, CB_SETCURSEL, static_cast<WPARAM>(select), 0);
    return TRUE;
  }
  void OnOK() override {
    // Each press of OK starts from a fresh copy, so a refusal or failed write leaves no half-made
    // list or added symbol behind for the next try.
    std::vector<UserList> lists = m_lists;
    UserList* target = nullptr;
    const std::string name = Text(m_hWnd, kIdNew);
    // A typed new name takes precedence over the list selected in the box.
    if (!name.empty()) {
      if (UINT why = CheckName(*m_mgr, lists, name, -1)) return SetStatus(this, why);
      lists.push_back(UserList{NewID(*m_mgr, lists), name, {}});
      // Points into 'lists', so nothing may be added to that vector from here on.
      target = &lists.back();
    } else {
      const int i = CurSel(m_hWnd, kIdList, CB_GETCURSEL);
      if (i < 0 || i >= static_cast<int>(lists.size())) return SetStatus(this, 52849);
      target = &lists[static_cast<size_t>(i)];
    }
    size_t added = 0;
    for (const std::string& id : m_ids) {
      bool in = false;
      for (const std::string& x : target->symbols) in = in || strcasecmp(x.c_str(), id.c_str()) == 0;
      if (!in) {
        target->symbols.push_back(id);
        ++added;
      }
    }
    // Symbols already present are skipped silently; it is a refusal only if none was new. Adding A
    // and B to a list holding A stores B and succeeds.
    if (added == 0) return SetStatus(this, 52845);
    if (!ZephListEditAccess::Commit(*m_mgr, lists)) return SetStatus(this, 52847);
    m_saved = true;
    EndDialog(IDOK);
  }

 private:
  CZephSymbolListMgr* m_mgr;
  std::shared_ptr<const sim::Universe> m_u;
  std::vector<std::string> m_ids;
  std::string m_pre;
  // Changes only the window title.
  bool m_group;
  std::vector<UserList> m_lists;
};

// The list id a caller's text names: an id, "type,id" or a name (kept as is).
std::string ListOfText(LPCSTR lpszList) {
  std::string t = Trim(lpszList ? lpszList : "");
  CListID id;
  // "1,U3" becomes "U3". A name such as "Tech,big" has no number before its comma, so FromString
  // refuses it and it is kept whole.
  if (!t.empty() && t.find(',') != std::string::npos && id.FromString(t.c_str())) t = static_cast<LPCSTR>(id.GetID());
  return t;
}

// Common path of DoSymbolAddUI and DoGroupSymbolAdd. Texts that resolve to no symbol are logged
// and left out, and the dialog opens only if one remains. Returns 1 only after the list was
// written.
int AddSymbols(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, HWND hOwner, LPCSTR lpszSymbols,
               LPCSTR lpszList, bool group) {
  auto u = ZephSymbolUniverse();
  if (!pMgr || !u) return 0;
  std::vector<std::string> ids;
  for (const std::string& t : SplitSymbols(lpszSymbols ? lpszSymbols : "")) {
    const sim::Symbol* s = ResolveSymbol(*u, pTables, t);
    if (!s) {
      Log()(16).Write("zephSymbol: \"%s\" is not a symbol; not added", t.c_str());
      continue;
    }
    // Compares resolved ids, so two spellings of one symbol give a single entry, in the order
    // first typed.
    if (std::find(ids.begin(), ids.end(), s->id) == ids.end()) ids.push_back(s->id);
  }
  if (ids.empty()) return 0;
  CAddSymbolsDlg dlg(pMgr, u, std::move(ids), ListOfText(lpszList), group, OwnerWnd(hOwner));
  if (dlg.DoModal() == -1) Log()(8).Write("zephSymbol: the add dialog %d cannot be made", kAddTemplate);
  return dlg.m_saved ? 1 : 0;
}

}  // namespace

// Returns 1 with 'nType' and 'strID' replaced, or 0 with both left as they were. They also serve
// as input: the list they name is selected at the start.
int CZephSymbolListMgr::DoSelectUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr*, HWND hOwner, int& nType,
                                   CString& strID, int nFlag, BOOL) {
  auto u = ZephSymbolUniverse();
  if (!pMgr) return 0;
  std::vector<CSelectListDlg::Entry> entries;
  for (int kind : {1, 6}) {
    ZephSymbolListInfo info;
    // The index runs from 0 until the manager reports no further list of that kind.
    for (int i = 0; pMgr->GetZephSymbolListInfo(i, &info, kind); ++i) entries.push_back({kind, info.szID, info.szName});
  }
  // The universe is needed only for the groups, so without it the other lists can still be chosen.
  if (nFlag && u)
    for (const sim::SymbolGroup& g : u->Groups())
      if (g.category == kGroupListCategory && g.parent == kListedIndustries) entries.push_back({2, g.id, g.name});
  // Type and id must both match, since an id is looked up within its type; the loop stops at the
  // first match.
  int start = -1;
  for (size_t i = 0; i < entries.size() && start < 0; ++i)
    if (entries[i].type == nType && strcasecmp(entries[i].id.c_str(), static_cast<LPCSTR>(strID)) == 0)
      start = static_cast<int>(i);
  CSelectListDlg dlg(entries, start, OwnerWnd(hOwner));
  const INT_PTR r = dlg.DoModal();
  if (r == -1) Log()(8).Write("zephSymbol: the list dialog %d cannot be made", kSelectTemplate);
  if (r != IDOK || dlg.Chosen() < 0) return 0;
  // The dialog received a copy of 'entries', so the chosen index still fits the vector here.
  nType = entries[static_cast<size_t>(dlg.Chosen())].type;
  strID = entries[static_cast<size_t>(dlg.Chosen())].id.c_str();
  return 1;
}

BOOL CZephSymbolListMgr::DoGroupListUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, LPCSTR lpszListID, int,
                                       HWND hOwner, int) {
  auto u = ZephSymbolUniverse();
  if (!pMgr || !u || !lpszListID) return FALSE;
  // Searches the user's lists only and expects a bare id: a "type,id" text is not split here and
  // would not be found.
  for (const UserList& l : ZephListEditAccess::Read(*pMgr)) {
    if (strcasecmp(l.id.c_str(), lpszListID) != 0) continue;
    CGroupListDlg dlg(l, pMgr, pTables, u, OwnerWnd(hOwner));
    if (dlg.DoModal() == -1) Log()(8).Write("zephSymbol: the list dialog %d cannot be made", kGroupTemplate);
    return dlg.m_saved ? TRUE : FALSE;
  }
  Log()(16).Write("zephSymbol: \"%s\" is not a user list; nothing to edit", lpszListID);
  return FALSE;
}

int CZephSymbolListMgr::DoSymbolListUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, HWND hOwner) {
  auto u = ZephSymbolUniverse();
  if (!pMgr || !u) return 0;
  CListsDlg dlg(pMgr, pTables, u, OwnerWnd(hOwner));
  if (dlg.DoModal() == -1) Log()(8).Write("zephSymbol: the list dialog %d cannot be made", kListsTemplate);
  return dlg.m_changed ? 1 : 0;
}

int CZephSymbolListMgr::DoSymbolAddUI(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, HWND hOwner,
                                      LPCSTR lpszSymbol, LPCSTR lpszList) {
  // One symbol: a text with separators is not split here.
  const std::string one = Trim(lpszSymbol ? lpszSymbol : "");
  // "2330,2317" splits into two pieces and is refused, though AddSymbols could take both.
  if (one.empty() || SplitSymbols(one).size() != 1) return 0;
  return AddSymbols(pMgr, pTables, hOwner, one.c_str(), lpszList, false);
}

int CZephSymbolListMgr::DoGroupSymbolAdd(CZephSymbolListMgr* pMgr, CSymbolTableMgr* pTables, HWND hOwner,
                                         LPCSTR lpszSymbols) {
  // No list is named, so the dialog starts on the first user list.
  return AddSymbols(pMgr, pTables, hOwner, lpszSymbols, nullptr, true);
}
