#include "WizardKinds.h"

namespace wizardkinds {

namespace {

const KindPages kPages[kKinds] = {
    {5, {250, 251, 252, 253, 254}},  // single-symbol pane
    {2, {255, 256}},                 // index quote bar
    {2, {257, 258}},                 // index line with breadth
    {4, {259, 260, 261, 295}},       // quote board
    {2, {262, 263}},                 // time and sales
    {3, {265, 266, 267}},            // option chain
    {4, {268, 269, 270, 271}},       // bid/ask chart
    {4, {272, 273, 294, 274}},       // signal board
    {3, {275, 276, 277}},            // sector board
    {5, {278, 279, 280, 281, 282}},  // K chart
    {2, {283, 284}},                 // news
    {2, {285, 286}},                 // multi-chart grid
    {1, {287}},                      // user pane
    {2, {288, 289}},                 // match report
    {1, {290}},                      // quick report
    {3, {291, 292, 293}},            // comparison chart
};

// The quote board's steps have texts of their own; the others run in pairs
// from 47200 on, each title 99 below its text.
const UINT kQuoteTitles[4] = {62665, 62666, 62667, 62668};
const UINT kQuoteTexts[4] = {62670, 62671, 62672, 62673};
constexpr UINT kFirstText = 47200;

UINT FirstTextOf(int nKind) {
  UINT id = kFirstText;
  for (int k = 1; k < nKind; k++) id += UINT(kPages[k - 1].nCount);
  return id;
}

}  // namespace

const KindPages* PagesOfIndex(int nIndex) { return nIndex >= 0 && nIndex < kKinds ? &kPages[nIndex] : nullptr; }

int PositionOfTemplate(int nKind, UINT nTemplate) {
  const KindPages* p = PagesOfIndex(nKind - 1);
  if (!p) return 0;
  for (int i = 0; i < p->nCount; i++)
    if (p->templates[i] == nTemplate) return i + 1;
  return 0;
}

UINT StepTextId(int nKind, int nPosition) {
  const KindPages* p = PagesOfIndex(nKind - 1);
  if (!p || nPosition < 1 || nPosition > p->nCount) return 0;
  if (nKind == 4) return kQuoteTexts[nPosition - 1];
  return FirstTextOf(nKind) + UINT(nPosition - 1);
}

UINT StepTitleId(int nKind, int nPosition) {
  if (nKind == 4 && nPosition >= 1 && nPosition <= 4) return kQuoteTitles[nPosition - 1];
  const UINT text = StepTextId(nKind, nPosition);
  return text ? text - 99 : 0;
}

}  // namespace wizardkinds
