#pragma once
// The editable cells of the order and holding grids: combo items drawn with
// their own drop-down button, and spin items that step the row's price or
// volume table, open a picker and, in three variants, show a strip of
// price-kind choices beside the number.
#include "ZephtRecItem.h"

class CTableNumSpinCtrl;
class CStockTradeRec;

class CZephtRecItemCombo : public CZephtBaseRecItem {
  DECLARE_DYNAMIC(CZephtRecItemCombo)

 public:
  explicit CZephtRecItemCombo(int nValue = 0);

  BOOL SetEnabled(BOOL bEnabled) { return m_bEnabled = bEnabled; }
  BOOL GetEnabled() const { return m_bEnabled; }
  void SetButtonVisible(BOOL bVisible) { m_bButtonVisible = bVisible; }
  BOOL GetButtonVisible() const { return m_bButtonVisible; }
  void SetReleaseOnOutsidePress(BOOL b) { m_bReleaseOnOutsidePress = b; }
  BOOL GetReleaseOnOutsidePress() const { return m_bReleaseOnOutsidePress; }
  void SetMinusAllowed(BOOL bAllowed) { m_bMinusAllowed = bAllowed; }
  int SetTextLimit(int nLimit) { return m_nTextLimit = nLimit; }
  int GetTextLimit() const { return m_nTextLimit; }
  // The value's text as the cell's tooltip.
  void SetTooltipOn(BOOL bOn) { m_bTooltipOn = bOn; }
  BOOL GetTooltipOn() const { return m_bTooltipOn; }
  int GetValue() const { return m_nValue; }
  void SetValue(int nValue) { m_nValue = nValue; }
  BOOL IsPressed() const { return m_bPressed; }
  CRect GetDropButtonRect() const { return m_rcDropButton; }

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;
  CString GetCaption(CXTPReportColumn* pColumn) override;
  CString GetTooltip() const override {
    return m_bTooltipOn ? const_cast<CZephtRecItemCombo*>(this)->GetCaption(nullptr) : CZephtBaseRecItem::GetTooltip();
  }
  void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
  // The width the grid's auto-fit needs for the column (0 without a DC or column).
  virtual int CalcWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nCharCount);

 protected:
  // Draws the button at the cell's right (kept as the drop-button rectangle).
  void DrawDropButton(CDC* pDC, const CRect& rcCell);
  // The drop button's synthesized click, posted to the grid (never the desktop).
  void PostButtonClick(CXTPReportControl* pControl);

  BOOL m_bPressed = FALSE;
  // The press handed on is in the grid's queue until the release signal: the
  // grid must not take it for a new press on the drawn button.
  BOOL m_bClickPosted = FALSE;
  CRect m_rcDropButton;
  CRect m_rcCell;
  int m_nValue;
  BOOL m_bEnabled = TRUE;
  BOOL m_bButtonVisible = TRUE;
  BOOL m_bMinusAllowed = FALSE;
  BOOL m_bReleaseOnOutsidePress = FALSE;
  int m_nTextLimit = 0;
  BOOL m_bTooltipOn = FALSE;
};

class CZephtRecItemComboOT : public CZephtRecItemCombo {
 public:
  explicit CZephtRecItemComboOT(int nValue);
  CString GetCaption(CXTPReportColumn* pColumn) override;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class CZephtRecItemComboTT : public CZephtRecItemCombo {
  DECLARE_DYNAMIC(CZephtRecItemComboTT)

 public:
  explicit CZephtRecItemComboTT(int nValue);
  CString GetCaption(CXTPReportColumn* pColumn) override;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class CZephtRecItemComboOffset : public CZephtRecItemCombo {
 public:
  explicit CZephtRecItemComboOffset(int nValue);
  CString GetCaption(CXTPReportColumn* pColumn) override;
};

class CZephtRecItemComboTIF : public CZephtRecItemCombo {
 public:
  explicit CZephtRecItemComboTIF(int nValue);
  CString GetCaption(CXTPReportColumn* pColumn) override;
};

class CZephtRecItemComboSpin : public CZephtRecItemCombo {
  DECLARE_DYNAMIC(CZephtRecItemComboSpin)

 public:
  // nKind 1 = price (the market-price shortcut); also the step table's user data.
  CZephtRecItemComboSpin(double dValue, int nKind);
  void SetSpinWithoutButton(BOOL b) { m_bSpinWithoutButton = b; }
  BOOL GetSpinWithoutButton() const { return m_bSpinWithoutButton; }
  void SetZeroAllowed(BOOL b) { m_bZeroAllowed = b; }
  BOOL GetZeroAllowed() const { return m_bZeroAllowed; }
  BOOL GetMinusAllowed() const { return m_bMinusAllowed; }
  double GetDoubleValue() const { return m_dValue; }
  void SetDoubleValue(double d) { m_dValue = d; }
  int GetKind() const { return m_nKind; }

  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  CString GetCaption(CXTPReportColumn* pColumn) override;
  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
  void OnCancelEdit(CXTPReportControl* pControl, BOOL bApply) override;
  void OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
  void OnInplaceButtonDown(CXTPReportInplaceButton* pButton) override;
  int CalcWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nCharCount) override;
  // Binds the grid's spin control to the row's step table.
  virtual BOOL AttachSpin(CTableNumSpinCtrl* pSpin, CStockTradeRec* pRow);

 protected:
  BOOL ArrowsActive() const { return m_bEnabled && (m_bButtonVisible || m_bSpinWithoutButton); }
  CString SpinCaption();
  // The spin part (combo, arrows) drawn in rcSpin.
  int DrawSpin(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);
  // The choice strips: the column's choices at the cell's right, the spin
  // left of them. fnPaint(pDC, rcCell, pChoices, bColumnEditable) paints the
  // strip (clipped to the cell, text font selected) and returns its left edge.
  template <class Paint>
  int DrawChoicesAndSpin(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, Paint fnPaint);
  // fnHit(pDC, rcItem, pt, pChoices) answers a click on the strip: 1 the
  // choice changed (the owner is told; its non-zero answer ends the click),
  // -1 the click is refused, 0 not the strip's; else the spin takes it.
  template <class Hit>
  void ClickChoicesOrSpin(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs, Hit fnHit);

  BOOL m_bSpinWithoutButton = FALSE;
  double m_dValue;
  int m_nKind;
  CRect m_rcChoices;
  BOOL m_bZeroAllowed = FALSE;
};

class CZephtRecItemComboSpinQty : public CZephtRecItemComboSpin {
 public:
  CZephtRecItemComboSpinQty(double dHeldQty, int nKind);
  double GetHeldQty() const { return m_dHeldQty; }
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
  BOOL AttachSpin(CTableNumSpinCtrl* pSpin, CStockTradeRec* pRow) override;

 protected:
  double m_dHeldQty;
};

// Radio buttons (exclusive) or toggling check boxes of the column's choices.
class CZephtRecItemComboSpinRadio : public CZephtRecItemComboSpin {
  DECLARE_DYNAMIC(CZephtRecItemComboSpinRadio)

 public:
  CZephtRecItemComboSpinRadio(double dValue, int nSelKind, int nExclusive, int nKind);
  int GetSelKind() const { return m_nSelKind; }
  void SetSelKind(int n) { m_nSelKind = n; }
  void SetChoicesHidden(int nHidden) { m_nChoicesHidden = nHidden; }

  CString GetCaption(CXTPReportColumn* pColumn) override;
  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  int CalcWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nCharCount) override;
  BOOL AttachSpin(CTableNumSpinCtrl* pSpin, CStockTradeRec* pRow) override;

 protected:
  int m_nSelKind;
  int m_nExclusive;
  int m_nChoicesHidden = 0;
};

// Push buttons of the column's choices.
class CZephtRecItemComboSpinButton : public CZephtRecItemComboSpin {
  DECLARE_DYNAMIC(CZephtRecItemComboSpinButton)

 public:
  CZephtRecItemComboSpinButton(double dValue, int nSelKind, int nSticky, int nKind);
  BOOL SetButtonsActive(BOOL bActive) { return m_nButtonsActive = bActive; }
  // The overseas rows' second flag: the order's market takes the price kinds (1 by default).
  void SetSecondFlag(BYTE bFlag) { m_bSecondFlag = bFlag; }
  BYTE GetSecondFlag() const { return m_bSecondFlag; }
  BOOL GetButtonsActive() const { return m_nButtonsActive; }
  int GetSelKind() const { return m_nSelKind; }
  void SetSelKind(int n) { m_nSelKind = n; }
  int GetSticky() const { return m_nSticky; }

  CString GetCaption(CXTPReportColumn* pColumn) override;
  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  int CalcWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nCharCount) override;
  BOOL AttachSpin(CTableNumSpinCtrl* pSpin, CStockTradeRec* pRow) override;

 protected:
  virtual BOOL IsChoiceActive(int nValue) const { return m_bEnabled && m_nButtonsActive; }
  virtual int ChoiceColorEntry(int nValue, BOOL bActive, int nPrevEntry) const;
  virtual BOOL HasKind3Caption() const { return FALSE; }

  int m_nSelKind;
  int m_nSticky;
  int m_nButtonsActive = 1;
  BYTE m_bSecondFlag = 1;
  int m_nMinButtonWidth = 19;
  int m_nButtonPadding = 6;
};

class CZephtRecItemComboSpinButton2 : public CZephtRecItemComboSpinButton {
  DECLARE_DYNAMIC(CZephtRecItemComboSpinButton2)

 public:
  CZephtRecItemComboSpinButton2(double dValue, int nSelKind, int nSticky, int nKind);
  void SetChoiceEnabled(BOOL bEnabled, int nChoiceValue) { m_mapChoiceEnabled.SetAt(nChoiceValue, bEnabled); }
  BOOL IsChoiceEnabled(int nChoiceValue) const;

 protected:
  BOOL IsChoiceActive(int nValue) const override;
  int ChoiceColorEntry(int nValue, BOOL bActive, int nPrevEntry) const override;
  BOOL HasKind3Caption() const override { return TRUE; }

  CMap<int, int, int, int> m_mapChoiceEnabled{10};
};
