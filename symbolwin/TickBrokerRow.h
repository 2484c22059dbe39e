#pragma once
// Two records of the bid/ask detail windows: one broker row of a broker
// quote list (its code, names, volume and price), and the (price, volume)
// levels of the detail table with the index of the last one in use.
#include <afxtempl.h>

class CColorScheme;
class CStockKey;

class CTickBrokerRow {
 public:
  CTickBrokerRow() { Reset(); }
  virtual ~CTickBrokerRow() = default;

  // No price, no volume, no texts, information table 1.
  void Reset();
  // The information table that names the code: 1 or 5.
  void SetInfoType(int n) { m_nInfoType = n; }
  int GetInfoType() const { return m_nInfoType; }
  void Set(const CString& strCode, double dVolume, int nPrice);
  // The names of the code from its information table: table 5 a name and
  // its short form (four double-byte characters at most), the code itself
  // when not found; other tables the name and, with bExtras, two extra texts.
  void LookupNames(CStockKey* pKey, BOOL bExtras);
  // The row's cells: name, extras or volume, price (table 5).
  void GetDisplayTexts(CString texts[], BOOL bDetailed, CStockKey* pKey) const;
  double GetVolume() const { return m_dVolume; }
  int GetPrice() const { return m_nPrice; }
  // Empty without a price.
  CString GetPriceText(CStockKey* pKey) const;
  // The price's colours: the limits, else against the reference price.
  void GetPriceColors(CColorScheme* pScheme, CStockKey* pKey, COLORREF& clrText, COLORREF& clrBack) const;

  // A name cut after its nChars-th double-byte character (the single-byte
  // characters before it stay); a shorter name stays whole.
  static CString CutAfterDoubleByteChars(const CString& strName, int nChars);

  CString m_strCode, m_strName, m_strShortName, m_strExtra1, m_strExtra2;

 private:
  double m_dVolume = 0;
  int m_nPrice = 0;
  int m_nInfoType = 1;
};

struct CTickPriceLevel {
  CTickPriceLevel() = default;
  virtual ~CTickPriceLevel() = default;
  int m_nPrice = static_cast<int>(0x80000000u);
  int m_nVolume = 0;
};

class CTickPriceLevelArray : public CArray<CTickPriceLevel, const CTickPriceLevel&> {
 public:
  // Items 0 .. the last index, lower prices first (equal prices never compare equal).
  void SortByPrice();
  int GetLastIndex() const { return m_nLastIndex; }
  void SetLastIndex(int n) { m_nLastIndex = n; }
  // Price and volume 0 for every item (bAll) or for those in use; nothing when none is.
  void ResetLevels(BOOL bAll);
  // The other's items behind these; the old size.
  int Append(const CTickPriceLevelArray& other);

 private:
  int m_nLastIndex = -1;
};
