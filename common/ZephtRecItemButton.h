#pragma once
// Cells that are actions: strips of small buttons, a single captioned
// button, a text that works like a link, and the text item of the
// quick-trade price ladders. Every action goes to the grid's owner as a
// notification; what it does is the owner's business.
#include <vector>

#include "ZephtRecItem.h"

// One button of a strip, created and filled by the owner.
struct ZephtRecButton {
  int nCmdID = 0;      // reported with the click; also the tooltip's string id
  int nImage = -1;     // image index, -1 none
  CString strText;     // the text strip's caption
  BOOL bFramed = TRUE; // drawn with a 3-D frame
  BOOL bPressed = FALSE;
  CRect rc;            // where it was last drawn
  BOOL bEnabled = TRUE;  // off: never pressed; an image strip draws it bare
};

// The descriptors of a strip; the item owns the array, the array its descriptors.
class CZephtRecButtonArray : public CArray<ZephtRecButton*, ZephtRecButton*> {
 public:
  CZephtRecButtonArray() = default;
  CZephtRecButtonArray(const CZephtRecButtonArray&) = delete;
  CZephtRecButtonArray& operator=(const CZephtRecButtonArray&) = delete;
  virtual ~CZephtRecButtonArray();
  // Appends a new descriptor; returns it.
  ZephtRecButton* AddButton(int nCmdID, int nImage, BOOL bFramed = TRUE);
  ZephtRecButton* AddTextButton(int nCmdID, LPCSTR szText, BOOL bFramed = TRUE);
};

// Image strip: buttons from the left, each one button width wide.
class CZephtBaseRecItemPtr : public CZephtBaseRecItem {
 public:
  explicit CZephtBaseRecItemPtr(CZephtRecButtonArray* pButtons, int nWidth = 38);
  ~CZephtBaseRecItemPtr() override;
  CZephtRecButtonArray* GetButtons() const { return (CZephtRecButtonArray*)GetItemData(); }
  int GetButtonWidth() const { return m_nButtonWidth; }

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;
  // Draws image nImage in rc; the width used.
  virtual int DrawButtonImage(CDC* pDC, CXTPReportControl* pControl, CRect rc, int nImage);

 protected:
  int m_nButtonWidth;
};

class CQuickRecItemButton : public CZephtBaseRecItemPtr {
  DECLARE_SERIAL(CQuickRecItemButton)

 public:
  CQuickRecItemButton() : CZephtBaseRecItemPtr(nullptr) {}
  explicit CQuickRecItemButton(CZephtRecButtonArray* pButtons, int nWidth = 38)
      : CZephtBaseRecItemPtr(pButtons, nWidth) {}
  // The tooltip of the descriptor under ptClient (grid client coordinates;
  // rcItem the cell): the cell split in equal parts, rcTool the part; empty
  // when no descriptor is there.
  virtual CString GetButtonTooltip(CPoint ptClient, const CRect& rcItem, CRect& rcTool);
};

// Text strip: captioned buttons in the item's own font.
class CZephtRecItemTextButtons : public CZephtBaseRecItem {
 public:
  explicit CZephtRecItemTextButtons(CZephtRecButtonArray* pButtons, int nWidth = 76);
  ~CZephtRecItemTextButtons() override;
  CZephtRecButtonArray* GetButtons() const { return m_pButtons; }

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;
  virtual int DrawButtonImage(CDC* pDC, CXTPReportControl* pControl, CRect rc, int nImage) { return 0; }

 protected:
  CZephtRecButtonArray* m_pButtons;
  int m_nButtonWidth;
  CFont m_font;
};

// State strip: only enabled buttons are drawn and react.
class CZephtRecItemStateButtons : public CZephtBaseRecItem {
 public:
  explicit CZephtRecItemStateButtons(CZephtRecButtonArray* pButtons, int nWidth = 38);
  ~CZephtRecItemStateButtons() override;
  CZephtRecButtonArray* GetButtons() const { return m_pButtons; }

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;
  virtual int DrawButtonImage(CDC* pDC, CXTPReportControl* pControl, CRect rc, int nImage);

 protected:
  CZephtRecButtonArray* m_pButtons;
  int m_nButtonWidth;
};

// One captioned button over the whole cell.
class CZephtRecItemTextButton : public CZephtBaseRecItemPtr {
 public:
  CZephtRecItemTextButton(LPCSTR szCaption, int nCmdID);
  BOOL IsPressed() const { return m_bPressed; }

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;

 protected:
  BOOL m_bPressed = FALSE;
  CRect m_rcButton;
  CString m_strCaption2;
  int m_nCmdID;
};

// A labelled button whose value is the command it reports (the strategy
// leg's 6952).
class CZephtRecItemButton : public CZephtRecItemTextButton {
 public:
  CZephtRecItemButton(LPCSTR szCaption, int nValue) : CZephtRecItemTextButton(szCaption, nValue), m_nValue(nValue) {}
  int GetValue() const { return m_nValue; }
  CString GetCaption(CXTPReportColumn*) override { return m_strCaption2; }

 protected:
  int m_nValue;
};

// Point strip: the click point goes to the owner, which hit-tests itself.
class CZephtRecItemPointButtons : public CZephtBaseRecItem {
 public:
  explicit CZephtRecItemPointButtons(CZephtRecButtonArray* pButtons, int nWidth = 38, BOOL bRowColors = FALSE);
  ~CZephtRecItemPointButtons() override;
  CZephtRecButtonArray* GetButtons() const { return m_pButtons; }
  CPoint GetPressPoint() const { return m_ptPress; }

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;
  virtual int DrawButtonImage(CDC* pDC, CXTPReportControl* pControl, CRect rc, int nImage);

 protected:
  // Both point strips draw through this; the second differs in the flags.
  int DrawStrip(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, BOOL bFillCell, BOOL bSmallIcons, int nIconOffset);

  CZephtRecButtonArray* m_pButtons;
  int m_nButtonWidth;
  CPoint m_ptPress{-1, -1};
  BOOL m_bRowColors;
};

class CZephtRecItemPointButtons2 : public CZephtRecItemPointButtons {
 public:
  CZephtRecItemPointButtons2(CZephtRecButtonArray* pButtons, int nOwner1, int nIconSize, int nOwner2, int nWidth);
  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  int GetOwnerValue1() const { return m_nOwner1; }
  int GetOwnerValue2() const { return m_nOwner2; }

 protected:
  int m_nOwner1;
  int m_nIconSize;
  int m_nOwner2;
};

// The text of the quick-trade ladders: own background, frames, change
// marker and highlight.
class CQTReportItemText : public CZephtBaseRecItemText {
  DECLARE_DYNAMIC(CQTReportItemText)

 public:
  CQTReportItemText(COLORREF clrBack, COLORREF clrHoverFrame, BOOL bHoverAllowed, COLORREF clrFixedFrame,
                    BOOL bFixedFrame, LPCSTR szText, BOOL bHighlightAllowed);
  // 0 none, -1 down, other values up.
  void SetChangeMarker(int nMarker) { m_nChangeMarker = nMarker; }
  int GetChangeMarker() const { return m_nChangeMarker; }
  void SetHighlight(BOOL bOn) { m_bHighlight = bOn; }
  BOOL IsHovered() const { return m_bHovered; }
  void SetFixedFrame(BOOL bOn) { m_bFixedFrame = bOn; }
  void SetBackColor(COLORREF clr) { m_clrBack = clr; }
  // Draws (or, with bErase, removes) the hover outline now, outside a paint;
  // an empty rect is the item's own cell.
  void PaintHoverFrameNow(CXTPReportControl* pControl, CRect rect, BOOL bErase);

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;

 protected:
  COLORREF m_clrBack;
  COLORREF m_clrHoverFrame;
  COLORREF m_clrFixedFrame;
  BOOL m_bHovered = FALSE;
  BOOL m_bFixedFrame;
  BOOL m_bHoverAllowed;
  BOOL m_bHighlight = FALSE;
  BOOL m_bHighlightAllowed;
  int m_nChangeMarker = 0;
};

// Flags the ladder grids send the quick-trade text on pointer enter and leave.
#define ZEPHT_QTITEM_POINTER_ENTER 0x1000
#define ZEPHT_QTITEM_POINTER_LEAVE 0x2000

// A text that works like a link; the owner window says where the link is (1380).
class CRecordItemVirtualText : public CXTPReportRecordItemText {
  DECLARE_DYNAMIC(CRecordItemVirtualText)

 public:
  CRecordItemVirtualText(LPCSTR szText, HWND hOwner);
  void SetUnderline(BOOL bUnderline) { m_bUnderline = bUnderline; }
  HWND GetOwnerWnd() const { return m_hOwner; }

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;

 protected:
  BOOL IsOnLink(CPoint point) const;
  HWND m_hOwner;
  BOOL m_bUnderline = FALSE;
};

// One action of a row's strip: the command it reports and the image kind it
// draws (the order rows' cancel 6901 kind 4, change 6902 kind 5, ...).
struct ZephtRecAction {
  int nCmdID;
  int nKind;
  int nFlag1 = 1;
  int nFlag2 = 0;
};
using ZephtRecActionList = std::vector<ZephtRecAction>;
// A strip's own descriptors for the actions (null for none).
CZephtRecButtonArray* ZephtMakeActionButtons(const ZephtRecActionList* pActions);

// The quick rows' action strip: one image button per action, each nWidth
// wide; bFramed draws them raised.
class CZephtRecItemActionList : public CQuickRecItemButton {
 public:
  CZephtRecItemActionList(const ZephtRecActionList& actions, int nWidth, BOOL bFramed);
  BOOL IsFramed() const { return m_bFramed; }

 protected:
  BOOL m_bFramed;
};

// The detail strip of the quick order rows (6914): a point strip whose owner
// hit-tests the press, with the strip's four sizes.
class CZephtRecItemActionList2 : public CZephtRecItemPointButtons2 {
 public:
  CZephtRecItemActionList2(const ZephtRecActionList& actions, int nSize1, int nSize2, int nSize3, int nSize4);
};
