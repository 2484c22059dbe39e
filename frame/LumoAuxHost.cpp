/*
 * Answers the alert libraries' small requests by handing them to the program's own services and
 * shaping the results. Symbol requests go through SymbolRecord, which copies one proxy record, and
 * Field, which turns its fixed-size text into a string. The ordered comparisons both build on
 * IsEqual, so one tolerance governs them. Nothing is kept between calls.
 */
#include "LumoAuxHost.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "DealMgr.h"
#include "HtmlMessageDlg.h"
#include "TradeUtil.h"
#include "MgrQuill.h"
#include "ResText.h"
#include "TradeSvcSorrel2.h"
#include "VeltProxy.h"

namespace {

constexpr double kTolerance = 0.0001;
const UINT kIdsAppTitle = 57344;

// The proxy's record of one symbol id; FALSE when it knows none.
BOOL SymbolRecord(LPCSTR lpszID, SymbolInfo& info) {
  std::memset(&info, 0, sizeof info);
  if (!lpszID || !*lpszID) return FALSE;
  SymbolInfo* infos = nullptr;
  int count = 0;
  // The array belongs to this function after the call, so the first record is copied out before
  // the array is freed. On failure info stays zeroed.
  const BOOL ok = VeltGetSymbolInfos(lpszID, &infos, &count) && infos && count > 0 && infos[0].id[0];
  if (ok) info = infos[0];
  delete[] infos;
  return ok;
}

// Copies at most 63 bytes into a zeroed buffer, so a field that fills its whole width still ends
// properly.
CString Field(const char* p, size_t n) {
  char text[64] = {};
  std::memcpy(text, p, n < sizeof text - 1 ? n : sizeof text - 1);
  return text;
}

}  // namespace

CString CLumoAuxHost::FormatNumber(double dValue) {
  CString text;
  text.Format("%.4f", dValue);
  if (text.Find('.') >= 0) {
    // 2.5 goes "2.5000" to "2.5"; 100 goes "100.0000", "100.", "100". The point stops the first
    // trim, which keeps the zeros of 100.
    text.TrimRight('0');
    text.TrimRight('.');
  }
  // A tiny negative such as -0.00001 prints as "-0.0000" and arrives here as "-0".
  if (text == "-0") text = "0";
  return text;
}

CString CLumoAuxHost::GetActiveServiceName() {
  CMgrQuill* quill = GetMgrQuill();
  const CString tsid = CDealMgr::GetActServiceTSID();
  if (!quill || tsid.IsEmpty()) return CString();
  CTradeSvcSorrel2* svc = quill->GetTradeServiceByName(tsid);
  return svc ? svc->GetDispName() : CString();
}

BOOL CLumoAuxHost::IsNumericText(LPCSTR lpszText) {
  if (!lpszText || !*lpszText) return FALSE;
  int minus = 0, points = 0;
  BOOL digit = FALSE;
  for (const char* p = lpszText; *p; ++p) {
    if (*p == '-' && ++minus > 1) return FALSE;
    if (*p == '.' && ++points > 1) return FALSE;
    if (*p >= '0' && *p <= '9') digit = TRUE;
  }
  return digit;
}

BOOL CLumoAuxHost::ShowHtmlMessage(LPCSTR lpszAddress, LPCSTR lpszHtml, HWND hParent) {
  CHtmlMessageDlg dlg(hParent ? CWnd::FromHandle(hParent) : nullptr);
  if (lpszAddress && *lpszAddress)
    dlg.SetUrl(lpszAddress);
  else
    dlg.SetHtml(lpszHtml);
  dlg.SetTitle(LoadText(kIdsAppTitle));
  dlg.SetButtonMode(1);
  return dlg.DoModal() == IDOK;
}

int CLumoAuxHost::EnterModuleState(void*, void*) {
  // One module here: the program's state is the only one there is.
  return 1;
}

CString CLumoAuxHost::GetTradeID(LPCSTR lpszSymbol) {
  SymbolInfo info;
  return SymbolRecord(lpszSymbol, info) ? Field(info.code, sizeof info.code) : CString();
}

BOOL CLumoAuxHost::ResolveSymbol(HWND hWnd, LPCSTR lpszText, CString& strID, CString& strName) {
  CString id;
  if (!lpszText || !CTradeUtil::ParseSymbolInput(hWnd, lpszText, id)) return FALSE;
  SymbolInfo info;
  if (!SymbolRecord(id, info)) return FALSE;
  // Written only after both lookups succeed; a failure leaves the caller's strings alone.
  strID = id;
  strName = Field(info.name, sizeof info.name);
  return TRUE;
}

BOOL CLumoAuxHost::IsEqual(double a, double b) { return std::fabs(a - b) < kTolerance; }

BOOL CLumoAuxHost::IsGreaterOrEqual(double a, double b) { return a > b || IsEqual(a, b); }

BOOL CLumoAuxHost::IsLessOrEqual(double a, double b) { return a < b || IsEqual(a, b); }
