/*
 * Keeps up to three symbol lists and paints one line for the entry at m_nCurrent. The lists are
 * rebuilt when the window is shown, the symbol changes or a reload comes, and GetEntry maps one
 * running position onto them. Data notices go through HandleListNotify, which either remakes the
 * lists or refreshes the quotes of matched keys; a change ends in a repaint. The industry window
 * adds a popup menu whose command ids carry the position. m_kept points at keys taken from list B,
 * so the two are filled and cleared together.
 */
#include "TickIndexWnd.h"

#include <ZephIconButton.h>
#include <zephStock.h>

#include "CheckItemList.h"
#include "DCFontGuard.h"
#include "IStockMgr.h"
#include "ListID.h"
#include "ModeData.h"
#include "StockList.h"
#include "SymbolQuoteDraw.h"
#include "TickPaneWnd.h"

IMPLEMENT_DYNCREATE(CTickIndexWnd, CTickNoToolChildWnd)
IMPLEMENT_DYNCREATE(CTickIndustryWnd, CTickIndexWnd)

BEGIN_MESSAGE_MAP(CTickIndexWnd, CTickNoToolChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTickIndustryWnd, CTickIndexWnd)
  ON_BN_CLICKED(CTickIndexWnd::kButtonID, OnChooseButton)
  ON_COMMAND_RANGE(CTickIndexWnd::kFirstEntryCmd, CTickIndexWnd::kLastEntryCmd, OnChooseEntry)
END_MESSAGE_MAP()

namespace {
// The hook may be unset, so callers must be ready for null.
IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

// A list's entries, with base data and quotes asked for all of them.
void PrepareList(CStockList& list) {
  list.BuildTable();
  list.AddSymbolsFromList(nullptr, 1);
  list.RequestQuotes(nullptr, 0);
}

// Field 2, the name; the cache's quote carries none, so the key's own name stands in.
CString NameText(CStockKey* pKey) {
  CString text;
  if (!pKey) return text;
  pKey->GetFieldString(2, text);
  if (text.IsEmpty()) pKey->GetName(text);
  return text;
}

// OnReload passes list entries in unchecked, so the null test here is what covers a position
// without a key.
void RefreshKey(CStockKey* pKey) {
  if (!pKey) return;
  pKey->ClearBuffer(1);
  pKey->UpdateQuote();
  pKey->UpdateTick(1, 0, 0);
  pKey->UpdateData(1);
  pKey->UpdateOtherQuote();
}
}  // namespace

// Constructor and destructor stand here because the header only forward-declares CStockList and
// CZephIconButton, and the unique_ptr members need the full types to delete them.
CTickIndexWnd::CTickIndexWnd() = default;
CTickIndexWnd::~CTickIndexWnd() = default;

// The plain style: these one-line windows hold only their button.
BOOL CTickIndexWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

int CTickIndexWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickNoToolChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pButton = std::make_unique<CZephIconButton>();
  // Created with an empty rectangle; OnSize gives it its place. If creation fails, -1 makes the
  // creation of the whole window fail. Only the industry window's message map handles clicks from
  // kButtonID.
  if (!m_pButton->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(), this, kButtonID)) {
    m_pButton.reset();
    return -1;
  }
  // The picture of the first bitmap; the second is the pressed one, which
  // the toolkit's face draws itself. A missing bitmap leaves the bare button.
  m_pButton->SetBitmap(kBitmapFirst, 16, 16, 0, RGB(127, 127, 127));
  m_pButton->SetTakeFocus(FALSE);
  m_pButton->ShowWindow(SW_SHOW);
  return 0;
}

void CTickIndexWnd::OnSize(UINT nType, int cx, int cy) {
  CTickNoToolChildWnd::OnSize(nType, cx, cy);
  CRect rc(0, 0, cx, cy);
  rc.DeflateRect(3, 0);
  PlaceButton(rc);
}

// Makes a 16 by 16 square, centred when the line is higher than that. A client height of 24 gives
// top 4 and bottom 20; OnSize's inset of 3 plus 4 gives left 7 and right 23. The rectangle is kept
// for DrawTo and for placing the menu.
void CTickIndexWnd::PlaceButton(CRect rc) {
  if (rc.Height() > 16) {
    rc.top = (rc.Height() - 16) / 2;
    rc.bottom = rc.top + 16;
  }
  rc.left += 4;
  rc.right = rc.left + 16;
  m_rcButton = rc;
  if (m_pButton && m_pButton->GetSafeHwnd()) m_pButton->MoveWindow(rc, TRUE);
}

void CTickIndexWnd::OnMouseMove(UINT, CPoint) { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// A click here cancels no drawing tool.
void CTickIndexWnd::OnLButtonDown(UINT, CPoint) { Default(); }

// ---- lists

std::unique_ptr<CStockList> CTickIndexWnd::OpenGroup(const char* lpszText) {
  IStockMgr* pMgr = StockMgr();
  CListID id;
  id.SetData(2, lpszText, 1);
  CStockList* raw = nullptr;
  if (!pMgr || !pMgr->CreateSymbolList(&id, &raw, 1) || !raw) return nullptr;
  // From here the caller's unique_ptr owns the list the manager handed out through raw.
  std::unique_ptr<CStockList> list(raw);
  PrepareList(*list);
  return list;
}

void CTickIndexWnd::LoadGroupList() {
  m_pListA.reset();
  m_pListA = OpenGroup(kGroupListA);
  m_nA = m_pListA ? m_pListA->GetCount() : 0;
}

void CTickIndexWnd::LoadRelatedList() {
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  CStockKey* pKey = pPane ? pPane->GetStockKey() : nullptr;
  ICheckItemListStockMgr* pMgr = CCheckItemList::GetStockMgr();
  // Old list and count go before the checks, so a missing key, manager or relation leaves list C
  // empty, not stale from the last symbol.
  m_pListC.reset();
  m_nC = 0;
  m_pRelatedOf = pKey;
  CStockList* raw = nullptr;
  if (!pKey || !pMgr || !pMgr->GetRelatedSymbolList(pKey, kIndexRelation, &raw) || !raw) return;
  m_pListC.reset(raw);
  PrepareList(*m_pListC);
  m_nC = m_pListC->GetCount();
}

// All or nothing: the list is built in locals and moved into the members only after every entry
// has been looked at. One entry without a key, or a missing filter text, leaves list B empty.
// m_kept holds only the entries whose name contains the filter, case-sensitively, so its size and
// not the list's is the count of B.
void CTickIndexWnd::LoadFilteredGroupList() {
  m_pListB.reset();
  m_kept.clear();
  std::unique_ptr<CStockList> list = OpenGroup(kGroupListB);
  CString filter;
  if (!list || !filter.LoadString(kFilterTextID) || filter.IsEmpty()) return;
  std::vector<CStockKey*> kept;
  for (int i = 0; i < list->GetCount(); i++) {
    CStockKey* pKey = list->GetStockKey(i);
    if (!pKey) return;
    const CString name = NameText(pKey);
    if (name.Find(filter) >= 0) kept.push_back(pKey);
  }
  m_pListB = std::move(list);
  m_kept = std::move(kept);
}

BOOL CTickIndexWnd::RebuildLists() {
  LoadGroupList();
  LoadRelatedList();
  LoadFilteredGroupList();
  return m_pListA || m_pListB || m_pListC;
}

// With the counts at 0, GetEntry returns before it touches a list pointer. m_nCurrent is left
// alone, so the chosen position survives hiding.
void CTickIndexWnd::DropLists() {
  m_pListC.reset();
  m_pListA.reset();
  m_pListB.reset();
  m_kept.clear();
  m_nA = m_nC = 0;
  m_pRelatedOf = nullptr;
}

// Subtracts the counts in turn. With 5 entries in A and 3 kept in B, position 6 becomes 1, the
// second kept key of B; position 9 becomes 4, past B, and so entry 1 of list C.
CStockKey* CTickIndexWnd::GetEntry(int nPos) {
  if (nPos < 0 || nPos >= GetEntryCount()) {
    m_nCurrent = 0;
    return nullptr;
  }
  if (nPos < m_nA) return m_pListA->GetStockKey(nPos);
  nPos -= m_nA;
  if (nPos < GetCountB()) return m_kept[static_cast<size_t>(nPos)];
  return m_pListC->GetStockKey(nPos - GetCountB());
}

// Showing doubles as the rebuild step: symbol changes, reloads and the pane's own show notice all
// come through here.
void CTickIndexWnd::OnShowChild(BOOL bShown) {
  if (bShown) {
    RebuildLists();
    InvalidateErased();
  } else {
    DropLists();
  }
}

void CTickIndexWnd::OnReload() {
  for (CStockList* pList : {m_pListC.get(), m_pListA.get()})
    for (int i = 0; pList && i < pList->GetCount(); i++) RefreshKey(pList->GetStockKey(i));
  for (CStockKey* pKey : m_kept) RefreshKey(pKey);
  OnShowChild(TRUE);
  // Paints at once instead of waiting for the next paint message.
  if (m_hWnd) UpdateWindow();
}

// ---- notices

BOOL CTickIndexWnd::IsRecordForKey(int nKind, LPCSTR lpszRecord, CStockKey* pKey) {
  if (nKind < 3 || nKind > 6 || !lpszRecord || !pKey) return FALSE;
  const CString text(lpszRecord, static_cast<int>(strnlen(lpszRecord, 20)));
  CString id, readID;
  pKey->GetID(id);
  pKey->GetReadID(readID);
  return (!id.IsEmpty() && text.CompareNoCase(id) == 0) || (!readID.IsEmpty() && text.CompareNoCase(readID) == 0);
}

// Kinds 1, 2, 13 and 14 remake the lists; kinds 3 to 6 refresh the matched positions in place;
// other kinds change nothing.
BOOL CTickIndexWnd::HandleListNotify(CStockList* pList, const std::vector<CStockKey*>*, int nKind,
                                     const void* pRecord) {
  if (!pList) return FALSE;
  std::vector<int> positions;
  if (!pList->MatchNotify(nKind, pRecord, &positions, nullptr)) return FALSE;
  switch (nKind) {
    case 1:
    case 2:
    case 13:
    case 14:
      // Hidden, the lists are made again when the window is shown.
      if (!m_hWnd || !IsWindowVisible()) return FALSE;
      // This destroys the list pList points to, so nothing after it may use pList or the
      // positions.
      RebuildLists();
      return TRUE;
    case 3:
    case 4:
    case 5:
    case 6: {
      if (pList->GetCount() <= 0) return FALSE;
      CUIntArray sel;
      for (int p : positions) sel.Add(static_cast<UINT>(p));
      if (sel.GetSize() > 0) pList->RequestQuotes(&sel, 1);
      // Stops at the first key that has a valid quote and is named by the record; matched
      // positions after it are not updated in this round.
      for (int p : positions) {
        CStockKey* pKey = pList->GetStockKey(p);
        if (!pKey) continue;
        pKey->UpdateQuote();
        if (pKey->IsQuoteValid() && IsRecordForKey(nKind, static_cast<LPCSTR>(pRecord), pKey)) {
          pKey->UpdateOtherQuote();
          break;
        }
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void CTickIndexWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL) {
  BOOL bChanged = FALSE;
  const BOOL bRebuilds = nKind == 1 || nKind == 2 || nKind == 13 || nKind == 14;
  for (int i = 0; i < 3; i++) {
    // The pointer is fetched anew on each pass. After a rebuild the loop must end, or the same
    // notice would rebuild the lists again.
    CStockList* pList = i == 0 ? m_pListC.get() : i == 1 ? m_pListA.get() : m_pListB.get();
    if (!HandleListNotify(pList, i == 2 ? &m_kept : nullptr, nKind, pRecord)) continue;
    bChanged = TRUE;
    // One rebuild made all three lists again from the new data.
    if (bRebuilds) break;
  }
  if (bChanged) InvalidateErased();
}

// ---- painting

CString CTickIndexWnd::FieldText(CStockKey* pKey, int nField) {
  CString text;
  if (nField == 2)
    text = NameText(pKey);
  else if (pKey)
    pKey->GetFieldString(nField, text);
  // The dashes go in before the brackets, so a missing ratio reads "(--)".
  if (text.IsEmpty()) text = "--";
  if (nField == 79) text = "(" + text + ")";
  return text;
}

void CTickIndexWnd::DrawEntryLine(CDC* pDC, CStockKey* pKey) {
  CRect rcText;
  GetClientRect(&rcText);
  rcText.DeflateRect(3, 0);
  // Starts at 3 + 24 = 27, which leaves 4 pixels after the button's right edge at 23.
  int x = rcText.left + 24;
  CFont* pOld = nullptr;
  BOOL bSelected = FALSE;
  pDC->SetBkMode(TRANSPARENT);
  for (int nField : {2, 48, 78, 79}) {
    const CString text = FieldText(pKey, nField);
    CString raw;
    const int nValue = pKey->GetFieldString(nField, raw);
    if (nField == 2)
      pDC->SetTextColor(SchemeColor(21));
    else
      DrawSymbolQuoteLine(this, pDC, GetColorScheme(), pKey, nField, nValue, nullptr);
    CFont* pFont = GetRoleFont(nField == 2 ? 0 : 1, FALSE);
    if (!pFont) break;
    CFont* pPrev = pDC->SelectObject(pFont);
    // Only the first SelectObject returns the device context's own font; later ones return fonts
    // chosen in this loop. Each break therefore still reaches the restore after the loop.
    if (!bSelected) pOld = pPrev, bSelected = TRUE;
    const int cx = pDC->GetTextExtent(text).cx;
    // The ratio is shown whole or not at all.
    if (nField == 79 && x + cx > rcText.right) break;
    CRect rc(x, rcText.top, rcText.right, rcText.bottom);
    if (rc.Width() > 0)
      pDC->DrawText(text, rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    x += cx + 15;
  }
  if (bSelected) pDC->SelectObject(pOld);
}

void CTickIndexWnd::DrawCurrentEntry(CDC* pDC) {
  // Tested before GetEntry, which would set m_nCurrent to 0: a paint while the lists are dropped
  // must not lose the position.
  if (GetEntryCount() <= 0) return;
  if (CStockKey* pKey = GetEntry(m_nCurrent)) DrawEntryLine(pDC, pKey);
}

void CTickIndexWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetOwnerPane() || !GetColorScheme()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  // Without a memory context the line is drawn straight to the target. Otherwise only the clip box
  // is filled and copied, and an empty clip box counts as the whole client area.
  CDC* pMem = GetMemDC(rc.Width(), rc.Height(), FALSE);
  CDC* pTo = pMem ? pMem : pDC;
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) clip = rc;
  pTo->FillSolidRect(clip, SchemeColor(20));
  DrawCurrentEntry(pTo);
  if (pMem) pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}

void CTickIndexWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  DrawCurrentEntry(pDC);
  // The button is a child window that paints itself on screen, so here it has to be drawn by hand.
  // At scale 2 the rectangle 7, 4, 23, 20 becomes 14, 8, 46, 40; a scale of 0 or less counts as 1.
  if (m_pButton) {
    const int s = nScale > 0 ? nScale : 1;
    CRect b(m_rcButton.left * s, m_rcButton.top * s, m_rcButton.right * s, m_rcButton.bottom * s);
    m_pButton->Printing(pDC, b, kBitmapFirst, 16, 16, 0);
  }
}

// ---- the industry window's choice

void CTickIndustryWnd::OnSymbolChange() {
  OnShowChild(TRUE);
  // Compared after the rebuild, so the counts are those of the new symbol. With 12 entries in A
  // and 10 in B, position 21 stays and 22 goes back to 19.
  if (m_nCurrent >= GetCountA() + GetCountB()) m_nCurrent = kDefaultEntry;
}

BOOL CTickIndustryWnd::BuildChoiceMenu(CMenu& menu) {
  if (GetCountA() == 0 && GetCountB() == 0 && GetCountC() == 0) return FALSE;
  if (!menu.CreatePopupMenu()) return FALSE;
  const int n = GetEntryCount();
  // GetEntry can reset m_nCurrent, so it is saved here and put back on both ways out of the loop.
  const int keep = m_nCurrent;
  for (int i = 0; i < n; i++) {
    CStockKey* pKey = GetEntry(i);
    if (!pKey) {
      m_nCurrent = keep;
      menu.DestroyMenu();
      return FALSE;
    }
    menu.AppendMenu(MF_STRING, kFirstEntryCmd + static_cast<UINT>(i), FieldText(pKey, 2));
  }
  m_nCurrent = keep;
  menu.CheckMenuItem(kFirstEntryCmd + static_cast<UINT>(m_nCurrent < n && m_nCurrent >= 0 ? m_nCurrent : 0),
                     MF_BYCOMMAND | MF_CHECKED);
  return TRUE;
}

void CTickIndustryWnd::OnChooseButton() {
  CMenu menu;
  if (!BuildChoiceMenu(menu)) return;
  CRect rc(GetButtonRect());
  ClientToScreen(&rc);
  // The choice comes back to this window as a WM_COMMAND, which the message map's id range leads
  // to OnChooseEntry. The menu opens over the button's top left corner.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.top, this);
  Invalidate(FALSE);
}

void CTickIndustryWnd::ChooseEntry(UINT nID) {
  if (nID < kFirstEntryCmd || nID > kLastEntryCmd) return;
  // Undoes the numbering of BuildChoiceMenu: id 11020 is position 19.
  m_nCurrent = static_cast<int>(nID - kFirstEntryCmd);
  InvalidateErased();
}

void CTickIndustryWnd::OnChooseEntry(UINT nID) { ChooseEntry(nID); }
