#include "StrategyPane.h"

#include <cstdlib>

#include "StrategyText.h"
#include "TradeColors.h"
#include "XTPColorManager.h"
#include "XTPDrawHelpers.h"
#include "XTPImageManager.h"
#include "XTPPaintManager.h"

namespace {

const UINT kIdsDefault = 38977, kIdsSelect = 38978;
const int kFrameColor = 54;  // the toolkit colour of the picture's frame

// The vertical scroll position of a scroll view (0 for any other window).
int ScrollTop(CWnd* pParent) {
  CScrollView* view = pParent ? DYNAMIC_DOWNCAST(CScrollView, pParent) : nullptr;
  return view ? view->GetScrollPosition().y : 0;
}

int Luma(COLORREF c) { return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000; }

// The card's text colour: the table's when it stands out from the ground
// under the text, else black or white, whichever does. The table's entries
// are shared with other windows, so the card adapts rather than them.
COLORREF ReadableOn(COLORREF text, COLORREF ground) {
  const int g = Luma(ground);
  if (std::abs(Luma(text) - g) >= 100) return text;
  return g >= 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// The colour a vertical gradient from top to bottom has at y of height rows.
COLORREF GradientAt(COLORREF top, COLORREF bottom, int y, int height) {
  if (height <= 1) return top;
  auto mix = [&](int a, int b) { return a + (b - a) * y / (height - 1); };
  return RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
             mix(GetBValue(top), GetBValue(bottom)));
}

}  // namespace

// ---- the button

CStrategyButton::CStrategyButton() : m_clrFace(::GetSysColor(COLOR_BTNFACE)) {}

LRESULT CStrategyButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CXTPBufferDC buffer(dc.GetSafeHdc(), rc);
    buffer.FillSolidRect(&rc, m_clrFace);
    DefWindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer.GetSafeHdc()), PRF_CLIENT);
    return 0;
  }
  return CXTButton::WindowProc(message, wParam, lParam);
}

// ---- the card

CStrategyPane::~CStrategyPane() {
  delete m_pRule;
  m_pRule = nullptr;
  if (m_btnDefault.GetSafeHwnd()) m_btnDefault.DestroyWindow();
  if (m_btnSelect.GetSafeHwnd()) m_btnSelect.DestroyWindow();
}

int CStrategyPane::CreateRule(CRuntimeClass* pClass, LPCSTR lpszTargetID) {
  if (!pClass) return 0;
  delete m_pRule;
  m_pRule = nullptr;
  if (pClass->IsDerivedFrom(RUNTIME_CLASS(CRuleBase))) m_pRule = static_cast<CRuleBase*>(pClass->CreateObject());
  if (m_pRule) m_pRule->SetTargetID(lpszTargetID);
  return m_pRule != nullptr;
}

int CStrategyPane::CreateButtons(CWnd* pParent, UINT nDefaultID, UINT nSelectID) {
  const DWORD style = WS_CHILD | WS_VISIBLE | BS_NOTIFY;
  const CRect rc(0, 0, kButtonWidth, kButtonHeight);
  m_btnDefault.Create(StrategyText(kIdsDefault), style, rc, pParent, nDefaultID);
  m_btnSelect.Create(StrategyText(kIdsSelect), style, rc, pParent, nSelectID);
  CFont* font = XTPPaintManager()->GetRegularFont();
  m_btnDefault.SetFontEx(font);
  m_btnSelect.SetFontEx(font);
  return m_btnDefault.GetSafeHwnd() && m_btnSelect.GetSafeHwnd();
}

int CStrategyPane::SetItemRect(int nLeft, int nTop, int nRight, int nBottom) {
  if (!m_btnDefault.GetSafeHwnd() || !m_btnSelect.GetSafeHwnd()) return 0;
  CWnd* parent = m_btnDefault.GetParent();
  // Compared in document coordinates: children move with the view's scrolling.
  const int scroll = ScrollTop(parent);
  CRect was[2];
  CStrategyButton* buttons[2] = {&m_btnDefault, &m_btnSelect};
  for (int i = 0; i < 2; ++i) {
    buttons[i]->GetWindowRect(&was[i]);
    if (parent) parent->ScreenToClient(&was[i]);
    if (scroll > 0) was[i].OffsetRect(0, scroll);
  }
  m_rcItem = CRect(nLeft, nTop, nRight, nBottom);
  CRect target(m_rcItem);
  target.DeflateRect(kButtonInset, kButtonInset);
  target.left = target.right - kButtonWidth;
  target.top = target.bottom - kButtonHeight;
  int moved = 0;
  for (int i = 0; i < 2; ++i) {
    if (target != was[i]) {
      CRect at(target);
      if (scroll > 0) at.OffsetRect(0, -scroll);
      buttons[i]->MoveWindow(&at, TRUE);
      moved = 1;
    }
    target.OffsetRect(-kButtonGap, 0);
  }
  return moved;
}

void CStrategyPane::Draw(CDC* pDC, CXTPImageManagerIcon* pPicture, int nOffsetX, int nOffsetY) {
  if (!pDC) return;
  CRect rc(m_rcItem);
  rc.OffsetRect(nOffsetX, nOffsetY);
  rc.DeflateRect(2, 2);
  const COLORREF top = GetColor(4), bottom = GetColor(6);
  CXTPDrawHelpers::GradientFill(pDC, &rc, top, bottom, FALSE);
  // The title and the description lie in the band 6 to 46 rows down.
  const COLORREF ground = GradientAt(top, bottom, 26, rc.Height());

  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  rc.DeflateRect(6, 6);
  CFont* oldFont = pDC->SelectObject(XTPPaintManager()->GetRegularFont());
  const COLORREF oldColor = pDC->SetTextColor(ReadableOn(GetColor(19), ground));
  const UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT | DT_TOP;

  CRect rcText(rc);
  rcText.OffsetRect(0, 22);
  pDC->DrawText(m_strDescription, &rcText, flags);

  // The title in a semibold 16-pixel cut of the same face.
  LOGFONT lf = {};
  CFont* current = pDC->GetCurrentFont();
  if (current) current->GetLogFont(&lf);
  lf.lfHeight = 16;
  lf.lfWeight = 600;
  CFont title;
  title.CreateFontIndirect(&lf);
  pDC->SelectObject(&title);
  CRect rcTitle(rc);
  pDC->DrawText(m_strName, &rcTitle, flags);

  rc.DeflateRect(4, 44, 4, 26);
  CBrush frame(XTPColorManager()->GetColor(kFrameColor));
  pDC->FrameRect(&rc, &frame);
  if (pPicture) {
    rc.DeflateRect(2, 2);
    pPicture->Draw(pDC, rc.TopLeft(), CSize(pPicture->GetWidth(), pPicture->GetHeight()));
  }

  pDC->SetTextColor(oldColor);
  pDC->SelectObject(oldFont);
  pDC->SetBkMode(oldMode);
}
