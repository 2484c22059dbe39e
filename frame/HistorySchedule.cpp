/*
 * Shows the download schedule as a panel of exchanges and symbol types beside a list of the chosen
 * type's groups, and starts, stops and reloads the scheduler behind it. A click in the panel
 * reaches WindowProc as a notification, which finds the type in the scheduler's tree and has
 * ShowSymbolType rebuild the rows. The scheduler reports back through window messages, so the
 * window must exist before it starts. List rows and m_pCurrentType point into the tree and must be
 * dropped before the tree is replaced.
 */
#include "HistorySchedule.h"

#include <VeltProxy.h>

#include <algorithm>

#include "HistBatchSchDlg.h"
#include "HistScheduler.h"
#include "HistTimeRangeDlg.h"
#include "ZephLog.h"
#include "zephDoModal.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CString TimeText(time_t t, const char* format) {
  tm x{};
  localtime_r(&t, &x);
  char text[32];
  strftime(text, sizeof text, format, &x);
  return text;
}

CString LoadText(UINT nID) {
  CString text;
  if (!text.LoadString(nID)) text.Empty();
  return text;
}

// One width for each of the seven columns, in the order SetUpList inserts them.
const int kColumnWidths[] = {68, 86, 90, 90, 66, 38, 120};

}  // namespace

// ---- the task panel

BEGIN_MESSAGE_MAP(CScheduleTaskPanel, CXTPTaskPanel)
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CScheduleTaskPanel::OnLButtonUp(UINT nFlags, CPoint point) {
  for (int i = 0; i < GetGroupCount(); i++) {
    CXTPTaskPanelGroup* group = GetAt(i);
    // A click on a caption is handled here in full and does not reach the base class. It toggles
    // the group and replays the click on its selected item, so the list follows to that exchange.
    if (!group->GetCaptionRect().PtInRect(point)) continue;
    group->SetExpanded(!group->IsExpanded());
    Reposition();
    if (CXTPTaskPanelGroupItem* item = group->GetSelectedItem()) OnClick(item);
    Invalidate();
    return;
  }
  CXTPTaskPanel::OnLButtonUp(nFlags, point);
  Invalidate();
}

// ---- the group list

CPrgListCtrl::~CPrgListCtrl() { DestroyRowControls(); }

// Builds one bar and one button per row, so it must run after the rows are inserted. The index in
// m_bars and m_buttons equals the row, and the child ID is the first ID plus the row, from which
// OnCommand gets the row back.
void CPrgListCtrl::CreateRowControls() {
  DestroyRowControls();
  for (int row = 0; row < GetItemCount(); row++) {
    CRect bar, button;
    GetSubItemRect(row, m_nProgressColumn, LVIR_BOUNDS, bar);
    GetSubItemRect(row, m_nButtonColumn, LVIR_BOUNDS, button);
    auto progress = std::make_unique<CProgressCtrl>();
    progress->Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, bar, this, kFirstBar + row);
    progress->SetRange32(0, 100);
    progress->SetPos(0);
    m_bars.push_back(std::move(progress));
    auto menu = std::make_unique<CZephIconButton>();
    menu->Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, button, this, kFirstButton + row);
    menu->SetBitmap(kBitmapButton, 26, 16, 0, RGB(0, 255, 0));
    menu->SetXButtonStyle(xtButtonFlatLook | xtButtonShowFocus);
    menu->SetTakeFocus(FALSE);
    m_buttons.push_back(std::move(menu));
  }
}

CProgressCtrl* CPrgListCtrl::GetBar(int nRow) const {
  return nRow >= 0 && nRow < static_cast<int>(m_bars.size()) ? m_bars[nRow].get() : nullptr;
}

// With nMode 1 the value becomes the upper end of the range, otherwise the position. A total of 40
// followed by a position of 10 shows a quarter. Returns 0 when the row has no bar.
int CPrgListCtrl::SetRowProgress(int nRow, int nValue, int nMode) {
  CProgressCtrl* bar = GetBar(nRow);
  if (!bar) return 0;
  // Sent to the list, not to the bar: the list's own painting is held back during the change.
  SendMessage(WM_SETREDRAW, FALSE);
  if (nMode == 1)
    bar->SetRange32(0, nValue);
  else
    bar->SetPos(nValue);
  SendMessage(WM_SETREDRAW, TRUE);
  return 1;
}

void CPrgListCtrl::ResetProgress() {
  for (auto& bar : m_bars) bar->SetPos(0);
}

void CPrgListCtrl::RepositionRowControls() {
  // Moved only when off their cells: a paint asks for it, and a move repaints.
  auto place = [this](CWnd& control, int row, int column) {
    CRect cell, now;
    // A cell whose rectangle cannot be had leaves its control where it is.
    if (!GetSubItemRect(row, column, LVIR_BOUNDS, cell)) return;
    control.GetWindowRect(now);
    // GetWindowRect answers in screen coordinates, the cell is in the list's; without the
    // conversion they would never compare properly.
    ScreenToClient(now);
    if (now != cell) control.MoveWindow(cell);
  };
  for (size_t row = 0; row < m_bars.size(); row++) {
    place(*m_bars[row], static_cast<int>(row), m_nProgressColumn);
    if (row < m_buttons.size()) place(*m_buttons[row], static_cast<int>(row), m_nButtonColumn);
  }
}

// Works on controls whose windows are already gone and on empty vectors, so WM_DESTROY, the
// destructor and a rebuild can each call it without regard to the others.
void CPrgListCtrl::DestroyRowControls() {
  for (auto& bar : m_bars)
    if (::IsWindow(bar->m_hWnd)) bar->DestroyWindow();
  for (auto& button : m_buttons)
    if (::IsWindow(button->m_hWnd)) button->DestroyWindow();
  m_bars.clear();
  m_buttons.clear();
}

// To be used in place of DeleteAllItems, which would leave the bars and buttons standing over an
// empty list.
void CPrgListCtrl::DeleteAllRows() {
  DestroyRowControls();
  DeleteAllItems();
}

LRESULT CPrgListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Runs ahead of the base class, while the child windows still exist.
  if (message == WM_DESTROY) DestroyRowControls();
  // The header's height is known once the list is laid out for painting.
  if (message == WM_PAINT) RepositionRowControls();
  // The base class goes first so that scrolling or sizing has taken effect and the cells have
  // their new places when the controls are moved below.
  const LRESULT result = CSizedListCtrl::WindowProc(message, wParam, lParam);
  if (message == WM_HSCROLL || message == WM_VSCROLL || message == WM_SIZE || message == WM_WINDOWPOSCHANGED ||
      message == WM_MOUSEWHEEL)
    RepositionRowControls();
  // The header is a child of the list, so its column drags arrive here. Both the ANSI and the wide
  // codes are tested, as either may be sent.
  if (message == WM_NOTIFY && lParam) {
    const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
    if (code == HDN_ITEMCHANGINGA || code == HDN_ITEMCHANGINGW || code == HDN_ENDTRACKA || code == HDN_ENDTRACKW ||
        code == HDN_ITEMCHANGEDA || code == HDN_ITEMCHANGEDW)
      RepositionRowControls();
  }
  return result;
}

// The row buttons are children of the list, so their clicks come here first. The third row's
// button has ID kFirstButton + 2, which gives row 2; that row is selected and the same ID goes on
// to the parent, whose OnCommand opens the menu. Posting lets the button finish its click before
// the menu's own message loop begins.
BOOL CPrgListCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kFirstButton && id <= kLastButton) {
    const int row = static_cast<int>(id - kFirstButton);
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, id, 0);
    return TRUE;
  }
  return CSizedListCtrl::OnCommand(wParam, lParam);
}

// ---- the window

CHistScheduleDlg::CHistScheduleDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent) {}

CHistScheduleDlg::~CHistScheduleDlg() {
  m_pScheduler.reset();  // its downloads end before the window goes
  // Done here, while the member controls and this class's WindowProc are still in place.
  if (m_hWnd) DestroyWindow();
}

void CHistScheduleDlg::DoDataExchange(CDataExchange* pDX) {
  CXTResizeDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdList, m_list);
  DDX_Control(pDX, IDCANCEL, m_btnClose);
  DDX_Control(pDX, kIdBatch, m_btnBatch);
}

BOOL CHistScheduleDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  // The panel takes its placeholder's place.
  CRect rc(9, 9, 272, 440);
  // Destroying the placeholder frees kIdPanel for the panel, which the SetResize call below refers
  // to by that ID. Without a placeholder the fixed rectangle is used.
  if (CWnd* placeholder = GetDlgItem(kIdPanel)) {
    placeholder->GetWindowRect(rc);
    ScreenToClient(rc);
    placeholder->DestroyWindow();
  }
  m_panel.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rc, this, kIdPanel);
  m_panel.SetBehaviour(2);
  m_panel.SetTheme(8);
  m_panel.SetHotTrackStyle(3);
  m_panel.SetItemLayout(2);
  m_panel.AllowDrag(FALSE);
  SetUpList();
  m_btnBatch.SetXButtonStyle(xtButtonFlatLook | xtButtonShowFocus);
  m_btnClose.SetXButtonStyle(xtButtonFlatLook | xtButtonShowFocus);
  SetResize(IDCANCEL, SZ_BOTTOM_RIGHT);
  SetResize(kIdBatch, SZ_BOTTOM_RIGHT);
  SetResize(kIdPanel, SZ_TOP_LEFT, SZ_BOTTOM_LEFT);
  SetResize(kIdList, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  // Fills the panel if the scheduler is already loaded, as it is when StartScheduler creates this
  // window.
  FillTaskPanel();
  return TRUE;
}

// Columns 0 to 4 hold name, daily window, last duty, next run and state; 5 and 6 are covered by
// the button and the bar. WriteColumn relies on these numbers, and the caption strings must have
// consecutive IDs.
void CHistScheduleDlg::SetUpList() {
  m_list.SetExtendedStyle(0x521);
  m_list.SubclassHeader(FALSE);
  for (int i = 0; i < 7; i++) m_list.InsertColumn(i, LoadText(kIdsFirstColumn + i), LVCFMT_LEFT, kColumnWidths[i]);
  m_list.m_nProgressColumn = 6;
  m_list.m_nButtonColumn = 5;
}

// An absent scheduler or an empty tree counts as success with nothing to show; FALSE means the
// exchange list could not be fetched. Groups already in the panel are removed only after that
// fetch succeeds.
BOOL CHistScheduleDlg::FillTaskPanel() {
  if (!m_pScheduler || m_pScheduler->GetExchMap().m_exchanges.empty()) return TRUE;
  ExchInfo* infos = nullptr;
  int count = 0;
  if (!VeltGetExch(&infos, &count, 1) || !infos) return FALSE;
  m_panel.RemoveAllGroups();
  CXTPTaskPanelGroupItem* first = nullptr;
  for (CHistExch* exch : SortedHistChildren<CHistExch>(m_pScheduler->GetExchMap())) {
    const ExchInfo* info = nullptr;
    for (int i = 0; i < count && !info; i++)
      if (infos[i].number == exch->m_nID) info = &infos[i];
    if (!info) continue;  // the service does not know it
    // The batch dialog passes over exchanges without a name, so this assignment also decides what
    // it can list.
    exch->m_strName = info->name;
    // Packs two numbers into one ID: exchange 3 with type 7 gives kFirstPanelGroup + 3 *
    // kTypesPerExchange + 7, which WindowProc splits again by division and remainder. This holds
    // only while type numbers stay below kTypesPerExchange.
    const UINT groupID = kFirstPanelGroup + kTypesPerExchange * exch->m_nID;
    CXTPTaskPanelGroup* group = m_panel.AddGroup(groupID);
    group->SetCaption(exch->m_strName);
    group->ShowCaption(TRUE);
    for (CHistSymType* type : SortedHistChildren<CHistSymType>(*exch)) {
      CXTPTaskPanelGroupItem* item = group->AddLinkItem(groupID + type->m_nID);
      item->SetCaption(type->m_strName);
    }
    if (group->GetItemCount() > 0) {
      // Gives each group a selected item, which a later click on its caption then opens.
      group->GetAt(0)->SetItemSelected(TRUE);
      if (!first) first = group->GetAt(0);
    }
  }
  // The names have been copied into strings by now, so nothing refers to the buffer any longer.
  VeltFreeBuffer(infos);
  if (m_panel.GetGroupCount() > 0) m_panel.GetAt(0)->SetExpanded(TRUE);
  m_panel.Reposition();
  // Acts as a user's click, so the list is filled through the usual notification.
  if (first) m_panel.OnClick(first);
  return TRUE;
}

// What the window shows as it opens: each exchange with its symbol types, and the groups listed.
void CHistScheduleDlg::LogShown() {
  CString shown;
  for (int g = 0; ::IsWindow(m_panel.m_hWnd) && g < m_panel.GetGroupCount(); g++) {
    CXTPTaskPanelGroup* group = m_panel.GetAt(g);
    shown += (g ? "; " : "") + group->GetCaption() + ":";
    for (int i = 0; i < group->GetItemCount(); i++) shown += (i ? ", " : " ") + group->GetAt(i)->GetCaption();
  }
  CString rows;
  for (int row = 0; ::IsWindow(m_list.m_hWnd) && row < m_list.GetItemCount(); row++)
    rows += (row ? ", " : "") + m_list.GetItemText(row, 0);
  Log()(64).Write("CHistScheduleDlg - shown: %s | %s", (LPCSTR)shown, (LPCSTR)rows);
}

// Gives null for a row outside the list, so callers can pass a remembered row and compare the
// result with the group they expect.
CHistSchGroup* CHistScheduleDlg::GroupAt(int nRow) const {
  if (nRow < 0 || nRow >= m_list.GetItemCount()) return nullptr;
  return reinterpret_cast<CHistSchGroup*>(m_list.GetItemData(nRow));
}

void CHistScheduleDlg::ShowSymbolType(CHistSymType* pType) {
  // Choosing the type already shown does nothing; RebuildList clears m_pCurrentType first to get
  // past this test.
  if (!pType || pType == m_pCurrentType) return;
  m_list.DeleteAllRows();
  FillGroupList(pType);
  m_pCurrentType = pType;
  m_list.CreateRowControls();
  for (int row = 0; row < m_list.GetItemCount(); row++) {
    CHistSchGroup* group = GroupAt(row);
    // New bars start empty with a range of 0 to 100, so a download in progress has its counts put
    // back, the total before the position.
    if (group && group->m_nProgressTotal != 0) {
      m_list.SetRowProgress(row, group->m_nProgressTotal, 1);
      m_list.SetRowProgress(row, group->m_nProgressDone, 0);
    }
  }
}

void CHistScheduleDlg::FillGroupList(CHistSymType* pType) {
  for (CHistSchGroup* group : SortedHistChildren<CHistSchGroup>(*pType)) {
    const int row = m_list.GetItemCount();
    // Rows are numbered per type, so groups of different types can hold the same number. Whoever
    // uses m_nRow must therefore check that GroupAt gives back the same group.
    if (group->m_nRow == -1) group->m_nRow = row;
    CString name = group->m_strName;
    if (name.IsEmpty()) name.Format("GroupID %d", group->m_nID);
    m_list.InsertItem(row, name);
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(group));
    WriteColumn(row, 4);
    // State 0 is shown as running. In other states leftover counts are cleared, so that
    // ShowSymbolType leaves the bar empty.
    if (group->GetState() != 0) {
      group->m_nProgressTotal = 0;
      group->m_nProgressDone = 0;
    }
    for (int column : {1, 2, 3}) WriteColumn(row, column);
  }
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CHistScheduleDlg::WriteColumn(int nRow, int nColumn) {
  CHistSchGroup* group = GroupAt(nRow);
  if (!group) return;
  const int state = group->GetState();
  const time_t next = group->GetNextRun();
  CString text;
  switch (nColumn) {
    case 1:
      if (state == 3)
        text = "  ";
      else
        text.Format("%s - %s", (LPCSTR)TimeText(next, "%H:%M"), (LPCSTR)TimeText(next + group->GetDuration(), "%H:%M"));
      break;
    case 2: {
      const time_t duty = group->GetLastDuty();
      // -1 stands for no last duty and shows as blank.
      text = duty == -1 ? CString("  ") : TimeText(duty, "%Y/%m/%d %H:%M");
      break;
    }
    case 3:
      if (state == 3)
        text = "  ";
      else if (next > 0)
        text = TimeText(next, "%Y/%m/%d %H:%M");
      else
        return;
      break;
    case 4:
      // The state texts have consecutive IDs in the order of the states: state 2 loads kIdsRunning
      // + 2. A manual run shows the running text whatever the state.
      text = LoadText(group->IsManualRunning() ? kIdsRunning : kIdsRunning + state);
      break;
    default:
      return;
  }
  m_list.SetItemText(nRow, nColumn, text);
}

// Searches by pointer and not by m_nRow, so it also finds a group whose row was never recorded or
// has changed. Returns 0 if the group is not in the list now.
int CHistScheduleDlg::RefreshGroup(CHistSchGroup* pGroup, int nMode) {
  if (!pGroup || !::IsWindow(m_list.m_hWnd)) return 0;
  for (int row = 0; row < m_list.GetItemCount(); row++)
    if (GroupAt(row) == pGroup) {
      RefreshRow(row, nMode);
      return 1;
    }
  return 0;
}

void CHistScheduleDlg::RefreshRow(int nRow, int nMode) {
  CHistSchGroup* group = GroupAt(nRow);
  if (!group) return;
  // Mode 0 records the row, mode 1 rewrites the next run; the state is rewritten either way.
  if (nMode == 0) group->m_nRow = nRow;
  if (nMode == 1) WriteColumn(nRow, 3);
  WriteColumn(nRow, 4);
}

// While a group has a download, cancelling is the one command allowed. Otherwise policy 0 permits
// turning on, and policy 1 turning off or changing the window.
BOOL CHistScheduleDlg::IsGroupCommandEnabled(UINT nID, CHistSchGroup* pGroup) const {
  if (!pGroup) return FALSE;
  const BOOL worker = pGroup->GetDownload() != nullptr;
  switch (nID) {
    case kCmdUpdateNow: return !worker;
    case kCmdCancel: return worker;
    case kCmdTurnOn: return !worker && pGroup->GetPolicy() == 0;
    case kCmdTurnOff:
    case kCmdRetime: return !worker && pGroup->GetPolicy() == 1;
    default: return FALSE;
  }
}

void CHistScheduleDlg::RunGroupCommand(UINT nID, CHistSchGroup* pGroup) {
  // Tested again after the menu, because messages handled while it was open may have changed the
  // group.
  if (!IsGroupCommandEnabled(nID, pGroup)) return;
  // -1 when the group is not in the list shown; the command still runs, but no cell is rewritten.
  const int row = pGroup->m_nRow >= 0 && GroupAt(pGroup->m_nRow) == pGroup ? pGroup->m_nRow : -1;
  auto rewrite = [&] {
    if (row < 0) return;
    for (int column : {4, 1, 3}) WriteColumn(row, column);
  };
  switch (nID) {
    case kCmdUpdateNow:
      // Cleared before the start, so that counts set by the new download are not wiped.
      pGroup->m_nProgressTotal = 0;
      pGroup->m_nProgressDone = 0;
      pGroup->StartDownload(this, 1);
      if (row >= 0) WriteColumn(row, 4);
      break;
    case kCmdCancel:
      pGroup->CancelDownload();
      break;
    case kCmdTurnOn:
    case kCmdRetime: {
      CHistTimeRangeDlg dlg(pGroup, nID == kCmdTurnOn ? 1 : 0, this);
      if (zephDoModal(&dlg, 0, 1, 0) != IDOK) break;
      // The command was refused if a download existed, but the state may have changed while the
      // dialog was open; a run found now is cancelled.
      if (pGroup->GetState() == 0) pGroup->CancelDownload();
      rewrite();
      break;
    }
    case kCmdTurnOff: {
      // Read before SetPolicy, so the test below uses the state the group had when the command
      // came.
      const int state = pGroup->GetState();
      pGroup->SetPolicy(0);
      if (state == 0) pGroup->CancelDownload();
      rewrite();
      break;
    }
    default:
      break;
  }
}

void CHistScheduleDlg::ShowGroupMenu(CPoint ptScreen, int nRow) {
  CHistSchGroup* group = GroupAt(nRow);
  if (!group) return;
  CMenu menu;
  if (!menu.LoadMenu(kMenuRow)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  // The loop needs the command IDs to be consecutive from kCmdUpdateNow to kCmdRetime.
  for (UINT id = kCmdUpdateNow; id <= kCmdRetime; id++)
    popup->EnableMenuItem(id, MF_BYCOMMAND | (IsGroupCommandEnabled(id, group) ? MF_ENABLED : MF_GRAYED));
  ::SetForegroundWindow(m_hWnd);
  const UINT chosen = static_cast<UINT>(
      popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, ptScreen.x, ptScreen.y, this));
  // Together with SetForegroundWindow above, the usual Windows practice that makes a popup menu
  // close when the user clicks elsewhere. TPM_RETURNCMD returns the choice directly, and 0 means
  // none was made.
  PostMessage(WM_NULL);
  if (chosen) RunGroupCommand(chosen, group);
}

void CHistScheduleDlg::OnWorkerDone(WPARAM wParam, LPARAM lParam) {
  if (!m_pScheduler) return;
  int manual = 0;
  // The scheduler hears of the finished worker before any test of the row, so groups that are not
  // on display are dealt with too.
  CHistSchGroup* group = m_pScheduler->OnWorkerDone(lParam, &manual);
  if (!group) return;
  const int row = group->m_nRow;
  if (row < 0 || GroupAt(row) != group) return;
  if (wParam == 1) WriteColumn(row, 2);
  if (manual)
    WriteColumn(row, 4);
  else
    RefreshRow(row, 1);
  // Empties the bar but keeps its range.
  m_list.SetRowProgress(row, 0, 0);
}

void CHistScheduleDlg::OnProgress(WPARAM wParam, LPARAM lParam) {
  CHistSchGroup* group = m_pScheduler ? m_pScheduler->FindGroup(static_cast<LPARAM>(wParam)) : nullptr;
  if (!group || group->m_nRow < 0 || GroupAt(group->m_nRow) != group) return;
  // lParam says which count changed, 1 for the total; the value itself is read from the group, so
  // a message handled late still shows the current count.
  m_list.SetRowProgress(group->m_nRow, lParam == 1 ? group->m_nProgressTotal.load() : group->m_nProgressDone.load(),
                        lParam == 1 ? 1 : 0);
}

void CHistScheduleDlg::RebuildList() {
  CHistSymType* type = m_pCurrentType;
  m_pCurrentType = nullptr;
  m_list.DeleteAllRows();
  if (type) ShowSymbolType(type);
}

void CHistScheduleDlg::OnBatch() {
  if (!m_pScheduler) return;
  CHistBatchSchDlg dlg(&m_pScheduler->GetExchMap(), this);
  // The batch dialog may have changed the window or policy of many groups, so the rows are built
  // anew.
  if (zephDoModal(&dlg, 0, 1, 0) == IDOK) RebuildList();
}

LRESULT CHistScheduleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_WORKER_DONE:
      OnWorkerDone(wParam, lParam);
      return 0;
    case WM_HISTSCH_PROGRESS:
      OnProgress(wParam, lParam);
      return 1;
    case WM_HISTSCH_REFRESH:
      if (m_pScheduler) RefreshGroup(m_pScheduler->FindGroup(static_cast<LPARAM>(wParam)), static_cast<int>(lParam));
      return 0;
    case XTPWM_TASKPANEL_NOTIFY: {
      if (wParam == XTP_TPN_RCLICK) return 1;
      if (wParam != XTP_TPN_CLICK || !lParam || !m_pScheduler) return 0;
      // Undoes the packing done in FillTaskPanel. An ID that leads to no known exchange or type is
      // ignored.
      const int id = static_cast<int>(reinterpret_cast<CXTPTaskPanelItem*>(lParam)->GetID()) - kFirstPanelGroup;
      auto& exchanges = m_pScheduler->GetExchMap().m_exchanges;
      const auto exch = exchanges.find(static_cast<WORD>(id / kTypesPerExchange));
      if (exch == exchanges.end()) return 0;
      const auto type = exch->second->m_types.find(static_cast<WORD>(id % kTypesPerExchange));
      if (type == exch->second->m_types.end()) return 0;
      ShowSymbolType(type->second.get());
      return 0;
    }
    case WM_SHOWWINDOW: {
      // The header has its height once shown: the row controls go onto their cells.
      const LRESULT result = CXTResizeDialog::WindowProc(message, wParam, lParam);
      if (wParam && ::IsWindow(m_list.m_hWnd)) m_list.RepositionRowControls();
      if (wParam) LogShown();
      return result;
    }
    case WM_DESTROY:
      // Ends the scheduler while the window still exists. StartScheduler finds none afterwards and
      // loads a new one.
      m_pScheduler.reset();
      m_pCurrentType = nullptr;
      break;
    default:
      break;
  }
  return CXTResizeDialog::WindowProc(message, wParam, lParam);
}

BOOL CHistScheduleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kIdBatch) {
    OnBatch();
    return TRUE;
  }
  if (id >= CPrgListCtrl::kFirstButton && id <= CPrgListCtrl::kLastButton) {
    // The row's menu at the top right of its button cell.
    const int row = static_cast<int>(id - CPrgListCtrl::kFirstButton);
    CRect rc;
    if (m_list.GetSubItemRect(row, m_list.m_nButtonColumn, LVIR_BOUNDS, rc)) {
      m_list.ClientToScreen(rc);
      ShowGroupMenu(CPoint(rc.right, rc.top), row);
    }
    return TRUE;
  }
  return CXTResizeDialog::OnCommand(wParam, lParam);
}

BOOL CHistScheduleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == kIdList && (hdr->code == NM_CLICK || hdr->code == NM_RCLICK) &&
      m_list.GetNextItem(-1, LVNI_SELECTED) >= 0) {
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    // Catches a click on the button cell itself, beside the clicks its button sends through
    // OnCommand.
    if (hdr->code == NM_CLICK && item->iItem >= 0 && item->iSubItem == m_list.m_nButtonColumn) {
      CRect rc;
      m_list.GetSubItemRect(item->iItem, m_list.m_nButtonColumn, LVIR_BOUNDS, rc);
      m_list.ClientToScreen(rc);
      ShowGroupMenu(CPoint(rc.right, rc.top), item->iItem);
    } else if (hdr->code == NM_RCLICK) {
      CPoint pt;
      ::GetCursorPos(&pt);
      LVHITTESTINFO hit{};
      // HitTest needs list coordinates and the menu needs screen coordinates, so only the copy in
      // hit is converted.
      hit.pt = pt;
      m_list.ScreenToClient(&hit.pt);
      const int row = m_list.HitTest(&hit);
      if (row >= 0) ShowGroupMenu(pt, row);
    }
    *pResult = 0;
    return TRUE;
  }
  return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

void CHistScheduleDlg::SetCfgFileName(const CString& strName) {
  // Kept here as well, because the scheduler may not exist yet; StartScheduler passes it on.
  m_strCfgFile = strName;
  if (m_pScheduler) m_pScheduler->SetCfgFileName(strName);
}

// Needs an existing m_pScheduler, which both callers make sure of.
BOOL CHistScheduleDlg::LoadScheduler() { return m_pScheduler->Load(); }

// The view and file name are set before loading, and the window is created before Start. Each
// failure is logged and returns 0.
int CHistScheduleDlg::StartScheduler() {
  if (!m_pScheduler) {
    m_pScheduler = std::make_unique<CHistScheduler>();
    m_pScheduler->SetView(this);
    m_pScheduler->SetCfgFileName(m_strCfgFile);
    if (!LoadScheduler()) {
      Log()(16).Write("CHistScheduleDlg HistData Scheduler Init Fail");
      return 0;
    }
  }
  // The notices need the window; it stays hidden until asked for.
  if (!::IsWindow(m_hWnd) && !Create(IDD, m_pParentWnd)) {
    Log()(16).Write("CHistScheduleDlg - window %d not created", IDD);
    return 0;
  }
  if (!m_pScheduler->Start()) {
    Log()(16).Write("CHistScheduleDlg HistData Scheduler Start Fail");
    return 0;
  }
  Log()(256).Write("HistData Scheduler Start");
  if (m_panel.GetGroupCount() == 0) FillTaskPanel();
  return 1;
}

// The scheduler and its tree are kept, so the rows stay valid and the next start does not load
// again.
void CHistScheduleDlg::StopScheduler() {
  if (m_pScheduler) {
    m_pScheduler->Stop();
    Log()(256).Write("HistData Scheduler Stop");
  }
  if (::IsWindow(m_list.m_hWnd)) m_list.ResetProgress();
}

void CHistScheduleDlg::ReloadSchedule(LPCSTR) {
  if (!m_pScheduler) return;  // loaded at the first start
  // Noted before Stop, so that a schedule that was not running is not started by a reload.
  const BOOL running = m_pScheduler->IsRunning();
  m_pScheduler->Stop();
  // The rows and the panel point into the tree that the load replaces.
  if (::IsWindow(m_list.m_hWnd)) m_list.DeleteAllRows();
  m_pCurrentType = nullptr;
  if (::IsWindow(m_panel.m_hWnd)) m_panel.RemoveAllGroups();
  LoadScheduler();
  if (running) m_pScheduler->Start();
  // Comes after the load, as it reads the new tree; its click on the first item fills the list
  // again.
  if (::IsWindow(m_hWnd)) FillTaskPanel();
}
