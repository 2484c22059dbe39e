#pragma once
// The tick chart's intraday indicator: up to three value series of one kind,
// read from the symbol's tick lists once per list entry and folded into one
// record per minute of the day, with the value range the sub-chart's scale
// uses. It reads only what is new on each call (plus the last entry again).
#include <afxwin.h>

#include <functional>
#include <vector>

class CStockKey;

struct CTickIndRec {
  int nTime = 0;
  int nCount1 = 0;
  int nCount2 = 0;
  double dValue1 = 0;
  double dValue2 = 0;
  double dValue3 = 0;
  double dSource1 = 0;
  double dSource2 = 0;
};

struct CMinuteIndRec : CTickIndRec {
  int nFirstTick = 0;
  int nLastTick = 0;
};

class CTickIndicatorCalc {
 public:
  static constexpr double kNoValue = -2147483648.0;
  static constexpr int kMinutes = 1440;

  // What the calculator reads of a key; by default the key's own calls. A
  // test, or a variant with other data, installs its own.
  struct Reader {
    std::function<int(CStockKey*, int nList)> count;
    std::function<int(CStockKey*, int nList, int i, int nField)> field;
    std::function<int(CStockKey*, int i)> tradeTime;
    std::function<int(CStockKey*)> symbolType;
    // Quote fields and the exchange (the minute kinds' market-closed guard); unset: no guard.
    std::function<int(CStockKey*, int nField)> quoteField;
    std::function<int(CStockKey*)> exchange;
    // The double tick fields, the key's decimals and fund-flow value, the
    // next key of its chain of linked keys (null at the end) and its inner values.
    std::function<double(CStockKey*, int nList, int i, int nField)> doubleField;
    std::function<int(CStockKey*)> decimals;
    std::function<double(CStockKey*)> fundFlow;
    std::function<CStockKey*(CStockKey*)> linked;
    std::function<int(CStockKey*)> innerCount;
    std::function<int(CStockKey*, int i, int nField)> innerField;
    std::function<int(CStockKey*)> innerPreClose;
  };

  CTickIndicatorCalc(int nKind, int nValueType, int nOption, BOOL bTickMode);
  virtual ~CTickIndicatorCalc();
  CTickIndicatorCalc(const CTickIndicatorCalc&) = delete;
  CTickIndicatorCalc& operator=(const CTickIndicatorCalc&) = delete;

  void SetReader(Reader reader) { m_reader = std::move(reader); }

  // Reads what is new for the kind and folds it into the minutes.
  BOOL Calculate(CStockKey* pKey, int nKind);
  BOOL BuildMinuteSeries(CStockKey* pKey, int nKind, int nFrom, int nTo);
  // Minute of a time within the symbol's sessions; -1 without a key or for a bad time.
  int GetMinuteIndex(CStockKey* pKey, int* pTime);
  void ResetMinutes();
  // A full refresh: everything is read again, the range starts empty.
  void ResetAll();
  BOOL GetRange(int nFrom, int nTo, BOOL* pChanged);

  CTickIndRec* GetTickRecords(CTickIndRec** ppOut);
  CMinuteIndRec* GetMinuteRecords(CMinuteIndRec** ppOut);
  int GetTickCount() const { return static_cast<int>(m_arTicks.size()); }
  int GetMinuteCount() const { return m_nLastMinute + 1; }
  int GetOption() const { return m_nOption; }
  std::vector<CTickIndRec>& GetTickArray() { return m_arTicks; }
  void GetKind(int* p) const { *p = m_nKind; }
  void GetValueType(int* p) const { *p = m_nValueType; }
  void GetValueRange(double* pMax, double* pMin) const {
    *pMax = m_dMaxValue;
    *pMin = m_dMinValue;
  }
  static int GetSeriesCount(int nValueType) { return nValueType >= 1 && nValueType <= 3 ? nValueType : 0; }
  int m_nReadCount = 0;

 private:
  enum class Form { None, Pair, Triple, Single, Counts, FundFlow };
  enum class Derived { None, Ratio, RatioBoth, RatioSecond, Diff, DiffNonNeg, DiffSecond, DiffFirst, Hundredths,
                       RatioHundredths, RatioSecondHundredths, Sources, Averages, AveragesRatio, Share };
  struct KindRule {
    int kind;
    int list, indexList;  // indexList: the list of index symbols (0: the same)
    Form form;
    int a, b, c;
    bool strict;
    Derived derived;
  };
  static const KindRule* FindRule(int nKind);
  BOOL ReadList(CStockKey* pKey, const KindRule& r, int* pDerivedFrom);
  // Kinds 67, 68, 72: two fields of list 55 less the running volume of list 51 at the same time.
  BOOL ReadDifferences(CStockKey* pKey, int nFieldA, int nFieldB);
  // Kinds 74-77: the minutes straight from list 55's running totals (sums, or increments since the last minute).
  BOOL ReadMinuteTotals(CStockKey* pKey, int nKind);
  void Derive(const KindRule& r, int from);
  // Where a read of n entries starts: the old read count, or the last entry again.
  int StartIndex(int n) const;
  // Kinds 21, 22: list 8's count as a share of list 2's (index symbols only).
  BOOL ReadShare(CStockKey* pKey, int nField8, int nField2);
  // Kinds 37, 63: list 55's double field 644 scaled to the key's decimals.
  BOOL ReadScaledDouble(CStockKey* pKey, bool bNegate);
  // Kind 44: the key's inner values, built whole on every call.
  BOOL ReadInnerValues(CStockKey* pKey);
  // Kind 64: field 357 of list 38 of the first key along the linked chain that has it.
  BOOL ReadLinked(CStockKey* pKey);
  // Kind 78: list 55's double field 976 straight into the minutes.
  BOOL ReadMinuteDouble(CStockKey* pKey);

  int m_nKind;
  int m_nValueType;
  double m_dMaxValue;
  double m_dMinValue;
  int m_nOption;
  BOOL m_bTickMode;
  int m_nLastMinute = -1;
  std::vector<CTickIndRec> m_arTicks;
  std::vector<CMinuteIndRec> m_arMinutes;
  std::vector<bool> m_minuteFolded;
  Reader m_reader;
};
