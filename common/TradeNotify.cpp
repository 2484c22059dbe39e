/*
 * Decides how much a window showing one account must refresh for a notice. The active service has
 * to match before the notice kind is looked at; the list, match and order kinds then need the same
 * account and account kind, while login notices go by their status. Exchange notices for the
 * account also ask the service's settings for category bits.
 */
#include "TradeNotify.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "DealMgr.h"
#include "QuillProxy2.h"
#include "QuillServiceFacts.h"

namespace {

// A fixed text field of the record, which need not be NUL-ended.
template <size_t N>
CString FieldText(const char (&field)[N]) {
  return CString(field, static_cast<int>(strnlen(field, N)));
}

}  // namespace

int GetNotifyCategoryMask(int nAccountKind, LPCSTR lpszCategory, int nDigits) {
  if (!lpszCategory || !*lpszCategory) return 0;
  // With nDigits 0, "0512" is cut to "05" and read as 5; a shorter text is taken whole.
  const std::string digits(lpszCategory, strnlen(lpszCategory, nDigits > 0 ? nDigits : 2));
  const CString service = CDealMgr::GetActServiceTSID();
  if (service.IsEmpty()) return 0;
  int flags = 0;
  std::string text, key;
  if (!QuillPGetTSReportStatus(service, nAccountKind, std::atoi(digits.c_str()), &flags, text, key)) return 0;
  return flags;
}

int ClassifyTradeNotify(int nKind, const QUILL_NOTIFY_RECORD* pRecord, int nMask, const CString* pActiveTSID,
                        const CString* pAccount, int nAccountKind) {
  if (!pRecord) return 1;
  if (!pAccount || pAccount->IsEmpty() || nAccountKind == -1) return 0;
  if (!pActiveTSID || FieldText(pRecord->serviceId) != *pActiveTSID) return 0;
  const CString account = FieldText(pRecord->account);
  const bool mine = account == *pAccount && pRecord->nAccountKind == nAccountKind;
  switch (nKind) {
    case QUILL_NOTIFY_LOGIN:
      if (pRecord->login.nStatus == 300) return 1;
      return pRecord->login.nStatus == 100 && pRecord->login.nFlag != 0 ? 1 : 0;
    case QUILL_NOTIFY_EXCHANGE: {
      // An exchange notice that names no account refreshes everything, whatever nMask holds.
      if (account.IsEmpty()) return 1;
      if (!mine) return 0;
      const CString code = FieldText(pRecord->exchange.code);
      // One shared bit is enough; an unknown category gives 0 and so no refresh.
      return (nMask & GetNotifyCategoryMask(pRecord->nAccountKind, code, 2)) ? 1 : 0;
    }
    case QUILL_NOTIFY_LISTS:
    case QUILL_NOTIFY_MATCHES: return mine ? 1 : 0;
    case QUILL_NOTIFY_ORDERS: return mine ? 2 : 0;
    case QUILL_NOTIFY_ORDER: return mine ? 3 : 0;
    default: return 0;
  }
}
