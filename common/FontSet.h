#pragma once
// The chosen font size and faces of a pane kind (or of the program), and the
// fonts last handed out for each use, so that asking again needs no look-up.
// The first member of every pane kind's settings object.
#include <afx.h>

class CCmdUI;

class CFontRef;

// Font kinds.
enum { FONTKIND_TEXT = 0, FONTKIND_DIGIT = 1, FONTKIND_BOLDDIGIT = 2 };

// One slot: the font last handed out for a kind, face and size. Holding it
// counts one reference on the font.
struct CFontRefHolder {
  int m_nKind = -1;
  CString m_strFace;
  int m_nSize = 0;
  CFontRef* m_pFontRef = nullptr;
};

class CFontSet {
 public:
  CFontSet() = default;
  virtual ~CFontSet();  // releases the slots' fonts
  CFontSet(const CFontSet& other);  // the choices, not the slots
  CFontSet& operator=(const CFontSet& other);

  virtual int GetFontSize() const { return m_nFontSize; }
  virtual void SetFontSize(int nSize) { m_nFontSize = nSize; }
  virtual CString GetTextFontFace() const { return m_strTextFace; }
  virtual void SetTextFontFace(LPCSTR lpszFace) { m_strTextFace = lpszFace; }
  virtual CString GetDigitFontFace() const { return m_strDigitFace; }
  virtual void SetDigitFontFace(LPCSTR lpszFace) { m_strDigitFace = lpszFace; }
  // The system parameters' default size; TRUE when the size changed.
  virtual BOOL ResetFontSize();
  virtual BOOL CanIncreaseFontSize() const;
  virtual BOOL CanDecreaseFontSize() const;
  // Command 6105 enabled while a larger size exists, 6106 while a smaller one
  // does; other commands are left alone.
  void UpdateFontSizeCmdUI(CCmdUI* pCmdUI) const;
  // One ladder step; a size off the ladder or at its end stays. TRUE when it changed.
  virtual BOOL IncreaseFontSize();
  virtual BOOL DecreaseFontSize();

  // Fonts of the cache (not to be freed), remembered in the kind's slot;
  // bDefaultFace takes the program's faces over the set's. Null on failure.
  virtual CFontRef* GetFontRef(int nKind, BOOL bDefaultFace = FALSE);
  virtual CFontRef* GetFontRefStepped(int nSteps, int nKind, BOOL bDefaultFace = FALSE);
  virtual CFontRef* GetFontRefSteppedDown(int nSteps, int nKind, BOOL bDefaultFace = FALSE);
  // New fonts outside the cache; the caller deletes them.
  virtual CFontRef* CreateFontRef(int nKind, BOOL bDefaultFace = FALSE);
  virtual CFontRef* CreateFontRefStepped(int nSteps, int nKind, BOOL bDefaultFace = FALSE);
  virtual CFontRef* CreateFontRefSteppedDown(int nSteps, int nKind, BOOL bDefaultFace = FALSE);

  // Lets go of the slots' fonts (before the manager deletes its fonts).
  void ReleaseFonts();

 private:
  CString FaceFor(int nKind, BOOL bDefaultFace) const;
  CFontRef* FromSlot(int nSlot, int nKind, int nSize, BOOL bDefaultFace);

  int m_nFontSize = 0;  // 0: not set
  CString m_strTextFace;   // empty: the manager's face
  CString m_strDigitFace;  // empty: the manager's face
  // 0-2 the kinds at the set's size, 3-5 a larger size, 6-8 a smaller one.
  CFontRefHolder m_slots[9];
};
