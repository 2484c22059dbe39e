#pragma once
// One dealer's quote row: a dealer code, its names from the quote cache's
// information table, a quantity and a price, with the texts and colours a
// quote window draws it in.
#include <afx.h>

class CStockKey;

class DealerQuoteRow {
 public:
  static constexpr int kNoPrice = static_cast<int>(0x80000000);

  DealerQuoteRow() = default;
  virtual ~DealerQuoteRow() = default;

  void Reset();
  void SetInfoKind(int nKind) { m_nInfoKind = nKind; }
  void Set(LPCSTR lpszCode, double dQuantity, int nPrice);
  // The names of the code from information table (info kind) for the key's
  // symbol; kind 5 keeps a short name of at most four double-byte characters.
  // FALSE (names empty) without a key, a code or a row.
  BOOL ResolveNames(CStockKey* pKey);

  CString GetCode() const { return m_strCode; }
  CString GetName(int nIndex = 0) const { return nIndex >= 0 && nIndex < 4 ? m_strNames[nIndex] : CString(); }
  double GetQuantity() const { return m_dQuantity; }
  int GetPrice() const { return m_nPrice; }
  CString GetQuantityText() const;
  // "--" without a price.
  CString GetPriceText(CStockKey* pKey) const;
  // Scheme numbers of the text and background: 347 on 31 and 348 on 33 at
  // the limits (fields 10, 11), else 28, 29 or 27 against the reference (6) on 20.
  void GetColors(CStockKey* pKey, int* pText, int* pBack) const;

 private:
  CString m_strCode;
  CString m_strNames[4];
  double m_dQuantity = 0;
  int m_nPrice = kNoPrice;
  int m_nInfoKind = 1;
};
