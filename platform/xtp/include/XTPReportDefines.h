#pragma once
// The report control's codes, argument blocks and small enums.
#include <afxwin.h>
#include <commctrl.h>

class CXTPReportControl;
class CXTPReportRow;
class CXTPReportRecord;
class CXTPReportRecordItem;
class CXTPReportColumn;
class CXTPReportInplaceButton;

// Notifications to the owner (WM_NOTIFY codes). NM_CLICK (-2), NM_DBLCLK (-3),
// NM_RCLICK (-5), NM_RDBLCLK (-6) and NM_KEYDOWN (-15) are the common ones.
#define XTP_NM_REPORT_HEADER_RCLICK (NM_FIRST - 51)
#define XTP_NM_REPORT_FOCUS_CHANGED (NM_FIRST - 52)
#define XTP_NM_REPORT_CHECKED (NM_FIRST - 53)
#define XTP_NM_REPORT_HYPERLINK (NM_FIRST - 54)
#define XTP_NM_REPORT_COLUMNORDERCHANGED (NM_FIRST - 55)
#define XTP_NM_REPORT_SORTORDERCHANGED (NM_FIRST - 56)
#define XTP_NM_REPORT_VALUECHANGED (NM_FIRST - 57)
#define XTP_NM_REPORT_INPLACEBUTTONDOWN (NM_FIRST - 58)
#define XTP_NM_REPORT_SELCHANGED (NM_FIRST - 59)
#define XTP_NM_REPORT_COLUMNWIDTHCHANGED (NM_FIRST - 60)
#define XTP_NM_REPORT_FOCUS_CHANGING (NM_FIRST - 61)
#define XTP_NM_REPORT_REQUESTEDIT (NM_FIRST - 62)
#define XTP_NM_REPORT_ROWEXPANDED (NM_FIRST - 63)

// In-place button ids.
#define XTP_ID_REPORT_COMBOBUTTON 101
#define XTP_ID_REPORT_EXPANDBUTTON 102

// No icon; the item's or column's colour follows the paint manager.
#define XTP_REPORT_NOICON (-1)
#define XTP_REPORT_COLOR_DEFAULT ((COLORREF)-1)

// Glyphs of the paint manager's glyph list.
enum XTPReportGlyph {
  xtpReportGlyphRowExpand = 0,
  xtpReportGlyphRowCollapse = 1,
  xtpReportGlyphEnabledUnchecked = 2,
  xtpReportGlyphEnabledChecked = 3,
  xtpReportGlyphDisabledUnchecked = 4,
  xtpReportGlyphDisabledChecked = 5,
};

enum XTPReportGridStyle {
  xtpReportGridNoLines = 0,
  xtpReportGridSmallDots = 1,
  xtpReportGridLargeDots = 2,
  xtpReportGridDashes = 3,
  xtpReportGridSolid = 4,
};

// What the report control draws an item with; the row, then the record may change it.
struct XTP_REPORTRECORDITEM_METRICS {
  CFont* pFont = nullptr;
  COLORREF clrForeground = XTP_REPORT_COLOR_DEFAULT;
  COLORREF clrBackground = XTP_REPORT_COLOR_DEFAULT;
  CString strText;            // the caption drawn (virtual mode owners set it here)
  int nColumnAlignment = -1;  // DT_ format of the text
  int nItemIcon = XTP_REPORT_NOICON;
};

struct XTP_REPORTRECORDITEM_DRAWARGS {
  CDC* pDC = nullptr;
  CXTPReportControl* pControl = nullptr;
  CXTPReportRow* pRow = nullptr;
  CXTPReportColumn* pColumn = nullptr;
  CXTPReportRecordItem* pItem = nullptr;
  CRect rcItem;
  int nTextAlign = DT_LEFT;
};

struct XTP_REPORTRECORDITEM_ARGS {
  XTP_REPORTRECORDITEM_ARGS() = default;
  XTP_REPORTRECORDITEM_ARGS(CXTPReportControl* pControl, CXTPReportRow* pRow, CXTPReportColumn* pColumn);
  CXTPReportControl* pControl = nullptr;
  CXTPReportRow* pRow = nullptr;
  CXTPReportColumn* pColumn = nullptr;
  CXTPReportRecordItem* pItem = nullptr;
  CRect rcItem;
};

struct XTP_REPORTRECORDITEM_CLICKARGS : XTP_REPORTRECORDITEM_ARGS {
  CDC* pDC = nullptr;
  CPoint ptClient;
};

// lParam of the item notifications.
struct XTP_NM_REPORTRECORDITEM {
  NMHDR hdr;
  CXTPReportRow* pRow;
  CXTPReportRecordItem* pItem;
  CXTPReportColumn* pColumn;
  int nHyperlink;
  POINT pt;
};

struct XTP_NM_REPORTINPLACEBUTTON {
  NMHDR hdr;
  CXTPReportInplaceButton* pButton;
  CXTPReportRecordItem* pItem;
};

// XTP_NM_REPORT_REQUESTEDIT and XTP_NM_REPORT_FOCUS_CHANGING: set bCancel to refuse.
struct XTP_NM_REPORTREQUESTEDIT {
  NMHDR hdr;
  CXTPReportRow* pRow;
  CXTPReportRecordItem* pItem;
  CXTPReportColumn* pColumn;
  BOOL bCancel;
};
