/*
 * Keeps a page's add, remove and move buttons in step with its two lists, using the lists' counts
 * and the position of the selected row. Buttons are looked up by control id, so a page that lacks
 * a needed one is left unchanged. MoveSelected has SwapEntries exchange two rows, selects the
 * moved one and refreshes the buttons through UpdateMove. AttachControls has to run before
 * InitMoveButtons, which puts tips and pictures on the subclassed buttons.
 */
#include "ChooserButtons.h"

#include <utility>

namespace chooser {

namespace {
enum : int { kAdd = 1101, kRemove = 1102, kUp = 1103, kDown = 1104 };
}

void UpdateAddRemove(CWnd* pPage, const CListBox& available, const CListBox& chosen) {
  CWnd* pAdd = pPage ? pPage->GetDlgItem(kAdd) : nullptr;
  CWnd* pRemove = pPage ? pPage->GetDlgItem(kRemove) : nullptr;
  if (!pAdd || !pRemove) return;
  if (available.GetCount() == 0) {
    // The focus goes to the other button before this one is disabled, because a disabled window
    // that keeps the focus gets no key input.
    pRemove->SetFocus();
    pAdd->EnableWindow(FALSE);
  } else {
    pAdd->EnableWindow(TRUE);
  }
  if (chosen.GetCount() > 0) {
    pRemove->EnableWindow(TRUE);
  } else {
    pAdd->SetFocus();
    pRemove->EnableWindow(FALSE);
  }
}

void UpdateMove(CWnd* pPage, const CListBox& chosen, int nPos) {
  CWnd* pUp = pPage ? pPage->GetDlgItem(kUp) : nullptr;
  CWnd* pDown = pPage ? pPage->GetDlgItem(kDown) : nullptr;
  if (!pUp || !pDown) return;
  const int n = chosen.GetCount();
  const BOOL inside = nPos >= 0 && nPos < n;
  pUp->EnableWindow(inside && nPos != 0);
  pDown->EnableWindow(inside && nPos != n - 1);
  CWnd* pRemove = pPage->GetDlgItem(kRemove);
  if (n == 0) {
    if (CWnd* pAdd = pPage->GetDlgItem(kAdd)) pAdd->SetFocus();
    if (pRemove) pRemove->EnableWindow(FALSE);
  } else if (pRemove) {
    pRemove->EnableWindow(TRUE);
  }
}

void AttachControls(CWnd* pPage, CListBox& available, CListBox& chosen, CZephIconButton& up, CZephIconButton& down) {
  available.SubclassDlgItem(1202, pPage);
  chosen.SubclassDlgItem(1203, pPage);
  up.SubclassDlgItem(1103, pPage);
  down.SubclassDlgItem(1104, pPage);
}

BOOL InitMoveButtons(CWnd* pPage, CToolTipCtrl& tip, CZephIconButton& up, CZephIconButton& down) {
  constexpr UINT kIconStrip = 55;
  constexpr COLORREF kStripMask = RGB(0xC0, 0xC0, 0xC0);
  if (!tip.Create(pPage)) return FALSE;
  CString text;
  text.LoadString(43615);
  tip.AddTool(&up, text);
  text.LoadString(43616);
  tip.AddTool(&down, text);
  up.SetBitmap(kIconStrip, 16, 16, 3, kStripMask);
  down.SetBitmap(kIconStrip, 16, 16, 4, kStripMask);
  return TRUE;
}

void SwapEntries(CCheckListBox& list, int a, int b) {
  if (a == b || a < 0 || b < 0 || a >= list.GetCount() || b >= list.GetCount()) return;
  // With a below b, deleting b first leaves a's index valid, and inserting at a first makes b a
  // valid index again. Texts, data and checks are read beforehand, as deleting a row loses them.
  if (a > b) std::swap(a, b);
  CString ta, tb;
  list.GetText(a, ta);
  list.GetText(b, tb);
  const DWORD_PTR da = list.GetItemData(a), db = list.GetItemData(b);
  const int ca = list.GetCheck(a), cb = list.GetCheck(b);
  list.DeleteString(b);
  list.DeleteString(a);
  list.InsertString(a, tb);
  list.SetItemData(a, db);
  list.SetCheck(a, cb);
  list.InsertString(b, ta);
  list.SetItemData(b, da);
  list.SetCheck(b, ca);
}

BOOL MoveSelected(CWnd* pPage, CCheckListBox& chosen, int nBy) {
  const int sel = chosen.GetCurSel();
  if (sel < 0) return FALSE;
  const int to = sel + nBy;
  if (to < 0 || to >= chosen.GetCount()) return TRUE;
  SwapEntries(chosen, sel, to);
  chosen.SetCurSel(to);
  UpdateMove(pPage, chosen, to);
  return TRUE;
}

}  // namespace chooser
