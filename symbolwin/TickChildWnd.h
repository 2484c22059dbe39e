#pragma once
// CTickChildWnd: the base of every child window of the single-symbol pane.
// The pane creates it by run-time class, then SetOwnerPane, SetHtmlSink and,
// when a layout first shows it, EnsureCreated; it then drives it through the
// ITickChild calls. The base finds its pane, settings, key and the shared
// off-screen DC, measures text in the pane's fonts, and draws two notices
// (a sub-chart this layout cannot show, a closed market).
#include <afxtempl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "TickChild.h"
#include "ToolPaneBase.h"

class CColorScheme;
class CStockKey;
class CTickModeData;
class CTickPaneWnd;

// What DrawRatioBar draws: two groups of three shares in one bar, with a
// label box on each side.
struct CTickRatioBar {
  CDC* pDC = nullptr;
  CColorScheme* pScheme = nullptr;
  CString strRight, strLeft;
  double a[3] = {}, b[3] = {};
  // Nonzero: the second group's band at the top, else at the bottom.
  int nBandPlacement = 0;
  // The label font and the width of a label box.
  CFont* pFont = nullptr;
  int nLabelWidth = 0;
  CRect rcBar;
  BOOL bLabels = FALSE;
  // 1: the first shares in colour 33 and the third in 28; 0 the other way.
  int nColorOrder = 0;
};

// One one-minute bar of tick list 1 with its volume by side and the rolling
// sums over its minute and the 15 before it.
// One part of a child's picture and the look it is drawn with (its text and
// colour numbers, hashed): new data repaint only the parts whose look changed.
struct CTickDrawnPart {
  RECT rc;
  uint64_t nLook;
};

struct CTickMinuteBar {
  int m_nTime = 0;  // minute start in seconds (1 for the first minute)
  int m_nOpen = 0, m_nHigh = 0, m_nLow = 0, m_nClose = 0;
  int m_nVolume = 0, m_nBuyVol = 0, m_nSellVol = 0;
  int m_nFirstTick = 0, m_nEndTick = 0;
  int m_nBuyVolRoll = 0, m_nSellVolRoll = 0;
};

class CTickChildWnd : public CToolPaneBase, public ITickChild {
  DECLARE_DYNCREATE(CTickChildWnd)

 public:
  CTickChildWnd() = default;
  ~CTickChildWnd() override = default;

  // ---- ITickChild
  CWnd* GetChildWnd() override { return this; }
  void SetOwnerPane(CWnd* pPane) override { m_pOwnerPane = pPane; }
  void SetHtmlSink(void*) override {}
  BOOL EnsureCreated(CWnd* pParent, int nIndex) override;
  void OnShowChild(BOOL bShown) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnSymbolChange() override { InvalidateIfAlive(); }
  void OnFontChange() override { InvalidateIfAlive(); }
  void OnColorChange() override { InvalidateIfAlive(); }
  void OnReload() override;
  void OnSettingsChange() override { InvalidateIfAlive(); }
  void OnPaneShow(BOOL) override {}
  void FlushPendingUpdate() override { InvalidateIfAlive(); }
  BOOL IsAvailable() override { return TRUE; }
  int GetHalfWidth(CDC*, RECT rc) override { return (rc.right - rc.left) / 2; }
  int GetHalfHeight(CDC*, RECT rc) override { return (rc.bottom - rc.top) / 2; }
  int CalcLayoutWidth(CDC* pDC) override;
  // The quote table's height for the symbol: its rows; the base has none (0).
  int GetPreferredHeight(CDC*) override { return 0; }
  int GetTwoRowHeight(CDC* pDC) override { return CalcTwoLineHeight(pDC); }
  int GetQuoteColumnWidth(CDC* pDC) override { return GetPreferredWidth(pDC); }
  int GetCharHeight(CDC* pDC, int nRole, BOOL bSmaller, BOOL bPlusOne) override;

  // ---- paint hooks and the rest of the pane's contract
  virtual void OnPrePaint(CDC*) {}
  virtual void OnPostPaint(CDC*) {}
  virtual void OnDraw(CDC*) {}
  BOOL IsMouseInside() override { return FALSE; }
  // Draws the window into another DC (printing): the base fills colour 20.
  void DrawTo(CDC* pDC, int nScale) override;
  void EnableDataNotify(BOOL) override {}
  virtual void SetPaneUpdatePending(int nValue);
  virtual int GetPageSplitState();
  virtual CWnd* GetOwnerPane();
  virtual BOOL DrawSubchartUnavailable(CDC* pDC);
  virtual BOOL DrawMarketClosedNotice(CDC* pDC, CStockKey* pKey);
  virtual int GetPreferredWidth(CDC* pDC);
  virtual BOOL UsesDrawingTools() { return FALSE; }
  virtual CStockKey* GetStockKey();
  virtual CDC* GetMemDC(int cx, int cy, BOOL bRecreate);
  virtual CTickModeData* GetModeData();
  // The mode data found once for the length of a paint or a data update
  // (their drawing asks for it some hundred times, each a walk up the
  // parents with casts); nothing they call replaces the pane's mode data.
  // Holds nest.
  class CModeDataHold {
   public:
    explicit CModeDataHold(CTickChildWnd& wnd);
    ~CModeDataHold();
    CModeDataHold(const CModeDataHold&) = delete;
    CModeDataHold& operator=(const CModeDataHold&) = delete;

   private:
    CTickChildWnd& m_wnd;
  };
  // The tick pane above this window; *ppChild the window directly under it.
  virtual CTickPaneWnd* GetTickPane(CWnd** ppChild);

  // ---- helpers
  // What a drawing child paints of its client rectangle (base: nothing).
  virtual void DrawContent(CDC*, const CRect&) {}
  // Paints DrawContent through the pane's off-screen DC (straight to pDC without one).
  void PaintBuffered(CDC* pDC);
  // DrawContent of the whole client rectangle into another DC (printing).
  void DrawContentTo(CDC* pDC);
  // A paint through the pane's off-screen DC (pDC without one): the clip box in colour 20,
  // then draw when bDraw and the clip box meets the client rectangle, then the copy.
  void PaintClipBuffered(CDC* pDC, BOOL bDraw, const std::function<void(CDC*)>& draw);
  // Printing: draw paints the client rectangle into a bitmap that is then copied to pDC.
  void DrawThroughBitmap(CDC* pDC, const std::function<void(CDC*)>& draw);
  // Printing: pDC's origin moved to a child window's place (scaled); *pRect its size. Returns the old origin.
  CPoint OffsetToChild(CDC* pDC, CWnd& child, int nScale, CRect* pRect);
  // One text line: the taller of the text and digit fonts, plus 2.
  int GetLineHeight(CDC* pDC) {
    return std::max(GetCharHeight(pDC, 0, FALSE, TRUE), GetCharHeight(pDC, 1, FALSE, TRUE)) + 2;
  }
  int ForwardToPane(int ch);
  CColorScheme* GetColorScheme() const { return m_pColorScheme; }
  int GetTextWidth(CDC* pDC, int nRole, const CString& strText, BOOL bSmaller);
  int GetTextWidthCached(CDC* pDC, int nRole, const CString& strText, BOOL bSmaller);
  static int ScaleRowHeight(int h) { return h * 108 / 100; }
  void DrawTextCell(CDC* pDC, const CString& strText, int x, int y, const RECT* pClip, HFONT hFont,
                    COLORREF clrText, COLORREF clrBack, UINT nOptions);
  int CalcWideLayoutWidth(CDC* pDC);
  int CalcTwoLineHeight(CDC* pDC);
  // Tag "V1" of extended attribute nAttr as a number; -1 when absent or empty.
  static int GetExtAttrInt(int nAttr, CStockKey* pKey, CString& strText);
  BOOL IsSubchartShown();
  BOOL IsClosedSession();
  // A notice over the whole window: the background, the text centred on one line in colour 21.
  void DrawNoticeText(CDC* pDC, const CString& strText);
  // "This layout cannot show <kind's name>".
  static CString KindUnavailableText(int nKind);
  // The pane's font of a role (smaller: one size step below); null without settings.
  CFont* GetRoleFont(int nRole, BOOL bSmaller);
  // The colour of a scheme number; black without a scheme.
  COLORREF SchemeColor(int nNumber) const;

  // ---- one-minute bars and volume by side (tick side "2" at the ask is a buy, "1" a sell)
  // The list with the side of each trade: 1, or 5 for the index-like types; 0 none.
  static int GetBuySellTickList(CStockKey* pKey);
  static BOOL HasBuySellVolume(CStockKey* pKey);
  // One trade's buy and sell volume; *pBuy and *pSell untouched without an answer.
  static void GetTickBuySellVolume(CStockKey* pKey, int nIndex, int* pBuy, int* pSell);
  static void GetDayBuySell(CStockKey* pKey, int* pBuy, int* pSell);
  void GetRollingBuySell(CStockKey* pKey, int nMinutes, int* pBuy, int* pSell);
  // Day buy, day sell, rolling buy, rolling sell; FALSE without a key or sides.
  BOOL GetBuySellVolumes(CStockKey* pKey, CArray<int, int>& out);
  // Folds trades from..to-1 into the bars: 0 nothing done, 1 a bar made or
  // changed, 2 all already counted.
  int BuildMinuteBars(int nFrom, int nTo);
  void ResetRollingWindow();
  // The two-group proportion bar (the background 301, the shares in 33, 21
  // and 28, an empty bar in 302, the labels in 21 on 20).
  static void DrawRatioBar(const CTickRatioBar& bar);
  const CArray<CTickMinuteBar, const CTickMinuteBar&>& GetMinuteBars() const { return m_arMinuteBars; }
  void ClearMinuteBars() {
    m_arMinuteBars.RemoveAll();
    ResetRollingWindow();
  }

  // ---- parts (a window whose picture is its noted parts and a background)
  // Whether DrawContent draws rc now: never on a pass that only notes the
  // parts, else where the paint's region reaches (everywhere outside a paint).
  BOOL IsPartDrawn(const RECT& rc) const;
  // Notes a part on every pass, drawn or not.
  void NotePart(const RECT& rc, uint64_t nLook) { m_aNoting.push_back({rc, nLook}); }
  // A look of a text and numbers, and of numbers alone.
  static uint64_t LookOf(const CString& strText, int a, int b = 0);
  static uint64_t LookOf(int a, int b, int c, int d);
  // The background under the parts, where the paint reaches.
  void FillBackground(CDC* pDC, const RECT& rc, COLORREF clr);
  // The parts as DrawContent would draw them now, drawing nothing.
  std::vector<CTickDrawnPart> NoteParts();
  // Invalidates the parts that differ from those the window shows (all of
  // the window before its first paint); the window then shows these.
  void InvalidateChangedParts(std::vector<CTickDrawnPart> parts);
  const std::vector<CTickDrawnPart>& GetShownParts() const { return m_aShown; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Remembers the key's limit prices (fields 10 and 11); TRUE when either
  // differs from what was seen before (the limit colours then change).
  BOOL NoteLimitPrices(CStockKey* pKey);
  // Hands a double-clicked field of the key's symbol to the trade pane; when
  // it took it, the panes linked to this one follow the symbol.
  BOOL HandTradeFieldAndLink(CStockKey* pKey, int nField);

  // The tick (of list 1) under the chart's cursor; the time and sales follows it.
  void SetCursorTickIndex(int) override {}

 protected:
  // New data: a repaint, or only the pane marked while the page is split.
  void RepaintForData();
  // What new data repaint (the whole window unless the window says).
  virtual void InvalidateForData() { InvalidateIfAlive(); }
  void InvalidateIfAlive() {
    if (m_hWnd) Invalidate(FALSE);
  }
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnSysColorChange();
  // A click on a chart child: the child that held the tool repaints without
  // it, the pane makes this child its tool target, the active tool comes
  // here when this child takes it and the inspector gets the click.
  void TakeToolsOnClick(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  CWnd* m_pOwnerPane = nullptr;
  CArray<CTickMinuteBar, const CTickMinuteBar&> m_arMinuteBars;
  CTickMinuteBar m_aRollSlots[16];
  int m_nRollIndex = 0;
  BOOL m_bRefreshOnShow = FALSE;
  CColorScheme* m_pColorScheme = nullptr;
  // The parts as painted (or as the pending paint will draw them), those of the pass under way.
  std::vector<CTickDrawnPart> m_aShown, m_aNoting;
  CDC* m_pPaintDC = nullptr;  // the paint's own DC while PaintBuffered draws
  CRgn m_rgnPaint;            // what the paint under way covers (client coordinates)
  BOOL m_bInPaint = FALSE;    // within OnPaint, m_rgnPaint being its region
  int m_nModeDataHolds = 0;   // CModeDataHold's under way
  CTickModeData* m_pHeldModeData = nullptr;
  BOOL m_bNotingOnly = FALSE;
  int m_nLastLimitUp = static_cast<int>(0x80000000u), m_nLastLimitDown = static_cast<int>(0x80000000u);
};

// A kind whose window is not built yet: the kind's name on the background.
class CTickPlaceholderWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickPlaceholderWnd)

 public:
  void OnDraw(CDC* pDC) override;
  // The kind this window stands for: its control id (index + 1).
  int GetKind() const { return m_hWnd ? static_cast<int>(GetDlgCtrlID()) : 0; }
};

// One drawn value cell: its rectangle and quote field (double clicks and the cursor).
struct CQuoteHitArea {
  RECT rc;
  int nField;
};

// The colour number of a price against the reference (field 6): 28 above,
// 29 below, 27 equal or without either; 347/348 at the limits (10/11).
int GetPriceColorNumber(CStockKey* pKey, int nPrice);
// The cell background under a price colour: 31 and 33 at the limits, else 20.
inline int GetLimitBackNumber(int nColour) { return nColour == 347 ? 31 : nColour == 348 ? 33 : 20; }
// The quote field under a point of the drawn cells; 0 when none.
int HitTestAreas(const std::vector<CQuoteHitArea>& areas, CPoint pt);
// A text of the region library.
CString LoadTickText(UINT nID);
// Hands a double-clicked field of the key's symbol to the trade pane.
BOOL HandleTradeField(CWnd* pFrom, CStockKey* pKey, int nField, int nValue);
// Whether the trade pane would take the field of the key's symbol.
BOOL CanHandleTradeField(CWnd* pFrom, CStockKey* pKey, int nField);
