#pragma once
// The library's trade settings (DealMgr()->GetTradeSetting()): the price
// settings of each trade kind, where picked orders go, the after-setting
// words of the account kinds, odd-share splitting, and the trade-safety
// switches, limits and product lists. Kept in TradeSetting.xml of the
// user's data folder (LoadSetting reads it; SaveTradeSetting and Term write it).
#include <afx.h>
#include <afxtempl.h>

#include <memory>

// One trade kind's settings (kinds 0-6 are the library's).
class CTPSettingType {
 public:
  int GetRTBSType() const { return m_nRTBSType; }
  void SetRTBSType(int nType) { m_nRTBSType = nType; }
  int GetBarPriceType() const { return m_nBarPriceType; }
  void SetBarPriceType(int nType) { m_nBarPriceType = nType; }
  int GetShowBarRTPrice() const { return m_nShowBarRTPrice; }
  void SetShowBarRTPrice(int nShow) { m_nShowBarRTPrice = nShow; }
  bool operator==(const CTPSettingType&) const = default;

 private:
  int m_nRTBSType = 0;
  int m_nBarPriceType = 0;
  int m_nShowBarRTPrice = 0;
};

// The trade-safety settings. Of these the order check applies the two
// product lists to stock orders (switch bit 4: blocked products refused;
// bit 5: only allowed products taken); the other switches and the limits
// are kept and handed back.
class CTradeSafeSetting {
 public:
  enum { MAX_PRODUCTS = 20 };
  enum { STOCK_SW_BLOCKED = 0x10, STOCK_SW_ALLOWED_ONLY = 0x20 };

  CTradeSafeSetting() = default;
  CTradeSafeSetting(const CTradeSafeSetting& other) { *this = other; }
  CTradeSafeSetting& operator=(const CTradeSafeSetting& other);
  bool operator==(const CTradeSafeSetting& other) const;

  // In this member order.
  int m_nStockSwitch = 0;
  int m_nFutSwitch = 0;
  int m_nStockLimit1 = 100;
  int m_nFutLimit = 100;
  int m_nStockLimit2 = 100;
  int m_nStockOption = 0;
  int m_nFutOption = 0;

  void GetArNoProd(CStringArray& ar) const { ar.Copy(m_arNoProd); }
  void SetArNoProd(const CStringArray& ar) { m_arNoProd.Copy(ar); }
  void GetArUseProd(CStringArray& ar) const { ar.Copy(m_arUseProd); }
  void SetArUseProd(const CStringArray& ar) { m_arUseProd.Copy(ar); }

  // Why a new stock order for the symbol is refused (empty when it is not).
  CString CheckProduct(LPCSTR lpszSymbolID) const;

 private:
  CStringArray m_arNoProd, m_arUseProd;
};

class CTradePriceSetting {
 public:
  enum { KIND_COUNT = 7 };
  // The after-setting bits; AFTER_DEFAULT marks a word that follows the
  // service's trade defaults.
  enum { AFTER_0002 = 0x002, AFTER_0100 = 0x100, AFTER_0200 = 0x200, AFTER_0400 = 0x400, AFTER_DEFAULT = 0x800 };

  CTradePriceSetting();
  CTradePriceSetting(const CTradePriceSetting& other);
  CTradePriceSetting& operator=(const CTradePriceSetting& other);
  virtual ~CTradePriceSetting();
  bool operator==(const CTradePriceSetting& other) const;

  // Null for a kind outside 0..6.
  CTPSettingType* GetTPSettingType(int nKind);
  const CTPSettingType* GetTPSettingType(int nKind) const;

  // In this member order: where picked orders go (0 the docking trade pane),
  // the quote board's double-click mode, the after-setting words.
  int m_nToBarMode = 0;
  int m_nSecondMode = 0;
  int m_nAfterStock = AFTER_DEFAULT;
  int m_nAfterFutures = AFTER_DEFAULT;
  int m_nAfterHK = AFTER_DEFAULT;

  int GetSplitOdd() const { return m_nSplitOdd; }
  void SetSplitOdd(int n) { m_nSplitOdd = n; }
  // 1..999; 0 means none set (the sheet shows 999).
  int GetSplitOddVol() const { return m_nSplitOddVol; }
  void SetSplitOddVol(int n) { m_nSplitOddVol = n; }
  int GetPriceToOrder() const { return m_nPriceToOrder; }
  void SetPriceToOrder(int n) { m_nPriceToOrder = n; }

  // The safety settings this object owns; never null.
  CTradeSafeSetting* m_pSafeSetting;

  // TradeSetting.xml. Load keeps the current values for what the file lacks
  // and FALSE leaves everything as it was. Save writes beside and renames.
  BOOL LoadFile(LPCSTR lpszPath);
  BOOL SaveFile(LPCSTR lpszPath) const;
  CString ToXml() const;
  BOOL FromXml(LPCSTR lpszXml);

 private:
  CTPSettingType m_types[KIND_COUNT];
  int m_nSplitOdd = 0;
  int m_nSplitOddVol = 0;
  int m_nPriceToOrder = 1;
  std::unique_ptr<CTradeSafeSetting> m_safe;
};
