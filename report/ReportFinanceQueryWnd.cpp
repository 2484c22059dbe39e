/*
 * Runs the finance and holdings windows, which draw on two sources. The server query fills the
 * credit figures and positions in m_helper, then the grid is filled and the maintenance ratio
 * figured; the message service supplies the fill totals at the bottom. Each source repaints only
 * its own panels, and a price change refreshes just the ratio. A reload cleans the data, repeats
 * the server query and, if that started, goes on to the message query. The holdings window reuses
 * this cycle and swaps the model, the codes and the cleaning.
 */
#include "ReportFinanceQueryWnd.h"

#include <ZephLog.h>

#include <algorithm>

#include "FinanceGridModels.h"
#include "ReportHooks.h"
#include "ReportMessages.h"
#include "ReportText.h"
#include "ReportViewBase.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

IMPLEMENT_DYNAMIC(CReportFinanceQueryWnd, CReportMatchWnd)

BEGIN_MESSAGE_MAP(CReportFinanceQueryWnd, CReportMatchWnd)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_ORLO_NOTIFY, OnFinanceOrloNotify)
  ON_MESSAGE(WM_PANE_RELOAD, OnFinanceReload)
  ON_NOTIFY(XTP_NM_REPORT_HEADER_RCLICK, kControlID, OnHeaderMenu)
  ON_NOTIFY(NM_RCLICK, kControlID, OnHeaderMenu)
  ON_NOTIFY(XTP_NM_REPORT_HYPERLINK, kControlID, OnHyperlink)
END_MESSAGE_MAP()

std::shared_ptr<CReportGridModel> CReportFinanceQueryWnd::MakeModel() {
  // This test must match the one in QueryCodes: the detail model belongs to the "F024" answer, the
  // other one to "F023".
  if (GetReportHooks().salesMenuKind(GetParent()) == 0)
    return std::make_shared<CFinanceDetailGridModel>(&m_control, &m_fonts);
  return std::make_shared<CFinanceQueryGridModel>(&m_control, &m_fonts);
}

BOOL CReportFinanceQueryWnd::PrepareQueries() {
  CString branch, item, account;
  // Without an account the previous query stays as it was, since Clear comes only after this
  // check.
  if (!GetAccountTexts(0, branch, item, account)) return FALSE;
  m_tdf.Clear();
  m_tdf.SetParams(branch, item, account, QueryCodes());
  return TRUE;
}

std::vector<CString> CReportFinanceQueryWnd::QueryCodes() const {
  // The sales-menu kind is read when the query is prepared; a later change of kind has no effect
  // on the codes until PrepareQueries runs again.
  const BOOL detail = GetReportHooks().salesMenuKind(GetParent()) == 0;
  return {"F031", "F040", detail ? "F024" : "F023"};
}

void CReportFinanceQueryWnd::InitReport() {
  if (!m_bPoolInit) m_bPoolInit = m_pool.Init("ReportFinanceQueryWnd");
  ApplyFonts();
  if (!BuildReport()) return;
  CReportViewBase* view = GetView();
  // A refused subscription ends the start-up before either source is asked; without a host view
  // the queries still go out.
  if (view && !view->AddMsgSubscription(kIdentityKey)) return;
  SendQuery();
  // The message manager announces what it holds at once; when it told
  // nothing the first fills query goes now.
  if (!m_bPending && m_query.MsgID[0] && m_query.MsgKey[0]) StartQuery();
}

BOOL CReportFinanceQueryWnd::SendQuery() {
  if (m_tdf.Start()) return TRUE;
  Log()(8).Write("CReportFinanceQueryWnd - the credit query of %s did not start", m_tdf.GetParams().szAccount);
  return FALSE;
}

BOOL CReportFinanceQueryWnd::ClearReport() {
  m_tdf.Clear();
  m_helper.CleanHeader();
  // Virtual, so the holdings window drops its holdings here and the finance window its credit
  // positions.
  CleanPositions();
  return CReportMatchWnd::ClearReport();
}

void CReportFinanceQueryWnd::OnDestroy() {
  // The query is cancelled while the window it reports to still exists.
  m_tdf.Cancel();
  CReportMatchWnd::OnDestroy();
}

// The result is kept in m_report, where GetPreserveRatio reads it; nothing is repainted, so
// callers invalidate the account row themselves.
void CReportFinanceQueryWnd::CalcPreserveRatio() { m_report.CalcCreditRatio(&m_helper, &m_pool); }

void CReportFinanceQueryWnd::OnQuoteUpdated() {
  // The ratio rests on live prices, so it is figured anew before the account row is repainted. The
  // bottom totals do not depend on quotes and are left alone.
  CalcPreserveRatio();
  if (m_hWnd) InvalidateRect(&m_rcAccount, TRUE);
}

void CReportFinanceQueryWnd::OnFilled() {
  if (m_hWnd) InvalidateRect(&m_rcSummary, TRUE);
}

LRESULT CReportFinanceQueryWnd::OnFinanceOrloNotify(WPARAM wParam, LPARAM lParam) {
  CReportViewBase* view = GetView();
  const int r = m_tdf.OnNotify(wParam, lParam, &m_helper, [this, view](int status) {
    Log()(8).Write("CReportFinanceQueryWnd - the credit query of %s failed: %d", m_tdf.GetParams().szAccount, status);
    if (view) view->ShowQueryError(0, status);
  });
  // Only a result of 1 brings new data to show; for anything else the grid, the ratio and the
  // panels stay as they are.
  if (r != 1) return 0;
  if (m_model) m_model->Fill(&m_helper, &m_pool, m_selector, m_nScrollCode, m_nScrollPos, TRUE);
  // Figured ahead of the invalidation, so the next paint of the account row already has the new
  // ratio.
  CalcPreserveRatio();
  if (m_hWnd) {
    InvalidateRect(&m_rcTitle, TRUE);
    InvalidateRect(&m_rcAccount, TRUE);
  }
  return 1;
}

LRESULT CReportFinanceQueryWnd::OnFinanceReload(WPARAM wParam, LPARAM lParam) {
  if (!m_control.GetSafeHwnd()) return 0;
  m_helper.CleanHeader();
  CleanPositions();
  if (!m_tdf.GetParams().szCodes[0]) return 0;
  if (!m_tdf.Requery()) {
    // No message query either: the reload ends here.
    Log()(8).Write("CReportFinanceQueryWnd - the credit query of %s did not start", m_tdf.GetParams().szAccount);
    // The helper's data is already gone, so the grid is emptied too and shows no rows that nothing
    // backs any more.
    ResetGrid();
    return 0;
  }
  // The base's reload takes over for the message side, so both sources are asked again by one
  // reload.
  return OnReload(wParam, lParam);
}

// ---- the account row

void CReportFinanceQueryWnd::RecalcLayout(const CRect& rcClient) {
  CReportMatchWnd::RecalcLayout(rcClient);
  // Makes room for two more lines, each one pixel taller than the font. With a line height of 15
  // that is 32 pixels. A grid only 20 high gives up just 20, so its rectangle ends empty and not
  // upside down.
  const int extra = std::min(2 * (m_fonts.LineHeight(0, 1) + 1), std::max(0, m_rcGrid.Height()));
  m_rcAccount.bottom += extra;
  m_rcGrid.top += extra;
  // The base ran with the taller grid area, so the control is moved again to the shortened one;
  // otherwise it would cover the added lines.
  if (m_control.GetSafeHwnd()) m_control.MoveWindow(&m_rcGrid);
}

void CReportFinanceQueryWnd::PaintPanels(CDC* pDC) {
  int state = -1;
  double d[7];
  m_helper.GetCreditFigures(state, d);
  // Login and account come from the query itself, so the row names the account that was asked for.
  const OrloParamQueryTDF& params = m_tdf.GetParams();
  m_report.DrawFinanceSummary(pDC, m_summary, m_rcAccount, m_fonts.GetFont(0), m_fonts.GetFont(1), params.szLoginItem,
                              params.szAccount, state, d, m_selector->GetColor(150));
  PaintTotals(pDC);
}

// ---- holdings

IMPLEMENT_DYNAMIC(CReportStoreQueryWnd, CReportFinanceQueryWnd)

BEGIN_MESSAGE_MAP(CReportStoreQueryWnd, CReportFinanceQueryWnd)
  ON_NOTIFY(XTP_NM_REPORT_HEADER_RCLICK, kControlID, OnHeaderMenu)
  ON_NOTIFY(NM_RCLICK, kControlID, OnHeaderMenu)
  ON_NOTIFY(XTP_NM_REPORT_HYPERLINK, kControlID, OnHyperlink)
END_MESSAGE_MAP()

std::shared_ptr<CReportGridModel> CReportStoreQueryWnd::MakeModel() {
  // One model whatever the sales-menu kind, in step with this window's QueryCodes, which does not
  // look at the kind either.
  return std::make_shared<CStoreQueryGridModel>(&m_control, &m_fonts);
}
