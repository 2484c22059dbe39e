/*
 * Thin wrappers that turn member calls into window messages and cast the results, leaving the
 * state in the control itself. The window classes work on the handle they inherit from CWnd, so a
 * control must be created or attached before its members are of use; CImageList instead holds a
 * handle of its own and calls the ImageList_ functions. Handles that controls return become
 * objects through FromHandle or FromHandleAs. Some setters pack values into 16-bit words and
 * others pass full integers, and that decides the range each accepts.
 */
#pragma once
// The class library's common-control wrappers: spin buttons, progress bars,
// sliders, tabs, headers, tooltips, image lists, tree and list views, the
// date-time picker and the month calendar.
#include <commctrl.h>

#include "afxwin.h"

// Declared ahead because CTabCtrl names the tooltip class and CDateTimeCtrl the calendar class
// before either is defined.
class CToolTipCtrl;
class CMonthCalCtrl;
class CEdit;

// Holds one image list handle. Since the destructor destroys the list still held, a handle that
// must outlive the object has to be detached first.
class CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)

 public:
  CImageList() = default;
  // Destroys the list it still holds.
  ~CImageList() override;

  // NULL until Create or Attach supplies a list.
  HIMAGELIST m_hImageList = NULL;
  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }

  // The permanent object of hImageList, else a temporary one freed at the next idle time.
  static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);
  static CImageList* PASCAL FromHandlePermanent(HIMAGELIST hImageList);
  // A pointer that FromHandle made for a list without a permanent object must not be stored,
  // because such temporaries are freed.
  static void PASCAL DeleteTempMap();
  BOOL Attach(HIMAGELIST hImageList);
  HIMAGELIST Detach();

  // The new handle goes through Attach, whose result is the result of the call.
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
  }
  // Duplicating copies the images, so the two objects hold separate lists and each can destroy its
  // own. A null source returns FALSE.
  BOOL Create(CImageList* pImageList) {
    return pImageList && Attach(::ImageList_Duplicate(pImageList->m_hImageList));
  }
  BOOL DeleteImageList();

  int GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
  BOOL SetImageCount(UINT uNewCount) { return ::ImageList_SetImageCount(m_hImageList, uNewCount); }
  COLORREF SetBkColor(COLORREF cr) { return ::ImageList_SetBkColor(m_hImageList, cr); }
  COLORREF GetBkColor() const { return ::ImageList_GetBkColor(m_hImageList); }
  BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const {
    return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
  }
  BOOL GetIconSize(int* cx, int* cy) const { return ::ImageList_GetIconSize(m_hImageList, cx, cy); }
  BOOL SetIconSize(int cx, int cy) { return ::ImageList_SetIconSize(m_hImageList, cx, cy); }
  // The list copies the pixels, so both bitmaps stay with the caller. The bitmap's width decides
  // how many images are added: a strip 64 wide in a list of 16-wide images adds four and returns
  // the index of the first.
  int Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    return ::ImageList_Add(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(),
                           pbmMask ? (HBITMAP)pbmMask->GetSafeHandle() : NULL);
  }
  // Pixels of the colour crMask become the transparent part, which saves a separate mask bitmap.
  int Add(CBitmap* pbmImage, COLORREF crMask) {
    return ::ImageList_AddMasked(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), crMask);
  }
  // The index -1 makes ImageList_ReplaceIcon append the icon instead of replacing one.
  int Add(HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
  BOOL Remove(int nImage) { return ::ImageList_Remove(m_hImageList, nImage); }
  BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
    return ::ImageList_Replace(m_hImageList, nImage, (HBITMAP)pbmImage->GetSafeHandle(),
                               pbmMask ? (HBITMAP)pbmMask->GetSafeHandle() : NULL);
  }
  int Replace(int nImage, HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
  // Makes a new icon from the image and its mask; the caller owns it and must destroy it.
  HICON ExtractIcon(int nImage) { return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    return ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
  }
  BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle) {
    return ::ImageList_DrawEx(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg,
                              nStyle);
  }
  // Does not use this object's handle: the structure names the list itself, so the caller fills in
  // himl as well as cbSize.
  BOOL DrawIndirect(IMAGELISTDRAWPARAMS* pimldp) { return ::ImageList_DrawIndirect(pimldp); }
  // Overlay numbers start at 1; a later draw selects one through INDEXTOOVERLAYMASK in its style.
  BOOL SetOverlayImage(int nImage, int nOverlay) { return ::ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay); }
  // Source and destination are the same list. The default moves the image, and ILCF_SWAP exchanges
  // the two.
  BOOL Copy(int iDst, int iSrc, UINT uFlags = ILCF_MOVE) {
    return ::ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags);
  }
  // Starts a drag, with the hot spot measured from the image's upper left corner. DragEnter then
  // shows the image, DragMove follows the mouse, and DragLeave and EndDrag close the sequence.
  // Those are static because they act on the one current drag image, not on a particular list.
  BOOL BeginDrag(int nImage, CPoint ptHotSpot) { return ::ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y); }
  static void PASCAL EndDrag() { ::ImageList_EndDrag(); }
  static BOOL PASCAL DragMove(CPoint pt) { return ::ImageList_DragMove(pt.x, pt.y); }
  // The point counts from the upper left corner of the window, not of its client area. Without a
  // window it is a screen position.
  static BOOL PASCAL DragEnter(CWnd* pWndLock, CPoint point) {
    return ::ImageList_DragEnter(pWndLock ? pWndLock->m_hWnd : NULL, point.x, point.y);
  }
  static BOOL PASCAL DragLeave(CWnd* pWndLock) { return ::ImageList_DragLeave(pWndLock ? pWndLock->m_hWnd : NULL); }
  // Hide the image with this before repainting under it during a drag and show it again
  // afterwards, so that no traces stay on the screen.
  static BOOL PASCAL DragShowNolock(BOOL bShow) { return ::ImageList_DragShowNolock(bShow); }
};

// An up-down control with two sets of messages: the plain members work in 16 bits, and those
// ending in 32 carry full integers. Use the latter for ranges beyond a short.
class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(UPDOWN_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
  }
  BOOL SetAccel(int nAccel, UDACCEL* pAccel) { return (BOOL)SendMessage(UDM_SETACCEL, nAccel, (LPARAM)pAccel); }
  UINT GetAccel(int nAccel, UDACCEL* pAccel) const { return (UINT)SendMessage(UDM_GETACCEL, nAccel, (LPARAM)pAccel); }
  int SetBase(int nBase) { return (int)SendMessage(UDM_SETBASE, nBase); }
  UINT GetBase() const { return (UINT)SendMessage(UDM_GETBASE); }
  // The message returns the previous buddy window, which comes back as an object.
  CWnd* SetBuddy(CWnd* pWndBuddy) { return CWnd::FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)pWndBuddy->GetSafeHwnd())); }
  CWnd* GetBuddy() const { return CWnd::FromHandle((HWND)SendMessage(UDM_GETBUDDY)); }
  // The 16-bit position; the high word is nonzero when the buddy's text was not a number.
  int SetPos(int nPos) { return (short)LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
  // Passes the result on whole, unlike SetPos: a position of -1 reads as 65535 until the caller
  // takes the low word as a short.
  int GetPos() const { return (int)SendMessage(UDM_GETPOS); }
  int SetPos32(int nPos) { return (int)SendMessage(UDM_SETPOS32, 0, nPos); }
  // Here the result is the position alone, and the error flag goes to lpbError when one is given.
  int GetPos32(LPBOOL lpbError = NULL) const { return (int)SendMessage(UDM_GETPOS32, 0, (LPARAM)lpbError); }
  // The upper limit goes in the low word, the reverse of CProgressCtrl::SetRange; swapping them
  // turns the direction of the control round.
  void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
  void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, nLower, nUpper); }
  DWORD GetRange() const { return (DWORD)SendMessage(UDM_GETRANGE); }
  void GetRange(int& lower, int& upper) const {
    DWORD dw = GetRange();
    // The casts to short bring back the sign: SetRange(-5, 100) packs -5 as 0xFFFB in the high
    // word, and this reads it as -5 again.
    lower = (short)HIWORD(dw);
    upper = (short)LOWORD(dw);
  }
  void GetRange32(int& lower, int& upper) const { SendMessage(UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper); }
};

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(PROGRESS_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
  }
  // The lower limit is in the low word here, and both limits are 16-bit.
  void SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
  void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, nLower, nUpper); }
  void GetRange(int& nLower, int& nUpper) const {
    PBRANGE range{};
    // The structure receives both limits. FALSE only chooses which of them the message also
    // returns, and that result is not used.
    SendMessage(PBM_GETRANGE, FALSE, (LPARAM)&range);
    nLower = range.iLow;
    nUpper = range.iHigh;
  }
  int GetPos() const { return (int)SendMessage(PBM_GETPOS); }
  // Returns the position before the change, as do OffsetPos and StepIt.
  int SetPos(int nPos) { return (int)SendMessage(PBM_SETPOS, nPos); }
  int OffsetPos(int nPos) { return (int)SendMessage(PBM_DELTAPOS, nPos); }
  int SetStep(int nStep) { return (int)SendMessage(PBM_SETSTEP, nStep); }
  int GetStep() const { return (int)SendMessage(PBM_GETSTEP); }
  // Moves by the amount given to SetStep and starts again from the lower limit once the upper one
  // is passed.
  int StepIt() { return (int)SendMessage(PBM_STEPIT); }
  COLORREF SetBarColor(COLORREF clrBar) { return (COLORREF)SendMessage(PBM_SETBARCOLOR, 0, (LPARAM)clrBar); }
  COLORREF SetBkColor(COLORREF clrNew) { return (COLORREF)SendMessage(PBM_SETBKCOLOR, 0, (LPARAM)clrNew); }
  // Takes effect on a bar with the PBS_MARQUEE style; nInterval is the time between steps in
  // milliseconds.
  BOOL SetMarquee(BOOL fMarqueeMode, int nInterval) { return (BOOL)SendMessage(PBM_SETMARQUEE, fMarqueeMode, nInterval); }
  int SetState(int iState) { return (int)SendMessage(PBM_SETSTATE, iState); }
  int GetState() const { return (int)SendMessage(PBM_GETSTATE); }
};

class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(TRACKBAR_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
  }
  int GetLineSize() const { return (int)SendMessage(TBM_GETLINESIZE); }
  int SetLineSize(int nSize) { return (int)SendMessage(TBM_SETLINESIZE, 0, nSize); }
  int GetPageSize() const { return (int)SendMessage(TBM_GETPAGESIZE); }
  int SetPageSize(int nSize) { return (int)SendMessage(TBM_SETPAGESIZE, 0, nSize); }
  int GetRangeMax() const { return (int)SendMessage(TBM_GETRANGEMAX); }
  int GetRangeMin() const { return (int)SendMessage(TBM_GETRANGEMIN); }
  void GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
  }
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, bRedraw, nMin); }
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
  // Sends two messages so that each limit travels as a full integer; 100000 would not fit the
  // 16-bit words of the single TBM_SETRANGE. The first is sent without a redraw, so the control
  // repaints at most once.
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
  }
  void GetSelection(int& nMin, int& nMax) const {
    nMin = (int)SendMessage(TBM_GETSELSTART);
    nMax = (int)SendMessage(TBM_GETSELEND);
  }
  // Both ends share one parameter as 16-bit words, so they must fit one: 70000 would arrive as
  // 4464, even where SetRange accepts it.
  void SetSelection(int nMin, int nMax) { SendMessage(TBM_SETSEL, TRUE, MAKELPARAM(nMin, nMax)); }
  void ClearSel(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARSEL, bRedraw); }
  void GetChannelRect(LPRECT lprc) const { SendMessage(TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
  void GetThumbRect(LPRECT lprc) const { SendMessage(TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
  int GetPos() const { return (int)SendMessage(TBM_GETPOS); }
  // The TRUE makes the control redraw the thumb at its new place.
  void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
  UINT GetNumTics() const { return (UINT)SendMessage(TBM_GETNUMTICS); }
  int GetTic(int nTic) const { return (int)SendMessage(TBM_GETTIC, nTic); }
  BOOL SetTic(int nTic) { return (BOOL)SendMessage(TBM_SETTIC, 0, nTic); }
  // Needs the TBS_AUTOTICKS style; with a range of 0 to 100, a frequency of 20 puts a tick at
  // every twentieth position.
  void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, nFreq); }
  void ClearTics(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARTICS, bRedraw); }
  // TRUE places the buddy at the left or top end of the slider and FALSE at the right or bottom
  // end. The previous buddy at that end is returned.
  CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE) {
    return CWnd::FromHandle((HWND)SendMessage(TBM_SETBUDDY, fLocation, (LPARAM)pWndBuddy->GetSafeHwnd()));
  }
  CWnd* GetBuddy(BOOL fLocation = TRUE) const { return CWnd::FromHandle((HWND)SendMessage(TBM_GETBUDDY, fLocation)); }
};

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TABCONTROLA, NULL, dwStyle, rect, pParentWnd, nID);
  }
  CImageList* GetImageList() const { return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_GETIMAGELIST)); }
  // pImageList must point to an object, as it is used without a test. The control does not take
  // the list over, so the list has to live as long as the tabs show it. The previous list is
  // returned.
  CImageList* SetImageList(CImageList* pImageList) {
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
  }
  int GetItemCount() const { return (int)SendMessage(TCM_GETITEMCOUNT); }
  BOOL GetItem(int nItem, TCITEMA* pTabCtrlItem) const { return (BOOL)SendMessage(TCM_GETITEMA, nItem, (LPARAM)pTabCtrlItem); }
  BOOL SetItem(int nItem, TCITEMA* pTabCtrlItem) { return (BOOL)SendMessage(TCM_SETITEMA, nItem, (LPARAM)pTabCtrlItem); }
  // The extra bytes can be set only while the control has no tabs, so call this before the first
  // InsertItem.
  BOOL SetItemExtra(int nBytes) { return (BOOL)SendMessage(TCM_SETITEMEXTRA, nBytes); }
  BOOL GetItemRect(int nItem, LPRECT lpRect) const { return (BOOL)SendMessage(TCM_GETITEMRECT, nItem, (LPARAM)lpRect); }
  int GetCurSel() const { return (int)SendMessage(TCM_GETCURSEL); }
  // Returns the tab selected before, or -1. No TCN_SELCHANGE follows, so the caller updates the
  // page itself.
  int SetCurSel(int nItem) { return (int)SendMessage(TCM_SETCURSEL, nItem); }
  void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, nItem); }
  int GetCurFocus() const { return (int)SendMessage(TCM_GETCURFOCUS); }
  // Width and height are packed into 16-bit words both ways; the result is the old size.
  CSize SetItemSize(CSize size) { return CSize((DWORD)SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy))); }
  void SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
  int GetRowCount() const { return (int)SendMessage(TCM_GETROWCOUNT); }
  CToolTipCtrl* GetToolTips() const;
  void SetToolTips(CToolTipCtrl* pWndTip);
  int SetMinTabWidth(int cx) { return (int)SendMessage(TCM_SETMINTABWIDTH, 0, cx); }
  DWORD GetExtendedStyle() const { return (DWORD)SendMessage(TCM_GETEXTENDEDSTYLE); }
  // The message takes the mask first, hence the swapped order. A mask of 0 applies dwNewStyle as
  // the whole style, while any other mask limits the change to its bits.
  DWORD SetExtendedStyle(DWORD dwNewStyle, DWORD dwExMask = 0) {
    return (DWORD)SendMessage(TCM_SETEXTENDEDSTYLE, dwExMask, dwNewStyle);
  }
  // The message returns the new index, and index 0 is a success, so this overload compares with -1
  // to give a BOOL. The LONG overloads return the index itself.
  BOOL InsertItem(int nItem, TCITEMA* pTabCtrlItem) {
    return (int)SendMessage(TCM_INSERTITEMA, nItem, (LPARAM)pTabCtrlItem) != -1;
  }
  LONG InsertItem(int nItem, LPCSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }
  LONG InsertItem(int nItem, LPCSTR lpszItem, int nImage) { return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0); }
  // nMask decides which fields the control reads, so the zeros that the shorter overloads pass for
  // unused fields have no effect. The cast only drops const: on an insert the control copies the
  // text.
  LONG InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, int nImage, LPARAM lParam) {
    TCITEMA item{};
    item.mask = nMask;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    item.lParam = lParam;
    return (LONG)SendMessage(TCM_INSERTITEMA, nItem, (LPARAM)&item);
  }
  BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(TCM_DELETEITEM, nItem); }
  BOOL DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS); }
  // Converts in place. TRUE turns a display area into the window rectangle needed around it, and
  // FALSE turns a window rectangle into the display area left under the tabs.
  void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, bLarger, (LPARAM)lpRect); }
  void RemoveImage(int nImage) { SendMessage(TCM_REMOVEIMAGE, nImage); }
  int HitTest(TCHITTESTINFO* pHitTestInfo) const { return (int)SendMessage(TCM_HITTEST, 0, (LPARAM)pHitTestInfo); }
  void DeselectAll(BOOL fExcludeFocus) { SendMessage(TCM_DESELECTALL, fExcludeFocus); }
  // The flag travels in the low word, and the highlight is separate from the selection.
  BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE) {
    return (BOOL)SendMessage(TCM_HIGHLIGHTITEM, idItem, MAKELPARAM(fHighlight, 0));
  }
};

class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_HEADERA, NULL, dwStyle, rect, pParentWnd, nID);
  }
  int GetItemCount() const { return (int)SendMessage(HDM_GETITEMCOUNT); }
  BOOL GetItem(int nPos, HDITEMA* pHeaderItem) const { return (BOOL)SendMessage(HDM_GETITEMA, nPos, (LPARAM)pHeaderItem); }
  BOOL SetItem(int nPos, HDITEMA* pHeaderItem) { return (BOOL)SendMessage(HDM_SETITEMA, nPos, (LPARAM)pHeaderItem); }
  CImageList* GetImageList() const { return CImageList::FromHandle((HIMAGELIST)SendMessage(HDM_GETIMAGELIST)); }
  // The object is used without a null test, as in CTabCtrl, and the previous list comes back.
  CImageList* SetImageList(CImageList* pImageList) {
    return CImageList::FromHandle((HIMAGELIST)SendMessage(HDM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
  }
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return (BOOL)SendMessage(HDM_GETITEMRECT, nIndex, (LPARAM)lpRect); }
  BOOL GetOrderArray(LPINT piArray, int iCount = -1);
  // Entry k of the array is the index of the item shown at place k from the left: {2, 0, 1} puts
  // item 2 first, after which OrderToIndex(0) gives 2. Indexes themselves do not change when items
  // are reordered.
  BOOL SetOrderArray(int iCount, LPINT piArray) { return (BOOL)SendMessage(HDM_SETORDERARRAY, iCount, (LPARAM)piArray); }
  int OrderToIndex(int nOrder) const { return (int)SendMessage(HDM_ORDERTOINDEX, nOrder); }
  // TRUE makes the message read a point and FALSE, in the next overload, a divider index; the two
  // must not be mixed up.
  int SetHotDivider(CPoint pt) { return (int)SendMessage(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y)); }
  int SetHotDivider(int nIndex) { return (int)SendMessage(HDM_SETHOTDIVIDER, FALSE, nIndex); }
  int InsertItem(int nPos, HDITEMA* phdi) { return (int)SendMessage(HDM_INSERTITEMA, nPos, (LPARAM)phdi); }
  BOOL DeleteItem(int nPos) { return (BOOL)SendMessage(HDM_DELETEITEM, nPos); }
  BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)SendMessage(HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
  int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) { return (int)SendMessage(HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo); }
  // The message makes a new image list that the caller has to destroy, for instance with
  // DeleteImageList on the returned object.
  CImageList* CreateDragImage(int nIndex) { return CImageList::FromHandle((HIMAGELIST)SendMessage(HDM_CREATEDRAGIMAGE, nIndex)); }
  int SetBitmapMargin(int nWidth) { return (int)SendMessage(HDM_SETBITMAPMARGIN, nWidth); }
  int GetBitmapMargin() const { return (int)SendMessage(HDM_GETBITMAPMARGIN); }
  // Owner-drawn items (HDF_OWNERDRAW): called with the parent's WM_DRAWITEM.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A tool is known by its window and nIDTool together, so later calls must give the same pair that
// AddTool was given.
class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  // A top-level tip window owned by pParentWnd (TTS_ styles in dwStyle).
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);

  // A tool for the whole window or for a rectangle (nIDTool != 0) of it; the text
  // is copied, or LPSTR_TEXTCALLBACK asks with TTN_GETDISPINFO.
  BOOL AddTool(CWnd* pWnd, LPCSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
  BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  BOOL GetToolInfo(TOOLINFOA* pToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  // Unlike its neighbours this takes no window or id: the structure has to name the tool, as one
  // filled by GetToolInfo does.
  void SetToolInfo(TOOLINFOA* pToolInfo) { SendMessage(TTM_SETTOOLINFOA, 0, (LPARAM)pToolInfo); }
  void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
  int GetToolCount() const { return (int)SendMessage(TTM_GETTOOLCOUNT); }
  void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, bActivate); }
  // Hands the control the mouse messages of its tools, without which a tool added without
  // TTF_SUBCLASS shows no tip.
  void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
  // Sets the three delays from one value: 500 gives 500 ms before the tip shows, ten times that
  // before it hides, and a fifth when moving on to the next tool.
  void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay); }
  // Despite its name, dwDuration is the TTDT_ code of the delay to set, and iTime is the length in
  // milliseconds.
  void SetDelayTime(DWORD dwDuration, int iTime) { SendMessage(TTM_SETDELAYTIME, dwDuration, iTime); }
  int GetDelayTime(DWORD dwDuration) const { return (int)SendMessage(TTM_GETDELAYTIME, dwDuration); }
  // Giving a width also lets the tip break into several lines; -1 goes back to a single line.
  int SetMaxTipWidth(int iWidth) { return (int)SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth); }
  int GetMaxTipWidth() const { return (int)SendMessage(TTM_GETMAXTIPWIDTH); }
  void SetMargin(LPRECT lprc) { SendMessage(TTM_SETMARGIN, 0, (LPARAM)lprc); }
  void GetMargin(LPRECT lprc) const { SendMessage(TTM_GETMARGIN, 0, (LPARAM)lprc); }
  void Pop() { SendMessage(TTM_POP); }
  void Popup() { SendMessage(TTM_POPUP); }
  void Update() { SendMessage(TTM_UPDATE); }
  BOOL SetTitle(UINT uIcon, LPCSTR lpstrTitle) { return (BOOL)SendMessage(TTM_SETTITLEA, uIcon, (LPARAM)lpstrTitle); }
  // For tools added with TTF_TRACK, whose tip the program shows, moves and hides itself.
  // TrackPosition takes screen coordinates.
  void TrackActivate(BOOL bActivate, TOOLINFOA* pToolInfo) { SendMessage(TTM_TRACKACTIVATE, bActivate, (LPARAM)pToolInfo); }
  void TrackPosition(int x, int y) { SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(x, y)); }

 protected:
  void FillInToolInfo(TOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};

// Defined only here because the cast object needs the complete CToolTipCtrl class.
inline CToolTipCtrl* CTabCtrl::GetToolTips() const {
  return CWnd::FromHandleAs<CToolTipCtrl>((HWND)SendMessage(TCM_GETTOOLTIPS));
}
inline void CTabCtrl::SetToolTips(CToolTipCtrl* pWndTip) { SendMessage(TCM_SETTOOLTIPS, (WPARAM)pWndTip->GetSafeHwnd()); }

// Items are named by handles that the control hands out. A handle is good until its item is
// deleted, and deleting an item deletes everything below it.
class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TREEVIEWA, NULL, dwStyle, rect, pParentWnd, nID);
  }
  HTREEITEM InsertItem(LPTVINSERTSTRUCTA lpInsertStruct) {
    return (HTREEITEM)SendMessage(TVM_INSERTITEMA, 0, (LPARAM)lpInsertStruct);
  }
  HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                       LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
  // Only TVIF_TEXT is set, so the zeros for images, state and data are ignored. By default the
  // item goes last at the top level.
  HTREEITEM InsertItem(LPCSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST) {
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
  }
  // A literal 0 is an int before it is a handle, so InsertItem("x", 0, 0) picks this overload and
  // means image 0 for both states.
  HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
  }
  BOOL DeleteItem(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)hItem); }
  // TVI_ROOT in place of an item removes the whole tree.
  BOOL DeleteAllItems() { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
  UINT GetCount() const { return (UINT)SendMessage(TVM_GETCOUNT); }
  BOOL GetItem(TVITEMA* pItem) const { return (BOOL)SendMessage(TVM_GETITEMA, 0, (LPARAM)pItem); }
  BOOL SetItem(TVITEMA* pItem) { return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)pItem); }
  CString GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCSTR lpszItem);
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const {
    return (UINT)SendMessage(TVM_GETITEMSTATE, (WPARAM)hItem, nStateMask);
  }
  BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
  BOOL ItemHasChildren(HTREEITEM hItem) const;
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
    *(HTREEITEM*)lpRect = hItem;  // the message takes the item in the rectangle
    // Fails for an item that is not visible, such as one under a collapsed parent. lpRect then
    // still begins with the handle and is no rectangle.
    return (BOOL)SendMessage(TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
  }
  // The navigation members below go through here and give NULL when there is no such item. To
  // visit the children of an item, take GetChildItem and then GetNextSiblingItem until NULL.
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const {
    return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, nCode, (LPARAM)hItem);
  }
  HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
  // These codes do not start from an item, hence the NULL.
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(NULL, TVGN_FIRSTVISIBLE); }
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(NULL, TVGN_CARET); }
  HTREEITEM GetDropHilightItem() const { return GetNextItem(NULL, TVGN_DROPHILITE); }
  HTREEITEM GetRootItem() const { return GetNextItem(NULL, TVGN_ROOT); }
  // nCode decides what is moved: the selection, the drop highlight or the top of the view. NULL as
  // the item clears the selection or the highlight.
  BOOL Select(HTREEITEM hItem, UINT nCode) { return (BOOL)SendMessage(TVM_SELECTITEM, nCode, (LPARAM)hItem); }
  BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
  BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
  BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
  BOOL Expand(HTREEITEM hItem, UINT nCode) { return (BOOL)SendMessage(TVM_EXPAND, nCode, (LPARAM)hItem); }
  // Nonzero means the tree scrolled without expanding anything, so FALSE is not a failure: the
  // item may already be in view or a parent may have been opened.
  BOOL EnsureVisible(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_ENSUREVISIBLE, 0, (LPARAM)hItem); }
  // The tree must have the focus and the TVS_EDITLABELS style before editing can begin.
  CEdit* EditLabel(HTREEITEM hItem) {
    return CWnd::FromHandleAs<CEdit>((HWND)SendMessage(TVM_EDITLABELA, 0, (LPARAM)hItem));
  }
  CEdit* GetEditControl() const { return CWnd::FromHandleAs<CEdit>((HWND)SendMessage(TVM_GETEDITCONTROL)); }
  // TRUE throws the typed text away, and FALSE keeps it.
  BOOL EndEditLabelNow(BOOL fCancelWithoutSave) { return (BOOL)SendMessage(TVM_ENDEDITLABELNOW, fCancelWithoutSave); }
  CImageList* GetImageList(int nImageList) const {
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TVM_GETIMAGELIST, nImageList));
  }
  // A null object removes the list of that kind, TVSIL_NORMAL or TVSIL_STATE. The tree does not
  // destroy the lists it is given, so the caller keeps them alive.
  CImageList* SetImageList(CImageList* pImageList, int nImageList) {
    return CImageList::FromHandle(
        (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, nImageList, (LPARAM)(pImageList ? pImageList->GetSafeHandle() : NULL)));
  }
  UINT GetIndent() const { return (UINT)SendMessage(TVM_GETINDENT); }
  void SetIndent(UINT nIndent) { SendMessage(TVM_SETINDENT, nIndent); }
  UINT GetVisibleCount() const { return (UINT)SendMessage(TVM_GETVISIBLECOUNT); }
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = NULL) const;
  // Set pt in client coordinates before the call; flags and hItem come back in the same structure.
  HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const {
    return (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)pHitTestInfo);
  }
  // Sorts only the direct children of hItem by their text; deeper levels keep their order.
  BOOL SortChildren(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_SORTCHILDREN, 0, (LPARAM)hItem); }
  // The comparison receives the lParam values of two items, so each child needs data that can be
  // compared.
  BOOL SortChildrenCB(LPTVSORTCB pSort) { return (BOOL)SendMessage(TVM_SORTCHILDRENCB, 0, (LPARAM)pSort); }
  // (COLORREF)-1 goes back to the system colour. The previous colour is returned.
  COLORREF SetBkColor(COLORREF clr) { return (COLORREF)SendMessage(TVM_SETBKCOLOR, 0, (LPARAM)clr); }
  COLORREF GetBkColor() const { return (COLORREF)SendMessage(TVM_GETBKCOLOR); }
  COLORREF SetTextColor(COLORREF clr) { return (COLORREF)SendMessage(TVM_SETTEXTCOLOR, 0, (LPARAM)clr); }
  COLORREF GetTextColor() const { return (COLORREF)SendMessage(TVM_GETTEXTCOLOR); }
  // An odd height is rounded down unless the tree has TVS_NONEVENHEIGHT: 17 becomes 16. Returns
  // the old height.
  SHORT SetItemHeight(SHORT cyHeight) { return (SHORT)SendMessage(TVM_SETITEMHEIGHT, cyHeight); }
  SHORT GetItemHeight() const { return (SHORT)SendMessage(TVM_GETITEMHEIGHT); }
};

// Items are known by index, and an index shifts when an item before it is inserted or deleted.
// Sub-item 0 stands for the item itself, and higher numbers for the further report columns.
class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_LISTVIEWA, NULL, dwStyle, rect, pParentWnd, nID);
  }
  ~CListCtrl() override;
  // Owner-drawn report rows (LVS_OWNERDRAWFIXED): the parent's WM_DRAWITEM and
  // WM_MEASUREITEM come back to the control as these.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // The empty default leaves the height already in the structure; a derived class overrides it to
  // change the row height.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
  BOOL GetItem(LVITEMA* pItem) const { return (BOOL)SendMessage(LVM_GETITEMA, 0, (LPARAM)pItem); }
  BOOL SetItem(const LVITEMA* pItem) { return (BOOL)SendMessage(LVM_SETITEMA, 0, (LPARAM)pItem); }
  // Returns the index the item really got, which in a sorted list can differ from the one asked
  // for, so use the result when setting sub-items.
  int InsertItem(const LVITEMA* pItem) { return (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)pItem); }
  int InsertItem(int nItem, LPCSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
  int InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
  }
  int InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(LVM_DELETEITEM, nItem); }
  BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
  int InsertColumn(int nCol, const LVCOLUMNA* pColumn) {
    return (int)SendMessage(LVM_INSERTCOLUMNA, nCol, (LPARAM)pColumn);
  }
  int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  BOOL DeleteColumn(int nCol) { return (BOOL)SendMessage(LVM_DELETECOLUMN, nCol); }
  BOOL GetColumn(int nCol, LVCOLUMNA* pColumn) const { return (BOOL)SendMessage(LVM_GETCOLUMNA, nCol, (LPARAM)pColumn); }
  BOOL SetColumn(int nCol, const LVCOLUMNA* pColumn) { return (BOOL)SendMessage(LVM_SETCOLUMNA, nCol, (LPARAM)pColumn); }
  int GetColumnWidth(int nCol) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, nCol); }
  // nArea LVIR_BOUNDS, LVIR_ICON or LVIR_LABEL of sub-item nSubItem (0: the item).
  BOOL GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& ref) const {
    // The message reads its request from the rectangle it will fill: the area code from left and
    // the sub-item from top.
    RECT rc = {nArea, nSubItem, 0, 0};
    const BOOL ok = (BOOL)SendMessage(LVM_GETSUBITEMRECT, nItem, (LPARAM)&rc);
    // Copied only on success, so that ref does not end up holding the request codes.
    if (ok) ref = rc;
    return ok;
  }
  // The width goes in the low word, which also carries the special values LVSCW_AUTOSIZE and
  // LVSCW_AUTOSIZE_USEHEADER, -1 and -2.
  BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)); }
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  UINT GetItemState(int nItem, UINT nMask) const { return (UINT)SendMessage(LVM_GETITEMSTATE, nItem, nMask); }
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  // Only state and stateMask of the structure are read, so its mask does not matter here. An nItem
  // of -1 applies the change to every item.
  BOOL SetItemState(int nItem, LVITEMA* pItem) { return (BOOL)SendMessage(LVM_SETITEMSTATE, nItem, (LPARAM)pItem); }
  // The check box of LVS_EX_CHECKBOXES: state image 2 checked, 1 not.
  BOOL GetCheck(int nItem) const { return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) > 0; }
  BOOL SetCheck(int nItem, BOOL fCheck = TRUE) {
    // The macro shifts the image index up by 12 bits, giving 0x2000 for checked and 0x1000 for
    // not; the mask leaves selection and focus alone.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
  }
  // The search begins after nItem, so -1 takes in the first item; -1 is also the result when
  // nothing matches.
  int GetNextItem(int nItem, int nFlags) const { return (int)SendMessage(LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0)); }
  UINT GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT); }
  // The position is the index before the first selected item, walked by GetNextSelectedItem.
  POSITION GetFirstSelectedItemPosition() const { return (POSITION)(INT_PTR)(1 + GetNextItem(-1, LVNI_SELECTED)); }
  // pos holds an index plus 1, so that item 0 differs from the NULL that ends the walk. With items
  // 2 and 5 selected, pos starts at 3, the calls return 2 and 5, and pos becomes 6 and then NULL.
  // The next item is looked up before this one is returned, so deleting the returned item during
  // the walk leaves pos one too high. Do not call with a NULL pos.
  int GetNextSelectedItem(POSITION& pos) const {
    int nOld = (int)(INT_PTR)pos - 1;
    pos = (POSITION)(INT_PTR)(1 + GetNextItem(nOld, LVNI_SELECTED));
    return nOld;
  }
  int GetSelectionMark() const { return (int)SendMessage(LVM_GETSELECTIONMARK); }
  int SetSelectionMark(int iIndex) { return (int)SendMessage(LVM_SETSELECTIONMARK, 0, iIndex); }
  DWORD GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }
  // The mask sent is 0, so dwNewStyle replaces the whole extended style. To add one bit, combine
  // it with GetExtendedStyle first.
  DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle); }
  // The comparison gets the lParam values of two items, so every item needs its data set
  // beforehand; dwData is passed on as the third argument.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return (BOOL)SendMessage(LVM_SORTITEMS, dwData, (LPARAM)pfnCompare);
  }
  // Here the comparison gets the current indexes of the two items instead, which lets it read
  // their text.
  BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return (BOOL)SendMessage(LVM_SORTITEMSEX, dwData, (LPARAM)pfnCompare);
  }
  // The header as a CHeaderCtrl: its permanent object when it is one, else ours attached to it.
  CHeaderCtrl* GetHeaderCtrl() const;
  // In a list with LVS_OWNERDATA this is the number of rows shown; in an ordinary list it only
  // reserves room for items to come.
  void SetItemCount(int nItems) { SendMessage(LVM_SETITEMCOUNT, nItems); }
  // The flags apply to LVS_OWNERDATA lists; the default keeps the control from repainting
  // everything when the count changes.
  void SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL) { SendMessage(LVM_SETITEMCOUNT, iCount, dwFlags); }
  // With bPartialOK set, an item that is partly in view is not scrolled any further.
  BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return (BOOL)SendMessage(LVM_ENSUREVISIBLE, nItem, bPartialOK); }
  int HitTest(LVHITTESTINFO* pHitTestInfo) const { return (int)SendMessage(LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
  int HitTest(CPoint pt, UINT* pFlags = NULL) const;
  // Returns the item's index and also fills in iSubItem, so it can tell which report column was
  // hit.
  int SubItemHitTest(LPLVHITTESTINFO pInfo) { return (int)SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo); }
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    // The message takes the LVIR_ code in left and then overwrites the rectangle with the answer.
    lpRect->left = (LONG)nCode;
    return (BOOL)SendMessage(LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
  }
  int GetTopIndex() const { return (int)SendMessage(LVM_GETTOPINDEX); }
  int GetCountPerPage() const { return (int)SendMessage(LVM_GETCOUNTPERPAGE); }
  // The search starts after nStart, which is itself left out, so the default of -1 covers the list
  // from its first item.
  int FindItem(LVFINDINFOA* pFindInfo, int nStart = -1) const {
    return (int)SendMessage(LVM_FINDITEMA, nStart, (LPARAM)pFindInfo);
  }
  // Only marks the rows for painting; they are drawn with the next WM_PAINT or when UpdateWindow
  // is called.
  BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)SendMessage(LVM_REDRAWITEMS, nFirst, nLast); }
  BOOL Update(int nItem) { return (BOOL)SendMessage(LVM_UPDATE, nItem); }
  CEdit* EditLabel(int nItem) { return CWnd::FromHandleAs<CEdit>((HWND)SendMessage(LVM_EDITLABELA, nItem)); }
  CEdit* GetEditControl() const { return CWnd::FromHandleAs<CEdit>((HWND)SendMessage(LVM_GETEDITCONTROL)); }
  CImageList* GetImageList(int nImageList) const {
    return CImageList::FromHandle((HIMAGELIST)SendMessage(LVM_GETIMAGELIST, nImageList));
  }
  // Unless the list has LVS_SHAREIMAGELISTS, it destroys its image lists along with itself. A
  // CImageList still holding the same handle would destroy it again, so detach the object or use
  // that style. A null object removes the list of that type.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType) {
    return CImageList::FromHandle((HIMAGELIST)SendMessage(LVM_SETIMAGELIST, nImageListType,
                                                          (LPARAM)(pImageList ? pImageList->GetSafeHandle() : NULL)));
  }
  COLORREF GetBkColor() const { return (COLORREF)SendMessage(LVM_GETBKCOLOR); }
  // Returns success, not the previous colour as the tree's version does. CLR_NONE leaves the
  // background unpainted.
  BOOL SetBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, (LPARAM)cr); }
  COLORREF GetTextColor() const { return (COLORREF)SendMessage(LVM_GETTEXTCOLOR); }
  BOOL SetTextColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, (LPARAM)cr); }
  COLORREF GetTextBkColor() const { return (COLORREF)SendMessage(LVM_GETTEXTBKCOLOR); }
  BOOL SetTextBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, (LPARAM)cr); }

 private:
  // Mutable because the const GetHeaderCtrl may attach it to the header window. A pointer to it is
  // good only while this list object lives.
  mutable CHeaderCtrl m_wndHeader;
};

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(DATETIMEPICK_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
  }
  // GDT_VALID, GDT_NONE (DTS_SHOWNONE unchecked) or GDT_ERROR.
  DWORD GetTime(LPSYSTEMTIME pTimeDest) const { return (DWORD)SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest); }
  // NULL clears the check of a DTS_SHOWNONE picker.
  BOOL SetTime(LPSYSTEMTIME pTimeNew = NULL) {
    return (BOOL)SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, (LPARAM)pTimeNew);
  }
  // NULL brings back the default format of the control's style.
  BOOL SetFormat(LPCSTR pstrFormat) { return (BOOL)SendMessage(DTM_SETFORMATA, 0, (LPARAM)pstrFormat); }
  // GDTR_MIN / GDTR_MAX tell which limits were set.
  DWORD GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
  BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
  CMonthCalCtrl* GetMonthCalCtrl() const;
  // iColor is an MCSC_ code for the part of the drop-down calendar; the result is that part's
  // earlier colour.
  COLORREF SetMonthCalColor(int iColor, COLORREF ref) { return (COLORREF)SendMessage(DTM_SETMCCOLOR, iColor, ref); }
  COLORREF GetMonthCalColor(int iColor) const { return (COLORREF)SendMessage(DTM_GETMCCOLOR, iColor); }
  void CloseMonthCal() { SendMessage(DTM_CLOSEMONTHCAL); }
};

class CMonthCalCtrl : public CWnd {
  DECLARE_DYNAMIC(CMonthCalCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(MONTHCAL_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
  }
  // Meant for a calendar with one selected day; with MCS_MULTISELECT the message fails, and
  // GetSelRange is the one to call.
  BOOL GetCurSel(LPSYSTEMTIME pDateTime) const { return (BOOL)SendMessage(MCM_GETCURSEL, 0, (LPARAM)pDateTime); }
  BOOL SetCurSel(const SYSTEMTIME* pDateTime) { return (BOOL)SendMessage(MCM_SETCURSEL, 0, (LPARAM)pDateTime); }
  BOOL GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
  BOOL SetSelRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
  int GetMaxSelCount() const { return (int)SendMessage(MCM_GETMAXSELCOUNT); }
  // Works only with MCS_MULTISELECT, and counts days.
  BOOL SetMaxSelCount(int nMax) { return (BOOL)SendMessage(MCM_SETMAXSELCOUNT, nMax); }
  void SetToday(const SYSTEMTIME* pDateTime) { SendMessage(MCM_SETTODAY, 0, (LPARAM)pDateTime); }
  BOOL GetToday(LPSYSTEMTIME pDateTime) const { return (BOOL)SendMessage(MCM_GETTODAY, 0, (LPARAM)pDateTime); }
  DWORD GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
  BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
  // Gives the smallest size that shows one full month, with left and top at zero.
  BOOL GetMinReqRect(RECT* pRect) const { return (BOOL)SendMessage(MCM_GETMINREQRECT, 0, (LPARAM)pRect); }
  // The low word is the day, from 0 for Monday to 6 for Sunday. The high word is nonzero when the
  // day was set apart from the user's locale, and that is what pbLocal receives.
  int GetFirstDayOfWeek(BOOL* pbLocal = NULL) const {
    DWORD dw = (DWORD)SendMessage(MCM_GETFIRSTDAYOFWEEK);
    if (pbLocal) *pbLocal = HIWORD(dw);
    return LOWORD(dw);
  }
  // Both halves of the answer describe the earlier setting. The return value tells whether that
  // one differed from the locale, not whether this call worked.
  BOOL SetFirstDayOfWeek(int iDay, int* lpnOld = NULL) {
    DWORD dw = (DWORD)SendMessage(MCM_SETFIRSTDAYOFWEEK, 0, iDay);
    if (lpnOld) *lpnOld = LOWORD(dw);
    return HIWORD(dw);
  }
  COLORREF SetColor(int nRegion, COLORREF ref) { return (COLORREF)SendMessage(MCM_SETCOLOR, nRegion, ref); }
  COLORREF GetColor(int nRegion) const { return (COLORREF)SendMessage(MCM_GETCOLOR, nRegion); }
  int GetMonthDelta() const { return (int)SendMessage(MCM_GETMONTHDELTA); }
  // Sets how many months one click on an arrow scrolls; 0 goes back to the number of months in
  // view.
  int SetMonthDelta(int iDelta) { return (int)SendMessage(MCM_SETMONTHDELTA, iDelta); }
};

// Placed after CMonthCalCtrl because the cast object needs the complete class. The calendar window
// exists only while it is dropped down, so ask again each time instead of keeping the pointer.
inline CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const {
  return CWnd::FromHandleAs<CMonthCalCtrl>((HWND)SendMessage(DTM_GETMONTHCAL));
}

// The pager (SysPager): one child window, scroll buttons when it is longer.
class CPagerCtrl : public CWnd {
 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_PAGESCROLLERA, NULL, dwStyle, rect, pParentWnd, nID);
  }
  void SetChild(HWND hwndChild) { SendMessage(PGM_SETCHILD, 0, (LPARAM)hwndChild); }
  // Call this after the child's size changes; the pager then asks for the new size with
  // PGN_CALCSIZE.
  void RecalcSize() { SendMessage(PGM_RECALCSIZE); }
  // TRUE passes WM_MOUSEMOVE on to the child window.
  void ForwardMouse(BOOL bForward) { SendMessage(PGM_FORWARDMOUSE, bForward); }
  COLORREF SetBkColor(COLORREF clr) { return (COLORREF)SendMessage(PGM_SETBKCOLOR, 0, (LPARAM)clr); }
  COLORREF GetBkColor() const { return (COLORREF)SendMessage(PGM_GETBKCOLOR); }
  int SetBorder(int iBorder) { return (int)SendMessage(PGM_SETBORDER, 0, iBorder); }
  int GetBorder() const { return (int)SendMessage(PGM_GETBORDER); }
  // The position is in pixels from the start of the child window.
  void SetScrollPos(int iPos) { SendMessage(PGM_SETPOS, 0, iPos); }
  int GetScrollPos() const { return (int)SendMessage(PGM_GETPOS); }
  int SetButtonSize(int iButtonSize) { return (int)SendMessage(PGM_SETBUTTONSIZE, 0, iButtonSize); }
  int GetButtonSize() const { return (int)SendMessage(PGM_GETBUTTONSIZE); }
  // iButton is PGB_TOPORLEFT or PGB_BOTTOMORRIGHT, and the result is a PGF_ state.
  DWORD GetButtonState(int iButton) const { return (DWORD)SendMessage(PGM_GETBUTTONSTATE, 0, iButton); }
};
