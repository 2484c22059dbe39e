#pragma once
// The order reports of the message service as order records: tagged texts
// (a header, 0x05, a body; items "number 0x06 value" split by 0x07) and
// fixed-column lines of at most 266 bytes. Every column is read within the
// text: a column past its end is empty. Safe on any thread.
#include <afx.h>

#include <functional>
#include <map>

#include "Order.h"

namespace orderreport {

// The status entry of a report status code: its flags (0x01 order, 0x04
// fill, 0x10 a refused request, 0x20 cancel, 0x40 change, 0x80 a failure
// that carries the order volume), its text and key template.
struct StatusInfo {
  int nFlags = 0;
  CString strText;
  CString strKeyTemplate;
};
// The status entry of a report status list (1 securities, 2 futures and
// options, 3 overseas, 4 emerging) by code; FALSE when the list has none.
using StatusLookup = std::function<BOOL(int nList, int nCode, StatusInfo& info)>;
// The lists of a trading service as the trading proxy has them.
StatusLookup ServiceStatus(LPCSTR lpszTSID);


// Results of the converters.
enum { kDropped = 0, kConverted = 1, kNotConverted = 2 };
// A tagged report of kinds 3 (securities), 4 (futures and options) and 6
// (emerging): kConverted with the order filled (its status flags, text and
// key template from the lists), kNotConverted for a kind that is taken but
// not read, kDropped for a malformed text or a class other than 2.
int ConvertTagged(LPCSTR lpszText, COrder& order, const StatusLookup& status);
// A fixed-column report of kinds 3, 4 and 6 (1, 2 and 5 are overseas, which
// no service here trades: not converted); kDropped outside 1-266 bytes.
int ConvertFixed(LPCSTR lpszText, size_t nLength, COrder& order, const StatusLookup& status);

// A report's symbol code as the program's symbol id and name (futures and
// options of the order's deal kind on ".TF"; the exchange text when it names one).
void SetReportSymbol(COrder& o, const CString& code, const CString& exchange);

// The notice key of an order: its status's key template with "[TSID]",
// "[TYPE]", "[TT]" and "[UID]" put in, else "Q:service:deal kind:trade
// type:user id:flags".
CString FormatActReportText(const COrder* pOrder, LPCSTR lpszServiceName, LPCSTR lpszUserID,
                            LPCSTR lpszKeyTemplate);

}  // namespace orderreport
