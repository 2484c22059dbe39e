/*
 * Extends the match report window with a header query and a second message identity. InitReport
 * subscribes to both identities, sends the header query and starts the fills query if no notice
 * has done so. The header answer goes into m_helper, from which PaintPanels reads the figures
 * again at each paint. Texts for the second identity are passed on to OrloAsyncTDFReady instead of
 * the grid. IsFutureFinShown decides whether figures are queried, laid out and painted, so those
 * places must agree.
 */
#include "ReportMatchFutOptWnd.h"

#include <ZephLog.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "MatchGridModels.h"
#include "MgrMsg.h"
#include "ReportHooks.h"
#include "ReportMessages.h"
#include "ReportText.h"
#include "ReportViewBase.h"

namespace {

// One log for this file's code, constructed at its first use.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

IMPLEMENT_DYNAMIC(CReportMatchFutOptWnd, CReportMatchWnd)

BEGIN_MESSAGE_MAP(CReportMatchFutOptWnd, CReportMatchWnd)
  ON_WM_DESTROY()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(WM_ORLO_NOTIFY, OnOrloNotify)
  ON_MESSAGE(WM_MSG_NOTIFY, OnFutOptMsgNotify)
  ON_MESSAGE(WM_PANE_RELOAD, OnFutOptReload)
  ON_NOTIFY(XTP_NM_REPORT_HEADER_RCLICK, kControlID, OnHeaderMenu)
  ON_NOTIFY(NM_RCLICK, kControlID, OnHeaderMenu)
  ON_NOTIFY(XTP_NM_REPORT_HYPERLINK, kControlID, OnHyperlink)
  ON_NOTIFY(REPORT_NM_HEADER_CLICK, kControlID, OnHeaderClick)
END_MESSAGE_MAP()

std::shared_ptr<CReportGridModel> CReportMatchFutOptWnd::MakeModel() {
  // The model holds plain pointers to members of this window, so a shared copy must not be used
  // after the window is gone.
  return std::make_shared<CMatchFutOptQueryGridModel>(&m_control, &m_fonts);
}

// Leaves the header figures alone; ClearReport and OnFutOptReload clear those with
// CleanHeaderFutOpt.
void CReportMatchFutOptWnd::CleanFills() {
  m_helper.CleanGroupOrderMatchData();
  m_helper.CleanMsgDataFutOpt();
  m_helper.CleanMsgStatus(1);
}

BOOL CReportMatchFutOptWnd::PrepareQueries() {
  CString branch, item, account;
  if (!GetAccountTexts(0, branch, item, account)) return FALSE;
  m_header.Clear();
  m_header.SetParams(branch, item, account, {CString("Q011")});
  // Cleared before the second lookup, so that a failure there leaves an empty MsgID, which
  // OnFutOptMsgNotify takes as no ready identity.
  std::memset(&m_ready, 0, sizeof m_ready);
  // Reuses the three strings, so the header parameters must be set from the first lookup before
  // this call.
  if (!GetAccountTexts(kReadyKey, branch, item, account)) return FALSE;
  CopyReportText(m_ready.MsgID, sizeof m_ready.MsgID, item);
  CopyReportText(m_ready.MsgKey, sizeof m_ready.MsgKey, account);
  return TRUE;
}

void CReportMatchFutOptWnd::InitReport() {
  // The pool is initialised once; a failed attempt is repeated at the next call.
  if (!m_bPoolInit) m_bPoolInit = m_pool.Init("ReportMatchFutOptWnd");
  ApplyFonts();
  if (!BuildReport()) return;
  // Without a host view there is no subscription to make.
  CReportViewBase* view = GetView();
  // Subscriptions come before the queries, and if one of them fails no query is sent.
  if (view && (!view->AddMsgSubscription(kIdentityKey) || !view->AddMsgSubscription(kReadyKey))) return;
  SendQueries();
  // The message manager announces what it holds at once; when it told
  // nothing the first fills query goes now.
  if (!m_bPending && m_query.MsgID[0] && m_query.MsgKey[0]) StartQuery();
}

BOOL CReportMatchFutOptWnd::SendQueries() {
  // With the figures hidden there is nothing to ask, which counts as success. FALSE means the
  // query failed to start.
  if (!reporthelper::IsFutureFinShown(this)) return TRUE;
  if (m_header.Start()) return TRUE;
  Log()(8).Write("CReportMatchFutOptWnd - the header query of %s did not start", m_header.GetParams().szAccount);
  return FALSE;
}

BOOL CReportMatchFutOptWnd::ClearReport() {
  m_helper.CleanHeaderFutOpt();
  m_header.Clear();
  std::memset(&m_ready, 0, sizeof m_ready);
  // Both identities' subscriptions go; the panels redraw only when both went.
  CReportViewBase* view = GetView();
  // Each result gets its own variable, so a failed release does not keep the base class from
  // clearing its part.
  const BOOL ready = !view || view->ReleaseMsgSubscription(kReadyKey);
  const BOOL base = CReportMatchWnd::ClearReport();
  if (base && ready && m_hWnd) InvalidateFigures();
  return base && ready;
}

void CReportMatchFutOptWnd::OnDestroy() {
  // Released before the base class handles the destruction, while the window and its view can
  // still be reached.
  if (CReportViewBase* view = GetView()) view->ReleaseMsgSubscription(kReadyKey);
  m_header.Cancel();
  CReportMatchWnd::OnDestroy();
}

// ---- the header answer, notices and reload

LRESULT CReportMatchFutOptWnd::OnOrloNotify(WPARAM wParam, LPARAM lParam) {
  CReportViewBase* view = GetView();
  const int r = m_header.OnNotify(wParam, lParam, &m_helper, [this, view](int status) {
    Log()(8).Write("CReportMatchFutOptWnd - the header query of %s failed: %d", m_header.GetParams().szAccount, status);
    if (view) view->ShowQueryError(0, status);
  });
  // A negative result is answered with 0. 1 means new figures are in m_helper and the panels must
  // be repainted; other results go back to the sender unchanged.
  if (r < 0) return 0;
  if (r == 1) {
    Log()(64).Write("CReportMatchFutOptWnd - the header of %s", m_header.GetParams().szAccount);
    InvalidateFigures();
  }
  return r;
}

LRESULT CReportMatchFutOptWnd::OnFutOptMsgNotify(WPARAM wParam, LPARAM lParam) {
  // Other kinds carry no subscription record.
  const int kind = int(wParam);
  if (kind < 1 || kind > 4 || !lParam) return 0;
  const auto* p = reinterpret_cast<const CMsgSymbol*>(lParam);
  // The test for a non-empty MsgID keeps a cleared identity from matching a record with empty
  // texts. What matches here does not reach the base class's fills handling, and kinds 1 and 4 are
  // dropped.
  if (m_ready.MsgID[0] && p->strMsgID == m_ready.MsgID && p->strMsgKey == m_ready.MsgKey) {
    if (kind != 2 && kind != 3) return 0;
    return TellReadyTexts(p) ? 1 : 0;
  }
  return OnMsgNotify(wParam, lParam);
}

BOOL CReportMatchFutOptWnd::TellReadyTexts(const CMsgSymbol* p) {
  if (!p || p->rows.empty()) return FALSE;
  // The rows the update wrote (new ones are not in changedRows, which holds
  // only the texts it replaced): two answers told at once come as two rows.
  std::set<int> written(p->changedRows.begin(), p->changedRows.end());
  // The set joins both sources without duplicates: changedRows {1} with first 4 and count 2 gives
  // rows 1, 4 and 5.
  for (int r = p->nFirstChanged; r < p->nFirstChanged + p->nChangedCount; ++r) written.insert(r);
  std::vector<int> rows;
  for (int r : written)
    if (r >= 0 && size_t(r) < p->rows.size()) rows.push_back(r);
  // When the notice names no usable row, the newest text, the last row, is tried.
  if (rows.empty()) rows.push_back(int(p->rows.size()) - 1);
  BOOL taken = FALSE;
  for (int r : rows) {
    const CString& text = p->rows[size_t(r)];
    // Just texts starting with "12" count; what follows, up to 16 characters, is the id. "12AB7"
    // gives "AB7".
    if (text.GetLength() < 2 || text[0] != '1' || text[1] != '2') continue;
    OrloParamAsyncTDFReady ready{};
    std::strncpy(ready.szID, (LPCSTR)text + 2, 16);
    // One accepted id is enough for TRUE, and a refused one does not stop the rest.
    if (OrloAsyncTDFReady(&ready)) taken = TRUE;
  }
  return taken;
}

LRESULT CReportMatchFutOptWnd::OnFutOptReload(WPARAM wParam, LPARAM lParam) {
  if (!m_control.GetSafeHwnd()) return 0;
  // The old figures go before the new query, so they are not shown as current while the answer is
  // awaited.
  m_helper.CleanHeaderFutOpt();
  BOOL started = TRUE;
  if (reporthelper::IsFutureFinShown(this) && !m_header.Requery()) {
    Log()(8).Write("CReportMatchFutOptWnd - the header query of %s did not start", m_header.GetParams().szAccount);
    started = FALSE;
  }
  // The fills are reloaded even if the header query did not start; the 0 returned then reports
  // that failure.
  const LRESULT fills = OnReload(wParam, lParam);
  return started ? fills : 0;
}

void CReportMatchFutOptWnd::OnFilled() {
  if (m_hWnd) InvalidateRect(&m_rcTitle, TRUE);
}

// ---- the link

CString CReportMatchFutOptWnd::LinkUrl(LPCSTR lpszAccount) {
  const CString account = lpszAccount ? lpszAccount : "";
  BOOL plain = !account.IsEmpty();
  for (int i = 0; plain && i < account.GetLength(); ++i) {
    const char c = account[i];
    plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
  }
  if (!plain) return "module://13";
  CString url;
  url.Format("module://13?%s", (LPCSTR)account);
  return url;
}

void CReportMatchFutOptWnd::OnMouseMove(UINT nFlags, CPoint point) {
  const BOOL hover = !m_rcLink.IsRectEmpty() && m_rcLink.PtInRect(point);
  // Repaints only when the pointer enters or leaves the link, and then just the one-pixel strip
  // below it, where PaintPanels draws the underline.
  if (hover != m_bLinkHover) {
    m_bLinkHover = hover;
    CRect line(m_rcLink.left, m_rcLink.bottom, m_rcLink.right, m_rcLink.bottom + 1);
    InvalidateRect(&line, TRUE);
  }
  CWnd::OnMouseMove(nFlags, point);
}

void CReportMatchFutOptWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  ReportHooks& h = GetReportHooks();
  if (!m_rcLink.IsRectEmpty() && m_rcLink.PtInRect(point) && h.hasFrame(GetParent())) {
    const CString account = m_header.GetParams().szAccount;
    const CString url = LinkUrl(account);
    // A missing '?' shows that LinkUrl left the account out. The flag limits the log entry to once
    // per window, not once per click.
    if (url.Find('?') < 0 && !m_bLinkLogged) {
      Log()(64).Write("CReportMatchFutOptWnd - the account is no plain token; the transaction report opens without it");
      m_bLinkLogged = TRUE;
    }
    h.openUrl(GetParent(), url);
    return;
  }
  CWnd::OnLButtonDown(nFlags, point);
}

// ---- layout and painting

void CReportMatchFutOptWnd::RecalcLayout(const CRect& rcClient) {
  CReportMatchWnd::RecalcLayout(rcClient);
  // The link exists only in the layout without figures, so it starts empty at each pass; an empty
  // rectangle turns off its painting, hover and click.
  m_rcLink.SetRectEmpty();
  ReportHooks& h = GetReportHooks();
  if (reporthelper::IsFutureFinShown(this)) return;
  // No figures: the grid takes their place, and the link the account row's right end.
  m_rcGrid.bottom = m_rcSummary.bottom;
  m_rcSummary.SetRectEmpty();
  if (m_control.GetSafeHwnd()) m_control.MoveWindow(&m_rcGrid);
  if (!HasLink() || !h.hasFrame(GetParent()) || !m_hWnd) return;
  // Measured with font 0, the one PaintPanels draws the link in. With the account row ending at
  // 400 and a width of 90 the link starts at 310.
  const int width = GetTextWidth(this, reporttext::Load(50218), m_fonts.GetFont(0));
  m_rcLink = CRect(m_rcAccount.right - width, m_rcAccount.top, m_rcAccount.right, m_rcAccount.bottom);
}

CString CReportMatchFutOptWnd::GetTitleNote() const { return reporttext::Load(50180); }

void CReportMatchFutOptWnd::InvalidateFigures() {
  if (!m_hWnd) return;
  InvalidateRect(&m_rcTitle, TRUE);
  InvalidateRect(&m_rcAccount, TRUE);
  InvalidateRect(&m_rcLink, TRUE);
  InvalidateRect(&m_rcSummary, TRUE);
}

void CReportMatchFutOptWnd::HeaderFigures(const COrderHelper& helper, double h[8]) { helper.GetFutOptFigures(h); }

void CReportMatchFutOptWnd::FormatFigures(const double h[8], CString texts[6]) {
  // Places of the shown texts in h: the second text is h[6], the last h[2]. h[1] and h[7] are
  // absent because PaintPanels puts them in the identity row. Texts 2 and 3, from h[5] and h[4],
  // are percentages: 87.5 is formatted as "87.50%".
  static const int kOrder[6] = {0, 6, 5, 4, 3, 2};
  for (int i = 0; i < 6; ++i) {
    const double v = h[kOrder[i]];
    CString t;
    if (i == 2 || i == 3)
      t.Format("%.2f%s", v, "%");
    else
      t.Format("%.0f", v);
    texts[i] = GroupNumber(t);
  }
}

std::vector<COLORREF> CReportMatchFutOptWnd::FigureColors(const double*) const {
  // One colour for each of the six figures, whatever their values; the count must match the six
  // rows set in PaintPanels.
  return std::vector<COLORREF>(6, m_selector->GetColor(170));
}

void CReportMatchFutOptWnd::PaintPanels(CDC* pDC) {
  ReportHooks& h = GetReportHooks();
  const BOOL fin = reporthelper::IsFutureFinShown(this);
  // A window without a main frame gets the same labels as one with a non-zero sales menu kind.
  const BOOL sales = !h.hasFrame(GetParent()) || h.salesMenuKind(GetParent()) != 0;
  const OrloParamQueryTDF& params = m_header.GetParams();
  double fig[8];
  HeaderFigures(m_helper, fig);
  const CString identity = CString(params.szLoginItem) + " - " + params.szAccount;
  if (fin) {
    CStringArray more;
    CString a, b;
    a.Format("%.0f", fig[1]);
    b.Format("%.0f", fig[7]);
    more.Add(GroupNumber(a));
    more.Add(GroupNumber(b));
    // The count 3 covers the identity and the two figures in more; without figures the identity
    // stands alone.
    PaintIdentityRow(pDC, identity, 3, &more, sales ? 50210 : 50215);
  } else {
    PaintIdentityRow(pDC, identity, 1, nullptr, sales ? 50210 : 50215);
  }
  if (!m_rcLink.IsRectEmpty()) {
    CFont* font = m_fonts.GetFont(0);
    CFont* old = font ? pDC->SelectObject(font) : nullptr;
    pDC->SetTextColor(m_selector->GetColor(169));
    CRect rc = m_rcLink;
    pDC->DrawText(reporttext::Load(50218), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The old font goes back only if one was selected, so the DC does not keep a font of this
    // window.
    if (old) pDC->SelectObject(old);
    if (m_bLinkHover)
      pDC->FillSolidRect(CRect(m_rcLink.left, m_rcLink.bottom, m_rcLink.right, m_rcLink.bottom + 1),
                         m_selector->GetColor(169));
  }
  if (!fin || m_rcSummary.IsRectEmpty()) return;
  CString texts[6];
  FormatFigures(fig, texts);
  CStringArray values;
  for (const CString& t : texts) values.Add(t);
  std::vector<COLORREF> colors = FigureColors(fig);
  m_summary.SetSize(3, 6, 1);
  m_summary.SetData(&values, nullptr, &colors);
  // The table holds pointers to the local values and colours, so it must do its work before they
  // go out of scope.
  m_summary.Measure(pDC, m_rcSummary, m_fonts.GetFont(0), m_fonts.GetFont(1), sales ? 50190 : 50200);
}
