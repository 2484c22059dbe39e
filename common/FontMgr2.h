#pragma once
// The program-wide font manager: the three faces, the ladder of fifteen
// sizes, and the fonts it made, shared by all windows through a 50-font
// cache. User-interface thread only.
#include <afxcoll.h>
#include <afxwin.h>

#include <functional>
#include <memory>

#include "FontRef.h"
#include "FontSet.h"

class CFontMgr2 {
 public:
  // The size ladder, in pixels of character height.
  static constexpr int kSizes[15] = {10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 30, 32};
  static constexpr int kMaxCachedFonts = 50;
  static constexpr int GetFontSizeCount() { return static_cast<int>(sizeof kSizes / sizeof kSizes[0]); }

  CFontMgr2() = default;
  virtual ~CFontMgr2();  // Term
  CFontMgr2(const CFontMgr2&) = delete;
  CFontMgr2& operator=(const CFontMgr2&) = delete;

  virtual int GetMinFontSize() const { return 10; }
  virtual int GetMaxFontSize() const { return 32; }
  virtual int GetMidFontSize() const { return 20; }
  virtual int GetDefaultFontSize() const { return 15; }
  virtual int GetMaxFontSize2() const { return 32; }

  // The installed TrueType faces, name to name; listed on first use (the
  // list measures every face: tens of milliseconds the start has no use for).
  virtual const CMapStringToString& GetFontFaceMap() const;

  // Fonts of the cache (never freed by the caller). An empty face is the
  // kind's default face, a size of 0 or less the default 15. FALSE without an
  // out pointer, without a face, or when the font cannot be made.
  virtual BOOL GetFontRef(int nKind, LPCSTR lpszFace, int nSize, CFontRef** ppFontRef);
  virtual BOOL GetFontRef(int nKind, int nSize, CFontRef** ppFontRef);
  virtual BOOL GetFontRef(int nSize, CFontRef** ppFontRef);
  // The default text face at a size; FALSE (and *ppFontRef null) when none.
  BOOL GetTextFontRef(int nSize, CFontRef** ppFontRef);
  virtual BOOL GetFontRef(LPCSTR lpszFace, int nSize, BOOL bBold, CFontRef** ppFontRef);

  // The program-wide set, at the system parameters' default size.
  virtual CFontSet* GetDefaultFontSet();

  // Ladder steps: 0 for a size that is not on the ladder; clamped at its ends.
  virtual int StepFontSize(int nSize, int nSteps) const;
  virtual BOOL CanStepFontSize(int nSize, BOOL bUp) const;
  virtual int NextFontSize(int nSize, BOOL bUp) const;  // 0 at the end or off the ladder

  // Init: the default faces from the region library and the installed faces.
  virtual BOOL Init();
  // Whether Init ran (the face list alone, read on first use, does not say).
  BOOL IsInitialized() const { return m_bInitialized; }
  virtual void Term();

  // Empty or null texts are ignored.
  virtual void SetTextFace(LPCSTR lpszFace);
  virtual void SetDigitFace(LPCSTR lpszFace);

  // New fonts outside the cache; the caller deletes them. Null on failure.
  virtual CFontRef* CreateFontRef(LPCSTR lpszFace, int nSize, BOOL bBold);
  virtual CFontRef* CreateFontRefByKind(int nKind, LPCSTR lpszFace, int nSize);

  const CString& GetSystemFontFace() const { return m_strSystemFace; }
  const CString& GetTextFace() const { return m_strTextFace; }
  const CString& GetDigitFace() const { return m_strDigitFace; }
  void SetTextBoldSize(int nSize) {
    if (nSize > 0) m_nTextBoldSize = nSize;
  }
  void SetDigitBoldSize(int nSize) {
    if (nSize > 0) m_nDigitBoldSize = nSize;
  }
  CFontRef* GetMaxTextFontRef();
  int GetTenPointPixelHeight() const;
  int GetCachedFontCount() const { return static_cast<int>(m_lstFonts.GetCount()); }

  // The system parameters' default font size (CSysParam's DefaultFont); the
  // application sets the reader at start-up. Without one: 15.
  void SetDefaultFontSizeSource(std::function<int()> fnSize) { m_fnDefaultSize = std::move(fnSize); }
  int GetSysDefaultFontSize() const;

  // An object kept for the manager's life (the alert libraries' font provider made with it).
  void* GetAttachment() const { return m_attachment.get(); }
  void SetAttachment(std::shared_ptr<void> pObject) { m_attachment = std::move(pObject); }

 private:
  // The enumeration's faces (all when lpszFace is null) into faces.
  static void ListFaces(LPCSTR lpszFace, CMapStringToString& faces);
  // Resolves kind, face, size and boldness as GetFontRef does; FALSE when no
  // font can be asked for.
  BOOL Resolve(int& nKind, CString& strFace, int& nSize, BOOL& bBold) const;
  CFontRef* DoGetFontRef(const CString& strFace, int nSize, BOOL bBold);

  CString m_strTextFace;
  int m_nTextBoldSize = 18;
  CString m_strDigitFace;
  int m_nDigitBoldSize = 10;
  CString m_strSystemFace;
  CMapStringToPtr m_mapFonts{10};   // key -> CFontRef*
  CPtrList m_lstFonts{10};          // most recently created first; owns the fonts
  mutable CMapStringToString m_mapFaces{10};
  mutable bool m_bFacesListed = false;
  BOOL m_bInitialized = FALSE;
  CFontSet m_defaultSet;
  std::function<int()> m_fnDefaultSize;
  std::shared_ptr<void> m_attachment;
};

// The program's font manager.
CFontMgr2* GetFontMgr2();
