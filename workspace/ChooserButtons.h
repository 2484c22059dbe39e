#pragma once
// The two-list choosers of the settings pages (available items, chosen items
// in order with check marks): the add/remove and move buttons' states and an
// item exchanged with its neighbour.
#include <ZephIconButton.h>
#include <afxcmn.h>
#include <afxwin.h>

namespace chooser {

// 1101 add, 1102 remove: add needs an available item, remove a chosen one;
// the focus leaves a button that is disabled.
void UpdateAddRemove(CWnd* pPage, const CListBox& available, const CListBox& chosen);
// 1103 up, 1104 down for the chosen item at nPos; remove as above.
void UpdateMove(CWnd* pPage, const CListBox& chosen, int nPos);
// The chooser's controls of the page's template (1202 available, 1203
// chosen, 1103 up, 1104 down) taken over; before the page's OnInitDialog.
void AttachControls(CWnd* pPage, CListBox& available, CListBox& chosen, CZephIconButton& up, CZephIconButton& down);
// The move buttons' arrow images and tips (43615, 43616); FALSE when the tip control cannot be made.
BOOL InitMoveButtons(CWnd* pPage, CToolTipCtrl& tip, CZephIconButton& up, CZephIconButton& down);
// Exchanges the texts, item data and check marks of two entries.
void SwapEntries(CCheckListBox& list, int a, int b);
// Moves the chosen selection nBy places (nothing past either end) and
// updates the move buttons; FALSE when nothing is selected.
BOOL MoveSelected(CWnd* pPage, CCheckListBox& chosen, int nBy);

}  // namespace chooser
