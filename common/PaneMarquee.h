#pragma once
// What the pane marquees share: the pane they ask for menus, symbol links and
// symbol look-ups (the owning pane implements IMarqueePane), and the row of
// parts an item is laid out in.
#include <vector>

#include "ListWndBase.h"

class CModeData;

// The owning pane, found as the marquee's parent. Every call but
// FindSymbol runs on the window's thread.
class IMarqueePane {
 public:
  // The pane's own context menu at (x, y) in screen coordinates.
  virtual void OnMarqueeContextMenu(int x, int y) = 0;
  // The pane's menu for one symbol; nPosition is its place in the pane's
  // list (-1 when the pane has no list).
  virtual void OnMarqueeSymbolMenu(const CString& strSymbol, int nPosition, int x, int y) = 0;
  // The pane's symbol-link handling: nClick 0 single, 1 double.
  virtual void SendSymbolLink(const CString& strSymbol, int nClick, int nFlag, const CString& strText) = 0;

  // A symbol of the pane's list: its position (-1 when not there), its name,
  // reference price and limit prices. Called from the quote service's thread.
  struct SymbolQuote {
    CString strName;
    int nReference = 0, nUpLimit = 0, nDownLimit = 0;
    int nDecimals = 2;  // of the price values
  };
  virtual int FindSymbol(const CString& strSymbol, SymbolQuote* pQuote) = 0;

 protected:
  ~IMarqueePane() = default;
};

// One part of an item: its text, the font it is measured and drawn with,
// the room it needs before its text (a mark) and its rectangle.
struct MarqueePart {
  CString strText;
  int nFont = 1;   // 0 main, 1 second
  int nLead = 0;   // pixels before the text
  CRect rect;
  int TextLeft() const { return rect.left + nLead; }
};

// Lays the parts left to right from nMargin, nGap apart after a part that is
// not empty, and gives them all the bottom of the highest (at least 10).
// Answers that height.
int LayoutMarqueeParts(CDC* pDC, std::vector<MarqueePart>& parts, int nMargin, int nGap, HFONT hMain,
                       HFONT hSecond);
// The side of a direction mark's square: a digit's height in hFont (the
// device context's own font when NULL).
int MarqueeMarkSide(CDC* pDC, HFONT hFont);
// Draws one part's text in a colour, opaque on clrBack unless it is CLR_INVALID.
void DrawMarqueePart(CDC* pDC, const MarqueePart& part, int x, int y, CFont* pFont, COLORREF clrText,
                     COLORREF clrBack = CLR_INVALID);
// Whether the part moved by (x, y) meets the clip rectangle.
BOOL MarqueePartMeets(const MarqueePart& part, int x, int y, const CRect& rcClip);
// "%d/%d/%d %0.2d:%0.2d:%0.2d" of the local time now.
CString MarqueeNowText();
// The pane interface of the marquee's parent; null when it has none.
IMarqueePane* MarqueePaneOf(CWnd* pMarquee);

// What the pane marquees share of their window: fonts from the pane's
// settings (NULL without them), the group cursor of an id from the region
// library or the program, the background in colour 20.
HFONT MarqueeSettingsFont(const CModeData* pSettings, int nKind);
CFont* MarqueeSettingsFontObject(const CModeData* pSettings, int nKind);
HCURSOR LoadMarqueeGroupCursor(UINT nID);
void FillMarqueeBackground(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme);
COLORREF MarqueeColor(CColorScheme* pScheme, int nNumber);  // grey without a scheme

// The pane marquee window: fonts from the pane's settings, the group cursor,
// the colour-20 background and the pane's context menu; items come one at a
// time from NextItem, a load replacing the strip and an append adding one.
class CPaneMarqueeWnd : public CListWndBase {
 public:
  BOOL LoadItems(CMarqueeItemArray& list) override;
  void AppendItems(CMarqueeItemArray& list) override;
  void OnBackgroundContextMenu(CWnd* pParent, int x, int y) override;
  CFont* GetItemFont(int nKind) override;
  HFONT GetItemFontHandle(int nKind) override;
  HCURSOR LoadMarqueeCursor(UINT nID) override;
  void DrawBackground(CDC* pDC) override;

 protected:
  void SetSettings(CModeData* pSettings) { m_pSettings = pSettings; }
  // A new item for the strip; null when there is none to show.
  virtual CMarqueeItem* NextItem() = 0;

  CModeData* m_pSettings = nullptr;  // the pane's; not owned
};
