#pragma once
// What a trade notification (1174) means to a window that shows one
// account's orders: the classification the quick-trade window and the
// account views share.
#include <afx.h>

struct QUILL_NOTIFY_RECORD;

// 0 not for the account (or of another service), 1 refresh everything,
// 2 several orders changed, 3 one order changed. A null record asks for a
// refresh (1). nMask is matched against an exchange notice's category bits.
int ClassifyTradeNotify(int nKind, const QUILL_NOTIFY_RECORD* pRecord, int nMask, const CString* pActiveTSID,
                        const CString* pAccount, int nAccountKind);

// The category bits the active trading service's settings give the number
// the category text's first two characters write, for the account kind; 0
// without a text, a service or that category.
int GetNotifyCategoryMask(int nAccountKind, LPCSTR lpszCategory, int nDigits);
