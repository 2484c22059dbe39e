#pragma once
// One execution (match report) as the bar, the pane and the strip show it,
// parsed from the message service's fixed-width execution lines: type 10
// (securities, at most 77 characters) and type 11 (futures and options, one
// or two legs, at most 94); its identity key, by which a line told again is
// known; and the text colour of each of its columns (1 time, 2 order number,
// 3 account, 4 market, 5 name, 6 side, 7 price, 8 quantity).
#include <afxwin.h>

#include <vector>

class CMatchReportItem {
 public:
  static constexpr int kNoPrice = static_cast<int>(0x80000000);
  static constexpr int kStockLineLength = 77;
  // The longest lines: a securities line carries its order, source and note
  // after the fill (read within the 77 above), a futures line its source and
  // note after the 94 read here.
  static constexpr int kStockOrderLineLength = 105;
  static constexpr int kFutLineLength = 97;

  CMatchReportItem() = default;
  CMatchReportItem(const CMatchReportItem&) = default;
  // The lists shift their items on every insertion: moved, not copied.
  CMatchReportItem(CMatchReportItem&&) noexcept = default;
  CMatchReportItem& operator=(CMatchReportItem&&) noexcept = default;
  CMatchReportItem& operator=(const CMatchReportItem& other) {
    CMatchReportItem copy(other);
    Swap(copy);
    return *this;
  }
  void Swap(CMatchReportItem& other);

  // line: the 77-character buffer of a type-10 line (shorter lines zero-filled).
  int ParseStockLine(const char* line, int nLineIndex, const CString& strSourceID);
  // One leg (0 or 1) of a type-11 line; 0 for a null line.
  int ParseFutLegLine(const char* line, int nLeg, int nLineIndex, const CString& strSourceID);
  // Both legs of a two-leg type-11 line as one row; 0 for a null line.
  int ParseFutComboLine(const char* line, int nLineIndex, const CString& strSourceID);
  void SetTradeType(char c);
  CString MakeKey() const;

  int GetTime(CString& out) const { out = m_strTime; return m_nTime; }
  int GetTimeValue() const { return m_nTime; }
  int GetAccount(CString& out) const { out = m_strAccount; return m_nAccount; }
  const CString& GetAccountText() const { return m_strAccount; }
  int GetMarket(CString& out) const { out = m_strMarket; return m_nMarket; }
  int GetSide(CString& out) const { out = m_strSide; return m_nSide; }
  // Every side text an execution can show (the side, the stock's order type
  // or the future's open/close and time in force): the list's column fits them.
  static std::vector<CString> SideTexts();
  CString GetOrderNo() const { return m_strOrderNo; }
  CString GetSourceID() const { return m_strSourceID; }
  CString GetSymbol() const { return m_strSymbol; }
  CString GetName() const { return m_strName; }
  CString GetPriceText() const { return m_strPrice; }
  CString GetQtyText() const { return m_strQty; }
  CString GetNote() const { return m_strNote; }
  void SetNote(const CString& s) { m_strNote = s; }
  int GetDate() const { return m_nDate; }
  int GetPrice() const { return m_nPrice; }
  int GetLimitUp() const { return m_nLimitUp; }
  int GetLimitDown() const { return m_nLimitDown; }
  int GetKind() const { return m_nKind; }
  int GetQty() const { return m_nQty; }
  int GetSeqNo() const { return m_nSeqNo; }
  int GetTradeType() const { return m_nTradeType; }
  int GetLineIndex() const { return m_nLineIndex; }
  BOOL IsSecondLeg() const { return m_bSecondLeg; }

 private:
  void SetMarketCode(int code);
  void SetSideChar(char side, int code);
  void FormatTime();
  // "%.7d" of the account; account 0 shows as empty unless bZeroShown.
  void SetAccount(int nAccount, BOOL bZeroShown);
  void ConvertSymbol(const CString& code);
  void TakeLimitPrices();
  void FormatQty(BOOL bOddPrefix);
  CString FutSuffix(const char* line, int length) const;

  int m_nDate = 0;
  int m_nTime = 0;
  int m_nAccount = 0;
  int m_nMarket = 0;  // 0 none, 1 listed and OTC, 2 futures and options (88), 3 code 4, 4 code 3
  int m_nSide = 0;    // 1/2 buy/sell of market 88, 3/4 of the others
  int m_nLimitUp = 0;
  int m_nLimitDown = 0;
  int m_nPrice = 0;
  BOOL m_bSecondLeg = FALSE;
  int m_nLineIndex = 0;
  CString m_strSourceID, m_strTime, m_strOrderNo, m_strAccount, m_strMarket, m_strSide, m_strSymbol, m_strName,
      m_strPrice, m_strQty, m_strNote;
  int m_nKind = 0;  // 4 market code 88, else 1
  int m_nQty = 0;
  int m_nSeqNo = 0;
  int m_nTradeType = -1;
};

// The text colour of an execution's column by the colour scheme's palette.
class CMatchColumnColor {
 public:
  void SetScheme(int nScheme) { m_nScheme = nScheme; }
  COLORREF GetColor(int nColumn, int nSide) const;

 private:
  int m_nScheme = -1;
};
