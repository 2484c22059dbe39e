#pragma once
// The window kinds the new-window wizard makes (pane kinds 1 to 16; the
// wizard counts them by index, kind - 1) and the settings pages of each: the
// pages' templates in the order the sheet holds them and their step headers.
#include <afxwin.h>

namespace wizardkinds {

constexpr int kKinds = 16;
constexpr int kMaxPages = 5;
constexpr UINT kIdsKindTitle = 36001;  // + kind
constexpr UINT kIdsNoKind = 47054;
constexpr UINT kIdsKindText = 47055;   // + index
constexpr UINT kIdsFinishStep = 47100;
constexpr UINT kPreviewFirst = 9512;   // + 3 * index, RCDATA

struct KindPages {
  int nCount;
  UINT templates[kMaxPages];
};

// The pages of a kind index (0..15); NULL outside.
const KindPages* PagesOfIndex(int nIndex);
// A page's position (1-based) among its kind's pages; 0 when the kind has no
// page of that template.
int PositionOfTemplate(int nKind, UINT nTemplate);
// The title and text of step nPosition (1-based) of a kind.
UINT StepTitleId(int nKind, int nPosition);
UINT StepTextId(int nKind, int nPosition);
// The header strip's title of the kind (its pane kind's name).
inline UINT KindTitleId(int nKind) { return kIdsKindTitle + UINT(nKind); }

}  // namespace wizardkinds
