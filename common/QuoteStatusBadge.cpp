/*
 * Turns a market state and side code into badge texts and colours through one fixed table. The
 * three functions share FindRow, so caption, colours and status text agree for the same codes;
 * they differ only in which columns of the row they read.
 */
#include "QuoteStatusBadge.h"

#include "ColorScheme.h"

namespace {

// nCaption and nText are string resource ids; nFirst and nSecond are colour scheme indexes for the
// badge's text and box.
struct BadgeRow {
  UINT nCaption;
  int nFirst;
  int nSecond;
  UINT nText;
};

// The codes are characters: '2' suspended, '3' trial matching, '7' delayed
// close; sides '1' and '2' are locked limit-up and limit-down.
const BadgeRow* FindRow(int nMarketState, int nSide) {
  static const BadgeRow kSuspended = {64791, 551, 556, 40114};
  static const BadgeRow kTrial = {64793, 553, 558, 40115};
  static const BadgeRow kDelayed = {64792, 552, 557, 40118};
  // Both limit rows share one caption, so only the colours and the status text tell them apart.
  static const BadgeRow kLimitUp = {64790, 554, 559, 64795};
  static const BadgeRow kLimitDown = {64790, 555, 560, 64796};
  // State '3' with side '1' returns the trial row here, and the limit-up row is never reached.
  switch (nMarketState) {
    case '2': return &kSuspended;
    case '3': return &kTrial;
    case '7': return &kDelayed;
  }
  switch (nSide) {
    case '1': return &kLimitUp;
    case '2': return &kLimitDown;
  }
  return nullptr;
}

// A missing string reads as an empty text.
CString LoadText(UINT nID) {
  CString text;
  if (!text.LoadString(nID)) text.Empty();
  return text;
}

const int kCaptionColor = 548;

}  // namespace

BOOL GetActColorPair(int nMarketState, int nSide, CString& strCaption, COLORREF& clrText, COLORREF& clrBox,
                     CColorScheme* pScheme) {
  if (!pScheme) return FALSE;
  const BadgeRow* row = FindRow(nMarketState, nSide);
  if (!row) return FALSE;
  strCaption = LoadText(row->nCaption);
  clrText = pScheme->GetColor(row->nFirst);
  clrBox = pScheme->GetColor(row->nSecond);
  return TRUE;
}

BOOL GetActCaptionColor(int nMarketState, int nSide, CString& strText, COLORREF& clrText, CColorScheme* pScheme) {
  if (!pScheme) return FALSE;
  clrText = pScheme->GetColor(kCaptionColor);
  const BadgeRow* row = FindRow(nMarketState, nSide);
  if (!row) return FALSE;
  strText = LoadText(row->nText);
  return TRUE;
}

BOOL GetActCaption(int nMarketState, int nSide, CString& strText) {
  const BadgeRow* row = FindRow(nMarketState, nSide);
  if (!row) return FALSE;
  strText = LoadText(row->nText);
  return TRUE;
}
