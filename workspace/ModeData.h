#pragma once
// CModeData: the settings object of one pane kind. Each kind's subclass is
// made by run-time class (the pane record's class table) and remembers its
// kind; the base holds what every kind shares: the Init flag, the fonts, the
// four pane switches, the list-change code, and the settings element of the
// page as it was read.
//
// Kept element: the base's Load keeps the element it is given (every
// attribute and child, as read) and its Save writes it back unchanged, so a
// kind whose settings class is not built yet loses nothing on a save. A
// subclass that reads and writes its own values overrides both.
#include <afxwin.h>

#include <functional>
#include <memory>

class IAttrSet;
class CListID;
class CCmdUI;

// What the settings base asks of the program; the program fills these in at
// start-up. Unset: no user options (fonts and symbols reset), font size 12,
// the faces empty, display mode 0.
struct ModeDataHooks {
  // The system parameters: the user-font and user-symbol options.
  std::function<BOOL()> fnUserFontOption;
  std::function<BOOL()> fnUserSymbolOption;
  // The program's default font size and text and digit faces.
  std::function<int()> fnDefaultFontSize;
  std::function<void(CString& strTextFace, CString& strDigitFace)> fnDefaultFaces;
  // The main frame's display-mode value.
  std::function<int()> fnMainFrameDisplayMode;
};
ModeDataHooks& GetModeDataHooks();

// TRUE when the main frame's display-mode value is 2.
BOOL IsMainFrameDisplayMode2();

class CModeData : public CObject {
  DECLARE_DYNCREATE(CModeData)

 public:
  CModeData();
  ~CModeData() override;
  CModeData(const CModeData& other);
  // Copies the base settings through a temporary copy and a swap, so a
  // failure half-way leaves this one as it was.
  CModeData& operator=(const CModeData& other);

  // ---- kind and Init flag
  // The kind of pane (0 to 16) these settings belong to; -1 until set.
  int GetPaneKind() const { return m_nPaneKind; }
  void SetPaneKind(int nKind) { m_nPaneKind = nKind; }
  // 1 while the settings are in use.
  int IsInit() const { return m_nInit; }
  // Sets the flag; the old value.
  int SetInit(int nInit);
  // "Init" with the flag; always TRUE.
  BOOL SaveInitFlag(IAttrSet* pSet, int nVersion);
  // "Init" into the flag, 1 when missing or unreadable; always TRUE.
  BOOL LoadInitFlag(IAttrSet* pSet, int nVersion);

  // ---- the page document (the page format version is passed down)
  // Base: writes the kept element back (nothing when none was kept; "Init"
  // is the caller's and is not written twice). FALSE without a set.
  virtual BOOL Save(IAttrSet* pSet, int nVersion);
  // Base: keeps the element. FALSE without a set or when it cannot be read.
  virtual BOOL Load(IAttrSet* pSet, int nVersion);
  // All settings from another object of the same class (the base's part of
  // any other). Subclasses call the base's.
  virtual void CopyFrom(const CModeData& other);

  // Font settings into range: the default size when 0, the default faces when empty.
  virtual void ResetDefaults();
  // Without the user-font option: font size and faces to the defaults;
  // without the user-symbol option: the active symbol cleared.
  virtual void ApplyUserFlags();
  // The system font size and faces.
  virtual void ApplyDefaultFonts();
  // A parameter text "list part;extra part". Base: nothing.
  virtual void SetParam(LPCSTR lpszParam, int nFlag);
  // Nonzero when the kind takes the symbol. Base: 0.
  virtual int ValidateSymbol(LPCSTR lpszSymbol);
  // Nonzero when the settings lock their symbol (the page view leaves it as it is).
  virtual int GetLockSymbol();

  // ---- symbol list and column set
  // The pane's symbol list; NULL when the kind shows none (the base).
  virtual const CListID* GetSymbolList(int nFlag);
  virtual void SetSymbolList(const CListID& list);
  virtual BOOL UsesSymbolList();
  virtual BOOL AcceptsListType(int nType);
  // The kind's column-set id; FALSE when it has none (the base).
  virtual BOOL GetTitleListID(CString& strID);

  // ---- symbols
  virtual BOOL GetActiveSymbol(CString& strSymbol);
  virtual void SetActiveSymbol(LPCSTR lpszSymbol, int nFlag1, int nFlag2);
  virtual BOOL GetSyncSymbol(CString& strSymbol);

  // ---- fonts
  // The font handle of a role (0 main texts, 1 second texts/digits); NULL when none.
  HFONT GetFont(int nRole) const;
  // Makes the role's font from lf; FALSE for another role or a font that cannot be made.
  BOOL SetFont(int nRole, const LOGFONTA& lf);
  static constexpr int kFontRoles = 2;
  // The text font's size (0: the program's default) and faces (empty: the defaults).
  int GetFontSize() const { return m_nFontSize; }
  void SetFontSize(int nSize) { m_nFontSize = nSize; }
  CString GetTextFontFace() const { return m_strTextFace; }
  void SetTextFontFace(LPCSTR lpszFace) { m_strTextFace = lpszFace ? lpszFace : ""; }
  CString GetDigitFontFace() const { return m_strDigitFace; }
  void SetDigitFontFace(LPCSTR lpszFace) { m_strDigitFace = lpszFace ? lpszFace : ""; }
  // The font-size commands 6105 (larger) and 6106 (smaller): enabled while the
  // size can still move that way (6..72).
  virtual void OnUpdateFontCmd(CCmdUI* pCmdUI);
  enum { kMinFontSize = 6, kMaxFontSize = 72 };

  // ---- list change and the pane switches
  // The list-change code (0, 2, 3 or 6) the panes read when they refresh their list.
  int GetListChangeCode() const { return m_nListChange; }
  void SetListChangeCode(int nCode) { m_nListChange = nCode; }
  // The four switches of the pane flags dialog, in its order; 0 outside 0..3.
  static constexpr int kSwitches = 4;
  int GetSwitch(int i) const { return i >= 0 && i < kSwitches ? m_nSwitch[i] : 0; }
  void SetSwitch(int i, int nValue) {
    if (i >= 0 && i < kSwitches) m_nSwitch[i] = nValue;
  }

  // ---- the kept element
  BOOL HasKeptElement() const { return !m_strKeptXml.IsEmpty(); }
  // The element's XML text as read (empty when none was kept).
  const CString& GetKeptXml() const { return m_strKeptXml; }
  // A value of the kept element; FALSE when there is none.
  BOOL GetKeptAttr(LPCSTR lpszName, CString& strValue) const;
  void ClearKeptElement() { m_strKeptXml.Empty(); }

 protected:
  int m_nPaneKind = -1;

 private:
  void Swap(CModeData& other);

  int m_nInit = 1;
  int m_nFontSize = 0;
  CString m_strTextFace;
  CString m_strDigitFace;
  CString m_strActiveSymbol;
  int m_nListChange = 0;
  int m_nSwitch[kSwitches] = {};
  CString m_strKeptXml;
  BOOL m_bHasFont[kFontRoles] = {};
  LOGFONTA m_lf[kFontRoles] = {};
  CFont m_font[kFontRoles];
};

// A settings subclass's CopyFrom: the whole object from one of its own class,
// the base's part from any other.
#define DECLARE_MODEDATA_COPY(class_name)                        \
  void CopyFrom(const CModeData& other) override {               \
    if (this == &other) return;                                  \
    if (auto* p = dynamic_cast<const class_name*>(&other))       \
      *this = *p;                                                \
    else                                                         \
      CModeData::CopyFrom(other);                                \
  }
