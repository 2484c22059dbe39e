#pragma once
// The typed columns of the report grids. The definition tables name the
// column class; the class decides how a cell of the column is edited (check
// box, fixed choices, free numeric entry with a drop-down, price kinds) and
// may carry a value picker that the spin items open.
#include <XTPReportControl.h>

class CZephtPicker;

class CZephtReportCol : public CXTPReportColumn {
  DECLARE_DYNCREATE(CZephtReportCol)

 public:
  CZephtReportCol() = default;
  ~CZephtReportCol() override;

  // Sets the column up as the toolkit's constructor would for these values,
  // then as its class edits (InitEditStyle); BuildZephtReportColumns passes
  // the definition record's fields. TRUE.
  virtual BOOL InitColumn(int nItemIndex, CString strCaption, int nWidth, int nSecondWidth, int nIconID,
                          BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible, BOOL bAutoSize);

  // The picker is owned (deleted when replaced and with the column). A null
  // picker is refused (FALSE, nothing changes) unless bAllowNull.
  BOOL SetPicker(CZephtPicker* pPicker, BOOL bAllowNull = FALSE);
  CZephtPicker* GetPicker() const { return m_pPicker; }
  // 0 by caption, 1 by order type then side, 2 by trade type.
  void SetTypeSort(int nMode) { m_nTypeSort = nMode; }
  int GetTypeSort() const { return m_nTypeSort; }
  int GetSecondWidth() const { return m_nSecondWidth; }

 protected:
  // The class's editing (edit options, auto-size) over the fresh options
  // InitColumn made; the plain column keeps them as they are.
  virtual void InitEditStyle() {}
  // Free entry with the drop-down button, never auto-sized.
  void SetDropDownEntry();

  CZephtPicker* m_pPicker = nullptr;
  int m_nTypeSort = 0;
  int m_nSecondWidth = 0;
};

// A check box toggled by clicking; never auto-sized.
class CZephtRepColCheck : public CZephtReportCol {
  DECLARE_DYNCREATE(CZephtRepColCheck)

 protected:
  void InitEditStyle() override;
};

// Order type: choices only, filled by the rows; a combo button.
class CZephtRepColOT : public CZephtReportCol {
  DECLARE_DYNCREATE(CZephtRepColOT)

 protected:
  void InitEditStyle() override;
};

// Buy or sell: the two choices B (66) and S (83), no free text.
class CZephtRepColBS : public CZephtReportCol {
  DECLARE_DYNCREATE(CZephtRepColBS)

 protected:
  void InitEditStyle() override;
};

// Volume: free entry with a drop-down.
class CZephtRepColVol : public CZephtReportCol {
  DECLARE_DYNCREATE(CZephtRepColVol)

 protected:
  void InitEditStyle() override;
};

// Price with a list of price kinds (the choice value is the kind code).
class CZephtRepColPrice : public CZephtReportCol {
  DECLARE_DYNCREATE(CZephtRepColPrice)

 public:
  // Stores the mode and rebuilds the choices: mode 0 the market price alone,
  // another mode the full kinds (four while a simulated-trading service is
  // active, five otherwise). 1.
  virtual int SetPriceTypeChoices(int nMode);
  // TRUE: the choices of the stored mode again; FALSE: none. 1.
  virtual int ShowPriceTypeChoices(BOOL bShow);
  int GetPriceTypeMode() const { return m_nPriceTypeMode; }

 protected:
  void InitEditStyle() override;

  int m_nPriceTypeMode = 1;
};

// Price without price kinds: free entry with a drop-down.
class CZephtRepColPriceMK : public CZephtReportCol {
  DECLARE_DYNCREATE(CZephtRepColPriceMK)

 protected:
  void InitEditStyle() override;
};
