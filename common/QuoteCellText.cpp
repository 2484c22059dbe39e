/*
 * Turns one grid cell, a symbol's row and a field number, into its text, value and colour. The
 * public look-ups share one template and differ in where the row identifiers come from and whether
 * they have a DC. The template sets a default colour, answers "--" for a key without a quote,
 * reads the buffer or the key, reformats some of the key's texts and last asks the colour rules,
 * which need the value already read. Several branches stop early, so what the caller put in the
 * text or value can survive.
 */
#include "QuoteCellText.h"

#include <cmath>

#include <QuoteDataBuf.h>
#include <StockList.h>
#include <SymbolTableMgr.h>
#include <zephStock.h>

#include "ColorScheme.h"
#include "NumFormat.h"
#include "QuoteCellHooks.h"
#include "QuoteColor.h"

namespace {

// The mark of a missing value. As the smallest int it also passes tests such as <= 0.
constexpr int kNone = static_cast<int>(0x80000000u);

// No list, or an index outside it, leaves the identifier empty, which sends fields 1 and 2 to the
// key's own text. With bStrip the part from the last point on is cut: "ABC.X" gives "ABC".
CString RowID(const std::vector<CString>* pSymbols, int nRow, int bStrip = 0) {
  CString id;
  if (pSymbols) GetListTextAt(&id, *pSymbols, nRow, false);
  const int dot = bStrip ? id.ReverseFind('.') : -1;
  if (dot >= 0) id = id.Left(dot);
  return id;
}

// Here the list is handed bStrip itself. The buffer starts zeroed, so an entry for which nothing
// is written reads as an empty identifier.
CString RowID(const CStockList* pSymbols, int nRow, int bStrip = 0) {
  char buf[256] = {};
  if (pSymbols) pSymbols->GetSymbolIDBuf(nRow, buf, bStrip);
  return CString(buf);
}

// The type of List selects the RowID overload; all else is common to both. The result is 1 on
// every path and tells nothing about success.
template <class List>
int CellText(CWnd* pOwner, CDC* pDC, CStockKey* pKey, CQuoteDataBuf* pBuf, const List* pSymbols, int nRow, int nField,
             CString* pText, COLORREF* pColor, int* pValue, CColorScheme* pScheme, int nUseColumnSettings) {
  if (!pText || !pColor || !pValue) return 1;
  *pColor = pScheme ? pScheme->GetColor(21) : kQuoteColorNone;
  // Past this test pKey can be null only for fields 1 and 2; the other branches use it unchecked.
  // The test comes before the buffer is read, so an invalid key gives "--" even when a buffer is
  // passed.
  if ((!pKey || !pKey->IsQuoteValid()) && nField != 1 && nField != 2) {
    *pText = "--";
    *pValue = kNone;
    return 1;
  }
  CString& text = *pText;
  int& value = *pValue;
  // Reads the cell from the buffer, else the key's field as text.
  auto read = [&](int nFrom, int nFlag = 0) {
    // The buffer is asked for nField itself; nFrom and nFlag matter only to the key. Field 269 is
    // thus read as 269 from the buffer but as 78 from the key.
    value = pBuf ? pBuf->GetCellText(nRow, nField, text) : pKey->GetFieldString(nFrom, text, nFlag);
    return value;
  };
  auto colourByMode = [&](int nAs) {
    // The rules take the switch by pointer and so get a copy. They judge value as it stands at
    // this moment, hence read comes first.
    int flag = nUseColumnSettings;
    *pColor = GetFieldColorByMode2(pOwner, pDC, pScheme, pKey, nAs, value, &flag, CString());
  };

  switch (nField) {
    case 1:
    case 2: {
      const CString id = RowID(pSymbols, nRow);
      if (!id.IsEmpty()) {
        if (nField == 1) {
          // The code alone: the text before the id's last point.
          text = RowID(pSymbols, nRow, 1);
        } else {
          GetQuoteCellHooks().fnFormatNameWithSymbol(text, id, CString(), FALSE);
          *pColor = GetSymbolNameColor(id, pScheme);
        }
      } else {
        if (pKey)
          pKey->GetFieldString(nField, text);
        else
          text = "--";
        *pColor = GetSymbolNameColor(CString(), pScheme);
      }
      return 1;
    }
    case 72:
    case 74: {
      if (read(nField) == kNone) return 1;
      colourByMode(nField);
      const int type = pKey->GetSymbolType();
      if (!pBuf && (type == 2 || type == 3 || type == 4 || type == 16))
        FormatKeyFieldValue(pKey, &text, value, nField);
      return 1;
    }
    case 22: case 23: case 24: case 25: case 26:
    case 32: case 33: case 34: case 35: case 36:
    case 101:
    case 102: {
      if (pBuf) {
        if (read(nField) == kNone) return 1;
        colourByMode(nField);
        return 1;
      }
      // From the key, 101 and 102 are shown as fields 22 and 32 and take the column settings of
      // those fields too. With a buffer they keep their own numbers.
      const int nAs = nField == 101 ? 22 : nField == 102 ? 32 : nField;
      value = pKey->GetField(nAs);
      if (value == kNone) return 1;
      FormatKeyFieldValue(pKey, &text, value, nAs);
      colourByMode(nAs);
      return 1;
    }
    case 78:
    case 269:
    case 863:
      // No stop for a missing value: the sign rule turns the mark into flat by itself.
      read(nField == 863 ? 863 : 78, 1);
      colourByMode(nField);
      return 1;
    case 79:
    case 270:
    case 864:
      if (read(nField == 864 ? 864 : 79, 2) == kNone) return 1;
      colourByMode(nField);
      return 1;
    case 80:
      if (pBuf) {
        // A missing field 47 is caught here as well, since its mark is negative.
        read(80);
      } else if (pKey->GetSymbolType() == 15 || pKey->GetField(47) <= 0) {
        value = kNone;  // text left as it is
      } else {
        read(80);
      }
      return 1;
    case 103:
    case 104:
      read(nField);
      // Placeholders keep colour 21. Passed on, they would take the fixed colour of a column that
      // has one.
      if (text != "--/--" && text != "--") colourByMode(nField);
      return 1;
    case 117:
    case 118:
    case 119:
    case 130:
      read(nField);
      if (text != "--") colourByMode(nField);
      return 1;
    case 121:
      return 1;
    case 155:
    case 156:
    case 157:
    case 164: {
      // The symbol's own texts (no value), in the symbol's colour.
      if (pBuf)
        pBuf->GetCellText(nRow, nField, text);
      else
        pKey->GetFieldString(nField, text);
      *pColor = GetSymbolNameColor(RowID(pSymbols, nRow), pScheme);
      return 1;
    }
    case 158: {
      if (pBuf) {
        pBuf->GetCellText(nRow, nField, text);
      } else {
        // The amount is a double and goes only into the text; *pValue stays as the caller passed
        // it.
        double dValue = 0;
        if (!pKey->GetStockValue(&dValue))
          text = "--";
        else
          FormatStockValueText(pKey, dValue, &text);
      }
      if (text != "--") colourByMode(nField);
      return 1;
    }
    case 163:
    case 167:
      if (read(nField) == kNone) return 1;
      if (pBuf) {
        colourByMode(nField);
      } else if (nField == 163) {
        CString id;
        pKey->GetID(id);
        // Passes field 163 where FormatKeyFieldValue passes field 13, so the two calls are not
        // interchangeable.
        FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &text, value, 163, pKey->GetField(163),
                         pKey->GetField(128), nullptr, FALSE);
      }
      return 1;
    default: {
      if (pKey->GetHeaderSize() < 0) return 1;
      read(nField);
      if (text == "--") return 1;
      if (!pBuf) {
        switch (nField) {
          // 13, the reference price, keeps the cache's price text.
          case 14: case 15: case 40: case 41: case 42: case 43: case 51: case 52:
          case 61: case 62: case 63: case 64: case 65: case 97: case 98:
            FormatKeyFieldValue(pKey, &text, value, nField);
            break;
          default: break;
        }
      }
      const int type = pKey->GetSymbolType();
      // Type 10 shows "--" in fields 40 to 43 and 97, and type 15 outside subtype 1 in fields 14
      // and 15, with a buffer as well. Only the text is replaced; *pValue keeps the number read.
      const bool noRange = type == 10 && (nField == 40 || nField == 41 || nField == 42 || nField == 43 || nField == 97);
      const bool noLimitMove = type == 15 && pKey->GetSubType() != 1 && (nField == 14 || nField == 15);
      if (noRange || noLimitMove) {
        text = "--";
        *pColor = pScheme ? pScheme->GetColor(21) : kQuoteColorNone;
        return 1;
      }
      colourByMode(nField);
      return 1;
    }
  }
}

}  // namespace

int GetQuoteCellText(CWnd* pOwner, CDC* pDC, int, CStockKey* pKey, CQuoteDataBuf* pBuf,
                     const std::vector<CString>* pSymbols, CFontRef*, int nRow, int nField, CString* pText,
                     COLORREF* pColor, int* pValue, CColorScheme* pScheme, int nUseColumnSettings, int, int, int) {
  return CellText(pOwner, pDC, pKey, pBuf, pSymbols, nRow, nField, pText, pColor, pValue, pScheme,
                  nUseColumnSettings);
}

int GetQuoteCellText(CWnd* pOwner, CDC* pDC, int, CStockKey* pKey, CQuoteDataBuf* pBuf, const CStockList* pSymbols,
                     CFontRef*, int nRow, int nField, CString* pText, COLORREF* pColor, int* pValue,
                     CColorScheme* pScheme, int nUseColumnSettings, int, int, int) {
  return CellText(pOwner, pDC, pKey, pBuf, pSymbols, nRow, nField, pText, pColor, pValue, pScheme,
                  nUseColumnSettings);
}

int ResolveQuoteCellText(CWnd* pOwner, CStockKey* pKey, CQuoteDataBuf* pBuf, const CStockList* pList, int nIndex,
                         int nField, CString* pText, COLORREF* pColor, int* pValue, CColorScheme* pScheme,
                         int nUseColumnSettings) {
  return CellText(pOwner, nullptr, pKey, pBuf, pList, nIndex, nField, pText, pColor, pValue, pScheme,
                  nUseColumnSettings);
}

void FormatStockValueText(CStockKey* pKey, double dValue, CString* pText) {
  if (!pKey || !pText) return;
  // The fraction is cut toward zero before the format of field 52 is applied: 1234.9 goes in as
  // 1234.
  if (CStockKey::IsShowStockValueFieldAsVol(pKey->GetSymbolType()))
    FormatKeyFieldValue(pKey, pText, std::trunc(dValue), 52);
  else
    FormatNumberEx(dValue, pText, FALSE);
}

BOOL IsInSymbolTable(CStockKey* pKey) {
  LPCSTR id = pKey ? pKey->GetIDText() : nullptr;
  if (!id || !*id) return FALSE;
  // Only the success of the look-up in table 2 counts; the name it finds is dropped.
  const CSymbolTableMgr* pTables = GetQuoteCellHooks().fnSymbolTableMgr();
  CString name;
  return pTables && pTables->LookUpSymbolGetString(2, id, "", name);
}

void FormatKeyFieldValue(CStockKey* pKey, CString* pText, double dValue, int nField, double* pReadBack,
                         BOOL bAdaptiveDecimals) {
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  CString id;
  if (type == 12) pKey->GetID(id);  // only the emerging-stock formats read the identifier
  FormatQuoteValue(id, type, pKey->GetSubType(), pText, dValue, nField, pKey->GetField(13), pKey->GetField(128),
                   pReadBack, bAdaptiveDecimals);
}
