/*
 * Wraps the Win32 geometry structures, GDI handles and device contexts in C++ types, mainly by
 * forwarding each call to the Win32 function of the same name. CSize, CPoint and CRect add no data
 * to their base structures, so they can be passed wherever Win32 expects the plain ones. The GDI
 * classes keep one handle in CGdiObject and route creation through Attach, while FromHandle goes
 * the other way, from a raw handle to a wrapper. CDC takes those wrappers for selection, clipping
 * and filling, and turns a NULL wrapper pointer into a NULL handle before it calls Win32.
 * CPaintDC, CClientDC and CWindowDC tie a CDC to a window for the lifetime of the object.
 */
#pragma once
// CSize, CPoint, CRect, the GDI object wrappers and the device contexts.
#include <windows.h>

#include "afx.h"

class CWnd;

// Holds nothing beyond cx and cy and has no virtual functions, which is what lets a CSize* stand
// in for a SIZE*. Adding a field or a virtual would break arrays and casts that rely on the two
// having the same layout.
class CSize : public SIZE {
 public:
  CSize() noexcept : SIZE{0, 0} {}
  CSize(int initCX, int initCY) noexcept : SIZE{initCX, initCY} {}
  CSize(SIZE initSize) noexcept : SIZE(initSize) {}
  CSize(POINT initPt) noexcept : SIZE{initPt.x, initPt.y} {}
  // Unpacks the width from the low word and the height from the high word. The casts to short
  // extend the sign: 0xFFFF0005 gives cx = 5 and cy = -1, where without them cy would be 65535.
  CSize(DWORD dwSize) noexcept : SIZE{(short)LOWORD(dwSize), (short)HIWORD(dwSize)} {}

  BOOL operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  BOOL operator!=(SIZE s) const { return !(*this == s); }
  void operator+=(SIZE s) { cx += s.cx, cy += s.cy; }
  void operator-=(SIZE s) { cx -= s.cx, cy -= s.cy; }
  void SetSize(int CX, int CY) { cx = CX, cy = CY; }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

// Same layout as POINT, with no extra fields. CRect::TopLeft and BottomRight depend on this when
// they view part of a rectangle as a CPoint.
class CPoint : public POINT {
 public:
  CPoint() noexcept : POINT{0, 0} {}
  CPoint(int initX, int initY) noexcept : POINT{initX, initY} {}
  CPoint(POINT initPt) noexcept : POINT(initPt) {}
  CPoint(SIZE initSize) noexcept : POINT{initSize.cx, initSize.cy} {}
  // The point packed in a message's lParam: signed 16-bit x and y.
  CPoint(LPARAM dwPoint) noexcept : POINT{(short)LOWORD(dwPoint), (short)HIWORD(dwPoint)} {}

  void Offset(int xOffset, int yOffset) { x += xOffset, y += yOffset; }
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  void SetPoint(int X, int Y) { x = X, y = Y; }
  BOOL operator==(POINT p) const { return x == p.x && y == p.y; }
  BOOL operator!=(POINT p) const { return !(*this == p); }
  void operator+=(SIZE s) { x += s.cx, y += s.cy; }
  void operator-=(SIZE s) { x -= s.cx, y -= s.cy; }
  void operator+=(POINT p) { x += p.x, y += p.y; }
  void operator-=(POINT p) { x -= p.x, y -= p.y; }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  // Adding two points gives a point, but subtracting them below gives a CSize, because the
  // difference is a distance: (10,10) - (4,7) is the size (6,3).
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
};

// Stores the four edges exactly as given, and no constructor sorts them. A rectangle with right <
// left therefore has a negative Width() until NormalizeRect is called. Right and bottom are
// exclusive edges, as in Win32, so the width is right - left with no added 1.
class CRect : public RECT {
 public:
  CRect() noexcept : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
  CRect(const RECT& srcRect) noexcept : RECT(srcRect) {}
  // Dereferences the pointer at once, so it must not be NULL. CRect r(this) in the operators below
  // uses this overload to copy the rectangle.
  CRect(LPCRECT lpSrcRect) noexcept : RECT(*lpSrcRect) {}
  // Turns a position and a size into edges: point (5,5) with size (10,20) gives {5,5,15,25}. The
  // next overload also takes a pair of structures, but its second one is a corner and is stored
  // unchanged.
  CRect(POINT point, SIZE size) noexcept : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) noexcept : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // References into the rectangle itself, as the class library gives them.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  // Works because right and bottom lie next to each other in RECT in the same order as x and y in
  // POINT. Writing through the reference changes the rectangle, and the reference is valid only as
  // long as the rectangle is.
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division drops the fraction toward zero: edges 0 and 5 give 2, and edges -5 and 0 give
  // -2. The edges are added first, so their sum has to fit in a LONG.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  void SwapLeftRight() {
    LONG t = left;
    left = right;
    right = t;
  }

  // Lets a CRect be passed straight to functions that take a RECT pointer. The pointer refers to
  // this object, so a callee that writes through it changes the rectangle. A const CRect offers
  // only the read-only conversion below.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty, which is true whenever the width or height is zero or negative.
  // {5,5,5,5} is empty but not null, since null needs all four edges to be 0.
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // Left and top count as inside, right and bottom do not: {0,0,10,10} contains (9,9) but not
  // (10,10). The edges must be in order, as an inverted rectangle contains no point.
  BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }

  void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
  BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }

  void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  // Reads the argument as four separate margins, not as an area. {10,10,20,20} inflated by
  // {1,2,3,4} becomes {9,8,23,24}, because left and top are subtracted while right and bottom are
  // added.
  void InflateRect(LPCRECT lpRect) {
    left -= lpRect->left, top -= lpRect->top, right += lpRect->right, bottom += lpRect->bottom;
  }
  void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
  // Shrinks by inflating with negated amounts, so each side moves and the width drops by 2 * x.
  // Nothing stops the edges from crossing: {0,0,10,10} deflated by 6 becomes {6,6,4,4}.
  void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
  void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
  void DeflateRect(LPCRECT lpRect) {
    left += lpRect->left, top += lpRect->top, right -= lpRect->right, bottom -= lpRect->bottom;
  }
  void DeflateRect(int l, int t, int r, int b) { left += l, top += t, right -= r, bottom -= b; }
  void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  void NormalizeRect();
  // Moves the rectangle vertically and keeps its height. Bottom has to be set first because
  // Height() still needs the old top: with top 10, bottom 30 and y 50, bottom becomes 70 and then
  // top 50. In the reverse order Height() would be -20 and bottom would stay at 30. MoveToX
  // follows the same order for right and left.
  void MoveToY(int y) {
    bottom = Height() + y;
    top = y;
  }
  void MoveToX(int x) {
    right = Width() + x;
    left = x;
  }
  void MoveToXY(int x, int y) { MoveToX(x), MoveToY(y); }
  void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }

  // Returns FALSE and leaves this rectangle empty when the two sources do not overlap. Either
  // source may be this rectangle itself, which operator&= makes use of.
  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }
  // The result has to be a single rectangle, so something is cut off only where the second source
  // spans the first completely in one direction. Otherwise the result is simply the first source.
  BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) { return ::SubtractRect(this, lpRectSrc1, lpRectSrc2); }

  // Returns void, so assignments from a RECT cannot be chained or used inside an expression. The
  // compound operators below return void as well.
  void operator=(const RECT& srcRect) { ::CopyRect(this, &srcRect); }
  BOOL operator==(const RECT& rect) const { return ::EqualRect(this, &rect); }
  BOOL operator!=(const RECT& rect) const { return !::EqualRect(this, &rect); }
  void operator+=(POINT point) { OffsetRect(point); }
  void operator+=(SIZE size) { OffsetRect(size); }
  // The argument type decides the meaning: a point or size moves the rectangle, while a rectangle
  // grows it by margins. {0,0,10,10} += a point (5,5) gives {5,5,15,15}, but += a rectangle
  // {5,5,5,5} gives {-5,-5,15,15}.
  void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
  void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
  void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
  void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
  void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
  void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }
  CRect operator+(POINT pt) const { CRect r(*this); r.OffsetRect(pt); return r; }
  CRect operator-(POINT pt) const { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
  CRect operator+(SIZE size) const { CRect r(*this); r.OffsetRect(size); return r; }
  CRect operator-(SIZE size) const { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
  CRect operator+(LPCRECT lpRect) const { CRect r(this); r.InflateRect(lpRect); return r; }
  CRect operator-(LPCRECT lpRect) const { CRect r(this); r.DeflateRect(lpRect); return r; }
  // The BOOL from ::IntersectRect is dropped here, so test the returned rectangle with IsRectEmpty
  // to learn whether there was any overlap.
  CRect operator&(const RECT& rect2) const { CRect r; ::IntersectRect(&r, this, &rect2); return r; }
  // Gives the smallest rectangle around both, including any gap between them. An empty operand is
  // ignored, so a running union can start from a default CRect.
  CRect operator|(const RECT& rect2) const { CRect r; ::UnionRect(&r, this, &rect2); return r; }
};

// ---- GDI objects ----

class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)

 public:
  CGdiObject() = default;
  // Deletes the attached object (a stock object is left alone by DeleteObject).
  ~CGdiObject() override;

  HGDIOBJ m_hObject = NULL;
  operator HGDIOBJ() const { return m_hObject; }
  // Reads a member, so it needs a real object. Code that may hold a NULL wrapper pointer goes
  // through AfxGdiHandle instead.
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  // The permanent wrapper of hObject on this thread, or a temporary one of the
  // matching class (CPen for a pen...) that the next idle time frees.
  static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
  static void PASCAL DeleteTempMap();
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();

  int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }
  UINT GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }
  // The handle goes to Attach without a test here, so an unknown index arrives there as NULL. The
  // Create methods of the derived classes work the same way: Attach's result is the only success
  // report the caller gets.
  BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
  BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }
  // Compares handles, not contents: two pens made with the same style, width and colour are
  // different, while two wrappers that hold no handle are equal.
  BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
  BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }

  virtual BOOL DeleteObject();
};

// The handle of a wrapper that may be NULL (calling a member through NULL is not allowed).
inline HGDIOBJ AfxGdiHandle(const CGdiObject* pObject) { return pObject ? pObject->m_hObject : NULL; }

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)

 public:
  CPen() = default;
  // Throws a resource exception when the pen cannot be made.
  CPen(int nPenStyle, int nWidth, COLORREF crColor);
  // The static_cast checks nothing at run time and relies on the base FromHandle having found or
  // made a CPen, so pass only pen handles. The result may be a temporary wrapper, so use it at
  // once and do not store it. The same applies to FromHandle in the other GDI classes.
  static CPen* PASCAL FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
  BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
  operator HPEN() const { return (HPEN)m_hObject; }
  // Returns the number of bytes stored, or 0 on failure, rather than a plain TRUE. The other
  // GetLog methods and GetBitmap report in the same way.
  int GetLogPen(LOGPEN* pLogPen) { return ::GetObjectA(m_hObject, sizeof(LOGPEN), pLogPen); }
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)

 public:
  CBrush() = default;
  // Explicit because COLORREF is a plain integer type; otherwise any number could silently turn
  // into a temporary brush in a call that takes a CBrush.
  explicit CBrush(COLORREF crColor);
  CBrush(int nIndex, COLORREF crColor);
  static CBrush* PASCAL FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }
  BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
  BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
  // Writing class CBitmap in the parameter also declares the name, which is needed because CBitmap
  // is defined only further down. CFont and CBitmap refer to CDC in the same way.
  BOOL CreatePatternBrush(class CBitmap* pBitmap);
  BOOL CreateSysColorBrush(int nIndex);
  operator HBRUSH() const { return (HBRUSH)m_hObject; }
  int GetLogBrush(LOGBRUSH* pLogBrush) { return ::GetObjectA(m_hObject, sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)

 public:
  static CFont* PASCAL FromHandle(HFONT hFont) { return static_cast<CFont*>(CGdiObject::FromHandle(hFont)); }
  BOOL CreateFontIndirect(const LOGFONTA* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename);
  // nPointSize in tenths of a point, scaled to the device of pDC (the screen when NULL).
  BOOL CreatePointFont(int nPointSize, LPCSTR lpszFaceName, class CDC* pDC = NULL);
  BOOL CreatePointFontIndirect(const LOGFONTA* lpLogFont, class CDC* pDC = NULL);
  operator HFONT() const { return (HFONT)m_hObject; }
  int GetLogFont(LOGFONTA* pLogFont) { return ::GetObjectA(m_hObject, sizeof(LOGFONTA), pLogFont); }
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)

 public:
  static CBitmap* PASCAL FromHandle(HBITMAP hBitmap) {
    return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
  }
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
  }
  BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
  BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
  // Bitmap resources do not exist yet: fails with ERROR_RESOURCE_TYPE_NOT_FOUND.
  BOOL LoadBitmap(LPCSTR lpszResourceName);
  // MAKEINTRESOURCEA stores the number in the pointer value itself. The string overload can
  // therefore receive a pointer that is really a small integer and must not be read as text.
  BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }
  operator HBITMAP() const { return (HBITMAP)m_hObject; }
  int GetBitmap(BITMAP* pBitMap) { return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitMap); }
  DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const { return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, (LONG)dwCount, lpBits); }
  DWORD SetBitmapBits(DWORD dwCount, const void* lpBits) { return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits); }
};

class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)

 public:
  static CRgn* PASCAL FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }
  operator HRGN() const { return (HRGN)m_hObject; }
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
  BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
  BOOL CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }
  BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
  }
  BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
  }
  // Reshapes the region already held instead of creating one, so a Create call has to come first.
  void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
  void SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // The result replaces the contents of this region, whose handle must already exist; an empty
  // CreateRectRgn(0, 0, 0, 0) is enough. The return value is the kind of region produced, with
  // ERROR (0) for failure. NULLREGION is not 0, so an empty result still differs from a failure.
  int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn((HRGN)m_hObject, (HRGN)AfxGdiHandle(pRgn1), (HRGN)AfxGdiHandle(pRgn2), nCombineMode);
  }
  // RGN_COPY uses only the first source, which is why the second is NULL. As with CombineRgn, this
  // wrapper must already hold a region to receive the copy.
  int CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn((HRGN)m_hObject, (HRGN)AfxGdiHandle(pRgnSrc), NULL, RGN_COPY); }
  BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn((HRGN)m_hObject, (HRGN)AfxGdiHandle(pRgn)); }
  int OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
  int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
  int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
  // The DC's ended path as a region; the path is used up.
  BOOL CreateFromPath(CDC* pDC);
};

// Palettes do not go through SelectObject: select one with CDC::SelectPalette and then call
// RealizePalette for its colours to take effect.
class CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)

 public:
  static CPalette* PASCAL FromHandle(HPALETTE hPalette) {
    return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette));
  }
  BOOL CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
  operator HPALETTE() const { return (HPALETTE)m_hObject; }
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
    return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
  }
};

// ---- device contexts ----

class CDC;
// Declared ahead of CDC because inline bodies inside the class call it. Its own body reads m_hDC,
// so it has to wait until the class is complete.
inline HDC AfxSafeHdc(const CDC* pDC);

// Keeps two handles so that output and queries can go to different devices. Drawing, selection and
// attribute setters use m_hDC; device capabilities, text metrics, coordinate conversion and the
// inline attribute getters use m_hAttribDC. Clipping queries and GetPixel are exceptions and read
// m_hDC. Before adding a method, decide which of the two it belongs to.
class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)

 public:
  CDC() = default;
  // Deletes an attached DC (made by CreateCompatibleDC/CreateDC).
  ~CDC() override;

  HDC m_hDC = NULL;        // output
  HDC m_hAttribDC = NULL;  // queries
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }

  static CDC* PASCAL FromHandle(HDC hDC);
  static void PASCAL DeleteTempMap();
  BOOL Attach(HDC hDC);
  virtual HDC Detach();
  virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
  virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }
  // Only forgets the handle and neither deletes nor releases the DC, so whoever supplied it still
  // has to free it. ReleaseOutputDC does the same for m_hDC.
  virtual void ReleaseAttribDC() { m_hAttribDC = NULL; }
  virtual void ReleaseOutputDC() { m_hDC = NULL; }

  // A NULL pDC is allowed and gives a memory DC compatible with the screen. A new memory DC starts
  // with a 1 by 1 monochrome bitmap, so select a real bitmap before drawing into it.
  BOOL CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(AfxSafeHdc(pDC))); }
  BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
  }
  BOOL DeleteDC();
  virtual int SaveDC() { return ::SaveDC(m_hDC); }
  // A positive number is a level returned by SaveDC, and a negative one counts back from the
  // current state, so -1 undoes the latest save. Restoring an older level also discards the levels
  // saved after it.
  virtual BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
  int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
  BOOL IsPrinting() const { return m_bPrinting; }
  CWnd* GetWindow() const;

  // Selection: the previous object's wrapper (permanent or temporary).
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  virtual CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  // Returns an int where the other typed overloads return the previous object. GDI clips with a
  // copy of the region, so there is no earlier region to hand back and the caller's region remains
  // its own.
  int SelectObject(CRgn* pRgn);
  CGdiObject* SelectObject(CGdiObject* pObject);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  virtual CGdiObject* SelectStockObject(int nIndex);
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  // Acts on the palette currently selected in the output DC, so SelectPalette must come first.
  UINT RealizePalette() { return ::RealizePalette(m_hDC); }
  // Asks the output DC, where selection takes place. The wrapper can be a temporary one, so fetch
  // it again when needed instead of keeping the pointer past the current message.
  CPen* GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
  CBrush* GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
  CFont* GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
  CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

  // Attributes
  virtual COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
  // Reads the attribute DC, whereas SetTextColor writes to the output DC. A set followed by a get
  // agrees only while both handles name the same DC, and this holds for the other attribute pairs
  // too.
  COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
  virtual COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
  int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
  int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
  int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
  int GetROP2() const { return ::GetROP2(m_hAttribDC); }
  UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
  UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
  int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
  int SetPolyFillMode(int nPolyFillMode) { return ::SetPolyFillMode(m_hDC, nPolyFillMode); }
  CPoint SetBrushOrg(int x, int y) {
    CPoint old;
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return old;
  }
  CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

  // Mapping
  virtual int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
  int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
  virtual CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CPoint GetViewportOrg() const;
  virtual CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
  CSize GetViewportExt() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  CPoint GetWindowOrg() const;
  virtual CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
  CSize GetWindowExt() const;
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
  // Treats the rectangle as two points, (left, top) and (right, bottom), hence the count of 2. If
  // the mapping flips an axis, top can end up greater than bottom, so normalise the result before
  // testing it. DPtoLP below works the same way.
  void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, (LPPOINT)lpRect, 2); }
  void LPtoDP(LPSIZE lpSize) const;
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
  void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, (LPPOINT)lpRect, 2); }
  void DPtoLP(LPSIZE lpSize) const;

  // Clipping
  virtual int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
  // A NULL region removes the clipping altogether. In the overload with a mode, a NULL region is
  // accepted only together with RGN_COPY.
  int SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, (HRGN)AfxGdiHandle(pRgn)); }
  int SelectClipRgn(CRgn* pRgn, int nMode) { return ::ExtSelectClipRgn(m_hDC, (HRGN)AfxGdiHandle(pRgn), nMode); }
  int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
  int ExcludeClipRect(LPCRECT lpRect) { return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
  int IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  }
  int OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

  // Lines and shapes
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  CPoint GetCurrentPosition() const;
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  // Drawing calls made from here until EndPath are recorded instead of drawn. CRgn::CreateFromPath
  // needs the path to be ended first.
  BOOL BeginPath() { return ::BeginPath(m_hDC); }
  BOOL EndPath() { return ::EndPath(m_hDC); }
  BOOL AbortPath() { return ::AbortPath(m_hDC); }
  BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
  BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
  BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
  // lpPolyCounts holds nCount entries, and lpPoints must hold as many points as they add up to:
  // counts {3, 4} with nCount 2 read 7 points. Each polygon is closed automatically.
  BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
  }
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
  }
  // The two points need not lie on the curve. Only the lines from the centre of the bounding
  // rectangle through them matter, and they fix where the arc starts and ends. Pie and Chord use
  // their points in the same way.
  BOOL Arc(LPCRECT r, POINT ptStart, POINT ptEnd) {
    return Arc(r->left, r->top, r->right, r->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
  }
  BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
  }
  BOOL Pie(LPCRECT r, POINT ptStart, POINT ptEnd) {
    return Pie(r->left, r->top, r->right, r->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
  }
  BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
  }
  BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
  // The point carries a size here, not a position: x and y are the width and height of the ellipse
  // that rounds the corners, so (10,10) gives a corner radius of 5.
  BOOL RoundRect(LPCRECT r, POINT point) { return RoundRect(r->left, r->top, r->right, r->bottom, point.x, point.y); }
  BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
  BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }

  void FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, (HBRUSH)AfxGdiHandle(pBrush)); }
  void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, (HBRUSH)AfxGdiHandle(pBrush)); }
  // Inverting the same rectangle a second time restores the original pixels. DrawFocusRect also
  // draws by XOR, so calling it again with the same rectangle erases the focus frame.
  void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
  void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
  // Fills with the colour through the background colour, which it leaves changed
  // as the class library does.
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush) {
    return ::FillRgn(m_hDC, (HRGN)AfxGdiHandle(pRgn), (HBRUSH)AfxGdiHandle(pBrush));
  }
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
    return ::FrameRgn(m_hDC, (HRGN)AfxGdiHandle(pRgn), (HBRUSH)AfxGdiHandle(pBrush), nWidth, nHeight);
  }
  BOOL InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, (HRGN)AfxGdiHandle(pRgn)); }

  // Pixels and blocks
  COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
  COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
  BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
  // A NULL pSrcDC becomes a NULL handle, which is valid for raster operations that use no source,
  // such as BLACKNESS or PATCOPY. Operations such as SRCCOPY need a real source DC.
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, AfxSafeHdc(pSrcDC), xSrc, ySrc, dwRop);
  }
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, DWORD dwRop) {
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, AfxSafeHdc(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
  }

  // Text
  virtual BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }
  // Goes through the virtual overload, so a derived class that overrides that one also receives
  // CString text. Overriding it hides this overload in the derived class unless a using
  // declaration brings it back. The CString forms of ExtTextOut and DrawText follow the same
  // pattern.
  BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
  virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                          LPINT lpDxWidths) {
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
  }
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, str, (UINT)str.GetLength(), lpDxWidths);
  }
  // With DT_CALCRECT the call draws nothing and writes the measured size into lpRect, which is why
  // that parameter is not const. A count of -1 means the string ends at its terminating zero,
  // which TextOut does not accept.
  virtual int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
  }
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return DrawText(str, str.GetLength(), lpRect, nFormat); }
  CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
  CSize GetOutputTextExtent(const CString& str) const;
  // Measures with the font selected in the attribute DC. If the two handles differ, a font
  // selected only in the output DC does not affect the result.
  BOOL GetTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hAttribDC, lpMetrics); }
  int GetTextFace(int nCount, LPSTR lpszFacename) const { return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename); }
  int SetTextCharacterExtra(int nCharExtra) { return ::SetTextCharacterExtra(m_hDC, nCharExtra); }

 protected:
  // Starts FALSE and is protected, so outside code can only read it through IsPrinting().
  BOOL m_bPrinting = FALSE;
};

// Gives the output handle, not the attribute one, and accepts a NULL pointer. That makes it
// suitable for optional source and reference DCs.
inline HDC AfxSafeHdc(const CDC* pDC) { return pDC ? pDC->m_hDC : NULL; }
// Returns FALSE for a NULL pDC without touching GDI. The body stands here, not in CRgn, because it
// needs the full definition of CDC.
inline BOOL CRgn::CreateFromPath(CDC* pDC) { return pDC && Attach(::PathToRegion(pDC->m_hDC)); }

// For use inside a WM_PAINT handler, since BeginPaint also marks the window's update region as
// painted. There is no default constructor, so it cannot exist without a window argument.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)

 public:
  // Throws a resource exception when BeginPaint fails.
  explicit CPaintDC(CWnd* pWnd);
  // Runs before ~CDC, which deletes a DC that is still attached. A paint DC has to be finished
  // with EndPaint instead, so its handle must no longer be in m_hDC when the base destructor
  // starts.
  ~CPaintDC() override;
  // Zeroed until BeginPaint fills it. It is public so that a paint handler can read rcPaint and
  // redraw only the part that needs it.
  PAINTSTRUCT m_ps{};

 protected:
  // Kept because EndPaint needs the window as well as the paint structure.
  HWND m_hWnd = NULL;
};

class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)

 public:
  // Explicit, so a CWnd* passed by mistake where a DC is expected does not quietly create a
  // temporary one. CWindowDC does the same.
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  // Handing back a window's DC with ReleaseDC takes the window handle as well as the DC, so both
  // must stay available until destruction.
  HWND m_hWnd = NULL;
};

class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)

 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = NULL;
};
