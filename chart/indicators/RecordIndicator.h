#pragma once
// The record-value indicators: they show the quote cache's indicator
// records of one data kind (investor flows, margin, open interest, option
// measures ...) rather than computing from prices. The model keeps the
// records of the indicator's data type (for a keyed id under its key text)
// in a data series aligned to its bars, one record a bar (date 0: none),
// and each pass lays them into the bars' extra values; a class turns each
// record's values into its outputs. Every update recomputes all bars (the records are few and a
// record's value may change anywhere in the day).
#include <functional>

#include "TAIndicator.h"

// One record aligned to a bar: its date (0 for a bar without one) and up to
// four values (0 where the kind holds fewer).
struct CTARecord {
  int date = 0;
  double v[4] = {0, 0, 0, 0};
  double e(int j) const { return j >= 0 && j < 4 ? v[j] : 0; }
};

// How a class names its outputs.
enum class ERecordNames {
  kSingle,     // one text for every output
  kPerOutput,  // outputs 0..2 each their own
  kPair,       // outputs 0 and 1
  kSpecial,    // the class says
};

struct RecordIndicatorInfo {
  int nID;
  int nStyle;      // draw style
  int nHeader;     // the name and inspector header
  ERecordNames names;
  int nNames[3];   // output name string ids
};
// The table row of a record-value id; null for another id.
const RecordIndicatorInfo* FindRecordIndicatorInfo(int nID);

class CTARecordIndicator : public CTAIndicator {
 public:
  // Draw styles of these classes beyond the base's.
  enum {
    kStyleTwoRanges = 5,     // lines 0 and 1, then output 2 in its own range
    kStyleGapLine = 8,       // line of output 0
    kStyleHistogram1 = 13,   // output 1 as columns from 0 under the line of output 0
    kStyleTwoColour = 14,    // output 0 up, output 1 down, the line of output 2
    kStyleRecordColumns = 16,
    kStyleBoxes = 17,        // columns of output 0
    kStyleBoxesLine = 19,    // columns of output 0, output 1 rescaled over them
  };

  CTARecordIndicator(int nID, std::vector<int> params, const char* pszKey = "");

  // The quote cache's data type of the records.
  int GetDataKind() const;
  // The key the records belong to (empty: the chart's symbol).
  const CString& GetKeyText() const { return m_strKey; }
  void SetKeyText(const char* psz) { m_strKey = psz ? psz : ""; }
  // The chart symbol's type code when the model made the indicator.
  void SetSymbolType(int n) { m_nSymbolType = n; }
  int GetSymbolType() const { return m_nSymbolType; }
  void SetRecords(std::vector<CTARecord> records) { m_records = std::move(records); }
  const std::vector<CTARecord>& GetRecords() const { return m_records; }
  // The newest record, to be replaced by the live value; null without records.
  CTARecord* GetNewestRecord() { return m_records.empty() ? nullptr : &m_records.back(); }

  BOOL Calculate(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int nKind) override;
  BOOL CalculateInstant(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int, int nKind) override {
    return Recalculate(pKey, bars, nCount, nStart, nKind);
  }

  int GetDrawStyle() const override;
  int GetShownOutputCount() const override;
  CString GetName() const override;
  CString GetOutputName(int k) const override;
  int GetLineColor(int k) const override;
  CString FormatValue(const CTAObj* pObj, double v) const override;
  CString FormatOutputValue(const CTAObj* pObj, double v, int k) const override;
  bool FormatAxisLabel(const CTAObj* pObj, double v, double dStep, double dMax, double dMin,
                       CString* pOut) const override;
  BOOL GetRange(int nFirst, int nLast, double* pMax, double* pMin) const override;
  void Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
            int nBodyWidth) override;
  // The value axis may reach below 0 (id 36's signed values).
  virtual bool AllowNegativeRange() const { return false; }

  static CString LoadText(int nID);

 protected:
  // The class's rule over bars 0..nCount-1 (records as many); FALSE fails the pass.
  virtual BOOL Compute(const CTABarArray& bars, int nCount) = 0;
  // Record i as the model's pass handed it: bar i's date and the extra
  // values its record kind holds (the bar array the running Calculate reads).
  CTARecord Rec(int i) const;
  // The direct shape: the record stamped with its bar's record date and time 0.
  void WriteDirect(int i, double a, double b, double c);
  // The formula shape: values only (the stamp of the bar stays).
  void WriteValues(int i, double a, double b, double c);
  // Columns of output k (times sign) from the value 0, or the bottom when 0
  // lies below, in the colour number fnColor gives bar i.
  void DrawColumns(CDC* pDC, const CTAObj* pObj, const CRect& rc, int k, double sign, int nFirst, int nLast,
                   double dMax, double dMin, int nBodyWidth, const std::function<int(int)>& fnColor) const;
  // The shown bars of first..last with a value of output k, and the values.
  void CollectPoints(int k, int nFirst, int nLast, std::vector<int>* pBars, std::vector<double>* pValues) const;
  // Output k's line mapped into its own range over the shown bars.
  void DrawOwnRangeLine(CDC* pDC, const CTAObj* pObj, const CRect& rc, int k, int nFirst, int nLast, double dMax,
                        double dMin, bool bIntoRange) const;

  const RecordIndicatorInfo* m_pInfo;
  CString m_strKey;
  int m_nSymbolType = 0;
  std::vector<CTARecord> m_records;
  const CTABarArray* m_pInput = nullptr;
  int m_nInputValues = 0;  // the values a record of the running Calculate's kind holds
};

// A record-value id's class; nullptr for another id.
std::shared_ptr<CTAIndicator> CreateRecordIndicator(int nID, const std::vector<int>& params, const char* pszKey);
bool IsRecordIndicatorID(int nID);
