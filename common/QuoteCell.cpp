/*
 * Paints one cell of a quote grid, and exports the text fitting, status marks and small bars that
 * the painting uses. The two cell painters share one path: a resolver fills text, colour and
 * value, a just-changed cell is highlighted, the marks for the field are drawn, and the text is
 * fitted to the room left. The field number steers this through a table of bit groups. Mark
 * functions take the rectangle by value and return it narrowed, so a caller must go on with the
 * returned one. The cell font has to be selected before anything is measured or drawn, and arrows,
 * lines and market-state questions go through the hook table.
 */
#include "QuoteCell.h"

#include <QuoteDataBuf.h>
#include <StockList.h>
#include <zephStock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "ColorScheme.h"
#include "FontRef.h"
#include "QuoteCellHooks.h"
#include "QuoteCellText.h"
#include "QuoteColor.h"
#include "StrUtil.h"

namespace {

// The smallest int stands for "no value". Zero and negative numbers are real values, so code must
// compare with this constant before doing arithmetic or drawing.
constexpr int kNone = static_cast<int>(0x80000000u);

// A field may carry several bits: 48 has kPrice, kStatusMark, kWidened and kStatusMarkWide. The
// order of tests in the painters therefore matters as much as the bits themselves.
enum : uint16_t {
  kPrice = 1 << 0,
  kSideArrow = 1 << 1,
  kStatusMark = 1 << 2,   // 103 too for symbol type 17
  kWidened = 1 << 3,      // a status mark stands right of the text
  kSignField = 1 << 4,    // a triangle stands before the text
  kOnePixel = 1 << 5,
  kExchange = 1 << 6,
  kStatusMarkWide = 1 << 7,  // the shared painter's frame room for a status mark
};

// Both ends are inclusive, so a single field is written with the same number twice.
struct Span {
  int from, to;
};

// Built at compile time, so a span reaching past 1023 fails to compile instead of writing outside
// the table. Bits are or-ed in, which lets spans of different groups overlap: 17 to 21 end up with
// both kPrice and kSideArrow.
constexpr std::array<uint16_t, 1024> kGroups = [] {
  std::array<uint16_t, 1024> t{};
  auto add = [&t](uint16_t bit, std::initializer_list<Span> spans) {
    for (Span s : spans)
      for (int f = s.from; f <= s.to; ++f) t[static_cast<size_t>(f)] |= bit;
  };
  add(kPrice, {{6, 11}, {17, 21}, {27, 31}, {39, 39}, {48, 50}, {77, 77}, {82, 85}, {103, 103}, {268, 268}});
  add(kSideArrow, {{17, 21}, {27, 31}, {49, 50}});
  add(kStatusMark, {{48, 48}, {268, 268}});
  add(kWidened, {{48, 48}, {103, 103}, {228, 228}, {268, 268}, {848, 848}});
  add(kSignField, {{78, 78}, {269, 269}, {863, 863}});
  add(kOnePixel, {{79, 79}, {270, 270}, {864, 864}});
  add(kExchange, {{226, 228}, {848, 848}, {851, 852}});
  add(kStatusMarkWide, {{48, 48}, {103, 103}, {268, 268}});
  return t;
}();

// A field number outside the table, negative ones included, belongs to no group and is painted as
// plain text.
inline uint16_t Groups(int nField) {
  return nField >= 0 && nField < static_cast<int>(kGroups.size()) ? kGroups[static_cast<size_t>(nField)] : 0;
}

// Extents through the cell font's own cache: grids measure the same few texts
// for every cell.
inline CSize Measure(CFontRef* pFont, CDC* pDC, const CString& strText) {
  return pFont->CalcTextSizeCached(pDC, strText);
}

// The digit's width is the unit in which room for marks is reckoned, and its height sizes the
// arrows and the change frame.
const CString& Text8() {
  static const CString s("8");
  return s;
}

// An inverted rectangle counts as empty too. Narrowing for marks can push the right edge past the
// left one, and this test is what then stops the drawing.
inline bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

void Fill(CDC* pDC, const RECT& r, COLORREF clr) {
  if (Empty(r)) return;
  CBrush brush(clr);
  pDC->FillRect(&r, &brush);
}

// The result may be inverted when the rectangle is smaller than the margins, so callers test it or
// leave that to Fill.
RECT Shrink(RECT r, int l, int t, int rr, int b) {
  r.left += l;
  r.top += t;
  r.right -= rr;
  r.bottom -= b;
  return r;
}

// IsValidFieldValue of the value helpers: kind 6 with flag 1 takes any set value.
inline bool ValidFieldValue(int nValue, int nKind, int nFlag) {
  // kNone must be ruled out first, because the kind 6 case would otherwise accept it. Every other
  // kind needs a value above zero.
  if (nValue == kNone) return false;
  return (nKind == 6 && nFlag == 1) || nValue > 0;
}

// 51 and 54 are the character codes of '3' and '6', the form in which DrawQuoteStatusMark tests
// the same states. The hook is asked only for these two.
inline bool SimStateShown(int nState) {
  return (nState == 51 || nState == 54) && GetQuoteCellHooks().fnShowSimQuote();
}

// Flag and mark must both be set; either one alone does not highlight the cell.
inline BOOL IsChanged(CQuoteDataBuf* pBuf, int nRow, int nField) {
  const int flag = pBuf->GetCellChangeFlag(nRow, nField);
  const int mark = pBuf->GetCellChangeMark(nRow, nField);
  // The no-row answer is not a change.
  return flag != 0 && flag != kNone && mark != 0 && mark != kNone;
}

void DrawCellText(CDC* pDC, const CString& strText, RECT rect, UINT nFormat) {
  if (strText.IsEmpty() || Empty(rect)) return;
  pDC->DrawText(strText, &rect, nFormat);
}

// Defined near the end in a reopened unnamed namespace. Within one source file those blocks are
// the same namespace, so this declaration refers to that definition.
void FitSelectedText(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, const RECT& rect, bool bLeft);

// The frame round a just-changed value: nExtra is the width of the marks
// beside the text.
void DrawChangeFrame(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, const CString& strText, const RECT& cell,
                     int nExtra) {
  // The frame hugs the right edge, where values are aligned, and is centred on one line of text.
  // With a cell from 0 to 20 and a digit 14 high, bottom is 20 - 3 - 1 = 16 and top is 2. With
  // right at 100 and a text 40 wide without marks, it runs from 59 to 99.
  const CSize s8 = Measure(pFont, pDC, Text8());
  const int bottom = std::min(cell.bottom, cell.bottom - (cell.bottom - cell.top - s8.cy) / 2 - 1);
  const int top = std::max(cell.top, bottom - s8.cy);
  const int w = Measure(pFont, pDC, strText).cx + nExtra;
  const int left = std::max(cell.right - w, cell.left) - 1;
  const int right = cell.right - 1;
  // A frame no wider than one digit is left out.
  if (right - left <= s8.cx) return;
  CPen pen(PS_SOLID, 1, pScheme->GetColor(60));
  CPen* pOldPen = pDC->SelectObject(&pen);
  pDC->MoveTo(left, top);
  pDC->LineTo(right, top);
  pDC->LineTo(right, bottom);
  pDC->LineTo(left, bottom);
  pDC->LineTo(left, top);
  // The pen has to leave the DC before its destructor deletes the GDI object at the end of this
  // function.
  pDC->SelectObject(pOldPen);
}

// Field 80: the text gives way to the two-part bar.
void DrawField80(CDC* pDC, CColorScheme* pScheme, const RECT& cell, CString& text, int value) {
  // Decided before the text is cleared, since the test reads it. Clearing happens in every case,
  // so the later text step draws nothing for this field.
  const bool shown = value != kNone && text != "--";
  text.Empty();
  if (!shown) return;
  const COLORREF a = pScheme->GetColor(33), b = pScheme->GetColor(28), frame = pScheme->GetColor(302);
  // Two zero shares make DrawRatioBar fill the bar with the frame colour, which sets this case
  // apart from a real split.
  if (value == -1) {
    DrawRatioBar(pDC, cell, a, 0, b, 0, frame, FALSE);
  } else {
    // Rounds to the nearest hundredth: 45678 becomes 4568, giving shares of 45.68 and 54.32. The
    // second share is taken from the rounded first one, so the two add up to 100.
    const int p = (value + 5) / 10;  // hundredths of a percent
    DrawRatioBar(pDC, cell, a, p * 0.01, b, (10000 - p) * 0.01, frame, FALSE);
  }
}

// The sign triangle of fields 78, 269 and 863 before the text; the text
// then starts after it. TRUE when one was drawn.
bool DrawChangeTriangle(CDC* pDC, CFontRef* pFont, RECT& cell, const CString& text, int value, COLORREF colour,
                        int bShow) {
  // Places the mark left of the right-aligned text. With a digit 8 wide, a text 40 wide and a cell
  // from 0 to 100, mark.left is 100 - 14 - 40 = 46 and mark.right is 58, which leaves 42 for the
  // text.
  const int w8 = Measure(pFont, pDC, Text8()).cx;
  const int tw = Measure(pFont, pDC, text).cx;
  const int h = cell.bottom - cell.top;
  RECT mark = cell;
  mark.top += h / 5;
  mark.bottom -= h / 5;
  mark.left = std::max(cell.left, cell.right - static_cast<int>(1.8 * w8) - tw);
  mark.right = mark.left + (text != "--" ? static_cast<int>(1.5 * w8) : 0);
  // If mark and one digit do not fit together, the mark is dropped and the text keeps the whole
  // cell.
  if ((mark.right - mark.left) + w8 > cell.right - cell.left)
    SetRectEmpty(&mark);
  else if (bShow)
    cell.left = mark.right;
  // A zero value gets no triangle, yet the cell may already have been narrowed above. The false
  // result tells the text step that no mark was drawn, not that the cell is unchanged.
  if (value == kNone || text == "--" || !bShow || Empty(mark) || value == 0) return false;
  GetQuoteCellHooks().fnDrawTriangleMark(pDC, mark, colour, value > 0);
  return true;
}

// A price at its upper (field 10) or lower (field 11) limit gets an opaque background.
void SetLimitBackground(CDC* pDC, CStockKey* pKey, int value, COLORREF clrUpper, COLORREF clrLower) {
  // Mode and colour are left set on the DC, because the text they belong to is drawn by a later
  // step. If both limits are equal, the upper one wins.
  if (value == pKey->GetField(10)) {
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(clrUpper);
  } else if (value == pKey->GetField(11)) {
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(clrLower);
  }
}

// For a column whose colour rule is kColumnColorAltSwapped the two colours change places, so a
// value at field 10 gets colour 33 instead of 31.
void LimitBackgroundByRule(CDC* pDC, CColorScheme* pScheme, CStockKey* pKey, int nField, int value) {
  COLORREF upper = pScheme->GetColor(31), lower = pScheme->GetColor(33);
  if (GetTitleColumnColor2(nField, pScheme) == kColumnColorAltSwapped) std::swap(upper, lower);
  SetLimitBackground(pDC, pKey, value, upper, lower);
}

// The fields whose text gives way to a bar or marks, and the sign triangle;
// FALSE for any other field. *pTriangle tells whether a triangle was drawn.
bool DrawFieldMarks(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, CQuoteDataBuf* pBuf, CStockKey* pKey,
                    int nField, RECT& cell, CString& text, int value, COLORREF colour, int bTriangle,
                    bool* pTriangle) {
  // The bars and direction marks empty the text, which is how the later text step is kept from
  // writing over them. A TRUE result also makes both painters skip the price marks and limit
  // backgrounds, even when nothing was drawn for lack of a value.
  const COLORREF flat = pScheme->GetColor(21), up = pScheme->GetColor(28), down = pScheme->GetColor(29);
  if (nField == 80) {
    DrawField80(pDC, pScheme, cell, text, value);
  } else if (nField == 126 || nField == 168) {
    text = DrawDirectionMarks(pDC, pFont, cell, text, flat, up, down);
  } else if (nField == 160) {
    text.Empty();
    DrawScaledValueBar(pDC, pBuf, cell, up, value);
  } else if (nField == 161) {
    text.Empty();
    if (pKey && value != kNone) DrawSignedValueBar(pDC, pBuf, cell, up, down, value, pScheme->GetColor(302));
  } else if (Groups(nField) & kSignField) {
    *pTriangle = DrawChangeTriangle(pDC, pFont, cell, text, value, colour, bTriangle);
  } else {
    return false;
  }
  return true;
}

// The text, fitted to what is left of the cell (the cell font selected).
void DrawFittedText(CDC* pDC, CFontRef* pFont, CStockKey* pKey, int nField, CString& text, const RECT& cell,
                    bool bLeft, int bPadName, bool bTriangleDrawn) {
  // Zero means left-aligned. It stays in force when fitting gives up early, but then the text is
  // empty as well.
  int nAlign = 0;
  FitSelectedText(pDC, pFont, &text, &nAlign, cell, bLeft);
  const UINT fmt = static_cast<UINT>(nAlign) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (nField == 2 && bPadName) {
    // This may insert into the text, so the caller's string can come back longer than it was.
    DrawPaddedName(pDC, pKey, nField, cell, &text, static_cast<UINT>(nAlign), bPadName);
  } else if (nField == 103 || nField == 104) {
    // These two fields are cut by the hook beforehand, so they are drawn without the ellipsis flag
    // used for other text.
    GetQuoteCellHooks().fnTruncateTextToWidth(pDC, pFont, &text, cell);
    DrawCellText(pDC, text, cell, fmt);
  } else if ((Groups(nField) & kSignField) && !bTriangleDrawn && text.IsEmpty()) {
    // nothing to draw
  } else {
    DrawCellText(pDC, text, cell, fmt | DT_END_ELLIPSIS);
  }
}

// A just-changed value: a frame round it (nExtra: the width of its marks),
// else the fill rectangle filled.
void MarkChangedCell(CWnd* pOwner, CDC* pDC, CColorScheme* pScheme, CFontRef* pFont, CStockKey* pKey,
                     const CString& text, const RECT& cell, const RECT& rcFill, int bFrame, int nExtra) {
  // Has to run before marks and text, because the fill would cover them.
  if (bFrame)
    DrawChangeFrame(pDC, pFont, pScheme, text, cell, nExtra);
  else
    FillCellHighlight(pOwner, pDC, pScheme, pFont, pKey, rcFill, 0, 0, 0);
}

// One cell's paint: the cell font for the call (the one before put back on
// every path), the scheme's flat, up and down colours, and the text, colour
// and value the resolver fills. Not ready without a DC, scheme or cell font.
class CCellPaint {
 public:
  // m_pDC doubles as the ready flag: it becomes null when DC, scheme, font object or GDI font is
  // missing, and the destructor then has nothing to restore. The colours are read only after the
  // font was selected.
  CCellPaint(CDC* pDC, CColorScheme* pScheme, CFontRef* pFont, CString* pText)
      : m_pDC(pScheme && pFont ? pDC : nullptr), text(pText ? *pText : m_local) {
    CFont* pCellFont = m_pDC ? pFont->GetFont() : nullptr;
    if (!pCellFont) {
      m_pDC = nullptr;
      return;
    }
    m_pOld = m_pDC->SelectObject(pCellFont);
    flat = colour = pScheme->GetColor(21);
    up = pScheme->GetColor(28);
    down = pScheme->GetColor(29);
  }
  ~CCellPaint() {
    if (m_pDC) m_pDC->SelectObject(m_pOld);
  }
  // A copy would put the old font back twice, and its text could refer to the other object's
  // m_local.
  CCellPaint(const CCellPaint&) = delete;
  CCellPaint& operator=(const CCellPaint&) = delete;
  explicit operator bool() const { return m_pDC != nullptr; }

 private:
  CDC* m_pDC;
  CFont* m_pOld = nullptr;
  // Takes the text when the caller gave no string. It stands before text so that it already exists
  // when the reference is bound to it.
  CString m_local;

 public:
  // Refers to the caller's string if there is one, so the caller also sees what later steps clear,
  // pad or shorten.
  CString& text;
  COLORREF flat = 0, up = 0, down = 0, colour = 0;
  int value = kNone;
};

// Later stages depend on earlier ones: the resolved text sizes the frame, the marks narrow the
// cell, the width report uses both, and the text comes last so that it lies on top. Returns
// without drawing when CCellPaint is not ready.
void DrawCell(CWnd* pOwner, CDC* pDC, CColorScheme* pScheme, int nField, int nRow, CStockKey* pKey,
              const std::vector<CString>* pSymbols, RECT rcCell, CFontRef* pFont, RECT rcFill, CString* pTextOut,
              CQuoteDataBuf* pBuf, int nArg18, int* pTextWidth, int bSignTriangle, int bStatusMark,
              int nUseColumnSettings, int bNameGap, int bChangeFrame) {
  CCellPaint paint(pDC, pScheme, pFont, pTextOut);
  if (!paint) return;
  const COLORREF flat = paint.flat, up = paint.up, down = paint.down;
  CString& text = paint.text;
  COLORREF& colour = paint.colour;
  int& value = paint.value;
  GetQuoteCellText(pOwner, pDC, rcCell.right - rcCell.left, pKey, pBuf, pSymbols, pFont, nRow, nField, &text,
                   &colour, &value, pScheme, nUseColumnSettings, nArg18, bSignTriangle, 1);

  const uint16_t g = Groups(nField);
  // Keeps the edges from before any narrowing; the width report below needs them.
  const RECT cell0 = rcCell;
  RECT cell = rcCell;
  // A negative width means not measured yet. Plain cells that need no digit width skip the
  // measurement here.
  CSize s8(-1, -1);  // the digit, measured once when first needed
  auto digit = [&]() -> const CSize& {
    if (s8.cx < 0) s8 = Measure(pFont, pDC, Text8());
    return s8;
  };

  // A just-changed cell: a frame round the text, or the fill rectangle filled.
  if (pKey && pBuf && IsChanged(pBuf, nRow, nField)) {
    // Room for marks beside the text, so the frame encloses them too. With a digit 8 wide, a
    // status mark adds 12, a sign triangle 17, and the kOnePixel fields 1.
    int extra = 0;
    if ((g & kWidened) && bStatusMark) extra += static_cast<int>(1.5 * digit().cx);
    if ((g & kSignField) && bSignTriangle) extra += 2 * digit().cx + 1;
    if (g & kOnePixel) extra += 1;
    MarkChangedCell(pOwner, pDC, pScheme, pFont, pKey, text, cell, rcFill, bChangeFrame, extra);
  }

  bool bArrow = false, bTriangle = false;
  int nSide = 0;
  const bool priceField = (g & kPrice) != 0;
  const bool marks =
      DrawFieldMarks(pDC, pFont, pScheme, pBuf, pKey, nField, cell, text, value, colour, bSignTriangle, &bTriangle);
  if (marks) {
    // the bar, marks or triangle stand in the cell
  } else if (g & kExchange) {
    cell = DrawExchangeStatusMark(pKey, bStatusMark != 0, nField, pDC, pFont, cell, pScheme, &text, value, 1);
  } else if (priceField) {
    if (pKey && value != kNone && text != "--") {
      const int state = pKey->GetField(5);
      nSide = pKey->GetField(12);
      const int exch = pKey->GetExchID();
      const int subCode = pKey->GetField(714);
      // For these two states a stock that the hook does not list gets no status mark and no limit
      // background in field 48. The other price fields go on as usual.
      const bool simHidden = (state == 54 || state == 51) && !GetQuoteCellHooks().fnIsListedStock(pKey);
      if (!(simHidden && nField == 48)) {
        // Field 103 is not in the kStatusMark group because it takes a mark only for symbol type
        // 17, which the table cannot express.
        const bool statusField = (g & kStatusMark) || (nField == 103 && pKey->GetSymbolType() == 17);
        if (bStatusMark && statusField && ValidFieldValue(value, pKey->GetSymbolType(), pKey->GetSubType()))
          cell = DrawStatusMark(pDC, pFont, pScheme, cell, state, pKey->GetField(48), pKey->GetField(82), flat, up,
                                down, exch, subCode, 1);
        if ((g & kSideArrow) && (nSide == 49 || nSide == 50)) {
          // Side 49 shows a down arrow and 50 an up arrow, in place of the text. Such a cell also
          // gets no limit background.
          colour = nSide == 49 ? down : up;
          bArrow = true;
          const int w8 = digit().cx;
          RECT box = cell;
          // The arrow takes one digit's width at the right edge. In a narrower cell the box is
          // emptied, and then neither arrow nor text appears.
          box.left = cell.right - w8;
          if (box.left < cell.left) SetRectEmpty(&box);
          cell = box;
        } else {
          LimitBackgroundByRule(pDC, pScheme, pKey, nField, value);
        }
      }
    }
  }

  const bool bRight = !IsSpecialFieldKind(nField);

  if (pTextWidth) {
    // Measured before fitting, so this is the extent of the uncut text, held within the cell, plus
    // one pixel on either side. A text 40 wide in a cell from 0 to 100 spans 60 to 100 and reports
    // 101 - 59 = 42. Where a bar has emptied the text, only the margins remain.
    const int tw = Measure(pFont, pDC, text).cx;
    int start, end;
    if (!bRight) {
      start = cell.left;
      end = std::min(cell.left + tw, cell.right);
    } else {
      int w = tw;
      if (g & kWidened) {
        w = tw + digit().cx;
        // The mark has already narrowed cell, so the end is taken from the untouched rectangle.
        // With a digit 8 wide and a text 40 wide, w is 48, end 101 and start 53, which reports 50.
        end = cell0.right + 1;
      } else {
        end = cell.right;
      }
      if (g & kSignField) w += 2 * digit().cx + 1;
      if (g & kOnePixel) w += 1;
      start = std::max(end - w, static_cast<int>(cell0.left));
    }
    *pTextWidth = (end + 1) - (start - 1);
  }

  // Set after the mark functions, which put back whatever text colour they found.
  pDC->SetTextColor(colour);
  if (bArrow) {
    if (!Empty(cell))
      GetQuoteCellHooks().fnDrawArrowMark(pDC, nSide == 50, nSide == 49 ? down : up, cell.left, cell.top,
                                          cell.right - cell.left, cell.bottom - cell.top, 0);
  } else {
    DrawFittedText(pDC, pFont, pKey, nField, text, cell, !bRight, bNameGap, bTriangle);
  }
}

}  // namespace

// The unnamed ints are accepted for the signature and ignored.
void DrawQuoteCell(CWnd* pOwner, CDC* pDC, CColorScheme* pScheme, int nField, int nRow, CStockKey* pKey,
                   const std::vector<CString>* pSymbols, RECT rcCell, CFontRef* pFont, RECT rcFill, int, int, int, int,
                   int, CString* pTextOut, CQuoteDataBuf* pBuf, int nArg18, int* pTextWidth, int bSignTriangle,
                   int bStatusMark, int nUseColumnSettings, int bNameGap, int bChangeFrame) {
  DrawCell(pOwner, pDC, pScheme, nField, nRow, pKey, pSymbols, rcCell, pFont, rcFill, pTextOut, pBuf, nArg18, pTextWidth,
           bSignTriangle, bStatusMark, nUseColumnSettings, bNameGap, bChangeFrame);
}

// The shares are percentages. Unless one of them is 100 or both are zero, dShareA alone places the
// split and the second part simply takes the rest.
void DrawRatioBar(CDC* pDC, RECT rect, COLORREF clrA, double dShareA, COLORREF clrB, double dShareB,
                  COLORREF clrFrame, BOOL bNoFill) {
  if (!pDC || Empty(rect)) return;
  const RECT frame = Shrink(rect, 2, 3, 2, 4);
  if (frame.left >= frame.right) return;
  RECT partA = Shrink(rect, 3, 4, 3, 5), partB = partA;
  const double a = dShareA * 100, b = dShareB * 100;  // ten-thousandths
  // Nothing to split: the frame area is filled with the frame colour unless bNoFill asks for the
  // outline alone. The parts are emptied so the fills at the end do nothing.
  if (a == 0 && b == 0) {
    if (!bNoFill) Fill(pDC, frame, clrFrame);
    SetRectEmpty(&partA);
    SetRectEmpty(&partB);
  } else if (a == 10000) {
    // A full share gets the whole inner area directly, so rounding cannot leave a strip of the
    // other colour.
    SetRectEmpty(&partB);
  } else if (b == 10000) {
    SetRectEmpty(&partA);
  } else {
    // For a rectangle 105 wide, starting at 0, the frame runs from 2 to 103 and the inner area
    // from 3 to 102. A share of 25 gives a = 2500 and x = 100 * 0.25 + 3 = 28, where the first
    // part ends and the second begins.
    const int x = static_cast<int>((frame.right - frame.left - 1) * a * 0.0001 + partA.left);
    partA.right = x;
    partB.left = x;
  }
  CBrush frameBrush(clrFrame);
  pDC->FrameRect(&frame, &frameBrush);
  Fill(pDC, partA, clrA);
  Fill(pDC, partB, clrB);
}

CString DrawDirectionMarks(CDC* pDC, CFontRef* pFont, RECT rect, CString strText, COLORREF clrFlat, COLORREF clrUp,
                     COLORREF clrDown) {
  // The result is an empty string on every path. The caller assigns it to the cell text, so the
  // letters themselves are not drawn.
  if (!pDC || !pFont || strText.IsEmpty()) return CString();
  static const CString s("s");
  const CSize sz = Measure(pFont, pDC, s);
  if (sz.cx <= 0) return CString();
  const int band = rect.bottom - rect.top;
  // Reserves room for twelve marks at the right edge, or starts at the left when the cell is
  // narrower. With marks 5 wide and a cell from 0 to 100 they begin at 40, even if the string is
  // shorter than twelve. Marks that would cross the right edge are left out.
  int x = std::max(static_cast<int>(rect.left), static_cast<int>(rect.right) - 12 * sz.cx);
  const QuoteCellHooks& hooks = GetQuoteCellHooks();
  for (int i = 0; i < strText.GetLength() && x + sz.cx <= rect.right; ++i, x += sz.cx) {
    switch (strText[i]) {
      case 'U': hooks.fnDrawArrowMark(pDC, TRUE, clrUp, x, rect.top, sz.cx, sz.cy, band); break;
      case 'D': hooks.fnDrawArrowMark(pDC, FALSE, clrDown, x, rect.top, sz.cx, sz.cy, band); break;
      case 'E': hooks.fnDrawHLineMark(pDC, clrFlat, x, rect.top, sz.cx, sz.cy); break;
      // An unknown letter leaves a gap, since x moves on regardless.
      default: break;
    }
  }
  return CString();
}

// Draws at most one mark at the right edge and returns the room to its left. nState holds
// character codes as numbers, 49 being '1'.
RECT DrawStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, RECT rect, int nState, int nLast, int nRef,
                    COLORREF clrFlat, COLORREF clrUp, COLORREF clrDown, int nExch, int nSubCode, int bShow) {
  if (!pDC || !pFont || !pScheme) return rect;
  const QuoteCellHooks& hooks = GetQuoteCellHooks();
  const bool sim = SimStateShown(nState);
  // The three data-delay questions are asked only during trading time; outside it they count as
  // false and the state alone decides.
  const bool trading = hooks.fnIsInTradingTime(nState) != FALSE;
  const bool eod = trading && hooks.fnIsEOD(nExch, nSubCode);
  const bool delay = trading && hooks.fnIsDelay(nExch, nSubCode);
  const bool closed = trading && hooks.fnIsTWClose(nExch, nSubCode);
  // This letter sets the width to reserve, not what is drawn: state 50 normally reserves the width
  // of "s" and shows "!".
  const char* letter = "s";
  if (nState == 52 || nState == 55 || sim)
    letter = "*";
  else if (nState == 53 || nState == 57)
    letter = "#";
  else if (eod)
    letter = "e";
  else if (delay)
    letter = "d";
  else if (closed)
    letter = "c";
  const int lw = Measure(pFont, pDC, CString(letter)).cx;
  rect.right -= 1;
  RECT box = rect;
  box.left = rect.right - lw;
  // The room is given up even if no mark follows, so prices in a column stay aligned. With right
  // at 100 and a letter 6 wide, the mark stands from 93 to 99 and the text ends at 93.
  RECT result = rect;
  result.right = rect.right - lw;
  // Without room for the mark the returned rectangle is inverted. The text step treats that as
  // empty and draws nothing.
  if (box.left < rect.left) return result;

  auto drawLetter = [&](LPCSTR lpszMark, COLORREF clr) {
    const COLORREF old = pDC->SetTextColor(clr);
    RECT r = box;
    pDC->DrawText(lpszMark, -1, &r, DT_RIGHT);
    pDC->SetTextColor(old);
  };
  // The data-delay letters outrank the state, and the comparison with the reference comes last,
  // when no state claimed the mark.
  if (eod) {
    drawLetter("e", pScheme->GetColor(546));
  } else if (delay) {
    drawLetter("d", pScheme->GetColor(545));
  } else if (closed) {
    drawLetter("c", pScheme->GetColor(547));
  } else if (nState == 49) {
    drawLetter("s", clrFlat);
  } else if (nState == 50) {
    drawLetter("!", pScheme->GetColor(470));
  } else if (nState == 52 || nState == 56) {
    // bShow governs just the marks of 52, 56, 53 and 57. States 55 and sim draw theirs regardless.
    if (bShow) drawLetter("*", pScheme->GetColor(474));
  } else if (nState == 53 || nState == 57) {
    if (bShow) drawLetter("#", pScheme->GetColor(474));
  } else if (nState == 55 || sim) {
    drawLetter("*", pScheme->GetColor(474));
  } else if (nRef > 0) {
    // With no letter due and a positive reference, the last value is compared with it: arrow up,
    // level line or arrow down. A reference of zero or less, kNone included, leaves the room
    // blank.
    const int h8 = Measure(pFont, pDC, Text8()).cy;
    const int band = box.bottom - box.top;
    if (nLast > nRef) {
      hooks.fnDrawArrowMark(pDC, TRUE, clrUp, box.left, box.top, lw, h8, band);
    } else if (nLast == nRef) {
      static const CString s("s");
      hooks.fnDrawHLineMark(pDC, clrFlat, box.left, box.top, Measure(pFont, pDC, s).cx, pFont->GetDigitWidth());
    } else {
      hooks.fnDrawArrowMark(pDC, FALSE, clrDown, box.left, box.top, lw, h8, band);
    }
  }
  return result;
}

namespace {

// The marks of the secondary prices (226-228, 848, 851, 852) and their limit
// backgrounds; bShared draws the shared painter's status mark on 228, else
// the board's.
RECT AltPriceMarks(bool bShared, CStockKey* pKey, bool bMarks, int nField, CDC* pDC, CFontRef* pFont, RECT rect,
                   CColorScheme* pScheme, const CString* pText, int nValue, int bStar) {
  // Every failed precondition returns the rectangle unchanged, so callers can assign the result
  // without testing it.
  if (!(Groups(nField) & kExchange) || !pKey || !pDC || !pScheme || nValue == kNone || !pText || *pText == "--")
    return rect;
  // These prices have a state field of their own; the main prices read theirs from field 5.
  const int state = pKey->GetField(872);
  const int exch = pKey->GetExchID();
  const int subCode = pKey->GetField(714);
  const COLORREF flat = pScheme->GetColor(21), up = pScheme->GetColor(28), down = pScheme->GetColor(29);
  // 228 gets a status mark and 848 a trend arrow. The other fields of the group keep their full
  // width and get just the limit background.
  if (bMarks && nField == 228) {
    if (bShared)
      rect = DrawQuoteStatusMark(pDC, pFont, pScheme, rect, state, pKey->GetField(826), pKey->GetField(228),
                                 pKey->GetField(867), flat, up, down, exch, subCode,
                                 ValidFieldValue(nValue, pKey->GetSymbolType(), pKey->GetSubType()), bStar, 228);
    else
      rect = DrawStatusMark(pDC, pFont, pScheme, rect, state, pKey->GetField(228), pKey->GetField(867), flat, up,
                            down, exch, subCode, bStar);
  } else if (bMarks && nField == 848) {
    CString side;
    rect = DrawTrendArrowMark(pDC, pFont, rect, state, up, down, exch, subCode, pKey->GetFieldString(826, side));
  }
  // Colours are taken as they are, without the column rule swap that LimitBackgroundByRule
  // applies.
  SetLimitBackground(pDC, pKey, nValue, pScheme->GetColor(31), pScheme->GetColor(33));
  return rect;
}

}  // namespace

RECT DrawExchangeStatusMark(CStockKey* pKey, bool bOption, int nField, CDC* pDC, CFontRef* pFont, RECT rect,
                            CColorScheme* pScheme, CString* pText, int nValue, int bShow) {
  return AltPriceMarks(false, pKey, bOption, nField, pDC, pFont, rect, pScheme, pText, nValue, bShow);
}

RECT DrawAltPriceMarks(CStockKey* pKey, BOOL bStatusMarks, int nField, CDC* pDC, CFontRef* pFont, RECT rect,
                       CColorScheme* pScheme, const CString* pText, int nValue, BOOL bStarMarks) {
  return AltPriceMarks(true, pKey, bStatusMarks != FALSE, nField, pDC, pFont, rect, pScheme, pText, nValue,
                       bStarMarks);
}

// Works like DrawStatusMark, but asks the data-delay hooks at any time of day, needs a valid
// value, and lets nField 228 follow rules of its own. nSecond matters for 228 alone.
RECT DrawQuoteStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, RECT rect, int nStatus, int nSecond,
                         int nPrice, int nRef, COLORREF clrFlat, COLORREF clrUp, COLORREF clrDown, int nExch,
                         int nMarket, BOOL bValid, BOOL bStarMarks, int nField) {
  if (!bValid || !pDC || !pFont || !pScheme) return rect;
  const QuoteCellHooks& hooks = GetQuoteCellHooks();
  const bool eod = hooks.fnIsEOD(nExch, nMarket) != FALSE;
  const bool delay = !eod && hooks.fnIsDelay(nExch, nMarket) != FALSE;
  const bool closed = !eod && !delay && hooks.fnIsTWClose(nExch, nMarket) != FALSE;
  const bool alt = nField == 228;
  // For 228, a second code of '1' or '2' shows a star whatever bStarMarks says, though the
  // data-delay letters still come first.
  const bool altStar = alt && (nSecond == '1' || nSecond == '2');
  auto is = [nStatus](std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), nStatus) != codes.end();
  };
  // The letter that sets the mark's width.
  const char* letter = nullptr;
  if (bStarMarks && !alt && is({'4', '6', '8'}))
    letter = "*";
  else if (bStarMarks && is({'5', '9'}))
    letter = "#";
  else if (eod)
    letter = "e";
  else if (delay)
    letter = "d";
  else if (closed)
    letter = "c";
  else if (altStar)
    letter = "*";
  else
    letter = "s";
  const int w = Measure(pFont, pDC, CString(letter)).cx;
  rect.right -= 1;
  RECT box = rect;
  box.left = rect.right - w;
  RECT result = rect;
  result.right = box.left;
  // Too narrow for the mark: the rectangle is closed to zero width, so the text step draws nothing
  // either.
  if (rect.right - rect.left < w) {
    result.right = result.left;
    return result;
  }
  // A negative index means the colour is passed directly in clr instead of being looked up in the
  // scheme.
  auto draw = [&](LPCSTR lpszMark, int nColour, COLORREF clr = 0) {
    const COLORREF old = pDC->SetTextColor(nColour >= 0 ? pScheme->GetColor(nColour) : clr);
    RECT r = box;
    pDC->DrawText(lpszMark, -1, &r, DT_RIGHT | DT_NOPREFIX);
    pDC->SetTextColor(old);
  };
  const bool simShown = is({'3', '6'}) && hooks.fnShowSimQuote();
  if (eod) {
    draw("e", 546);
  } else if (delay) {
    draw("d", 545);
  } else if (closed) {
    draw("c", 547);
  } else if (bStarMarks && !alt && (is({'4', '7', '8'}) || simShown)) {
    draw("*", 474);
  } else if (altStar) {
    draw("*", 474);
  } else if (nStatus == '1') {
    draw("s", -1, clrFlat);
  } else if (nStatus == '2') {
    draw("!", 470);
  } else if (is({'5', '9'})) {
    // Without bStarMarks these two states show nothing, but they still stop here and do not fall
    // through to the comparison with the reference.
    if (bStarMarks) draw("#", 474);
  } else if (nRef > 0) {
    const CSize s8 = Measure(pFont, pDC, Text8());
    const int band = box.bottom - box.top;
    if (nPrice > nRef)
      hooks.fnDrawArrowMark(pDC, TRUE, clrUp, box.left, box.top, w, s8.cy, band);
    else if (nPrice == nRef)
      hooks.fnDrawHLineMark(pDC, clrFlat, box.left, box.top, w, pFont->GetHeight());
    else
      hooks.fnDrawArrowMark(pDC, FALSE, clrDown, box.left, box.top, w, s8.cy, band);
  }
  return result;
}

// rcText holds the marks and text, while rcCell is what a highlight without a frame fills.
// Compared with DrawCell there are no side arrows and no width report, and field 468 is tested
// against the limits as well.
void PaintQuoteCell(CWnd* pOwner, CDC* pDC, CColorScheme* pScheme, int nField, int nIndex, CStockKey* pKey,
                    CStockList* pList, RECT rcText, CFontRef* pFont, RECT rcCell, CString* pText, CQuoteDataBuf* pBuf,
                    BOOL bTriangle, BOOL bStatusMarks, BOOL bPadName, BOOL bChangeFrame, int nTextColour,
                    BOOL bStarMarks) {
  CCellPaint paint(pDC, pScheme, pFont, pText);
  if (!paint) return;
  CString& text = paint.text;
  COLORREF& colour = paint.colour;
  int& value = paint.value;
  ResolveQuoteCellText(pOwner, pKey, pBuf, pList, nIndex, nField, &text, &colour, &value, pScheme, 1);
  // -1 keeps the resolver's colour. Anything else is a scheme index, and since it is applied
  // before the marks it recolours the sign triangle too.
  if (nTextColour != -1) colour = pScheme->GetColor(nTextColour);

  const uint16_t g = Groups(nField);
  RECT cell = rcText;
  if (pKey && pBuf && IsChanged(pBuf, nIndex, nField)) {
    CString unmarked;
    unmarked.LoadString(40700);  // a cell showing it is not highlighted
    // The empty test must stay: Find reports an empty string as present at 0, so a failed load
    // would otherwise switch off the highlight for every cell.
    if (unmarked.IsEmpty() || text.Find(unmarked) < 0) {
      const int w8 = Measure(pFont, pDC, Text8()).cx;
      int extra = 0;
      // Uses kStatusMarkWide and not kWidened, so 228 and 848 get no extra frame room in this
      // painter.
      if ((g & kStatusMarkWide) && bStatusMarks) extra += static_cast<int>(1.5 * w8);
      if ((g & kSignField) && bTriangle) extra += 2 * w8 + 1;
      if (nField == 79 || nField == 270) extra += 1;
      MarkChangedCell(pOwner, pDC, pScheme, pFont, pKey, text, cell, rcCell, bChangeFrame, extra);
    }
  }

  bool bTriangleDrawn = false;
  const bool marks =
      DrawFieldMarks(pDC, pFont, pScheme, pBuf, pKey, nField, cell, text, value, colour, bTriangle, &bTriangleDrawn);
  if (marks) {
    // the bar, marks or triangle stand in the cell
  } else if (g & kExchange) {
    cell = DrawAltPriceMarks(pKey, bStatusMarks, nField, pDC, pFont, cell, pScheme, &text, value, bStarMarks);
  } else if (((g & kPrice) || nField == 468) && pKey && value != kNone && text != "--") {
    const int status = pKey->GetField(5);
    const bool hidden =
        (status == '6' || status == '3') && nField == 48 && !GetQuoteCellHooks().fnIsListedStock(pKey);
    if (!hidden) {
      const bool marked = nField == 48 || nField == 268 || (nField == 103 && pKey->GetSymbolType() == 17);
      // The trailing 0 as field number selects the ordinary rules of DrawQuoteStatusMark, not
      // those of 228.
      if (bStatusMarks && marked)
        cell = DrawQuoteStatusMark(pDC, pFont, pScheme, cell, status, pKey->GetField(12), pKey->GetField(48),
                                   pKey->GetField(82), paint.flat, paint.up, paint.down, pKey->GetExchID(),
                                   pKey->GetField(714),
                                   ValidFieldValue(value, pKey->GetSymbolType(), pKey->GetSubType()), bStarMarks, 0);
      // Runs after the mark, since the mark's letter is drawn with DrawText too and would
      // otherwise get the opaque limit background.
      LimitBackgroundByRule(pDC, pScheme, pKey, nField, value);
    }
  }

  pDC->SetTextColor(colour);
  DrawFittedText(pDC, pFont, pKey, nField, text, cell, IsTextQuoteField(nField) != FALSE, bPadName, bTriangleDrawn);
}

// Unlike the status marks, this gives up no room when no arrow is due: the rectangle comes back
// unchanged and the text may use all of it.
RECT DrawTrendArrowMark(CDC* pDC, CFontRef* pFont, RECT rect, int nState, COLORREF clrUp, COLORREF clrDown, int nExch,
                       int nSubCode, int nSide) {
  if (!pDC || !pFont) return rect;
  const QuoteCellHooks& hooks = GetQuoteCellHooks();
  if (hooks.fnIsEOD(nExch, nSubCode) || hooks.fnIsDelay(nExch, nSubCode) || hooks.fnIsTWClose(nExch, nSubCode))
    return rect;
  // These states show no arrow. 51 and 54 are left to the next test, because they depend on the
  // hook.
  switch (nState) {
    case 49: case 50: case 52: case 53: case 55: case 56: case 57: return rect;
    default: break;
  }
  if (SimStateShown(nState) || (nSide != 49 && nSide != 50)) return rect;
  static const CString s("s");
  const int sw = Measure(pFont, pDC, s).cx;
  RECT r = rect;
  // In a cell from 0 to 100 with a mark 6 wide, the text ends at 93 and the arrow takes 93 to 99,
  // with one pixel spare.
  r.right -= 1 + sw;
  if (r.right < r.left) return rect;
  const int h = Measure(pFont, pDC, Text8()).cy;
  hooks.fnDrawArrowMark(pDC, nSide == 50, nSide == 49 ? clrDown : clrUp, r.right, r.top, sw, h,
                        rect.bottom - rect.top);
  return r;
}

// Both signs grow from the left edge, and the colour tells them apart. A value out of range leaves
// the plain background with "-" or "+" at the right.
void DrawSignedValueBar(CDC* pDC, CQuoteDataBuf* pBuf, RECT rect, COLORREF clrUp, COLORREF clrDown, int nValue,
                   COLORREF clrBack) {
  if (!pDC || Empty(rect)) return;
  const RECT bar = Shrink(rect, 2, 4, 2, 5);
  if (bar.left >= bar.right || nValue == kNone) return;
  const int64_t mx = pBuf ? pBuf->GetMaxValue79() : 0, mn = pBuf ? pBuf->GetMinValue79() : 0;
  // The larger magnitude scales both signs, so lengths can be compared between rows. With a range
  // of -50 to 200 and a bar 100 wide, -50 fills 25 pixels and 100 fills 50.
  const int64_t s = std::max(std::llabs(mx), std::llabs(mn));
  // The product with the width can exceed 32 bits, hence the 64-bit types.
  const int64_t v = nValue, width = bar.right - bar.left;
  Fill(pDC, bar, clrBack);
  RECT part = bar;
  // mn below zero guarantees that s is positive, so the division cannot be by zero. The other
  // branch tests s itself.
  if (v <= 0 && mn < 0 && v >= mn) {
    part.right = bar.left + static_cast<int>(-v * width / s);
    Fill(pDC, part, clrDown);
  } else if (v > 0 && s > 0 && v <= s) {
    part.right = bar.left + static_cast<int>(v * width / s);
    Fill(pDC, part, clrUp);
  }
  RECT r = bar;
  if (v < mn)
    pDC->DrawText("-", 1, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  else if (v > s)
    pDC->DrawText("+", 1, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
}

// Zero draws nothing at all, and no background is painted here, so what lies beneath shows beyond
// the filled part.
void DrawScaledValueBar(CDC* pDC, CQuoteDataBuf* pBuf, RECT rect, COLORREF clrUp, int nValue) {
  if (!pDC || Empty(rect) || nValue == 0) return;
  const RECT bar = Shrink(rect, 2, 4, 2, 5);
  if (Empty(bar) || nValue == kNone) return;
  const int64_t mx = pBuf ? pBuf->GetMaxValue160() : 0, lb = pBuf ? pBuf->GetLowerBound160() : 0;
  if (mx <= 0) return;  // no scale yet: an empty bar
  const int64_t v = nValue, width = bar.right - bar.left;
  RECT part = bar;
  // With a maximum of 200 and a bar 100 wide, 50 fills 25 pixels. A negative value within the
  // bounds gets zero length. Outside the bounds part keeps the full bar, which is then filled and
  // marked with "-" or "+".
  if (v >= lb && v <= mx) part.right = bar.left + static_cast<int>(std::max<int64_t>(v, 0) * width / mx);
  Fill(pDC, part, clrUp);
  RECT r = bar;
  if (v < lb)
    pDC->DrawText("-", 1, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  else if (v > mx)
    pDC->DrawText("+", 1, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
}

namespace {

// The fitting rule of both entries, with the cell font already selected; bLeft
// for the fields drawn left-aligned. Only the extents the rule reads are measured.
void FitSelectedText(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, const RECT& rect, bool bLeft) {
  // *pAlign is left untouched on this path, so callers must set it beforehand.
  if (Empty(rect) || pText->IsEmpty()) {
    pText->Empty();
    return;
  }
  static const CString s1dots("1..."), sDots("..."), s1("1");
  const int W = rect.right - rect.left;
  int align;
  if (bLeft) {
    align = 0;
    // Left-aligned text is dropped once not even the ellipsis fits.
    if (W < Measure(pFont, pDC, sDots).cx) pText->Empty();
  } else if (W > Measure(pFont, pDC, s1dots).cx) {
    // Wide enough for a digit and an ellipsis: stays right-aligned even if the text is too long,
    // as the drawing flags shorten it.
    align = DT_RIGHT;
  } else {
    // In a narrow cell a text that does not fit goes to the left, so its leading digits are the
    // part that stays visible. Below the width of "1" it is dropped.
    align = Measure(pFont, pDC, *pText).cx < W ? DT_RIGHT : 0;
    if (W < Measure(pFont, pDC, s1).cx) pText->Empty();
  }
  if (pAlign) *pAlign = align;
}

// For callers outside the cell painters, who have not selected the cell font. If font or room is
// missing the text is emptied and *pAlign keeps its old value.
void FitText(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, const RECT& rect, bool bLeft) {
  if (!pText) return;
  CFont* pCellFont = pDC && pFont ? pFont->GetFont() : nullptr;
  if (!pCellFont || Empty(rect) || pText->IsEmpty()) {
    pText->Empty();
    return;
  }
  CFont* pOld = pDC->SelectObject(pCellFont);
  FitSelectedText(pDC, pFont, pText, pAlign, rect, bLeft);
  if (pOld) pDC->SelectObject(pOld);
}

}  // namespace

// This entry and the next two differ just in which fields count as left-aligned; the fitting rule
// is shared.
void FitCellText2(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, RECT rect, int nField) {
  FitText(pDC, pFont, pText, pAlign, rect, IsSpecialFieldKind(nField) != FALSE);
}

void ChooseCellTextAlignment(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, RECT rect, int nField) {
  FitText(pDC, pFont, pText, pAlign, rect, IsTextQuoteField(nField) != FALSE);
}

void FitCellText(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, RECT rect, int nField) {
  const bool left = IsSpecialFieldKind(nField) || nField == 380 || nField == 382 || nField == 385 || nField == 386;
  FitText(pDC, pFont, pText, pAlign, rect, left);
}

// Stricter than the others: right-aligned text that does not fit is cleared, not shortened, so no
// partial number appears. Without a cell font it measures in whatever font the DC holds.
void FitTextInRect(CDC* pDC, CFontRef* pFont, CString* pText, int* pAlign, RECT rect, int nField) {
  if (!pDC || !pText || Empty(rect)) return;
  CFont* pCellFont = pFont ? pFont->GetFont() : nullptr;
  CFont* pOld = pCellFont ? pDC->SelectObject(pCellFont) : nullptr;
  auto width = [pDC](const CString& strText) {
    // DT_CALCRECT sizes the rectangle and draws nothing.
    RECT r = {0, 0, 0, 0};
    pDC->DrawText(strText, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return static_cast<int>(r.right - r.left);
  };
  const int W = rect.right - rect.left;
  int align = 0;
  if (IsSpecialFieldKind(nField)) {
    if (W < width("1")) pText->Empty();
  } else if (width(*pText) <= W) {
    align = DT_RIGHT;
  } else {
    pText->Empty();
  }
  if (pAlign) *pAlign = align;
  if (pOld) pDC->SelectObject(pOld);
}

void DrawPaddedName(CDC* pDC, CStockKey* pKey, int nField, RECT rect, CString* pText, UINT nFormat, int bNameGap) {
  if (!pDC || !pText) return;
  // Four chars can be two double-byte characters. The lead-byte tests at 0 and 2 confirm that, and
  // resource string 48207 then goes between them at offset 2, never inside a character.
  if (pKey && bNameGap && pText->GetLength() == 4) {
    const int type = pKey->GetSymbolType();
    const bool stock = (type >= 1 && type <= 4) || type == 11 || type == 12;
    const BYTE* b = reinterpret_cast<const BYTE*>(pText->GetString());
    if (stock && IsDBCSLeadByte(b[0]) && IsDBCSLeadByte(b[2])) pText->Insert(2, CStrUtil::LoadResourceString(48207));
  }
  DrawCellText(pDC, *pText, rect, nFormat | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void FillCellHighlight(CWnd*, CDC* pDC, CColorScheme* pScheme, CFontRef*, CStockKey*, RECT rect, int, int, int) {
  if (!pDC || !pScheme || Empty(rect)) return;
  Fill(pDC, rect, pScheme->GetColor(35));
}

// Symbol types not listed in the switch draw nothing and leave both texts alone.
void DrawTickRatioBars(CDC* pDC, CColorScheme* pScheme, RECT rect, CStockKey* pKey, CFontRef* pFont,
                       CString* pTextA, CString* pTextB, const std::vector<int>& values) {
  if (!pKey || !pFont) return;
  const int type = pKey->GetSymbolType();
  switch (type) {
    case 1: case 2: case 3: case 4: case 6: case 9: case 11: case 12: case 13: case 15: case 16: break;
    default: return;
  }
  const bool daily = type == 1 || type == 6 || type == 9 || type == 12 || type == 13 || type == 16;
  // Without tick data the empty bar is drawn and the function returns before the texts are
  // written, so the caller's strings keep their contents.
  if (pKey->GetTickCurrentIndex(daily ? 1 : 5) == 0) {
    DrawTwoRowRatioBar(pDC, pScheme, rect, pFont, 0, 0, 0, 0);
    return;
  }
  int v[4] = {0, 0, 0, 0};
  // Fewer than four values count as four zeros, not as a partial set.
  if (values.size() >= 4) std::copy(values.begin(), values.begin() + 4, v);
  CString a = "0.00%", b = "0.00%";
  // Added in 64 bits because the sum of two ints may overflow.
  if (static_cast<int64_t>(v[0]) + v[1] != 0) {
    CString field;
    const int n = pKey->GetFieldString(80, field, 1);
    // The second text is field 80 as it stands, and the first is its complement: "37.25%" gives
    // 62.75. A missing field leaves both at their zero defaults.
    if (n != kNone && !field.IsEmpty() && field.CompareNoCase("--") != 0) {
      b = field;
      CString t = field;
      t.TrimRight('%');
      a.Format("%.2f", 100 - std::atof(t));
    }
  }
  // Written before the rectangle is tested, so a caller can pass an empty one to get just the
  // texts.
  if (pTextA) *pTextA = a;
  if (pTextB) *pTextB = b;
  if (!Empty(rect)) DrawTwoRowRatioBar(pDC, pScheme, rect, pFont, v[0], v[1], v[2], v[3]);
}

void DrawTwoRowRatioBar(CDC* pDC, CColorScheme* pScheme, RECT rect, CFontRef*, double dUpper1, double dUpper2,
                        double dLower1, double dLower2) {
  if (!pDC || !pScheme || Empty(rect)) return;
  // This colour remains visible as the one-pixel border, and as the gaps between rows and parts,
  // because what follows is drawn inside it.
  Fill(pDC, rect, pScheme->GetColor(301));
  if (dUpper1 == 0 && dUpper2 == 0 && dLower1 == 0 && dLower2 == 0) {
    Fill(pDC, Shrink(rect, 1, 1, 1, 1), pScheme->GetColor(302));
    return;
  }
  const bool lower = dLower1 != 0 || dLower2 != 0;
  // With a second row the top margin is left to the row positions below, which add their own
  // pixel.
  const RECT bar = Shrink(rect, 1, lower ? 0 : 1, 1, 1);
  const int W = rect.right - rect.left;
  auto row = [&](double first, double second, int top, int bottom) {
    // A row whose sum is zero is skipped, which also avoids dividing by zero.
    const double t = first + second;
    if (t == 0) return;
    const double p = first * 100 / t;
    // For a rectangle from 0 to 102 with 30 against 70, p is 30 and x is 31. The first part runs
    // from 1 to 31 and the second from 32 to 101, with a one-pixel gap. If the second is zero, x
    // reaches bar.right and the first fills the row.
    const int x = static_cast<int>(p * (W - 2) * 0.01 + bar.left);
    if (first != 0) Fill(pDC, RECT{bar.left, top, x, bottom}, pScheme->GetColor(33));
    if (second != 0) Fill(pDC, RECT{first == 0 ? bar.left : x + 1, top, bar.right, bottom}, pScheme->GetColor(28));
  };
  if (lower) {
    // The dLower pair takes a strip at the top, a third of the height but at least 4, and the
    // dUpper pair the rest beneath it. At height 30, e is 10: the strip runs from 1 to 9 and the
    // main row from 10 to 29.
    const int e = std::max((rect.bottom - rect.top) / 3, 4);
    row(dLower1, dLower2, bar.top + 1, bar.top + e - 1);
    row(dUpper1, dUpper2, bar.top + e, bar.bottom);
  } else {
    row(dUpper1, dUpper2, bar.top, bar.bottom);
  }
}
