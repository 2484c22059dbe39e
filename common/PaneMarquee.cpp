#include "PaneMarquee.h"

#include "FontRef.h"

#include <algorithm>
#include <ctime>

#include "ColorScheme.h"
#include "ModeData.h"

int LayoutMarqueeParts(CDC* pDC, std::vector<MarqueePart>& parts, int nMargin, int nGap, HFONT hMain,
                       HFONT hSecond) {
  int x = nMargin, height = 10;
  HGDIOBJ old = NULL;
  for (size_t i = 0; i < parts.size(); i++) {
    MarqueePart& p = parts[i];
    HFONT font = p.nFont == 0 ? hMain : hSecond;
    HGDIOBJ prev = font ? ::SelectObject(pDC->m_hDC, font) : NULL;
    if (!old) old = prev;
    CSize size(0, 0);
    if (!p.strText.IsEmpty()) size = pDC->GetTextExtent(p.strText);
    else size.cy = pDC->GetTextExtent("0", 1).cy;
    p.rect.SetRect(x, 0, x + p.nLead + size.cx, size.cy);
    height = std::max<int>(height, size.cy);
    x = p.rect.right + (p.strText.IsEmpty() ? 0 : nGap);
  }
  if (old) ::SelectObject(pDC->m_hDC, old);
  for (MarqueePart& p : parts) p.rect.bottom = height;
  return height;
}

BOOL MarqueePartMeets(const MarqueePart& part, int x, int y, const CRect& rcClip) {
  CRect rc = part.rect, meet;
  rc.OffsetRect(x, y);
  return meet.IntersectRect(rc, rcClip);
}

void DrawMarqueePart(CDC* pDC, const MarqueePart& part, int x, int y, CFont* pFont, COLORREF clrText,
                     COLORREF clrBack) {
  CRect rc = part.rect;
  rc.OffsetRect(x, y);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  CRect rcText = rc;
  rcText.left += part.nLead;
  if (clrBack != CLR_INVALID) {
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(clrBack);
    pDC->FillSolidRect(rcText, clrBack);
  } else {
    pDC->SetBkMode(TRANSPARENT);
  }
  pDC->SetTextColor(clrText);
  pDC->DrawText(part.strText, rcText, DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
  pDC->SetBkMode(TRANSPARENT);
  if (pOld) pDC->SelectObject(pOld);
}

CString MarqueeNowText() {
  time_t now = time(nullptr);
  struct tm t;
  localtime_r(&now, &t);
  CString s;
  s.Format("%d/%d/%d %0.2d:%0.2d:%0.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return s;
}

IMarqueePane* MarqueePaneOf(CWnd* pMarquee) {
  if (!pMarquee || !pMarquee->GetSafeHwnd()) return nullptr;
  return dynamic_cast<IMarqueePane*>(CWnd::FromHandlePermanent(::GetParent(pMarquee->m_hWnd)));
}

HFONT MarqueeSettingsFont(const CModeData* pSettings, int nKind) {
  // The settings' font cache is filled on demand, so the look-up is not const.
  CFontRef* pRef = pSettings ? const_cast<CModeData*>(pSettings)->GetFont(nKind) : nullptr;
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  return pFont ? HFONT(pFont->GetSafeHandle()) : NULL;
}

CFont* MarqueeSettingsFontObject(const CModeData* pSettings, int nKind) {
  HFONT h = MarqueeSettingsFont(pSettings, nKind);
  return h ? CFont::FromHandle(h) : nullptr;
}

HCURSOR LoadMarqueeGroupCursor(UINT nID) {
  for (HINSTANCE h : {AfxGetResourceHandle(), AfxGetInstanceHandle()})
    if (h && ::FindResourceA(h, MAKEINTRESOURCEA(nID), RT_GROUP_CURSOR)) return ::LoadCursorA(h, MAKEINTRESOURCEA(nID));
  return NULL;
}

COLORREF MarqueeColor(CColorScheme* pScheme, int nNumber) {
  return pScheme ? pScheme->GetColor(nNumber) : RGB(128, 128, 128);
}

void FillMarqueeBackground(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme) {
  CRect rc;
  pWnd->GetClientRect(rc);
  pDC->FillSolidRect(rc, MarqueeColor(pScheme, 20));
}

BOOL CPaneMarqueeWnd::LoadItems(CMarqueeItemArray& list) {
  CMarqueeItem* p = NextItem();
  if (!p) return FALSE;
  DeleteItems(list);
  list.RemoveAll();
  list.Add(p);
  return TRUE;
}

void CPaneMarqueeWnd::AppendItems(CMarqueeItemArray& list) {
  if (CMarqueeItem* p = NextItem()) list.Add(p);
}

void CPaneMarqueeWnd::OnBackgroundContextMenu(CWnd*, int x, int y) {
  if (IMarqueePane* pPane = MarqueePaneOf(this)) pPane->OnMarqueeContextMenu(x, y);
}

CFont* CPaneMarqueeWnd::GetItemFont(int nKind) { return MarqueeSettingsFontObject(m_pSettings, nKind); }
HFONT CPaneMarqueeWnd::GetItemFontHandle(int nKind) { return MarqueeSettingsFont(m_pSettings, nKind); }
HCURSOR CPaneMarqueeWnd::LoadMarqueeCursor(UINT nID) { return LoadMarqueeGroupCursor(nID); }
void CPaneMarqueeWnd::DrawBackground(CDC* pDC) { FillMarqueeBackground(this, pDC, GetColorScheme()); }

int MarqueeMarkSide(CDC* pDC, HFONT hFont) {
  HGDIOBJ old = hFont ? ::SelectObject(pDC->m_hDC, hFont) : NULL;
  int h = pDC->GetTextExtent("0", 1).cy;
  if (old) ::SelectObject(pDC->m_hDC, old);
  return h;
}
