/*
 * Shows a list of modules as a grid of entries and opens the one picked. The document's query, or
 * an override, gives the list's code, the column count and a suffix; Refresh fetches that list
 * through a hook, drops entries the service kind may not see and fills the board. A pick posts the
 * entry's address with the suffix added. A service notification can run Refresh again, and the
 * derived window adds centred text, repainting and an Escape command that returns to a remembered
 * tab.
 */
#include "NavViews.h"

#include <cstdio>
#include <cstdlib>

#include "ColorScheme.h"
#include "KorrProxy.h"
#include "PageDoc.h"

IMPLEMENT_DYNCREATE(CNavigationViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CNavigationWnd, CNavigationViewWnd)

namespace {
constexpr UINT WM_REPAINT_ALL = WM_USER + 523;  // 1547
constexpr int kRecordRefresh = 18;
}  // namespace

BEGIN_MESSAGE_MAP(CNavigationViewWnd, CGridViewWnd)
  ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNavigationWnd, CNavigationViewWnd)
  ON_MESSAGE(WM_REPAINT_ALL, OnRepaintAll)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnSchemeIgnored)
  ON_COMMAND(kCmdEscape, OnEscape)
END_MESSAGE_MAP()

CString CNavigationViewWnd::Query() const {
  // An override wins even when it is empty.
  if (m_bOverride) return m_strQueryOverride;
  CzephDoc* doc = GetDocument();
  return doc ? doc->GetUrlQuery() : CString();
}

// Flags of 0 admit everyone; otherwise one shared bit is enough. Flags 6 admit kind 2 but not kind
// 1, and kind 0 sees only the unrestricted entries.
BOOL CNavigationViewWnd::IsAccessAllowed(DWORD dwFlags, int nServiceKind) {
  return dwFlags == 0 || (dwFlags & static_cast<DWORD>(nServiceKind)) != 0;
}

// The query reads "code,columns;suffix". From "12,3;x=1" come code 12, columns 3 and the suffix
// ";x=1", which keeps its semicolon so that OnPick can append it as it is.
void CNavigationViewWnd::Refresh() {
  CString query = Query();
  const int semi = query.Find(';');
  if (semi > 0) {
    m_strSuffix = query.Mid(semi);
    query = query.Left(semi);
  }
  int code = 0, columns = 0;
  const int comma = query.Find(',');
  if (comma >= 1) {
    code = std::atoi(query.Left(comma));
    columns = std::atoi(query.Mid(comma + 1));
  } else {
    code = std::atoi(query);
  }
  const GridViewHooks& hooks = GetGridViewHooks();
  CString title;
  int listColumns = 0;
  CStringArray allNames, allUrls, names, urls;
  CDWordArray flags;
  const BOOL found = hooks.fnGetModules && hooks.fnGetModules(code, title, listColumns, allNames, allUrls, flags) &&
                     allNames.GetSize() > 0;
  if (found) {
    // A column count in the query takes precedence over the list's own.
    if (columns == 0) columns = listColumns;
    const int kind = hooks.fnOrloServiceType ? hooks.fnOrloServiceType() : 0;
    for (INT_PTR i = 0; i < allNames.GetSize(); ++i) {
      // A nameless item cannot be shown; its address goes with it.
      if (allNames[i].IsEmpty() || !IsAccessAllowed(i < flags.GetSize() ? flags[i] : 0, kind)) continue;
      names.Add(allNames[i]);
      // An empty address is added when none is given, which keeps both arrays on the same index;
      // OnPick ignores such an entry.
      urls.Add(i < allUrls.GetSize() ? allUrls[i] : CString());
    }
  }
  if (title.IsEmpty()) title.LoadString(kNoTitle);
  int current = -1;
  if (found) {
    // Unchanged contents leave title, columns, current entry and fonts alone.
    if (m_board.IsSameContent(&names, &urls)) return;
    m_board.RemoveAll();
    m_board.SetTitle(title);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_board.AddItem(names[i]);
    for (INT_PTR i = 0; i < urls.GetSize(); ++i) m_board.AddTarget(urls[i]);
    current = 0;
  } else {
    m_board.SetTitle(title);
    m_board.RemoveAll();
    m_board.ShowMessage("");
  }
  m_board.SetColumns(columns);
  m_board.UpdateRows();
  m_board.SetCurSel(current);
  // Refresh may run before the window exists; then only the board's contents are set.
  if (::IsWindow(m_hWnd)) {
    ApplyFontSize();
    ApplyColors();
  }
}

LRESULT CNavigationViewWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const auto* rec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  if (!::IsWindow(m_hWnd) || wParam != KORR_NOTIFY_CALL || !rec || rec->nCode != kRecordRefresh || !rec->szText[0])
    return 0;
  int what = 0;
  char rest[sizeof(rec->szText)] = {};
  // The number alone is enough for a match: "2 abc" and "3" refresh, "5 abc" does not. The width
  // 435 bounds the write into rest, so it has to change together with the size of szText.
  if (std::sscanf(rec->szText, "%d %435s", &what, rest) >= 1 && (what == 2 || what == 3)) Refresh();
  return 0;
}

void CNavigationViewWnd::OnPick(int nIndex) {
  CString name, url;
  if (!m_board.GetItem(nIndex, name, url) || url.IsEmpty()) return;
  if (!m_strSuffix.IsEmpty()) url += m_strSuffix;
  if (GetGridViewHooks().fnPostTypedCommand) GetGridViewHooks().fnPostTypedCommand(this, m_nTypedCode, url);
}

void CNavigationWnd::Refresh() {
  CNavigationViewWnd::Refresh();
  // Runs even when the base class returned early because the contents were unchanged.
  m_board.SetCenterText();
  if (::IsWindow(m_board.GetSafeHwnd())) m_board.Invalidate(TRUE);
}

LRESULT CNavigationWnd::OnRepaintAll(WPARAM, LPARAM) {
  ApplyColors();
  return 0;
}

void CNavigationWnd::OnEscape() {
  const GridViewHooks& hooks = GetGridViewHooks();
  // A missing hook gives -1, which fails the test below and sends nothing. A remembered tab of 0
  // is valid, and 2 sends kCmdFirstTab + 2.
  const int active = hooks.fnActiveTabId ? hooks.fnActiveTabId(this) : -1;
  const int remembered = hooks.fnRememberedTabId ? hooks.fnRememberedTabId(this) : -1;
  if (active > 0 && remembered != -1 && hooks.fnSendFrameCommand)
    hooks.fnSendFrameCommand(this, static_cast<UINT>(kCmdFirstTab + remembered));
}
