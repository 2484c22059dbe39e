#pragma once
// One font of the font manager: the handle, its character widths measured
// once, and a cache of measured text extents (grids measure the same short
// texts thousands of times). User-interface thread only.
#include <afxtempl.h>
#include <afxwin.h>

class CFontRef {
 public:
  // Texts kept per font before the extent cache starts again.
  static constexpr int kMaxCachedTexts = 3500;

  CFontRef();
  virtual ~CFontRef();  // deletes the font handle and the extents
  CFontRef(const CFontRef&) = delete;
  CFontRef& operator=(const CFontRef&) = delete;

  // The CFont of the handle; null without a handle.
  virtual CFont* GetFont();
  // The extent of a text, from the cache when it was measured before (with
  // any device context). 0 x 0 without a font or for an empty text.
  virtual CSize CalcTextSizeCached(CDC* pDC, const CString& strText);
  // Measured every time; pDC null measures on the screen.
  virtual CSize CalcTextSize(CDC* pDC, const CString& strText);
  // How many font-set slots hold the font; nothing is freed at 0.
  virtual int AddRef() { return ++m_nRefCount; }
  virtual int Release() { return --m_nRefCount; }

  virtual int GetHeight() const { return Measured().m_nHeight; }
  virtual int GetDigitWidth() const { return Measured().m_nDigitWidth; }
  virtual int GetWideWidth() const { return Measured().m_nWideWidth; }
  virtual int GetCjkWidth() const { return Measured().m_nCjkWidth; }  // one byte of a double-byte character
  virtual int GetRefCount() const { return m_nRefCount; }
  virtual HFONT GetHandle() const { return m_hFont; }
  virtual void SetHeight(int n) { Measured().m_nHeight = n; }
  virtual void SetDigitWidth(int n) { Measured().m_nDigitWidth = n; }
  virtual void SetWideWidth(int n) { Measured().m_nWideWidth = n; }
  virtual void SetCjkWidth(int n) { Measured().m_nCjkWidth = n; }
  // Takes the handle over; a previous one is deleted.
  virtual void SetHandle(HFONT hFont);
  virtual void SetRefCount(int n) { m_nRefCount = n; }

  const CString& GetKey() const { return m_strKey; }
  void SetKey(LPCSTR lpszKey) { m_strKey = lpszKey; }
  int GetCachedTextCount() const { return static_cast<int>(m_mapTextSize.GetCount()); }

  // Measures height and average widths on the screen (once).
  void MeasureWidths();
  // MeasureWidths when the height or a width is first asked for (or set):
  // a font made but not measured by anyone costs no shaping.
  void MeasureWhenAsked() { m_bMeasureLater = TRUE; }
  // Every character MeasureWidths measures, once each.
  static CString MeasuredCharacters();

  // The application's LogPerformance switch: slow cache paths are logged.
  static void SetLogPerformance(BOOL bOn) { s_bLogPerformance = bOn; }
  static BOOL GetLogPerformance() { return s_bLogPerformance; }

 private:
  HFONT m_hFont = NULL;
  int m_nHeight = 0;
  int m_nDigitWidth = 0;
  int m_nWideWidth = 0;
  int m_nCjkWidth = 0;
  int m_nRefCount = 0;
  CMap<CString, LPCSTR, CSize, CSize> m_mapTextSize;
  CString m_strKey;
  CFont m_font;  // wraps m_hFont for GetFont, never deletes it
  BOOL m_bMeasureLater = FALSE;

  CFontRef& Measured() const {
    auto* self = const_cast<CFontRef*>(this);
    if (m_bMeasureLater) self->MeasureWidths();
    return *self;
  }

  static inline BOOL s_bLogPerformance = FALSE;
};
