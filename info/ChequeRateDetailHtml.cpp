/*
 * Loads the filter page into the browser control and carries texts between page and native
 * windows. BuildStartUrl and SetStartHeaders must come before Init, which reads both to choose and
 * request the page. The page answers through OnExternalCommand, which leads to ApplyFilter and the
 * target window, or through the rate operations, which also use the three kept texts. Those kept
 * texts are separate from what ApplyFilter is given: ApplyFilter alone does not change them.
 */
#include "ChequeRateDetailHtml.h"

#include <unistd.h>
#include <zwin/Folders.h>

#include "ZephLog.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

void ZEVChequeRateDetailHtmlWnd::BuildStartUrl(LPCSTR lpszHtmlServer) {
  m_strStartUrl.Empty();
  if (!lpszHtmlServer || !*lpszHtmlServer) return;
  m_strStartUrl.Format("http://[PELO.HTMLSERVER]/peloweb/zephv1.aspx?a=S&c=%d", GetStartPageCode());
  // The server name goes in after Format, so a "%" in it is not read as a format.
  m_strStartUrl.Replace("[PELO.HTMLSERVER]", lpszHtmlServer);
}

BOOL ZEVChequeRateDetailHtmlWnd::Init() {
  if (!m_hWnd) return FALSE;
  SetHtmlExternal(this);
  SetContextMenu(FALSE);
  SetScroll(FALSE);
  // A start address rules out the local page: when Navigate fails here, Init returns FALSE and
  // does not try the install folder.
  if (!m_strStartUrl.IsEmpty()) {
    // The host's page asks for the kept texts itself.
    m_strExtraHeaders = m_strStartHeaders;
    const LPCSTR headers = m_strStartHeaders.IsEmpty() ? nullptr : (LPCSTR)m_strStartHeaders;
    if (Navigate(m_strStartUrl, 0, nullptr, headers, nullptr, 0)) return TRUE;
    Log()(8).Write("%s::Init - the host's filter page cannot be shown", LogName());
    return FALSE;
  }
  const std::string path = zwin::ProgramDir() + "/" + static_cast<LPCSTR>(GetPageFile());
  if (::access(path.c_str(), R_OK) != 0) {
    Log()(8).Write("%s::Init - the filter page is not in the install folder", LogName());
    return FALSE;
  }
  const CString query = GetPageQuery();
  const std::string url = "file://" + path + (query.IsEmpty() ? "" : "?" + std::string(query));
  if (!Navigate(url.c_str())) {
    Log()(8).Write("%s::Init - the filter page cannot be shown", LogName());
    return FALSE;
  }
  return TRUE;
}

void ZEVChequeRateDetailHtmlWnd::SetTradeDate(LPCSTR lpszDate) {
  m_strTradeDate = lpszDate ? lpszDate : "";
  // The date is kept even without a window, so a page loaded later can still ask for it as
  // "TradeDate".
  if (!m_hWnd) return;
  CStringArray args;
  args.Add(m_strTradeDate);
  FireEvent("chgTradeDateChange", &args);
  Invalidate(FALSE);
}

UINT ZEVChequeRateDetailHtmlWnd::CheckFilterInputs(LPCSTR lpszRange, LPCSTR lpszKinds, LPCSTR lpszSelection) {
  const CString range = lpszRange ? lpszRange : "";
  // SpanIncluding stops at the first other character: "10,1,180" spans all 8 and passes, while
  // "10-1" spans 2 of 4 and is refused. The range therefore never adds a "-" to the joined text.
  if (range.IsEmpty() || range.SpanIncluding("0123456789,").GetLength() != range.GetLength()) return 60311;
  if (!lpszKinds || !*lpszKinds) return 60309;
  if (!lpszSelection || !*lpszSelection) return 60310;
  return 0;
}

UINT ZEVChequeRateDetailHtmlWnd::ApplyFilter(LPCSTR lpszRange, LPCSTR lpszKinds, LPCSTR lpszSelection) {
  const UINT nRefused = CheckFilterInputs(lpszRange, lpszKinds, lpszSelection);
  if (nRefused) {
    ShowFilterMessage(nRefused);
    return nRefused;
  }
  CString text;
  text.Format("%s-%s-%s", lpszRange, lpszKinds, lpszSelection);
  // SendMessage waits for the receiver, so the pointer to the local text holds during the call
  // only; a receiver must copy what it keeps. Without a live target the text is only logged as
  // undelivered, and the result is still 0.
  if (m_hTarget && ::IsWindow(m_hTarget))
    ::SendMessage(m_hTarget, WM_TS_SET_FILTER, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
  else
    Log()(8).Write("ZEVChequeRateDetailHtmlWnd::ApplyFilter - no list to filter");
  return 0;
}

void ZEVChequeRateDetailHtmlWnd::SplitParts(const CString& strText, char chSep, CStringArray& parts) {
  parts.RemoveAll();
  for (int start = 0;;) {
    const int at = strText.Find(chSep, start);
    // "a--b" gives "a", "" and "b", and an empty text gives one empty part.
    parts.Add(at < 0 ? strText.Mid(start) : strText.Mid(start, at - start));
    if (at < 0) break;
    start = at + 1;
  }
}

void ZEVChequeRateDetailHtmlWnd::OnExternalCommand(LPCSTR lpszText) {
  CString text = lpszText ? lpszText : "";
  text.Remove('\r');
  CStringArray parts;
  SplitParts(text, '\n', parts);
  // "Apply", "10,1,180", "1,2" and "1" on four lines pass; a newline after the last makes a fifth
  // part and the command is refused.
  if (parts.GetSize() != 4 || parts[0] != "Apply") {
    Log()(8).Write("%s - the page asked for something unknown", LogName());
    return;
  }
  ApplyFilter(parts[1], parts[2], parts[3]);
}

void ZEVChequeRateDetailHtmlWnd::GetExternalValue(LPCSTR lpszName, CString& strValue) {
  if (lpszName && CString(lpszName) == "TradeDate") strValue = m_strTradeDate;
}

void ZEVChequeRateDetailHtmlWnd::ShowFilterMessage(UINT nID) { AfxMessageBox(nID, MB_OK | MB_ICONEXCLAMATION); }

void ZEVChequeRateDetailHtmlWnd::SetParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) {
  m_strParam1 = lpszA ? lpszA : "";
  m_strParam2 = lpszB ? lpszB : "";
  m_strParam3 = lpszC ? lpszC : "";
}

CString ZEVChequeRateDetailHtmlWnd::GetParamText() const {
  // The starting values give "10,1,180-1,2,3,4,5-1,2,1".
  if (m_strParam1.IsEmpty() || m_strParam2.IsEmpty() || m_strParam3.IsEmpty()) return CString();
  return m_strParam1 + "-" + m_strParam2 + "-" + m_strParam3;
}

void ZEVChequeRateDetailHtmlWnd::SetRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) {
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  if (!pParent) return;
  const UINT nRefused = CheckFilterInputs(lpszA, lpszB, lpszC);
  if (nRefused) {
    ShowFilterMessage(nRefused);
    return;
  }
  CString text;
  text.Format("%s-%s-%s", lpszA, lpszB, lpszC);
  pParent->SendMessage(WM_TS_SET_FILTER, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
  // Kept only after the parent has handled the message, so refused texts never replace the old
  // ones, and a handler that asks for the kept texts still gets the old ones.
  SetParams(lpszA, lpszB, lpszC);
}

void ZEVChequeRateDetailHtmlWnd::ApplyRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) {
  // Kept before the check, unlike SetRateParams: refused texts stay kept.
  SetParams(lpszA, lpszB, lpszC);
  ApplyFilter(lpszA, lpszB, lpszC);
}

void ZEVChequeRateDetailHtmlWnd::GetRateParams(LPCSTR, LPCSTR, LPCSTR, CString& strOut) {
  const CString text = GetParamText();
  // With one text empty, strOut keeps what the caller put in it. The message below is posted
  // either way and handled after this call returns.
  if (!text.IsEmpty()) strOut = text;
  if (m_hWnd) PostMessage(kMsgContentChanged, 0, 0);
}

void ZEVChequeRateDetailHtmlWnd::GetRateParams2(LPCSTR lpszX, LPCSTR lpszY, LPCSTR lpszZ, CString& strOut) {
  GetRateParams(lpszX, lpszY, lpszZ, strOut);
}
