#include "Order.h"

int COrder::GetMaxVol(const CStockKey* /*pKey*/) const {
  if (m_nMaxVol > 0) return m_nMaxVol;
  // Exchange limits of one order: 499 lots of securities, 100 contracts of
  // futures and options (deal kinds 1, 2, 3 and 6).
  switch (m_nDealKind) {
    case 1:
    case 2:
    case 3:
    case 6: return 100;
    default: return 499;
  }
}

int COrder::GetQuillInt(int nQuill) const {
  switch (nQuill) {
    case QUILL_TT: return m_nTradeType;
    case QUILL_BS: return (unsigned char)m_cBS;
    case QUILL_OT: return m_nOrderType;
    default: return 0;
  }
}

CString COrder::GetQuillText(int nQuill) const {
  CString s;
  switch (nQuill) {
    case QUILL_TT: s.Format("%d", m_nTradeType); break;
    case QUILL_BS: s = CString(m_cBS, 1); break;
    case QUILL_OT: s.Format("%d", m_nOrderType); break;
    case QUILL_SYMBOL: s = m_strSymbolID; break;
    default: break;
  }
  return s;
}
