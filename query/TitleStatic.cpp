/*
 * Paints a static label in its own font and colours through the reflected WM_CTLCOLOR, and turns
 * order codes into resource texts. The font is built from the set and clear flags when the label
 * is created or bound to a control, so the flags have to be set before that or ApplyFont called
 * again. The background brush is made at the first paint that needs it and kept until the colours
 * change.
 */
#include "TitleStatic.h"

#include "StrUtil.h"

#include <afxgdi.h>

#include "TradeFormatUtil.h"

BEGIN_MESSAGE_MAP(CTitleStatic, CStatic)
  ON_WM_CREATE()
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CTitleStatic::~CTitleStatic() {
  m_font.DeleteObject();
  m_brush.DeleteObject();
}

BOOL CTitleStatic::SetTitleFont(const LOGFONTA& lf) {
  CFont font;
  // The new font is made before the old one is dropped, so a failure leaves the label as it was.
  if (!font.CreateFontIndirect(&lf)) return FALSE;
  m_font.DeleteObject();
  m_font.Attach(font.Detach());
  if (GetSafeHwnd()) SetFont(&m_font);
  return TRUE;
}

void CTitleStatic::SetColors(COLORREF clrText, COLORREF clrBack) {
  m_clrText = clrText;
  m_clrBack = clrBack;
  // Only deletes the brush: CtlColor makes the next one from the new background colour.
  m_brush.DeleteObject();
  if (GetSafeHwnd()) Invalidate();
}

int CTitleStatic::OnCreate(LPCREATESTRUCT lpcs) {
  if (CStatic::OnCreate(lpcs) == -1) return -1;
  ApplyFont(FALSE);
  return 0;
}

void CTitleStatic::PreSubclassWindow() {
  // A label bound to an existing dialog control gets no WM_CREATE, so its font has to be applied
  // here.
  ApplyFont(FALSE);
  CStatic::PreSubclassWindow();
}

void CTitleStatic::ApplyFont(BOOL bRedraw) {
  if (!GetSafeHwnd()) return;
  // Without flags or a height there is nothing to build: a font given by SetTitleFont is sent as
  // it is, and without one the window keeps its own.
  if (m_nSetFlags == 0 && m_nClearFlags == 0 && m_nFontHeight == 0) {
    if (m_font.GetSafeHandle()) SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), bRedraw);
    return;
  }
  LOGFONTA lf{};
  if (m_font.GetSafeHandle()) {
    m_font.GetLogFont(&lf);
  } else {
    CFont* current = GetFont();
    if (!current || !current->GetLogFont(&lf)) {
      // A label without a font of its window takes the GUI font's face.
      CFont* gui = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
      if (!gui || !gui->GetLogFont(&lf)) return;
    }
  }
  // Attributes named in neither flag keep the value of the font started from. The clear flags come
  // second, so a bit in both ends up off. The large title's (kBold, 0, 20) changes only the weight
  // and the height.
  if (m_nSetFlags & kBold) lf.lfWeight = FW_BOLD;
  if (m_nSetFlags & kItalic) lf.lfItalic = TRUE;
  if (m_nSetFlags & kUnderline) lf.lfUnderline = TRUE;
  if (m_nSetFlags & kStrikeOut) lf.lfStrikeOut = TRUE;
  if (m_nClearFlags & kBold) lf.lfWeight = FW_NORMAL;
  if (m_nClearFlags & kItalic) lf.lfItalic = FALSE;
  if (m_nClearFlags & kUnderline) lf.lfUnderline = FALSE;
  if (m_nClearFlags & kStrikeOut) lf.lfStrikeOut = FALSE;
  if (m_nFontHeight) lf.lfHeight = m_nFontHeight;
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return;
  m_font.DeleteObject();
  m_font.Attach(font.Detach());
  SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), bRedraw);
}

BOOL CTitleStatic::SetTextAndRedraw(LPCSTR lpszText) {
  if (!GetSafeHwnd()) return FALSE;
  SetWindowText(lpszText ? lpszText : "");
  // The parent's strip under the label first (a transparent label shows it),
  // then the label; the parent's other children (a large grid) repaint in
  // their own turn, not here.
  if (CWnd* pParent = GetParent()) {
    CRect rc;
    GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    pParent->RedrawWindow(&rc, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_NOCHILDREN);
  }
  Invalidate();
  UpdateWindow();
  return TRUE;
}

HBRUSH CTitleStatic::CtlColor(CDC* pDC, UINT) {
  if (m_font.GetSafeHandle()) pDC->SelectObject(&m_font);
  pDC->SetTextColor(m_clrText);
  pDC->SetBkColor(m_clrBack);
  if (m_bTransparent) {
    pDC->SetBkMode(TRANSPARENT);
    // The hollow brush paints nothing, so the parent's background stays visible behind the text.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  }
  if (!m_brush.GetSafeHandle()) m_brush.CreateSolidBrush(m_clrBack);
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

CString GetOffsetText(int nOffset) { return CTradeFormatUtil::GetOffserString(nOffset); }

CString GetTimeInForceText(char cTIF) {
  switch (cTIF) {
    case 'F': return CStrUtil::LoadResourceString(37282);
    case 'I': return CStrUtil::LoadResourceString(37283);
    case 'R': return CStrUtil::LoadResourceString(37279);
    default: return CString();
  }
}

CString GetPurchaseStateText(char cState) {
  switch (cState) {
    case 'O': return CStrUtil::LoadResourceString(37295);
    case 'T': return CStrUtil::LoadResourceString(37294);
    case 'U': return CStrUtil::LoadResourceString(37296);
    default: return CString();
  }
}

CString GetRecordKindText(unsigned nKind) {
  static const UINT kIds[] = {37148, 38082, 37147, 37148, 37149, 37150, 37151, 37152, 37198, 37199, 37200, 38080};
  // Kind 3 gives 37148, the same text as kind 0; kinds from 12 up, and a negative number turned
  // unsigned, give an empty text.
  return nKind < sizeof kIds / sizeof kIds[0] ? CStrUtil::LoadResourceString(kIds[nKind]) : CString();
}
