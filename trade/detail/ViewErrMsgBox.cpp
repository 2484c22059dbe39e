/*
 * Fetches and shows the error held for an order. QueryOrderError looks up the service object,
 * builds a stock or futures query, attaches the account, runs it and reads the first record,
 * stopping at the first step that fails. Its answer carries a failure step, a ready text or a
 * record, and the box turns whichever is present into its message. A box made from two texts skips
 * the query altogether.
 */
#include "ViewErrMsgBox.h"

#include <ctime>

#include "DealMgr.h"
#include "KorrProxy.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QuillQueries.h"
#include "ZephLogMgr.h"
#include "ViewTitleBase.h"

#include "DetailText.h"

using namespace orderdetail;

namespace {

template <class Rec, class Typed>
void ReadFirst(Typed* typed, OrderErrorAnswer& out, LPCSTR lpszLogName, int nCodeOffset, int nMessageOffset) {
  // Any count but one is logged, yet with several records the first is still used.
  if (typed->GetCount() != 1) CZephLogMgr::WriteLog(lpszLogName, "FAIL_HYPERLINK", "RECCOUNT");
  Rec rec{};
  if (typed->GetCount() >= 1 && typed->GetRecord(0, &rec)) {
    const char* raw = reinterpret_cast<const char*>(&rec);
    out.bHasRecord = TRUE;
    // The fields are read at byte offsets and may fill their space without a terminator, so the
    // length is capped at 16 for the code and 256 for the message. A change to the record layout
    // means changing the offsets passed in.
    out.strCode = CString(raw + nCodeOffset, static_cast<int>(strnlen(raw + nCodeOffset, 16)));
    out.strMessage = CString(raw + nMessageOffset, static_cast<int>(strnlen(raw + nMessageOffset, 256)));
  }
}

}  // namespace

// A null code or message prints as empty, but the separator is used as it stands and must be a
// real string.
CString FormatOrderError(LPCSTR lpszCode, LPCSTR lpszMessage, LPCSTR lpszSeparator) {
  CString text;
  text.Format("%s:%s%s%s:%s", static_cast<LPCSTR>(Str(37438)), lpszCode ? lpszCode : "", lpszSeparator,
              static_cast<LPCSTR>(Str(37439)), lpszMessage ? lpszMessage : "");
  return text;
}

OrderErrorAnswer QueryOrderError(const COrder& order, LPCSTR lpszTSID, LPCSTR lpszLogName) {
  // A caller should test nFailStep first, then strText, then bHasRecord. All three can be unset
  // when the query succeeded but brought no record.
  OrderErrorAnswer out;
  CTSRef<ITSObject> held(DealMgr()->GetTSObject(order.m_strTSID), false);
  ITSObject* obj = held.Get();
  if (!obj) {
    CZephLogMgr::WriteLog(lpszLogName, "GetTSObject", "ITSObject");
    out.nFailStep = 1;
    return out;
  }
  const bool fut = IsFutOptKind(order.m_nDealKind);
  ITSRequest* raw = nullptr;
  BOOL built = FALSE;
  if (fut) {
    QUILLP_TFX_QUERY_INFO q{};
    q.nDate = (order.m_nReportFlag & 2) ? 2 : 0;
    q.nTradeType = COrderUtil::Transform(order.m_nTradeType);
    q.nSilent = 1;
    Put(q.account, sizeof q.account, order.m_strOrderNo);  // the order number is the key here
    built = QuillPRequest_TFXQueryOrder(obj, &raw, &q);
  } else {
    // The service's trading date of the order's kind, or today.
    QUILLP_QUERY_INFO q{};
    q.nDate = ServiceTradeDate(lpszTSID, order.m_nTradeType);
    q.nTradeType = COrderUtil::Transform(order.m_nTradeType);
    q.nSilent = 1;
    // Stock orders are looked up by order id, where the futures branch uses the order number; both
    // go into the account field.
    Put(q.account, sizeof q.account, order.m_strOrderID);
    built = QuillPRequest_QueryOrder(obj, &raw, &q);
  }
  CTSRef<ITSRequest> request(raw, false);
  // The log names the builder that was used, while the step number is the same for both kinds.
  if (!built || !request) {
    CZephLogMgr::WriteLog(lpszLogName, fut ? "QuillPRequest_TFXQueryOrder" : "QuillPRequest_QueryOrder", "FAIL");
    out.nFailStep = 2;
    return out;
  }
  QUILLP_ACCOUNT_INFO acc{};
  DealMgr()->BuildRequestAccInfo(obj, acc, order.m_strAccount, order.m_strBranch, '5');
  const int accepted = request->SetAccountInfo(&acc);
  memset(&acc, 0, sizeof acc);  // the record holds the trade password
  if (accepted < 0) {
    CZephLogMgr::WriteLog(lpszLogName, "SetAccountInfo", "FAIL");
    out.nFailStep = 3;
    return out;
  }
  ITSResult* rawResult = nullptr;
  if (!DealMgr()->HandleRequest(request.Get(), &rawResult, 0) || !rawResult) {
    CZephLogMgr::WriteLog(lpszLogName, "HandleRequest", "FAIL");
    out.nFailStep = 4;
    return out;
  }
  CTSRef<ITSResult> result(rawResult, false);
  // A non-zero result code means the query ran but was refused, which is different from step 4,
  // where it did not run.
  if (const int code = result->GetResultCode()) {
    CZephLogMgr::WriteLog(lpszLogName, "HandleRequest", "GetResultCode != 0");
    const CString codeText = result->GetErrorCode() ? result->GetErrorCode() : "";
    const CString msgText = result->GetMessageText() ? result->GetMessageText() : "";
    // The deal manager gets the first try at wording the code. Only if it has no text are the
    // result's own code and message used, and step 5 is left for a refusal with neither.
    if (DealMgr()->XferErrorCode(code, out.strText)) return out;
    if (!codeText.IsEmpty() || !msgText.IsEmpty()) {
      out.strText = FormatOrderError(codeText, msgText, "\r\n");
      return out;
    }
    out.nFailStep = 5;
    return out;
  }
  if (fut) {
    ITSResultTFXQueryOrderDetail* typed = nullptr;
    if (!QuillPResult_TFXQueryOrder(result.Get(), &typed) || !typed) {
      CZephLogMgr::WriteLog(lpszLogName, "QuillPResult_TFXQueryOrder", "FAIL");
      out.nFailStep = 6;
      return out;
    }
    // The code comes first here and the message follows it directly: 656 + 16 = 672.
    ReadFirst<QUILLP_TFX_QUERYORDERDETAIL_RECORD>(typed, out, lpszLogName, 656, 672);
    // ReadFirst has copied the texts into strings, so the typed result is no longer needed.
    typed->Release();
  } else {
    ITSResultQueryOrderDetail* typed = nullptr;
    if (!QuillPResult_QueryOrder(result.Get(), &typed) || !typed) {
      CZephLogMgr::WriteLog(lpszLogName, "QuillPResult_QueryOrder", "FAIL");
      out.nFailStep = 6;
      return out;
    }
    // In this record the message stands before the code: 428 + 256 = 684.
    ReadFirst<QUILLP_QUERYORDERDETAIL_RECORD>(typed, out, lpszLogName, 684, 428);
    typed->Release();
  }
  return out;
}

// The order is borrowed, not copied, and must stay alive until the box has opened and asked for
// it.
CViewErrMsgBox::CViewErrMsgBox(LPCSTR lpszTSID, COrder* pOrder, CWnd* pParent)
    : CDialog(IDD, pParent), m_pOrder(pOrder), m_strTSID(lpszTSID ? lpszTSID : "") {}

// This form leaves m_pOrder null, which is what makes OnInitDialog use the two texts.
CViewErrMsgBox::CViewErrMsgBox(LPCSTR lpszTSID, LPCSTR lpszFirst, LPCSTR lpszSecond, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_strTSID(lpszTSID ? lpszTSID : ""),
      m_strFirst(lpszFirst ? lpszFirst : ""),
      m_strSecond(lpszSecond ? lpszSecond : "") {}

void CViewErrMsgBox::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MESSAGE, m_message);
}

CString CViewErrMsgBox::QueryOrderMessage() {
  if (!m_pOrder) return CString();
  // This call blocks until the back office has answered or failed.
  const OrderErrorAnswer a = QueryOrderError(*m_pOrder, m_strTSID, "CViewErrMsgBox");
  CString text;
  // A failure step is shown as a number in a fixed text. If the answer has no step, text or
  // record, the result is empty and so is the box.
  if (a.nFailStep) {
    text.Format(Str(62510), a.nFailStep);
  } else if (!a.strText.IsEmpty()) {
    text = a.strText;
  } else if (a.bHasRecord) {
    text = FormatOrderError(a.strCode, a.strMessage, "\r\n");
  }
  return text;
}

BOOL CViewErrMsgBox::OnInitDialog() {
  // The base call runs the data exchange that attaches m_message, so it must come before any use
  // of that control.
  CDialog::OnInitDialog();
  // Without an order the second text is the code and the first the message.
  m_strShown = m_pOrder ? QueryOrderMessage() : FormatOrderError(m_strSecond, m_strFirst, "\r\n");
  FitToText(m_strShown);
  m_message.SetWindowText(m_strShown);
  return TRUE;
}

void CViewErrMsgBox::FitToText(const CString& text) {
  CClientDC dc(this);
  // Measured in the dialog's font; with the device context's default font the widths would not fit
  // the text shown.
  CFont* old = dc.SelectObject(GetFont());
  int width = 0;
  const int cut = text.Find("\r\n");
  if (cut >= 0)
    width = std::max(dc.GetTextExtent(text.Left(cut)).cx, dc.GetTextExtent(text.Mid(cut + 2)).cx);
  else
    width = dc.GetTextExtent(text).cx;
  if (old) dc.SelectObject(old);
  const int w = width + 14;
  CRect rcMsg;
  m_message.GetWindowRect(&rcMsg);
  // The box only ever grows; a short text keeps the layout of the template.
  if (w < rcMsg.Width()) return;
  m_message.SetWindowPos(nullptr, 0, 0, w, rcMsg.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect rcDlg;
  GetWindowRect(&rcDlg);
  // A text 300 wide gives a message control of 314 and a dialog of 328, with the OK button centred
  // on 164. Heights do not change.
  SetWindowPos(nullptr, 0, 0, w + 14, rcDlg.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (CWnd* ok = GetDlgItem(IDOK)) {
    CRect rcOk;
    ok->GetWindowRect(&rcOk);
    // The button's rectangle is in screen coordinates, while SetWindowPos places a child in those
    // of its parent.
    ScreenToClient(&rcOk);
    ok->SetWindowPos(nullptr, (w + 14) / 2 - rcOk.Width() / 2, rcOk.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}
