#include "DetailQueryDlg.h"

#include <algorithm>

#include "DealMgr.h"
#include "Order.h"
#include "QuillQueries.h"
#include "ZephAppBase.h"
#include "zephCommon.h"

#include "DetailText.h"

using namespace orderdetail;

namespace {
const UINT_PTR kTimeout = 1;
const UINT kTimeoutMs = 60000;
const DWORD kGridStyle = 0x50810115;
}  // namespace

BEGIN_MESSAGE_MAP(CDetailQueryDlg, CDialog)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_BN_CLICKED(IDC_QUERY, OnQueryButton)
ON_BN_CLICKED(IDC_CLOSE, OnCloseButton)
ON_MESSAGE(WM_NABB_DETAIL_NOTIFY, OnNotify1337)
ON_MESSAGE(WM_NABB_DETAIL_RESULT, OnResult)
END_MESSAGE_MAP()

CDetailQueryDlg::CDetailQueryDlg(COrder* pOrder, BOOL bSkipEmptyLines, CWnd* pParent)
    : CDialog(IDD, pParent), m_pOrder(pOrder), m_header(bSkipEmptyLines) {}

CDetailQueryDlg::~CDetailQueryDlg() { m_pending = {}; }

void CDetailQueryDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_HEADER, m_header);
  DDX_Control(pDX, IDC_QUERY, m_btnQuery);
  DDX_Control(pDX, IDC_CLOSE, m_btnClose);
}

int CDetailQueryDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_grid.CreateCtrl(this, IDC_GRID, CRect(0, 0, 0, 0), 32, 16, 76, kGridStyle)) return -1;
  return 0;
}

BOOL CDetailQueryDlg::PlaceGrid() {
  if (!::IsWindow(m_grid.m_hWnd)) return FALSE;
  CRect area, query;
  if (CWnd* marker = GetDlgItem(IDC_AREA)) {
    marker->ShowWindow(SW_HIDE);
    marker->GetWindowRect(&area);
    ScreenToClient(&area);
  }
  if (CWnd* q = GetDlgItem(IDC_QUERY)) {
    q->GetWindowRect(&query);
    ScreenToClient(&query);
  }
  m_grid.MoveWindow(area.left, area.top, area.Width(), std::max(0L, static_cast<long>(query.top - 6 - area.top)));
  return TRUE;
}

void CDetailQueryDlg::FitColumns() { m_grid.AutoFitColumns(TRUE, ZephtAutoFitCol{-1, 10}); }

void CDetailQueryDlg::SetState(int nState) {
  m_nState = nState;
  if (::IsWindow(m_btnClose.m_hWnd)) m_btnClose.SetWindowText(Str(nState ? 59251 : 59250));
  if (::IsWindow(m_btnQuery.m_hWnd)) m_btnQuery.EnableWindow(nState == 0);
}

void CDetailQueryDlg::Query() {
  SetState(1);
  if (SendRequest())
    SetTimer(kTimeout, kTimeoutMs, nullptr);
  else
    SetState(0);
}

BOOL CDetailQueryDlg::StartRequest(ITSObject* pObj, ITSRequest* pRequest) {
  const COrder& o = *m_pOrder;
  QUILLP_ACCOUNT_INFO acc{};
  DealMgr()->BuildRequestAccInfo(pObj, acc, o.m_strAccount, o.m_strBranch, '5');
  pRequest->SetAccountInfo(&acc);
  memset(&acc, 0, sizeof acc);  // the record held the trade password
  QUILLP_NOTIFY_INFO notify{GetSafeHwnd(), WM_NABB_DETAIL_NOTIFY, reinterpret_cast<LPARAM>(this)};
  pRequest->SetNotify(&notify);
  if (pRequest->CallNoWait() != 0) return FALSE;
  m_pending = CTSRef<ITSRequest>(pRequest, true);
  return TRUE;
}

BOOL CDetailQueryDlg::BuildFutOptRequest(ITSObject* pObj, int nTradeType, ITSRequest** ppOut) {
  QUILLP_TFX_QUERY_INFO q{};
  q.nDate = 1;
  q.nTradeType = nTradeType;
  q.nSilent = m_nFirstQuery;
  Put(q.account, sizeof q.account, m_pOrder->m_strOrderID);
  Put(q.branch, sizeof q.branch, m_pOrder->m_strOrderNo);
  return QuillPRequest_TFXQueryOrderDetail(pObj, ppOut, &q);
}

void CDetailQueryDlg::OnQueryButton() {
  m_nFirstQuery = 0;
  Query();
}

void CDetailQueryDlg::OnCloseButton() {
  if (m_nState == 0) {
    EndDialog(IDCANCEL);
    return;
  }
  if (m_pending) m_pending->Cancel();
  m_pending = {};
  SetState(0);
  KillTimer(kTimeout);
}

BOOL CDetailQueryDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'C' || pMsg->wParam == 'Q')) {
    CXTButton& button = pMsg->wParam == 'C' ? m_btnClose : m_btnQuery;
    if (::IsWindow(button.m_hWnd) && button.IsWindowEnabled())
      PostMessage(WM_COMMAND, MAKEWPARAM(pMsg->wParam == 'C' ? IDC_CLOSE : IDC_QUERY, BN_CLICKED), 0);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CDetailQueryDlg::OnNotify1337(WPARAM, LPARAM lParam) {
  if (lParam == reinterpret_cast<LPARAM>(this) && m_pending) {
    KillTimer(kTimeout);
    PostMessage(WM_NABB_DETAIL_RESULT, 0, 0);
  }
  return 1;
}

LRESULT CDetailQueryDlg::OnResult(WPARAM, LPARAM) {
  // A late answer after a cancel or a time-out finds nothing pending.
  if (!m_pending) return 1;
  CTSRef<ITSRequest> request = m_pending;
  m_pending = {};
  ITSResult* raw = nullptr;
  CTSRef<ITSResult> result;
  if (request->GetResult(&raw) && raw) result = CTSRef<ITSResult>(raw, false);
  if (!result) {
    ShowMessageStr(this, Str(37490), MB_ICONERROR);
  } else if (const int code = result->GetResultCode()) {
    CString text;
    if (!DealMgr()->XferErrorCode(code, text))
      text.Format("%s %s", result->GetMessageText() ? result->GetMessageText() : "",
                  result->GetErrorCode() ? result->GetErrorCode() : "");
    ShowMessageStr(this, text, MB_ICONERROR);
  } else {
    ParseResult(result.Get());
  }
  SetState(0);
  return 1;
}

void CDetailQueryDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimeout) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  if (m_pending) m_pending->Cancel();
  m_pending = {};
  SetState(0);
  KillTimer(kTimeout);
}

void CDetailQueryDlg::ClearGrid() {
  CXTPReportRecords* records = m_grid.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    if (auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i))) {
      delete row->GetOrder();
      row->SetOrder(nullptr);
    }
  }
  m_grid.CXTPReportControl::ResetContent();
  if (auto* header = dynamic_cast<CCustomReportHeader*>(m_grid.GetReportHeader())) header->ClearSortOrder();
  m_grid.Populate();
}

void CDetailQueryDlg::OnDestroy() {
  if (::IsWindow(m_grid.m_hWnd)) ClearGrid();
  CDialog::OnDestroy();
}
