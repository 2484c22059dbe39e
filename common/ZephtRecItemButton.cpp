/*
 * Draws strips of small buttons, single buttons, quick-trade text and link text inside report
 * cells, and turns clicks into messages to the grid's owner. The image, text and state strips
 * share one path: Draw lays the buttons out and stores their rectangles, OnMouseMove checks the
 * mouse against them and records the press, and OnClick reports what is recorded. Such a strip
 * must have been drawn before it can be pressed, and OnClick has to run before a button-up call
 * clears the press. The buttons are plain descriptors in an array that the strip owns and deletes.
 */
#include "ZephtRecItemButton.h"

#include <XTPDrawHelpers.h>

#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "TradeColors.h"
#include "ZephtButtonTheme.h"
#include "ZephtRecItemShared.h"
#include "ZephtReportCtrl.h"

// Registered as serial rather than merely dynamic, so the class can also be created from its
// runtime class; that needs a constructor without arguments.
IMPLEMENT_SERIAL(CQuickRecItemButton, CZephtBaseRecItem, 1)
IMPLEMENT_DYNAMIC(CQTReportItemText, CZephtBaseRecItemText)
IMPLEMENT_DYNAMIC(CRecordItemVirtualText, CXTPReportRecordItemText)

// ---- descriptors

CZephtRecButtonArray::~CZephtRecButtonArray() {
  // The array owns its descriptors, so a pointer returned by AddButton or AddTextButton dies with
  // the array and must not be deleted by the caller.
  for (INT_PTR i = 0; i < GetSize(); i++) delete GetAt(i);
  RemoveAll();
}

ZephtRecButton* CZephtRecButtonArray::AddButton(int nCmdID, int nImage, BOOL bFramed) {
  auto* b = new ZephtRecButton;
  b->nCmdID = nCmdID;
  b->nImage = nImage;
  b->bFramed = bFramed;
  Add(b);
  return b;
}

ZephtRecButton* CZephtRecButtonArray::AddTextButton(int nCmdID, LPCSTR szText, BOOL bFramed) {
  // Image -1 marks a button without a picture; the strips that draw pictures test for nImage >= 0
  // first. A null text is stored as an empty caption.
  ZephtRecButton* b = AddButton(nCmdID, -1, bFramed);
  b->strText = szText ? szText : "";
  return b;
}

namespace {

// A null array counts as empty, so loops bounded by this count need no null test of their own.
int Count(const CZephtRecButtonArray* p) { return p ? (int)p->GetSize() : 0; }

using zepht_recitem::DrawRaisedFrame;

// The strips' image: the grid's bitmap nImage in rc; the width used.
int DrawStripImage(CDC* pDC, CXTPReportControl* pControl, const CRect& rc, int nImage) {
  if (!pDC || !pControl || nImage < 0) return 0;
  return pControl->GetPaintManager()->DrawBitmap(pDC, pControl, rc, nImage);
}

void DrawSunkenFrame(CDC* pDC, const CRect& rc) {
  pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_WINDOW));
}

// Face and frame of a strip button.
void DrawButtonFace(CDC* pDC, const ZephtRecButton* b) {
  pDC->FillSolidRect(&b->rc, ::GetSysColor(COLOR_BTNFACE));
  // An unframed button shows no press, because bPressed changes the frame and not the face.
  if (!b->bFramed) return;
  if (b->bPressed)
    DrawSunkenFrame(pDC, b->rc);
  else
    DrawRaisedFrame(pDC, b->rc);
}

// Reports every pressed (and, with bEnabledOnly, enabled) button, clearing
// it, until the owner answers non-zero.
void ReportPressed(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs,
                   CZephtRecButtonArray* pButtons, BOOL bEnabledOnly) {
  if (!pClickArgs || !pClickArgs->pControl || !pButtons) return;
  for (int i = 0; i < Count(pButtons); i++) {
    ZephtRecButton* b = pButtons->GetAt(i);
    if (!b->bPressed || (bEnabledOnly && !b->bEnabled)) continue;
    // Cleared before the message goes out, so one press is reported once even if the owner's
    // handler leads back into this item.
    b->bPressed = FALSE;
    // The command id travels in the x of a point, with y 0. The point lives on the stack, so the
    // owner must read it while it handles the message.
    CPoint pt(b->nCmdID, 0);
    // With two buttons pressed, a zero answer to the first lets the second be reported too; a
    // non-zero answer ends the loop and the second stays pressed for now.
    if (pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, pItem, pClickArgs->pColumn,
                                                  ZEPHT_RECITEM_NM_ACTION, &pt) != 0)
      break;
  }
}

void ReleaseAll(CZephtRecButtonArray* pButtons) {
  for (int i = 0; i < Count(pButtons); i++) pButtons->GetAt(i)->bPressed = FALSE;
}

// The row's metrics for the item's caption.
XTP_REPORTRECORDITEM_METRICS RowMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, const CString& strCaption) {
  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.strText = strCaption;
  // The row may replace caption, colours and font; without a row the metrics keep their defaults
  // and the item's own caption.
  if (pDrawArgs->pRow) pDrawArgs->pRow->GetItemMetrics(pDrawArgs, &metrics);
  return metrics;
}

BOOL DrawArgsUsable(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  return pDrawArgs && pDrawArgs->pDC && pDrawArgs->pControl;
}

// The outline of the quick-trade frames around a cell.
CRect FrameRect(CRect rc) {
  // Drawing and erasing a frame both go through here, so they hit the same pixels. A cell from x
  // 100 to 150 gets an outline from 98 to 151, with the bottom edge one pixel higher.
  rc.left -= 2;
  rc.right += 1;
  rc.bottom -= 1;
  return rc;
}

}  // namespace

// ---- image strip

CZephtBaseRecItemPtr::CZephtBaseRecItemPtr(CZephtRecButtonArray* pButtons, int nWidth) : m_nButtonWidth(nWidth) {
  // The array is stored as the item's data value and the destructor deletes what GetButtons
  // returns, so the caller must hand over a heap array and let go of it.
  SetItemData((DWORD_PTR)pButtons);
}

CZephtBaseRecItemPtr::~CZephtBaseRecItemPtr() { delete GetButtons(); }

int CZephtBaseRecItemPtr::DrawButtonImage(CDC* pDC, CXTPReportControl* pControl, CRect rc, int nImage) {
  return DrawStripImage(pDC, pControl, rc, nImage);
}

int CZephtBaseRecItemPtr::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!DrawArgsUsable(pDrawArgs)) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CRect rcCell = pDrawArgs->rcItem;
  CZephtRecButtonArray* buttons = GetButtons();
  if (Count(buttons) == 0) {
    // An empty strip looks like a plain cell while its row is selected in the focused grid.
    if (pDrawArgs->pControl->HasFocus() && pDrawArgs->pRow && pDrawArgs->pRow->IsSelected())
      return CXTPReportRecordItem::Draw(pDrawArgs);
  }
  // Save and restore bracket the clipping; without RestoreDC the cells drawn after this one would
  // stay clipped to this cell.
  int saved = pDC->SaveDC();
  pDC->IntersectClipRect(rcCell.left, rcCell.top - 1, rcCell.right, rcCell.bottom);
  XTP_REPORTRECORDITEM_METRICS metrics = RowMetrics(pDrawArgs, GetCaption(pDrawArgs->pColumn));
  // Painted before the buttons, so the row's background stays visible to the right of the last
  // one.
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) pDC->FillSolidRect(&rcCell, metrics.clrBackground);
  int x = rcCell.left;
  for (int i = 0; i < Count(buttons); i++) {
    ZephtRecButton* b = buttons->GetAt(i);
    // Kept for OnMouseMove. In a cell that starts at x 100 with a button width of 20, the buttons
    // lie at 100 to 120, 120 to 140 and so on. A button running past the cell is clipped on screen
    // but keeps its full rectangle.
    b->rc.SetRect(x, rcCell.top, x + m_nButtonWidth, rcCell.bottom);
    DrawButtonFace(pDC, b);
    // A disabled button is a bare face.
    if (b->nImage >= 0 && b->bEnabled) DrawButtonImage(pDC, pDrawArgs->pControl, b->rc, b->nImage);
    x += m_nButtonWidth;
  }
  pDC->RestoreDC(saved);
  return 0;
}

void CZephtBaseRecItemPtr::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) {
  CZephtRecButtonArray* buttons = GetButtons();
  // In virtual mode one item draws every row: its buttons keep the last row
  // drawn, so the press is found by column alone and the grid's owner decides
  // whether the clicked row's button is enabled.
  const bool shared = pControl && pControl->IsVirtualMode();
  if (nFlags & ZEPHT_ITEM_BUTTONDOWN) {
    for (int i = 0; i < Count(buttons); i++) {
      ZephtRecButton* b = buttons->GetAt(i);
      // Set afresh on each button-down call, so a later call with the pointer off the button takes
      // the press back. Both tests leave out the right edge, so neighbours do not react to the
      // same x.
      b->bPressed = shared ? point.x >= b->rc.left && point.x < b->rc.right
                           : b->bEnabled && b->rc.PtInRect(point);
    }
  } else if (nFlags & ZEPHT_ITEM_BUTTONUP) {
    ReleaseAll(buttons);
  }
}

void CZephtBaseRecItemPtr::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  // FALSE because the enabled flag was already weighed at the press, or is left to the owner in
  // virtual mode.
  ReportPressed(this, pClickArgs, GetButtons(), FALSE);
}

CString CQuickRecItemButton::GetButtonTooltip(CPoint ptClient, const CRect& rcItem, CRect& rcTool) {
  CZephtRecButtonArray* buttons = GetButtons();
  int count = Count(buttons);
  if (count == 0 || rcItem.Width() <= 0 || !rcItem.PtInRect(ptClient)) return CString();
  // The cell is divided evenly among the buttons. A width of 100 with three buttons gives parts of
  // 33: offset 70 is index 2, while offset 99 gives index 3, a leftover pixel without a tooltip.
  int part = rcItem.Width() / count;
  // More buttons than pixels gives a part of 0, which must not reach the division below.
  if (part <= 0) return CString();
  int index = (ptClient.x - rcItem.left) / part;
  if (index >= count) return CString();
  rcTool.SetRect(rcItem.left + index * part, rcItem.top, rcItem.left + (index + 1) * part, rcItem.bottom);
  CString text;
  // The tooltip is the string resource numbered like the button's command id; without such a
  // resource the text stays empty.
  text.LoadString(buttons->GetAt(index)->nCmdID);
  return text;
}

// ---- text strip

CZephtRecItemTextButtons::CZephtRecItemTextButtons(CZephtRecButtonArray* pButtons, int nWidth)
    : m_pButtons(pButtons), m_nButtonWidth(nWidth) {
  // Each item creates its own font, freed with m_font. A positive height asks for a character cell
  // of 12 logical units.
  m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "新細明體");
}

CZephtRecItemTextButtons::~CZephtRecItemTextButtons() { delete m_pButtons; }

int CZephtRecItemTextButtons::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!DrawArgsUsable(pDrawArgs)) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CRect rcStrip = pDrawArgs->rcItem;
  int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcStrip);
  int charHeight = pDC->GetTextExtent("國").cy;
  // Compares in whole text lines. A cell 30 high with text 12 high gives 30 / 12 = 2, so the strip
  // is inset by (30 - 12 - 4) / 2 = 7 and ends up 16 high; a cell 20 high gives 1 and is left
  // alone. The test for 0 guards the division.
  if (charHeight > 0 && rcStrip.Height() / charHeight != 1) {
    int inset = (rcStrip.Height() - charHeight - 4) / 2;
    rcStrip.DeflateRect(0, inset);
  }
  pDC->FillSolidRect(&rcStrip, ::GetSysColor(COLOR_BTNFACE));
  pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  pDC->SetBkMode(TRANSPARENT);
  CFont* oldFont = pDC->SelectObject(&m_font);
  int x = rcStrip.left;
  for (int i = 0; i < Count(m_pButtons); i++) {
    ZephtRecButton* b = m_pButtons->GetAt(i);
    b->rc.SetRect(x, rcStrip.top, x + m_nButtonWidth, rcStrip.bottom);
    DrawButtonFace(pDC, b);
    CRect rcText = b->rc;
    rcText.DeflateRect(0, 2);
    pDC->DrawText(b->strText, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    x += m_nButtonWidth;
  }
  pDC->SelectObject(oldFont);
  pDC->RestoreDC(saved);
  return 0;
}

void CZephtRecItemTextButtons::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl*) {
  if (nFlags & ZEPHT_ITEM_BUTTONDOWN) {
    // Presses are only added here: moving off a button does not take its press back, a button-up
    // or the report does. The enabled flag plays no part in this strip.
    for (int i = 0; i < Count(m_pButtons); i++)
      if (m_pButtons->GetAt(i)->rc.PtInRect(point)) m_pButtons->GetAt(i)->bPressed = TRUE;
  } else if (nFlags & ZEPHT_ITEM_BUTTONUP) {
    ReleaseAll(m_pButtons);
  }
}

void CZephtRecItemTextButtons::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  ReportPressed(this, pClickArgs, m_pButtons, FALSE);
}

// ---- state strip

CZephtRecItemStateButtons::CZephtRecItemStateButtons(CZephtRecButtonArray* pButtons, int nWidth)
    : m_pButtons(pButtons), m_nButtonWidth(nWidth) {}

CZephtRecItemStateButtons::~CZephtRecItemStateButtons() { delete m_pButtons; }

int CZephtRecItemStateButtons::DrawButtonImage(CDC* pDC, CXTPReportControl* pControl, CRect rc, int nImage) {
  return DrawStripImage(pDC, pControl, rc, nImage);
}

int CZephtRecItemStateButtons::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!DrawArgsUsable(pDrawArgs)) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CRect rcCell = pDrawArgs->rcItem;
  // Grey item text for the rest of this paint; the grid resets custom colours after it.
  pDrawArgs->pControl->GetPaintManager()->m_clrWindowText.SetCustomValue(RGB(0x80, 0x80, 0x80));
  int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcCell);
  pDC->FillSolidRect(&rcCell, ::GetSysColor(COLOR_BTNFACE));
  int count = Count(m_pButtons);
  // A lone button is centred: with a width of 20 in a cell 100 wide it starts 40 in. The count
  // takes in disabled buttons, so when one of two is disabled the other still starts at the left
  // edge.
  int x = count == 1 ? rcCell.left + (rcCell.Width() - m_nButtonWidth) / 2 : rcCell.left;
  for (int i = 0; i < count; i++) {
    ZephtRecButton* b = m_pButtons->GetAt(i);
    if (!b->bEnabled) {
      b->rc.SetRectEmpty();  // takes no room and no press
      continue;
    }
    b->rc.SetRect(x, rcCell.top, x + m_nButtonWidth, rcCell.bottom);
    DrawButtonFace(pDC, b);
    if (b->nImage >= 0) {
      DrawButtonImage(pDC, pDrawArgs->pControl, b->rc, b->nImage);
      x += m_nButtonWidth;
    }
  }
  pDC->RestoreDC(saved);
  return 0;
}

void CZephtRecItemStateButtons::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl*) {
  if (nFlags & ZEPHT_ITEM_BUTTONDOWN) {
    for (int i = 0; i < Count(m_pButtons); i++) {
      ZephtRecButton* b = m_pButtons->GetAt(i);
      if (b->bEnabled && b->rc.PtInRect(point)) b->bPressed = TRUE;
    }
  } else if (nFlags & ZEPHT_ITEM_BUTTONUP) {
    ReleaseAll(m_pButtons);
  }
}

void CZephtRecItemStateButtons::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  // TRUE, so a button that was disabled between press and click is passed over.
  ReportPressed(this, pClickArgs, m_pButtons, TRUE);
}

// ---- single button

CZephtRecItemTextButton::CZephtRecItemTextButton(LPCSTR szCaption, int nCmdID)
    : CZephtBaseRecItemPtr(nullptr), m_strCaption2(szCaption ? szCaption : ""), m_nCmdID(nCmdID) {}

// The base class was given no button array, so there is none to lay out or delete; caption,
// command, rectangle and press live in this item's own members.
int CZephtRecItemTextButton::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!DrawArgsUsable(pDrawArgs)) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CRect rcCell = pDrawArgs->rcItem;
  int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcCell);
  // The rectangle that leaves one pixel free at the right and bottom is also the one OnMouseMove
  // tests.
  m_rcButton.SetRect(rcCell.left, rcCell.top, rcCell.right - 1, rcCell.bottom - 1);
  CZephtButtonTheme::DrawZephtButton(pDC, m_rcButton, 1, m_bPressed, 1, 0);
  CFont* oldFont = pDC->SelectObject(pDrawArgs->pControl->GetPaintManager()->GetTextFont());
  pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  pDC->SetBkMode(TRANSPARENT);
  CRect rcText = m_rcButton;
  // Moving the caption by one pixel makes the button look pushed in.
  if (m_bPressed) rcText.OffsetRect(1, 1);
  pDC->DrawText(m_strCaption2, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  pDC->SelectObject(oldFont);
  pDC->RestoreDC(saved);
  return 0;
}

void CZephtRecItemTextButton::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl*) {
  // A button-down call with the pointer outside takes the press back, and OnClick then sends
  // nothing.
  if (nFlags & ZEPHT_ITEM_BUTTONDOWN)
    m_bPressed = m_rcButton.PtInRect(point);
  else if (nFlags & ZEPHT_ITEM_BUTTONUP)
    m_bPressed = FALSE;
}

void CZephtRecItemTextButton::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs || !pClickArgs->pControl || !m_bPressed) return;
  m_bPressed = FALSE;
  CPoint pt(m_nCmdID, 0);
  pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, ZEPHT_RECITEM_NM_ACTION, &pt);
}

// ---- point strips

CZephtRecItemPointButtons::CZephtRecItemPointButtons(CZephtRecButtonArray* pButtons, int nWidth, BOOL bRowColors)
    : m_pButtons(pButtons), m_nButtonWidth(nWidth), m_bRowColors(bRowColors) {}

CZephtRecItemPointButtons::~CZephtRecItemPointButtons() { delete m_pButtons; }

int CZephtRecItemPointButtons::DrawButtonImage(CDC* pDC, CXTPReportControl* pControl, CRect rc, int nImage) {
  return DrawStripImage(pDC, pControl, rc, nImage);
}

// Does the drawing for both point strips. No button flag records the press here: the sunken frame
// comes from testing m_ptPress against the rectangles laid out in this same paint.
int CZephtRecItemPointButtons::DrawStrip(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, BOOL bFillCell, BOOL bSmallIcons,
                                         int nIconOffset) {
  if (!DrawArgsUsable(pDrawArgs)) return 0;
  CXTPReportControl* control = pDrawArgs->pControl;
  CPoint zero(0, 0);
  // Sent before the buttons are counted and read, so what the owner changes on them in its handler
  // shows in this paint.
  control->SendMessageToParent(pDrawArgs->pRow, this, pDrawArgs->pColumn, ZEPHT_RECITEM_NM_BEFOREDRAW, &zero);
  CDC* pDC = pDrawArgs->pDC;
  CRect rcCell = pDrawArgs->rcItem;
  int count = Count(m_pButtons);
  if (count == 0) {
    // Without buttons it draws as the image strip does.
    if (control->HasFocus() && pDrawArgs->pRow && pDrawArgs->pRow->IsSelected())
      return CXTPReportRecordItem::Draw(pDrawArgs);
    int saved = pDC->SaveDC();
    pDC->IntersectClipRect(rcCell.left, rcCell.top - 1, rcCell.right, rcCell.bottom);
    XTP_REPORTRECORDITEM_METRICS metrics = RowMetrics(pDrawArgs, GetCaption(pDrawArgs->pColumn));
    if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) pDC->FillSolidRect(&rcCell, metrics.clrBackground);
    pDC->RestoreDC(saved);
    return 0;
  }
  int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcCell);
  if (bFillCell) pDC->FillSolidRect(&rcCell, ::GetSysColor(COLOR_BTNFACE));
  // Paired with the InternalRelease after the loop; a return added between the two would skip it.
  // The manager may be null, so both the icons and the release test for it.
  CXTPImageManager* images = GetSharedReportImageManager(bSmallIcons);
  // The hook is optional, so it is tested before it is called; a scheme counts as present when the
  // hook returns non-null.
  BOOL bScheme = GetDrawHelperHooks().fnColorScheme && GetDrawHelperHooks().fnColorScheme(control) != nullptr;
  int x = rcCell.left;
  for (int i = 0; i < count; i++) {
    ZephtRecButton* b = m_pButtons->GetAt(i);
    b->rc.SetRect(x, rcCell.top, x + m_nButtonWidth, rcCell.bottom);
    if (b->bFramed) {
      pDC->FillSolidRect(&b->rc, ::GetSysColor(COLOR_BTNFACE));
      if (b->rc.PtInRect(m_ptPress))
        DrawSunkenFrame(pDC, b->rc);
      else
        DrawRaisedFrame(pDC, b->rc);
      CXTPImageManagerIcon* icon = images && b->nImage >= 0 ? images->GetImage((UINT)b->nImage) : nullptr;
      if (icon) {
        // Centred by height: an icon 16 high in a button 20 high starts 2 below the top.
        CPoint pt(b->rc.left + nIconOffset, b->rc.top + (b->rc.Height() - icon->GetHeight()) / 2);
        CRect rcIcon(pt, CSize(icon->GetWidth(), icon->GetHeight()));
        // The intersection equals the icon's rectangle only when the icon lies wholly inside. An
        // icon 24 wide at offset 0 in a button 19 wide is cut to 19, so the two differ and nothing
        // is drawn.
        CRect rcInside;
        // An icon that does not fit its button is left out.
        if (rcInside.IntersectRect(&rcIcon, &b->rc) && rcInside == rcIcon) {
          // For a printer the icon is first drawn into a memory bitmap over the current background
          // colour, then copied to the page as a finished picture.
          if (pDC->IsPrinting()) {
            CDC mem;
            mem.CreateCompatibleDC(pDC);
            CBitmap bmp;
            bmp.CreateCompatibleBitmap(pDC, rcIcon.Width(), rcIcon.Height());
            CBitmap* oldBmp = mem.SelectObject(&bmp);
            mem.FillSolidRect(0, 0, rcIcon.Width(), rcIcon.Height(), pDC->GetBkColor());
            icon->Draw(&mem, CPoint(0, 0));
            pDC->BitBlt(rcIcon.left, rcIcon.top, rcIcon.Width(), rcIcon.Height(), &mem, 0, 0, SRCCOPY);
            // The bitmap must leave the memory DC before bmp is destroyed, because GDI does not
            // delete a bitmap that is still selected.
            mem.SelectObject(oldBmp);
          } else {
            icon->Draw(pDC, pt);
          }
        }
      }
    } else {
      // An unframed button shows no icon but keeps its place, so the buttons after it do not
      // shift. It is button grey, or the row's background when a scheme is present and row colours
      // were asked for.
      COLORREF fill = ::GetSysColor(COLOR_BTNFACE);
      if (bScheme && m_bRowColors) {
        XTP_REPORTRECORDITEM_METRICS metrics = RowMetrics(pDrawArgs, GetCaption(pDrawArgs->pColumn));
        if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) fill = metrics.clrBackground;
      }
      pDC->FillSolidRect(&b->rc, fill);
    }
    x += m_nButtonWidth;
  }
  if (images) images->InternalRelease();
  pDC->RestoreDC(saved);
  return 0;
}

int CZephtRecItemPointButtons::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  // A width of exactly 19 selects the small icons; 18 or 20 takes the other set.
  return DrawStrip(pDrawArgs, FALSE, m_nButtonWidth == 19, 0);
}

void CZephtRecItemPointButtons::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl*) {
  // The press is kept as a point, with (-1, -1) for none; the next DrawStrip finds the button
  // under it.
  if (nFlags & ZEPHT_ITEM_BUTTONDOWN)
    m_ptPress = point;
  else if (nFlags & ZEPHT_ITEM_BUTTONUP)
    m_ptPress = CPoint(-1, -1);
}

void CZephtRecItemPointButtons::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs || !pClickArgs->pControl) return;
  m_ptPress = CPoint(-1, -1);
  // Carries the click position, where the other strips send a command id under the same code, so
  // the owner has to find the button itself. It is sent whether or not a button was hit.
  CPoint pt = pClickArgs->ptClient;
  pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, ZEPHT_RECITEM_NM_ACTION, &pt);
}

CZephtRecItemPointButtons2::CZephtRecItemPointButtons2(CZephtRecButtonArray* pButtons, int nOwner1, int nIconSize,
                                                       int nOwner2, int nWidth)
    : CZephtRecItemPointButtons(pButtons, nWidth, FALSE), m_nOwner1(nOwner1), m_nIconSize(nIconSize),
      m_nOwner2(nOwner2) {}

int CZephtRecItemPointButtons2::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  // Unlike the base strip this fills the cell with button grey first, picks the small icons by an
  // icon size of 16 and starts icons one pixel in.
  return DrawStrip(pDrawArgs, TRUE, m_nIconSize == 16, 1);
}

// ---- quick-trade text

CQTReportItemText::CQTReportItemText(COLORREF clrBack, COLORREF clrHoverFrame, BOOL bHoverAllowed,
                                     COLORREF clrFixedFrame, BOOL bFixedFrame, LPCSTR szText, BOOL bHighlightAllowed)
    : CZephtBaseRecItemText(szText),
      m_clrBack(clrBack),
      m_clrHoverFrame(clrHoverFrame),
      m_clrFixedFrame(clrFixedFrame),
      m_bFixedFrame(bFixedFrame),
      m_bHoverAllowed(bHoverAllowed),
      m_bHighlightAllowed(bHighlightAllowed) {}

int CQTReportItemText::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!DrawArgsUsable(pDrawArgs) || !pDrawArgs->pRow) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CXTPReportControl* control = pDrawArgs->pControl;
  CXTPReportPaintManager* paint = control->GetPaintManager();
  CXTPReportRow* row = pDrawArgs->pRow;
  CRect rcCell = pDrawArgs->rcItem;
  XTP_REPORTRECORDITEM_METRICS metrics = RowMetrics(pDrawArgs, GetCaption(pDrawArgs->pColumn));
  // The row's metrics decide whether to fill, but the colour is the item's own m_clrBack, which
  // PaintHoverFrameNow also uses to erase a frame.
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) pDC->FillSolidRect(&rcCell, m_clrBack);

  CRect rcText = rcCell;
  int indent = 0;
  if (pDrawArgs->pColumn && pDrawArgs->pColumn->IsTreeColumn()) {
    // With an indent of 16 at depth 2, the tree bitmap takes 32 to 48 from the cell's left and the
    // text starts at 48.
    indent = paint->m_nTreeIndent * row->GetTreeDepth();
    CRect rcBitmap(rcCell.left + indent, rcCell.top, rcCell.left + indent + paint->m_nTreeIndent, rcCell.bottom);
    paint->DrawTreeStructure(pDrawArgs, &metrics, rcCell, rcBitmap);
    if (row->HasChildren()) {
      paint->DrawCollapsedBitmap(pDC, row, rcBitmap);
      // Skipped when printing, since page coordinates would overwrite the on-screen place of the
      // expand box.
      if (!pDC->IsPrinting()) row->m_rcCollapse = rcBitmap;
    }
    rcText.left += indent + paint->m_nTreeIndent;
  }
  CFont* oldFont = pDC->SelectObject(metrics.pFont ? metrics.pFont : paint->GetTextFont());
  pDC->SetTextColor(metrics.clrForeground != XTP_REPORT_COLOR_DEFAULT ? metrics.clrForeground
                                                                       : (COLORREF)paint->m_clrWindowText);
  pDC->SetBkColor(metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT ? metrics.clrBackground
                                                                     : paint->GetControlBackColor(control));
  pDC->SetBkMode(TRANSPARENT);
  // The check box gets rcText by reference and can move its left side, as the icon does below, so
  // the order of these steps is the order on screen.
  if (HasCheckbox()) DrawCheckBox(pDrawArgs, rcText);
  if (metrics.nItemIcon != XTP_REPORT_NOICON) {
    int w = paint->DrawBitmap(pDC, control, rcText, metrics.nItemIcon);
    if (w > 0) rcText.left += w + 2;
  }
  // Measured after the item's font is selected, because the marker and the returned width depend
  // on it.
  int captionWidth = pDC->GetTextExtent(metrics.strText).cx;
  if (m_nChangeMarker != 0) {
    // Centred in the whole cell: a caption 40 wide in a cell 100 wide gets a marker from 30 to 70.
    // Marker -1 takes colour 26, other non-zero values 25.
    int left = rcCell.left + (rcCell.Width() - captionWidth) / 2;
    CRect rcMarker(left, rcCell.top, left + captionWidth, rcCell.bottom);
    pDC->FillSolidRect(&rcMarker, GetColor(m_nChangeMarker == -1 ? 26 : 25));
  }
  if (m_bHighlightAllowed && m_bHighlight) {
    // Painted after the marker and before the caption; when both are set, the gradient covers the
    // marker except in the cell's last pixel row.
    CRect rcHi(rcCell.left, rcCell.top, rcCell.right, rcCell.bottom - 1);
    CXTPDrawHelpers::GradientFill(pDC, &rcHi, GetColor(32), GetColor(33), FALSE);
  }
  // A copy, so the caller's arguments keep their own rectangle and alignment.
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  args.rcItem = rcText;
  if (metrics.nColumnAlignment != -1) args.nTextAlign = metrics.nColumnAlignment;
  OnDrawCaption(&args, &metrics);
  // The frames come last and share one outline, so a hovered item shows the hover colour in place
  // of the fixed one.
  if (m_bFixedFrame) DrawOutlineRect(pDC, FrameRect(rcCell), m_clrFixedFrame);
  if (m_bHovered && m_bHoverAllowed) DrawOutlineRect(pDC, FrameRect(rcCell), m_clrHoverFrame);
  pDC->SelectObject(oldFont);
  return captionWidth + indent + 4;
}

void CQTReportItemText::OnMouseMove(UINT nFlags, CPoint, CXTPReportControl*) {
  if (nFlags & ZEPHT_QTITEM_POINTER_ENTER) {
    // Records the state without painting; PaintHoverFrameNow or the next Draw shows it.
    if (m_bHoverAllowed) m_bHovered = TRUE;
  } else if (nFlags & ZEPHT_QTITEM_POINTER_LEAVE) {
    m_bHovered = FALSE;
  }
}

void CQTReportItemText::PaintHoverFrameNow(CXTPReportControl* pControl, CRect rect, BOOL bErase) {
  if (!pControl || !pControl->GetSafeHwnd()) return;
  // Erasing wins over drawing. To draw, OnMouseMove must already have seen the pointer enter,
  // since m_bHovered is read here.
  BOOL bDraw = m_bHoverAllowed && m_bHovered && !bErase;
  if (!bDraw && !bErase) return;
  if (rect.IsRectEmpty()) {
    // An empty rectangle makes the item look up its own place through its record's row. If the
    // record has no row in the grid, nothing is painted.
    CXTPReportRow* row = GetRecord() ? pControl->GetRows()->Find(GetRecord()) : nullptr;
    if (row) rect = row->GetItemRect(this);
    if (rect.IsRectEmpty()) return;
  }
  // Draws straight on the window, so the frame changes at once without repainting the cell.
  CClientDC dc(pControl);
  DrawOutlineRect(&dc, FrameRect(rect), bDraw ? m_clrHoverFrame : m_clrBack);
}

// ---- link text

CRecordItemVirtualText::CRecordItemVirtualText(LPCSTR szText, HWND hOwner)
    : CXTPReportRecordItemText(szText), m_hOwner(hOwner) {}

BOOL CRecordItemVirtualText::IsOnLink(CPoint point) const {
  if (!m_hOwner || !::IsWindow(m_hOwner)) return FALSE;
  // The owner window gets the item's index and the point packed into two 16-bit halves, so a
  // negative coordinate has to be read back as signed.
  return ::SendMessage(m_hOwner, ZEPHT_RECITEM_WM_ISONLINK, (WPARAM)GetIndex(), MAKELPARAM(point.x, point.y)) != 0;
}

int CRecordItemVirtualText::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!DrawArgsUsable(pDrawArgs)) return 0;
  CXTPReportControl* control = pDrawArgs->pControl;
  CPoint zero(0, 0);
  // Sent before the metrics are read, so a caption or underline the owner sets in its handler is
  // used in this paint.
  control->SendMessageToParent(pDrawArgs->pRow, this, pDrawArgs->pColumn, ZEPHT_RECITEM_NM_BEFOREDRAW, &zero);
  CDC* pDC = pDrawArgs->pDC;
  CXTPReportPaintManager* paint = control->GetPaintManager();
  CRect rcCell = pDrawArgs->rcItem;
  XTP_REPORTRECORDITEM_METRICS metrics = RowMetrics(pDrawArgs, GetCaption(pDrawArgs->pColumn));
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) pDC->FillSolidRect(&rcCell, metrics.clrBackground);
  COLORREF fore = metrics.clrForeground != XTP_REPORT_COLOR_DEFAULT ? metrics.clrForeground
                                                                    : (COLORREF)paint->m_clrWindowText;
  pDC->SetTextColor(fore);
  pDC->SetBkMode(TRANSPARENT);
  CFont* oldFont = pDC->SelectObject(metrics.pFont ? metrics.pFont : paint->GetTextFont());
  CRect rcText = rcCell;
  rcText.top += 2;
  int format = (metrics.nColumnAlignment != -1 ? metrics.nColumnAlignment : pDrawArgs->nTextAlign);
  pDC->DrawText(metrics.strText, &rcText, format | DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE);
  CSize sz = pDC->GetTextExtent(metrics.strText);
  if (m_bUnderline && !metrics.strText.IsEmpty()) {
    // The line is no wider than the text area: text 140 wide in an area of 100 gives a line of
    // 100. With that area 20 high and text 12 high, it sits 10 + 6 + 1 = 17 below rcText.top.
    int width = sz.cx < rcText.Width() ? sz.cx : rcText.Width();
    int left = rcText.left + (rcText.Width() - width) / 2;
    int y = rcText.top + rcText.Height() / 2 + sz.cy / 2 + 1;
    pDC->FillSolidRect(left, y, width, 1, fore);
  }
  pDC->SelectObject(oldFont);
  return sz.cx;
}

void CRecordItemVirtualText::OnMouseMove(UINT, CPoint point, CXTPReportControl*) {
  // Each mouse move asks the owner window and waits for the answer, so that handler should be
  // quick.
  if (IsOnLink(point)) ::SetCursor(::LoadCursor(NULL, IDC_HAND));
}

void CRecordItemVirtualText::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs || !pClickArgs->pControl) return;
  CPoint pt = pClickArgs->ptClient;
  // The position is asked again at the click. The question goes to m_hOwner, while the
  // notification below goes to the grid's parent.
  if (!IsOnLink(pt)) return;
  pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, XTP_NM_REPORT_HYPERLINK, &pt);
}

// ---- action lists

CZephtRecButtonArray* ZephtMakeActionButtons(const ZephtRecActionList* pActions) {
  // Null in gives null out, which Count treats as no buttons. Otherwise the new array belongs to
  // the strip it is passed to; nKind becomes the image index and nFlag1 the frame.
  if (!pActions) return nullptr;
  auto* buttons = new CZephtRecButtonArray;
  for (const ZephtRecAction& a : *pActions) buttons->AddButton(a.nCmdID, a.nKind, a.nFlag1 != 0);
  return buttons;
}

CZephtRecItemActionList::CZephtRecItemActionList(const ZephtRecActionList& actions, int nWidth, BOOL bFramed)
    : CQuickRecItemButton(ZephtMakeActionButtons(&actions), nWidth), m_bFramed(bFramed) {
  // Replaces the frame that nFlag1 gave each button, so the buttons of this list are all framed or
  // all bare.
  if (CZephtRecButtonArray* buttons = GetButtons())
    for (INT_PTR i = 0; i < buttons->GetSize(); i++) buttons->GetAt(i)->bFramed = bFramed;
}

// The sizes go on by position: nSize2 becomes the icon size, where 16 means small icons, and
// nSize4 the button width, while nSize1 and nSize3 land in m_nOwner1 and m_nOwner2. Here the
// frames still follow each action's nFlag1.
CZephtRecItemActionList2::CZephtRecItemActionList2(const ZephtRecActionList& actions, int nSize1, int nSize2,
                                                   int nSize3, int nSize4)
    : CZephtRecItemPointButtons2(ZephtMakeActionButtons(&actions), nSize1, nSize2, nSize3, nSize4) {}
