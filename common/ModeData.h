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

#include "FontSet.h"
#include "HookMembers.h"

class IAttrSet;
class IStockMgr;
class CListID;
class CCmdUI;
class CFontRef;
class CAttrSetHelper;

// What the settings base asks of the program; the program fills these in at
// start-up. Unset: font size 0 (which counts as 15), the faces empty, display
// mode 0, no stock manager (the list helpers do nothing).
struct ModeDataHooks {
  // The program's default font size and text and digit faces.
  std::function<int()> fnDefaultFontSize;
  std::function<void(CString& strTextFace, CString& strDigitFace)> fnDefaultFaces;
  // The display-mode value of the main frame that owns the window (NULL: the
  // first main frame); 0 without one.
  std::function<int(CWnd* pWnd)> fnMainFrameDisplayMode;
  // The stock manager's services (symbol lists, symbols).
  std::function<IStockMgr*()> fnStockMgr;
};
ZEPH_HOOKS(ModeDataHooks, fnDefaultFontSize, fnDefaultFaces, fnMainFrameDisplayMode, fnStockMgr)
ModeDataHooks& GetModeDataHooks();

// TRUE when the main frame that owns the window (NULL: the first main frame)
// is in full-screen mode 2, without the page tab bar.
BOOL IsMainFrameDisplayMode2(CWnd* pWnd = NULL);

// The group category a group list's type names: type 2 category 1, type 3
// and the program's own types (103 on) their own number; 0 for other lists.
int GroupCategoryOfListType(int nType);
// Fills a list id from its type and id, with its name and symbols (a user
// list's name and symbol ids, a group's name in its type's category, the
// default list's name).
void BuildListID(CListID& list, const int& nType, const CString& strID);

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

  // The font size into the table's range (0: the program's default; outside
  // 10..32: 15), the program's faces where empty. Subclasses call it first.
  virtual void ResetDefaults();
  // Drops what the pane does not keep of its own: without UseUserFont the
  // size and faces (the next ResetDefaults fills them), without UseUserSymbol
  // the symbol.
  virtual void ApplyUserFlags();
  // The program's font size and faces.
  virtual void ApplyDefaultFonts();
  // A parameter "list part;extra part": SetListParam with the part before the
  // first ';' when not empty, SetExtraParam with the rest when there is one.
  // nHonourLock: a kind with a locked symbol keeps it.
  virtual void SetParam(LPCSTR lpszParam, int nHonourLock);
  virtual void SetListParam(const CString& strPart);
  virtual void SetExtraParam(const CString& strPart);
  virtual void OnParamApplied();
  // Whether the stored symbol is still known. Base: FALSE.
  virtual BOOL ValidateSymbol();
  // TRUE when the pane keeps its symbol while the linked panes change theirs.
  virtual BOOL GetLockSymbol();
  // Subclasses keeping a pair of texts clear the second when the first is empty.
  virtual void Validate();
  // The pane's data frequency code; 8 for a kind without one.
  virtual int GetFreq();

  // ---- symbol list and column set
  // The pane's symbol list; NULL when the kind shows none (the base).
  virtual const CListID* GetSymbolList(int nFlag);
  virtual void SetSymbolList(const CListID& list);
  virtual BOOL UsesSymbolList();
  // Whether a list of the type may be carried over to this kind; not type 3.
  virtual BOOL AcceptsListType(int nType);
  // The kind's column-set id; FALSE when it has none (the base).
  virtual BOOL GetTitleListID(CString& strID);
  // A list-change notice named the pane's list, with its new type (2, 3, 6 or 0).
  virtual void OnListTypeChanged(int nType);
  // The stock manager's list service checks (and may repair) the list; TRUE.
  BOOL CheckSymbolList(CListID* pList, BOOL bFlag);
  // A user list (type 1) added to the list manager: the service's answer; 0 for other types.
  int AddUserSymbolList(CListID* pList);
  // The list bound to the list manager (by its name when it has one); 0.
  int ResolveSymbolList(CListID* pList);

  // ---- symbols
  virtual BOOL GetActiveSymbol(CString& strSymbol);
  // bStoreUnchecked: store the text as it is (empty clears); otherwise an
  // empty or unknown symbol is refused. bCheckOnly: check without storing.
  virtual BOOL SetActiveSymbol(LPCSTR lpszSymbol, int bStoreUnchecked, int bCheckOnly);
  virtual BOOL GetSyncSymbol(CString& strSymbol);
  virtual void ClearActiveSymbol();

  // ---- fonts: roles 0 text, 1 digits, 2 bold digits
  // The shared font at the current size, one table step larger or smaller
  // (not to be freed); NULL only when it cannot be made.
  CFontRef* GetFont(int nRole);
  CFontRef* GetLargerFont(int nRole);
  CFontRef* GetSmallerFont(int nRole);
  // New fonts of the same description, for the caller to delete.
  CFontRef* CreateFont(int nRole);
  CFontRef* CreateLargerFont(int nRole);
  CFontRef* CreateSmallerFont(int nRole);
  // The font size (0: not set) and faces (empty: not set).
  int GetFontSize() const { return m_fontSet.GetFontSize(); }
  void SetFontSize(int nSize) { m_fontSet.SetFontSize(nSize); }
  CString GetTextFontFace() const { return m_fontSet.GetTextFontFace(); }
  void SetTextFontFace(LPCSTR lpszFace) { m_fontSet.SetTextFontFace(lpszFace ? lpszFace : ""); }
  CString GetDigitFontFace() const { return m_fontSet.GetDigitFontFace(); }
  void SetDigitFontFace(LPCSTR lpszFace) { m_fontSet.SetDigitFontFace(lpszFace ? lpszFace : ""); }
  CFontSet& GetFontSet() { return m_fontSet; }
  // The font-size commands: 6105 (larger) enabled while the size has a larger
  // table size, 6106 (smaller) while it has a smaller one; others untouched.
  virtual void OnUpdateFontCmd(CCmdUI* pCmdUI);
  // One table step; TRUE when the size changed (a size off the table stays).
  BOOL IncreaseFontSize();
  BOOL DecreaseFontSize();
  // Command 6107: the program's default size; TRUE when that changed it.
  BOOL ResetFontSize();

  // ---- the pane's own switches
  int GetUseUserFont() const { return m_nUseUserFont; }
  void SetUseUserFont(int n) { m_nUseUserFont = n; }
  int GetUseUserList() const { return m_nUseUserList; }
  void SetUseUserList(int n) { m_nUseUserList = n; }
  int GetUseUserSymbol() const { return m_nUseUserSymbol; }
  void SetUseUserSymbol(int n) { m_nUseUserSymbol = n; }
  int GetSyncTradeBar() const { return m_nSyncTradeBar; }
  void SetSyncTradeBar(int n) { m_nSyncTradeBar = n; }
  // The four switches of the pane flags dialog, in its order: UseUserFont,
  // UseUserSymbol, UseUserList, SyncTradeBar; 0 outside 0..3.
  static constexpr int kSwitches = 4;
  int GetSwitch(int i) const;
  void SetSwitch(int i, int nValue);

  // ---- list change
  // The list-change code (0, 2, 3 or 6) the panes read when they refresh their list.
  int GetListChangeCode() const { return m_nListChange; }
  void SetListChangeCode(int nCode) { m_nListChange = nCode; }

  // ---- the kept element
  BOOL HasKeptElement() const { return !m_strKeptXml.IsEmpty(); }
  // The element's XML text as read (empty when none was kept).
  const CString& GetKeptXml() const { return m_strKeptXml; }
  // A value of the kept element; FALSE when there is none.
  BOOL GetKeptAttr(LPCSTR lpszName, CString& strValue) const;
  void ClearKeptElement() { m_strKeptXml.Empty(); }

 protected:
  // The shared block of the settings element, for the subclasses' Save and
  // Load inside their CAttrSetHelper callbacks: the font keys (only while
  // Init is set) and the three switches.
  // The font keys (only while Init is set); a kind may name its face keys
  // itself, reading the common names where its own are missing.
  void SaveFontKeys(CAttrSetHelper& h, LPCSTR lpszTextKey = "TextFontFace",
                    LPCSTR lpszDigitKey = "DigitFontFace") const;
  void LoadFontKeys(CAttrSetHelper& h, LPCSTR lpszTextKey = "TextFontFace", LPCSTR lpszDigitKey = "DigitFontFace");
  void SaveUserSwitches(CAttrSetHelper& h) const;
  void LoadUserSwitches(CAttrSetHelper& h);
  // A page parameter as the single-symbol kinds take it: of its list part
  // (before the first ';'), "symbol|list id", "symbol", or a list id
  // ("type,id": the list, and its first symbol when none is given and the
  // list holds one). A symbol other than the stored one goes to
  // SetActiveSymbol (checked), unless nHonourLock and the symbol is locked.
  void TakeSymbolParam(LPCSTR lpszParam, int nHonourLock);
  // The stock manager the hooks give (null before the program set it).
  static IStockMgr* GetStockMgr();
  // A symbol the stock manager's type table (110) knows, not of type 5, into
  // strTarget (unless bCheckOnly); an unknown one only with bStoreUnchecked.
  static BOOL TakeKnownSymbol(CString& strTarget, const CString& strSymbol, int bStoreUnchecked, int bCheckOnly);

  int m_nPaneKind = -1;

 private:
  void Swap(CModeData& other);

  CFontSet m_fontSet;
  int m_nInit = 1;
  int m_nUseUserFont = 0;
  int m_nUseUserList = 0;
  int m_nUseUserSymbol = 0;
  int m_nSyncTradeBar = 0;
  CString m_strActiveSymbol;
  int m_nListChange = 0;
  CString m_strKeptXml;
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

// The settings' saved text (Save into an empty element): two objects with the
// same text hold the same settings.
CString SavedSettingsText(CModeData& data);
