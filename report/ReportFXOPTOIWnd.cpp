/*
 * Runs the open-interest windows: it picks the kind of report, asks the server for the header
 * figures and the positions, and puts the answers on screen. PrepareQueries settles the kind and
 * its code, and MakeModel then picks the grid model from that same kind, so it has to run second.
 * Both answers land in m_helper; the header's only repaints the figures, while the positions'
 * refills the grid. Stepping to another kind or a change notice ends in WM_PANE_RELOAD, which
 * empties everything and asks again. The second window keeps this cycle and replaces the choice of
 * kinds and models.
 */
#include "ReportFXOPTOIWnd.h"

#include <ZephLog.h>

#include <algorithm>
#include <cstring>

#include "MgrMsg.h"
#include "OIGridModels.h"
#include "ReportHooks.h"
#include "ReportMessages.h"
#include "ReportViewBase.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

IMPLEMENT_DYNAMIC(CReportFXOPTOIWnd, CReportMatchFutOptWnd)

BEGIN_MESSAGE_MAP(CReportFXOPTOIWnd, CReportMatchFutOptWnd)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_ORLO_NOTIFY, OnOIOrloNotify)
  ON_MESSAGE(WM_MSG_NOTIFY, OnOIMsgNotify)
  ON_MESSAGE(WM_PANE_RELOAD, OnOIReload)
  ON_NOTIFY(XTP_NM_REPORT_HEADER_RCLICK, kControlID, OnHeaderMenu)
  ON_NOTIFY(NM_RCLICK, kControlID, OnHeaderMenu)
  ON_NOTIFY(XTP_NM_REPORT_HYPERLINK, kControlID, OnHyperlink)
  ON_NOTIFY(REPORT_NM_HEADER_CLICK, kControlID, OnHeaderClick)
END_MESSAGE_MAP()

std::vector<int> CReportFXOPTOIWnd::KindsFor(int nSalesMenuKind) {
  return nSalesMenuKind == 1 ? std::vector<int>{1} : std::vector<int>{0, 1, 2};
}

CString CReportFXOPTOIWnd::DetailCode(int nKind) {
  switch (nKind) {
    case 0: return "Q030";
    case 1: return "Q050";
    case 2: return "Q020";
    default: return CString();
  }
}

int CReportFXOPTOIWnd::CurrentKind() {
  ReportHooks& h = GetReportHooks();
  int kind = h.fxoiPage(GetParent());
  // With sales-menu kind 1 a stored 0 or 2 becomes 1, both in the frame and in the local value
  // returned below. Any other value passes unchanged, and PrepareQueries turns it down for want of
  // a code.
  if (h.salesMenuKind(GetParent()) == 1 && (kind == 0 || kind == 2)) h.setFxoiPage(GetParent(), kind = 1);
  return kind;
}

void CReportFXOPTOIWnd::CleanFills() {
  m_helper.CleanOISummary();
  m_helper.CleanOIDetail();
  m_helper.CleanOffsetData();
}

BOOL CReportFXOPTOIWnd::PrepareQueries() {
  // Both checks come before anything is changed, so on a FALSE return m_nKind and the two queries
  // still describe the previous report.
  const int kind = CurrentKind();
  const CString code = CodeOfKind(kind);
  if (code.IsEmpty()) return FALSE;
  CString branch, item, account;
  if (!GetAccountTexts(0, branch, item, account)) return FALSE;
  m_header.Clear();
  m_detail.Clear();
  m_header.SetParams(branch, item, account, {CString("Q011")});
  m_detail.SetParams(branch, item, account, {code});
  m_nKind = kind;
  return TRUE;
}

std::shared_ptr<CReportGridModel> CReportFXOPTOIWnd::MakeModel() {
  return CreateOIGridModel(m_nKind, &m_control, &m_fonts);
}

std::set<int> CReportFXOPTOIWnd::GetHiddenColumnChoices() const {
  if (m_nKind == 1 && GetReportHooks().salesMenuKind(GetParent()) == 1) return {0, 5, 10, 11};
  return {};
}

std::vector<COLORREF> CReportFXOPTOIWnd::FigureColors(const double h[8]) const {
  // Picks six of the eight figures in this order; h[1] and h[7] get no colour. Zero counts as
  // positive: h[6] = 0 gives the second entry colour 208, h[6] = -5 gives it 209.
  static const int kOrder[6] = {0, 6, 5, 4, 3, 2};
  std::vector<COLORREF> colors;
  for (int i : kOrder) colors.push_back(m_selector->GetColor(h[i] >= 0 ? 208 : 209));
  return colors;
}

void CReportFXOPTOIWnd::InitReport() {
  // The flag keeps the pool from being set up twice, while a failed Init is tried again on the
  // next call.
  if (!m_bPoolInit) m_bPoolInit = m_pool.Init("ReportFXOPTOIWnd");
  ApplyFonts();
  if (!BuildReport()) return;
  // Without a host view there is no subscription to make.
  CReportViewBase* view = GetView();
  // A refused subscription stops here, before either query is sent.
  if (view && !view->AddMsgSubscription(kIdentityKey)) return;
  SendQueries();
}

BOOL CReportFXOPTOIWnd::Restart(CReportTdfQuery& query, LPCSTR lpszWhat) {
  if (query.Start()) return TRUE;
  Log()(8).Write("CReportFXOPTOIWnd - the %s query of %s did not start", lpszWhat, query.GetParams().szAccount);
  return FALSE;
}

BOOL CReportFXOPTOIWnd::SendQueries() {
  // A header query that does not start also holds back the positions query. While the figures are
  // hidden, the header is not asked for and cannot fail.
  if (reporthelper::IsFutureFinShown(this) && !Restart(m_header, "header")) return FALSE;
  return Restart(m_detail, "open-interest");
}

void CReportFXOPTOIWnd::NextReportKind() {
  ReportHooks& h = GetReportHooks();
  const std::vector<int> kinds = KindsFor(h.salesMenuKind(GetParent()));
  const auto at = std::find(kinds.begin(), kinds.end(), h.fxoiPage(GetParent()));
  // A stored kind outside the list leaves the report as it is.
  if (at == kinds.end()) return;
  // Wraps at the end: of {0, 1, 2}, 2 goes to 0. With the single kind {1} it stays at 1, but the
  // report is still rebuilt and asked again.
  h.setFxoiPage(GetParent(), std::next(at) == kinds.end() ? kinds.front() : *std::next(at));
  // The rebuild comes first because the reload repeats whatever code the queries hold by then.
  BuildReport();
  SendMessage(WM_PANE_RELOAD);
}

BOOL CReportFXOPTOIWnd::ClearReport() {
  m_detail.Clear();
  m_header.Clear();
  m_helper.CleanHeaderFutOpt();
  const BOOL cleared = CReportMatchWnd::ClearReport();
  if (cleared && m_hWnd) InvalidateFigures();
  return cleared;
}

void CReportFXOPTOIWnd::OnDestroy() {
  m_detail.Cancel();
  m_header.Cancel();
  CReportMatchWnd::OnDestroy();
}

// ---- answers, notices and reload

LRESULT CReportFXOPTOIWnd::OnOIOrloNotify(WPARAM wParam, LPARAM lParam) {
  CReportViewBase* view = GetView();
  // Makes the failure callback for one query. It refers to the query by reference, which holds
  // because both are members of this window.
  auto failed = [this, view](const CReportTdfQuery& q, LPCSTR what) {
    return [this, view, &q, what](int status) {
      Log()(8).Write("CReportFXOPTOIWnd - the %s query of %s failed: %d", what, q.GetParams().szAccount, status);
      if (view) view->ShowQueryError(0, status);
    };
  };
  // Each notice is offered to both queries, since they run side by side and may finish in either
  // order.
  if (m_header.OnNotify(wParam, lParam, &m_helper, failed(m_header, "header")) == 1) InvalidateFigures();
  if (m_detail.OnNotify(wParam, lParam, &m_helper, failed(m_detail, "open-interest")) == 1 && m_model) {
    m_model->Fill(&m_helper, &m_pool, m_selector, m_nScrollCode, m_nScrollPos, TRUE);
    OnFilled();
  }
  // Another window's handle changes nothing here.
  return 1;
}

LRESULT CReportFXOPTOIWnd::OnOIMsgNotify(WPARAM wParam, LPARAM lParam) {
  const int kind = int(wParam);
  const auto* p = reinterpret_cast<const CMsgSymbol*>(lParam);
  // The kind is tested first, so the pointer is looked at only for kinds 1 to 4. Kinds 1 and 4
  // reload; 2 and 3 go to TellReadyTexts.
  if (kind < 1 || kind > 4 || !IsOwnIdentity(p)) return 0;
  if (kind == 1 || kind == 4) {
    SendMessage(WM_PANE_RELOAD);
    return 1;
  }
  return TellReadyTexts(p) ? 1 : 0;
}

LRESULT CReportFXOPTOIWnd::OnOIReload(WPARAM, LPARAM) {
  if (!m_control.GetSafeHwnd()) return 0;
  // Old rows and figures go before anything is asked, so a query that fails to start leaves an
  // empty report and not outdated positions.
  CleanFills();
  m_helper.CleanHeaderFutOpt();
  InvalidateFigures();
  ResetGrid();
  if (!m_detail.GetParams().szCodes[0]) return 0;
  if (reporthelper::IsFutureFinShown(this) && !m_header.Requery()) {
    Log()(8).Write("CReportFXOPTOIWnd - the header query of %s did not start", m_header.GetParams().szAccount);
    return 0;
  }
  if (m_detail.Requery()) return 1;
  Log()(8).Write("CReportFXOPTOIWnd - the open-interest query of %s did not start", m_detail.GetParams().szAccount);
  return 0;
}

// ---- the second window

IMPLEMENT_DYNCREATE(CReportFXOPTOIWnd2, CReportFXOPTOIWnd)

int CReportFXOPTOIWnd2::CurrentKind() { return GetReportHooks().fxoiPage(GetParent()); }

std::shared_ptr<CReportGridModel> CReportFXOPTOIWnd2::MakeModel() {
  // Any kind but 0 gets the detail model; CodeOfKind lets only 0 and 1 through PrepareQueries, so
  // that means 1.
  if (m_nKind == 0) return std::make_shared<CFXOPTOIRealTimeGridModel>(&m_control, &m_fonts);
  return std::make_shared<CFXOPTOIClassificationGridModel2>(&m_control, &m_fonts);
}

void CReportFXOPTOIWnd2::CleanFills() {
  // Offsets need no cleaning here, as this window does not ask for kind 2.
  m_helper.CleanOISummary();
  m_helper.CleanOIDetail();
}

void CReportFXOPTOIWnd2::NextReportKind() {
  ReportHooks& h = GetReportHooks();
  // 0 and 1 swap, and a 2 left by the first window becomes 1, which brings this window back to a
  // kind it can show.
  h.setFxoiPage(GetParent(), (h.fxoiPage(GetParent()) + 1) % 2);
  BuildReport();
  SendMessage(WM_PANE_RELOAD);
}
