/*
 * Fetches the fills of one account by message queries and shows them in a report grid framed by
 * painted title, account and totals rows. BuildReport puts the account's identity into m_query and
 * builds the model, and InitReport subscribes only after that, because notices are matched against
 * m_query. StartQuery asks from the status kept in m_helper, OnTradeMsgNotify stores the answer
 * there and refills the grid, and m_bPending keeps a notice of new messages from starting a second
 * query meanwhile. Quotes and scrolling update the rows through the same model, stock key pool and
 * helper. Derived windows replace single steps through the virtual methods.
 */
#include "ReportMatchWnd.h"

#include <ZephLog.h>

#include <algorithm>
#include <cstring>

#include "AuthMatchReportRec.h"
#include "MatchGridModels.h"
#include "MgrMsg.h"
#include "ReportHooks.h"
#include "ReportMessages.h"
#include "ReportText.h"
#include "ReportViewBase.h"

namespace {

constexpr char kPoolOwner[] = "ReportMatchWnd";

// The function-local static is constructed at the first write, so it does not depend on the order
// in which global objects are initialised.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

// The ON_NOTIFY entries in the map match the constant kControlID (9703), not GetControlID(). A
// derived class whose grid has another id must map the grid's notifications itself.
IMPLEMENT_DYNAMIC(CReportMatchWnd, CWnd)

BEGIN_MESSAGE_MAP(CReportMatchWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
  ON_MESSAGE(WM_MSG_NOTIFY, OnMsgNotify)
  ON_MESSAGE(WM_TRADE_MSG_NOTIFY, OnTradeMsgNotify)
  ON_MESSAGE(WM_PANE_RELOAD, OnReload)
  ON_MESSAGE(WM_REPORT_SCROLLED, OnScrolled)
  ON_MESSAGE(WM_REPORT_COLORSET_CHANGE, OnColorSetChange)
  ON_MESSAGE(WM_REPORT_ACCOUNT_SET, OnAccountSet)
  ON_NOTIFY(XTP_NM_REPORT_HEADER_RCLICK, kControlID, OnHeaderMenu)
  ON_NOTIFY(NM_RCLICK, kControlID, OnHeaderMenu)
  ON_NOTIFY(XTP_NM_REPORT_HYPERLINK, kControlID, OnHyperlink)
  ON_NOTIFY(REPORT_NM_HEADER_CLICK, kControlID, OnHeaderClick)
  ON_COMMAND_RANGE(ID_REPORT_FONT_LARGER, ID_REPORT_FONT_DEFAULT, OnFontCommand)
END_MESSAGE_MAP()

CReportMatchWnd::CReportMatchWnd() = default;

// A query may still be open when the window object goes. It is cancelled before its handle is
// released, since the handle is needed for both calls.
CReportMatchWnd::~CReportMatchWnd() {
  if (m_hQuery) {
    VeltMCancel(m_hQuery);
    VeltMRelease(m_hQuery);
    m_hQuery = 0;
  }
}

// Null when the parent is not a report view; callers test for it and go on without account texts,
// fonts or a subscription.
CReportViewBase* CReportMatchWnd::GetView() const { return dynamic_cast<CReportViewBase*>(GetParent()); }

int CReportMatchWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The grid starts with an empty rectangle; RecalcLayout gives it its place. Returning -1 makes
  // the creation of this window fail as well.
  if (!m_control.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 0, 0), this, GetControlID())) return -1;
  m_selector->SetValue(GetReportHooks().matchColorSet(GetParent()));
  return 0;
}

void CReportMatchWnd::OnDestroy() {
  // WM_DESTROY reaches a parent before its children are destroyed, so the grid still has its
  // window here and can drop its rows.
  if (m_control.GetSafeHwnd()) m_control.ClearAll();
  if (CReportViewBase* view = GetView()) view->ReleaseMsgSubscription(GetIdentityKey());
  CWnd::OnDestroy();
}

// ---- building

BOOL CReportMatchWnd::GetAccountTexts(int nKey, CString& strBranch, CString& strItem, CString& strAccount) {
  // The view delivers a fourth text that this window does not use, hence the local that is
  // dropped.
  CReportViewBase* view = GetView();
  CString account2;
  return view && view->GetAccountTexts(strBranch, strItem, strAccount, account2, nKey);
}

// The login item becomes the message id and the account the message key; the branch is dropped.
// GetIdentityKey() selects the account, so a derived window gets its own identity without
// overriding this.
BOOL CReportMatchWnd::GetIdentity(CString& strMsgID, CString& strMsgKey) {
  CString branch;
  return GetAccountTexts(GetIdentityKey(), branch, strMsgID, strMsgKey);
}

// Needs the grid's window and a main frame. The grid is emptied before the identity is read, so a
// FALSE from GetIdentity or PrepareQueries leaves it without rows. Fetching is not part of the
// build: InitReport or a reload does that.
BOOL CReportMatchWnd::BuildReport() {
  ReportHooks& h = GetReportHooks();
  if (!m_control.GetSafeHwnd() || !h.hasFrame(GetParent())) return FALSE;
  m_control.ClearAll();
  CString item, account;
  if (!GetIdentity(item, account)) return FALSE;
  CopyReportText(m_query.MsgID, sizeof m_query.MsgID, item);
  CopyReportText(m_query.MsgKey, sizeof m_query.MsgKey, account);
  // Called once m_query holds the identity and before the model exists, so an override can use the
  // identity but must not count on the new model.
  if (!PrepareQueries()) return FALSE;
  m_model = MakeModel();
  // Drawing stays off in both windows until columns, colours and layout are set, so the
  // intermediate states do not flicker.
  SendMessage(WM_SETREDRAW, FALSE);
  m_control.SendMessage(WM_SETREDRAW, FALSE);
  m_model->Prepare();
  m_model->ApplyColors(m_selector);
  m_control.Populate();
  m_control.ExpandAll();
  CRect rc;
  GetClientRect(&rc);
  RecalcLayout(rc);
  // Comes after RecalcLayout, which gives the grid its width.
  m_control.FitColumns(TRUE, {-1, 10});
  m_control.SendMessage(WM_SETREDRAW, TRUE);
  SendMessage(WM_SETREDRAW, TRUE);
  Log()(256).Write("CReportMatchWnd::BuildReport - display type %d, hidden columns:%s", h.matchPage(GetParent()),
                   HiddenColumnsText().GetString());
  m_control.RedrawControl();
  Invalidate(TRUE);
  return TRUE;
}

std::shared_ptr<CReportGridModel> CReportMatchWnd::MakeModel() {
  ReportHooks& h = GetReportHooks();
  int type = h.matchPage(GetParent());
  // A stored page that is not a valid display type falls back to 0, and the 0 is written back so
  // that later readers of the page agree with the model shown.
  if (NormalizeMatchType(type) != type) h.setMatchPage(GetParent(), type = 0);
  return std::shared_ptr<CReportGridModel>(CreateMatchGridModel(type, &m_control, &m_fonts).release());
}

// The status goes together with the fills. If it stayed, the next StartQuery would ask from the
// old position and the dropped fills would not come back. The mode 0 is the one GetMsgMode()
// returns here; a class that changes one must change the other.
void CReportMatchWnd::CleanFills() {
  m_helper.CleanGroupOrderMatchData();
  m_helper.CleanMsgData();
  m_helper.CleanMsgStatus(0);
}

void CReportMatchWnd::ApplyFonts() {
  if (CReportViewBase* view = GetView()) {
    CString text, digit;
    view->GetFontFaces(text, digit);
    m_fonts.Set(text, digit, view->GetFontSize());
  }
}

// May run again for each verified account. The pool is initialised until that succeeds once.
// Without a successful build there is no subscription and no query.
void CReportMatchWnd::InitReport() {
  if (!m_bPoolInit) m_bPoolInit = m_pool.Init(kPoolOwner);
  ApplyFonts();
  if (!BuildReport()) return;
  if (CReportViewBase* view = GetView()) view->AddMsgSubscription(GetIdentityKey());
  // The manager announces what it holds at once (kind 3); when it told
  // nothing (its subscription could not be opened) the first query goes now.
  if (!m_bPending && m_query.MsgID[0] && m_query.MsgKey[0]) StartQuery();
}

LRESULT CReportMatchWnd::OnAccountSet(WPARAM, LPARAM) {
  InitReport();
  return 0;
}

// The rebuild empties the grid, so the synchronous reload is needed to fetch the fills again for
// the new display type. Without a main frame the page stays as it is.
void CReportMatchWnd::NextReportKind() {
  ReportHooks& h = GetReportHooks();
  if (h.hasFrame(GetParent())) h.setMatchPage(GetParent(), NextMatchType(h.matchPage(GetParent())));
  BuildReport();
  SendMessage(WM_PANE_RELOAD);
  Log()(256).Write("CReportMatchWnd::NextReportKind - display type %d", h.matchPage(GetParent()));
}

// Returns the window to its state without an account. FALSE means the subscription could not be
// released; the data is cleared by then, but the redraw is skipped.
BOOL CReportMatchWnd::ClearReport() {
  if (m_hQuery) VeltMCancel(m_hQuery);
  m_control.ClearAll();
  m_pool.ClearPoolStockKey();
  CleanFills();
  // An empty MsgID makes IsOwnIdentity refuse every notice, and an empty identity makes OnReload
  // stop before its query, until BuildReport fills it again.
  std::memset(&m_query, 0, sizeof m_query);
  m_nScrollCode = SB_BOTTOM;
  m_nScrollPos = -1;
  m_bPending = FALSE;
  CReportViewBase* view = GetView();
  if (view && !view->ReleaseMsgSubscription(GetIdentityKey())) return FALSE;
  if (!m_hWnd) return TRUE;
  m_control.RedrawControl();
  InvalidatePanels();
  UpdateWindow();
  return TRUE;
}

// ---- the message cycle

BOOL CReportMatchWnd::StartQuery() {
  // The three status values tell the service what the window already holds. They are read from the
  // helper at each start, so a cleaned helper leads to a query from the beginning.
  CMsgStatus status;
  m_helper.GetMsgStatus(status, GetMsgMode());
  m_query.nStatus1 = status.m_nStatus1;
  m_query.nStatus2 = status.m_nStatus2;
  m_query.nStatus3 = status.m_nStatus3;
  // Set before the call, so a notice handled while the call runs finds a query pending and does
  // not start another.
  m_bPending = TRUE;
  LPARAM handle = 0;
  if (!VeltMQuery(&m_query, &handle) || !handle) {
    // The next notice of new messages queries again.
    m_bPending = FALSE;
    // The flag is not reset, so repeated failures write one line in the life of the window.
    if (!m_bStartFailLogged) Log()(8).Write("CReportMatchWnd - the message query of %s %s did not start", m_query.MsgID, m_query.MsgKey);
    m_bStartFailLogged = TRUE;
    return FALSE;
  }
  m_hQuery = handle;
  return TRUE;
}

// The MsgID test keeps a cleared window from matching a notice whose texts are empty too.
BOOL CReportMatchWnd::IsOwnIdentity(const CMsgSymbol* p) const {
  return p && m_query.MsgID[0] && p->strMsgID == m_query.MsgID && p->strMsgKey == m_query.MsgKey;
}

// Kinds 1 and 4 drop everything and fetch anew; kinds 2 and 3 only ask for what follows the fills
// held. Other kinds and other accounts return 0.
LRESULT CReportMatchWnd::OnMsgNotify(WPARAM wParam, LPARAM lParam) {
  const auto* p = reinterpret_cast<const CMsgSymbol*>(lParam);
  const int kind = int(wParam);
  if ((kind != 1 && kind != 2 && kind != 3 && kind != 4) || !IsOwnIdentity(p)) return 0;
  if (kind == 1 || kind == 4) {
    SendMessage(WM_PANE_RELOAD);
    return 1;
  }
  CMsgStatus status;
  m_helper.GetMsgStatus(status, GetMsgMode());
  m_query.nStatus1 = status.m_nStatus1;
  m_query.nStatus2 = status.m_nStatus2;
  m_query.nStatus3 = status.m_nStatus3;
  // The answer under way will be handled first; only the status in m_query has been refreshed.
  if (m_bPending) return 1;
  return StartQuery() ? 1 : 0;
}

LRESULT CReportMatchWnd::OnTradeMsgNotify(WPARAM wParam, LPARAM lParam) {
  // The handle must be the current one: the answer of a query that a reload has replaced is
  // ignored here.
  if (wParam != 0 || !m_hQuery || lParam != m_hQuery) return 0;
  IMSGData* data = nullptr;
  // A failed answer leaves the fills and the status untouched. Handle and pending flag are reset,
  // so the next notice can query from the same position.
  if (!VeltMGetInterfaceQuery(m_hQuery, &data) || !data || data->GetErrorCode() != 0) {
    VeltMRelease(m_hQuery);
    m_hQuery = 0;
    m_bPending = FALSE;
    return 0;
  }
  // Mark '1' means the answer replaces the fills held. Cleaning has to come before SetMsgStatus
  // and SetMsgData, or it would wipe what they store.
  if (data->GetUpdateMark() == '1') CleanFills();
  if (const MSG_HEADER* header = data->GetHeader())
    m_helper.SetMsgStatus(CMsgStatus(header->nGeneration, header->nCount, data->GetValue()), GetMsgMode());
  const int taken = m_helper.SetMsgData(data);
  Log()(64).Write("CReportMatchWnd - %s %s: %d new fills", m_query.MsgID, m_query.MsgKey, taken);
  VeltMRelease(m_hQuery);
  m_hQuery = 0;
  // The saved scroll code and position go along so that the refill can restore the view.
  // m_bPending is still TRUE here, so a notice handled during the refill starts no query.
  if (m_model && RefillsOnMessages()) m_model->Fill(&m_helper, &m_pool, m_selector, m_nScrollCode, m_nScrollPos, TRUE);
  m_bPending = FALSE;
  OnFilled();
  return 1;
}

// SB_BOTTOM with -1 is the state for the end of the list, where the next fill is to land. The
// zeroed SCROLLINFO with SIF_ALL also resets the grid's own range, page and position.
void CReportMatchWnd::ResetGrid() {
  m_control.ResetContent(FALSE);
  m_nScrollCode = SB_BOTTOM;
  m_nScrollPos = -1;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ::SetScrollInfo(m_control.GetSafeHwnd(), SB_VERT, &si, FALSE);
  m_control.RedrawControl();
  InvalidatePanels();
  UpdateWindow();
}

LRESULT CReportMatchWnd::OnReload(WPARAM, LPARAM) {
  if (!m_control.GetSafeHwnd()) return 0;
  // Must come before StartQuery, which reads its status from the helper. The identity in m_query
  // is kept, as the new query needs it.
  CleanFills();
  m_query.nStatus2 = m_query.nStatus3 = 0;
  ResetGrid();
  if (m_hQuery) VeltMCancel(m_hQuery);
  m_hQuery = 0;
  if (!m_query.MsgID[0] || !m_query.MsgKey[0]) return 0;
  // Empties the service's buffer for this account first, so the fetch does not rest on what was
  // buffered.
  VeltMsgClearBuffer(m_query.MsgID, m_query.MsgKey);
  return StartQuery();
}

// ---- scrolling, quotes, colours, fonts

LRESULT CReportMatchWnd::OnScrolled(WPARAM, LPARAM) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (m_control.GetSafeHwnd() && ::GetScrollInfo(m_control.GetSafeHwnd(), SB_VERT, &si) && si.nPage > 0) {
    const int page = int(si.nPage);
    // Compares pages, the position rounded up. With a page of 20 and nMax 99 the last page is 4:
    // position 61 gives 80 / 20 = 4 and counts as the bottom, position 60 gives 79 / 20 = 3 and is
    // kept as a thumb position.
    if ((si.nPos + page - 1) / page == si.nMax / page) {
      m_nScrollCode = SB_BOTTOM;
      m_nScrollPos = -1;
    } else {
      m_nScrollCode = SB_THUMBPOSITION;
      m_nScrollPos = short(si.nPos);
    }
  }
  // The page indicator in the title row depends on the scroll position.
  InvalidateRect(&m_rcTitle, TRUE);
  return m_model ? m_model->UpdateAllRows(&m_helper, &m_pool, m_selector) : 0;
}

void CReportMatchWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // The window has no scroll bar of its own; the message is passed to the grid.
  if (m_control.GetSafeHwnd()) m_control.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos));
}

void CReportMatchWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_control.GetSafeHwnd()) {
    reporthelper::SendScrollKey(&m_control, nChar, TRUE);
    InvalidateRect(&m_rcTitle, TRUE);
    InvalidateRect(&m_rcAccount, TRUE);
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT CReportMatchWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  const int kind = int(wParam);
  // The same pointer is read twice: as text, it begins with the symbol that finds the stock key,
  // and as a whole it is the data handed to that key.
  if (kind < 3 || kind > 6 || !lParam) return 0;
  const char* symbol = reinterpret_cast<const char*>(lParam);
  CStockKey* key = m_pool.GetPoolStockKey(symbol);
  if (!key || !key->OnVeltSDataNotify(kind, reinterpret_cast<const void*>(lParam))) return 0;
  key->UpdateQuote();
  // The key takes the quote even when no row shows the symbol; only the row update and
  // OnQuoteUpdated are skipped then.
  if (m_model && m_model->HasSymbolRow(&m_helper, &m_pool, symbol)) {
    m_model->UpdateSymbolRows(&m_helper, &m_pool, symbol, m_selector);
    OnQuoteUpdated();
  }
  return 1;
}

// The selector is shared with the model, so its value is set first and the rows, the grid's
// background and the panels then take their colours from it.
LRESULT CReportMatchWnd::OnColorSetChange(WPARAM, LPARAM) {
  m_selector->SetValue(GetReportHooks().matchColorSet(GetParent()));
  if (m_model) m_model->ApplyColors(m_selector);
  reporthelper::OnColorSetChange(&m_control, m_selector->GetValue());
  if (CXTPReportPaintManager* paint = m_control.GetPaintManager())
    paint->m_clrControlBack.SetCustomValue(m_selector->GetColor(2));
  m_control.RedrawControl();
  Invalidate(TRUE);
  return 0;
}

// Which of the three commands came does not matter: the size is read from the view, which must
// have changed it before this runs.
void CReportMatchWnd::OnFontCommand(UINT) {
  if (!m_control.GetSafeHwnd()) return;
  ApplyFonts();
  CFont* font = m_fonts.GetFont(0);
  CXTPReportPaintManager* paint = m_control.GetPaintManager();
  if (!paint || !font) return;
  LOGFONT lf{};
  font->GetLogFont(&lf);
  paint->SetCaptionFont(lf);
  paint->SetTextFont(lf);
  CRect rc;
  GetClientRect(&rc);
  // The line heights follow the fonts, so the areas need a new layout. A posted WM_SIZE with the
  // present size runs it through OnSize after this command.
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
}

// ---- the column chooser, links, header

void CReportMatchWnd::OnHeaderMenu(NMHDR* pNMHDR, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  CPoint pt;
  ::GetCursorPos(&pt);
  if (pNMHDR) {
    const auto* item = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(pNMHDR);
    // A point of 0, 0 is taken as no point given, and the menu opens at the cursor instead.
    if (item->pt.x || item->pt.y) {
      pt = item->pt;
      m_control.ClientToScreen(&pt);
    }
  }
  const std::set<int> excluded = GetHiddenColumnChoices();
  const UINT choice = reporthelper::TrackColumnMenu(&m_control, excluded, pt);
  const BOOL changed = reporthelper::ApplyColumnChoice(&m_control, excluded, choice);
  if (changed && pResult) *pResult = 1;
  // With a result pointer the layout is saved only after a change; without one it is saved each
  // time.
  if ((!pResult || *pResult) && m_model) m_model->SaveColumnLayout();
  if (changed) Log()(256).Write("CReportMatchWnd::OnHeaderMenu - hidden columns:%s", HiddenColumnsText().GetString());
}

CString CReportMatchWnd::HiddenColumnsText() {
  CString text;
  CXTPReportColumns* columns = m_control.GetColumns();
  for (int i = 0; columns && i < columns->GetCount(); ++i)
    if (!columns->GetAt(i)->IsVisible()) text.AppendFormat(" %d", i);
  return text;
}

void CReportMatchWnd::OnHyperlink(NMHDR* pNMHDR, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  const auto* item = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(pNMHDR);
  if (!item || !item->pRow || item->nHyperlink < 0) return;
  // Rows whose record is of another type, such as a group row without a match record, give null
  // and are ignored.
  auto* rec = dynamic_cast<CAuthMatchReportRec*>(item->pRow->GetRecord());
  CStockKey* key = rec ? rec->GetStockKey() : nullptr;
  CString id;
  if (!key || !key->GetID(id, 0) || id.IsEmpty()) return;
  // SendMessage returns only when the view is done with the text. Posting would hand over a
  // pointer into the local id after it is gone.
  if (CWnd* view = GetParent()) view->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>((LPCSTR)id), 0);
}

void CReportMatchWnd::OnHeaderClick(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  if (m_model) m_model->SaveColumnLayout();
}

// ---- layout and painting

void CReportMatchWnd::RecalcLayout(const CRect& rcClient) {
  CRect free = rcClient;
  free.DeflateRect(2, 2);
  const int l01 = m_fonts.LineHeight(0, 1), l23 = m_fonts.LineHeight(2, 3);
  // Cuts a strip off the free rectangle. A strip that does not fit takes all that is left, and the
  // areas after it, the grid included, come out empty.
  auto take = [&](CRect& area, int h, bool fromBottom) {
    if (free.Height() >= h) {
      area = fromBottom ? CRect(free.left, free.bottom - h, free.right, free.bottom)
                        : CRect(free.left, free.top, free.right, free.top + h);
      if (fromBottom)
        free.bottom -= h;
      else
        free.top += h;
      area.DeflateRect(0, l01 / 4);
    } else {
      area = free;
      free.SetRectEmpty();
    }
  };
  // With l01 = 16 and l23 = 20 the strips are 29, 25 and 42 high, each then shrunk by 4 at top and
  // bottom. A client height of 200 leaves 196 - 96 = 100 for the grid. The summary is cut before
  // the grid because the grid takes the rest.
  take(m_rcTitle, l01 / 2 + (l23 + 1), false);
  take(m_rcAccount, l01 / 2 + (l01 + 1), false);
  take(m_rcSummary, l01 / 2 + 2 * (l01 + 1), true);
  m_rcGrid = free;
  if (m_control.GetSafeHwnd()) m_control.MoveWindow(&m_rcGrid);
}

void CReportMatchWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised or empty window keeps its last layout.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  SendMessage(WM_SETREDRAW, FALSE);
  m_control.SendMessage(WM_SETREDRAW, FALSE);
  RecalcLayout(CRect(0, 0, cx, cy));
  m_control.FitColumns(TRUE, {-1, 10});
  m_control.SendMessage(WM_SETREDRAW, TRUE);
  SendMessage(WM_SETREDRAW, TRUE);
  m_control.RedrawControl();
  Invalidate(TRUE);
}

// The grid is left out, as it is a child window that redraws itself.
void CReportMatchWnd::InvalidatePanels() {
  if (!m_hWnd) return;
  InvalidateRect(&m_rcTitle, TRUE);
  InvalidateRect(&m_rcAccount, TRUE);
  InvalidateRect(&m_rcSummary, TRUE);
}

BOOL CReportMatchWnd::GetSummaryTexts(CString first[6], CString second[6], COLORREF colors[6]) {
  CAuthMatchSummary summary;
  if (!m_helper.AuthMatchCalcSummary(summary)) return FALSE;
  FormatMatchSummary(&summary, first, second, ReadNetRule());
  for (int i = 0; i < 6; ++i) {
    first[i] = GroupNumber(first[i]);
    second[i] = GroupNumber(second[i]);
    // Only the last two values can take the negative colour: row 4 by the sign of d[10], row 5 by
    // that of d[4]. Zero counts as not negative.
    const BOOL negative = i >= 4 && summary.d[i == 4 ? 10 : 4] < 0.0;
    colors[i] = m_model ? m_model->GetLabelColor(50011 + UINT(i), m_selector, !negative) : 0;
  }
  return TRUE;
}

void CReportMatchWnd::Paint(CDC* pDC, const CRect& rc) {
  const COLORREF back = m_selector->GetColor(2);
  // OnEraseBkgnd erases nothing, so the background has to be filled here before any text.
  pDC->FillSolidRect(&rc, back);
  if (CXTPReportPaintManager* paint = m_control.GetPaintManager()) paint->m_clrControlBack.SetCustomValue(back);
  pDC->SetBkMode(TRANSPARENT);
  // The title row: the model's title, the page indicator at the right.
  const CString page = reporthelper::FormatPageText(&m_control);
  CFont* title = m_fonts.GetFont(2);
  CFont* old = title ? pDC->SelectObject(title) : nullptr;
  // Measured with the title font selected, the one the indicator is drawn in; the title's
  // rectangle ends where the indicator begins.
  const int pageWidth = pDC->GetTextExtent(page).cx;
  CRect rcTitle = m_rcTitle;
  rcTitle.right -= pageWidth;
  pDC->SetTextColor(m_selector->GetColor(1));
  if (m_model) {
    CString text = m_model->GetTitle();
    const CString note = GetTitleNote();
    if (!note.IsEmpty()) {
      // Eight spaces between the title and the note, fewer when the row is short.
      const int space = std::max(1, int(pDC->GetTextExtent(" ").cx));
      const int used = pDC->GetTextExtent(text).cx + pDC->GetTextExtent(note).cx + pageWidth;
      // With a space of 4, a row of 300 and 280 used, the gap is min(32, 20) = 20, which makes 5
      // spaces. A row that is too short gets none.
      const int gap = std::min(8 * space, std::max(0, m_rcTitle.Width() - used));
      text += CString(' ', gap / space) + note;
    }
    pDC->DrawText(text, &rcTitle, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  CRect rcPage = m_rcTitle;
  pDC->DrawText(page, &rcPage, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  if (old) pDC->SelectObject(old);
  PaintPanels(pDC);
}

// The text is the first value and those of pMore follow, one line each. m_summary also serves the
// totals, so its size and data are set anew before each Measure.
void CReportMatchWnd::PaintIdentityRow(CDC* pDC, const CString& strText, int nGroups, const CStringArray* pMore,
                                       UINT nFirstLabelID) {
  CStringArray values;
  values.Add(strText);
  if (pMore) values.Append(*pMore);
  std::vector<COLORREF> colors(size_t(values.GetSize()), m_selector->GetColor(169));
  m_summary.SetSize(nGroups, int(values.GetSize()), 1);
  m_summary.SetData(&values, nullptr, &colors);
  m_summary.Measure(pDC, m_rcAccount, m_fonts.GetFont(0), m_fonts.GetFont(1), nFirstLabelID);
}

void CReportMatchWnd::PaintPanels(CDC* pDC) {
  // The account row: the message identity.
  PaintIdentityRow(pDC, CString(m_query.MsgID) + " - " + m_query.MsgKey, 1, nullptr, 50000);
  PaintTotals(pDC);
}

void CReportMatchWnd::PaintTotals(CDC* pDC) {
  CString first[6], second[6];
  COLORREF rowColors[6];
  if (GetSummaryTexts(first, second, rowColors)) {
    CStringArray a, b;
    std::vector<COLORREF> c;
    for (int i = 0; i < 6; ++i) {
      a.Add(first[i]);
      b.Add(second[i]);
      c.push_back(rowColors[i]);
    }
    // Six values in three groups, with two text lines per value; the label ids run from 50011, as
    // in GetSummaryTexts.
    m_summary.SetSize(3, 6, 2);
    m_summary.SetData(&a, &b, &c);
    m_summary.Measure(pDC, m_rcSummary, m_fonts.GetFont(0), m_fonts.GetFont(1), 50011);
  }
}

void CReportMatchWnd::PrintTo(CDC* pDC) {
  CRect rc;
  if (!pDC || !m_hWnd) return;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  Paint(pDC, rc);
  // Paint leaves the grid's area blank, because the grid is a child window. Its own OnDraw
  // therefore adds it to the target DC.
  reporthelper::PrintChildAt(pDC, this, m_control, [this](CDC* p) { m_control.OnDraw(p); });
}

void CReportMatchWnd::OnPaint() {
  // Created before the empty check: its constructor validates the update region, and without that
  // Windows would send WM_PAINT again and again.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  m_surface.PaintClip(this, dc, [&](CDC* pDC) { Paint(pDC, rc); });
}
