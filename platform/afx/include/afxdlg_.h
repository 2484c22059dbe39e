/*
 * Declares thin C++ objects over Win32 menus, dialogs and standard controls. A control method
 * mostly packs its arguments into one window message and casts the reply, so the state lives in
 * the Windows control and the object must be attached to a window first. Dialog data takes one
 * path in both directions: a CDataExchange carries the direction, DDX_ functions move values
 * between controls and members, DDV_ functions check them, and a failed check leaves through a
 * CUserException. Owner-draw and compare requests reach the parent window and are handed back to
 * the menu or control through its virtual DrawItem, MeasureItem and CompareItem.
 */
#pragma once
// The dialog side of afxwin.h: CMenu, CDialog with dialog data exchange (DDX_/DDV_),
// the standard controls (CButton .. CCheckListBox) and CWaitCursor. Included by afxwin.h.

// CWnd::m_nFlags bits.
#define WF_MODALLOOP 0x0010
// This and WF_MODALLOOP are separate bits of one field, so set and clear them with masks;
// assigning the field whole would wipe its other flags.
#define WF_CONTINUEMODAL 0x0020
// RunModalLoop flags.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
// The three loop flags are distinct bits and can be combined with OR: MLF_NOIDLEMSG |
// MLF_SHOWONIDLE is 0x0005.
#define MLF_SHOWONIDLE 0x0004

// The class library's prompts of DDX/DDV (texts in afxdlg's own table).
#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_REAL 0xF111
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_REAL_RANGE 0xF113
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
#define AFX_IDP_PARSE_UINT 0xF116

// The macro takes no arguments, so the handler must be named OnInitMenuPopup and have exactly this
// signature.
#define ON_WM_INITMENUPOPUP() \
  AFX_ON_WM(WM_INITMENUPOPUP, AfxSig_v_M_u_b, void, (CMenu*, UINT, BOOL), OnInitMenuPopup)
// These macros match a control id together with one notification code. A button sends its focus
// notifications only when it has the BS_NOTIFY style.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// EN_UPDATE comes before the edit redraws its changed text, EN_CHANGE after it, so use this one to
// resize the edit and not to read what is on screen.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// CBN_EDITCHANGE follows the redraw of the edit part and CBN_EDITUPDATE precedes it. A
// CBS_DROPDOWNLIST combo has no edit part and sends neither.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
// A list box sends its double-click and selection notifications only with the LBS_NOTIFY style.
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// Static controls stay silent to the mouse unless they have the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
// CCheckListBox tells its parent that a box was toggled (a registered message in
// the class library; a fixed code here).
#define CLBN_CHKCHANGE 40
// As the code is a constant, plain ON_CONTROL can map it. The value must stay clear of the LBN_
// codes, which share the same notification field.
#define ON_CLBN_CHKCHANGE(id, memberFxn) ON_CONTROL(CLBN_CHKCHANGE, id, memberFxn)

// Owner-draw reflection of CWnd::OnDrawItem/OnMeasureItem: controls get their own
// WM_DRAWITEM/WM_MEASUREITEM (DrawItem/MeasureItem), menus theirs. FALSE when nobody took it.
BOOL AFXAPI AfxReflectOwnerDraw(CWnd* pParent, int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
// A MEASUREITEMSTRUCT holds no window handle, unlike a DRAWITEMSTRUCT, so the control can be found
// only through pParent and nIDCtl. Windows may ask for the measure while the control is still
// being created, before any C++ object is attached to it.
BOOL AFXAPI AfxReflectOwnerMeasure(CWnd* pParent, int nIDCtl, LPMEASUREITEMSTRUCT lpMIS);

// The class library's exception for a failure the user was already told about.
class CUserException : public CSimpleException {
  DECLARE_DYNAMIC(CUserException)

 public:
  explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

 protected:
  LPCSTR GetText() const override { return ""; }
};
// Marked noreturn, so callers need no return value after it, and no code that has to run may be
// placed behind it.
[[noreturn]] void AFXAPI AfxThrowUserException();
// TRUE while hWnd runs UpdateData: its controls' notifications are not dispatched.
BOOL AFXAPI AfxNotifyLockedOut(HWND hWnd);

// ---- menus ----

class CMenu : public CObject {
  // Dynamic creation needs a constructor without arguments, so the default constructor has to
  // stay.
  DECLARE_DYNCREATE(CMenu)

 public:
  CMenu() = default;
  // Destroys the menu it still holds (Detach first to keep it).
  ~CMenu() override;

  // NULL means that no menu is held. The default constructor creates none, so call a Create, Load
  // or Attach method before the item methods.
  HMENU m_hMenu = NULL;
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }
  // Compares handles, not contents: two objects that both hold no menu are equal, and two menus
  // with identical items are not.
  BOOL operator==(const CMenu& menu) const { return menu.m_hMenu == m_hMenu; }
  BOOL operator!=(const CMenu& menu) const { return menu.m_hMenu != m_hMenu; }

  // The CMenu attached to hMenu, else a temporary one freed at the next idle time.
  static CMenu* PASCAL FromHandle(HMENU hMenu);
  static CMenu* PASCAL FromHandlePermanent(HMENU hMenu);
  // Frees the temporaries that FromHandle made, so a pointer from FromHandle or GetSubMenu must
  // not be kept past the message being handled; keep the HMENU instead.
  static void PASCAL DeleteTempMap();
  BOOL Attach(HMENU hMenu);
  // Needed when something else takes over the menu. Windows destroys a window's menu with the
  // window, and a submenu with its parent menu, so a CMenu still holding such a handle would
  // destroy it a second time.
  HMENU Detach();

  // The leading :: is required, as the plain name would find this member and call itself. The new
  // handle goes straight to Attach, whose result tells the caller whether it worked.
  BOOL CreateMenu() { return Attach(::CreateMenu()); }
  BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
  BOOL LoadMenu(LPCSTR lpszResourceName);
  // MAKEINTRESOURCEA puts the number into the pointer value, so id 128 travels as the pointer 0x80
  // and both overloads share one loading path.
  BOOL LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEA(nIDResource)); }
  BOOL LoadMenuIndirect(const void* lpMenuTemplate) { return Attach(::LoadMenuIndirectA(lpMenuTemplate)); }
  BOOL DestroyMenu();

  // nFlags decides how the other arguments are read. With MF_POPUP, nIDNewItem is the HMENU of a
  // submenu, which is why it is pointer-sized; with MF_OWNERDRAW, lpszNewItem is the caller's own
  // value. The defaults let a separator be added with MF_SEPARATOR alone.
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = NULL) {
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
  }
  // nPosition is a command id unless nFlags contains MF_BYPOSITION, because MF_BYCOMMAND is 0 and
  // therefore the default.
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = NULL) {
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
  }
  // Replacing an item that opens a submenu destroys that submenu, so its old handle must not be
  // used afterwards.
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = NULL) {
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
  }
  // fByPos comes last here but third in the Win32 call, so that it can have a default. The caller
  // must fill in cbSize and fMask of the structure.
  BOOL InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE) {
    return ::InsertMenuItemA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
  }
  // Takes a submenu off without destroying it, so its handle remains the caller's to reuse or
  // destroy; DeleteMenu destroys the submenu as well.
  BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
  BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
  // Returns the item's previous state, or 0xFFFFFFFF (the -1 of Win32 as a UINT) when there is no
  // such item. Test for that value before testing single bits, since it has all of them set.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return (UINT)::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return (UINT)::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
  BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
  }
  // For an item that opens a submenu the low byte holds the flags and the high byte the submenu's
  // item count: 0x0310 means three items and MF_POPUP. A missing item gives 0xFFFFFFFF.
  UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
  // The result may be one of FromHandle's temporaries, so use it at once. The submenu still
  // belongs to this menu.
  CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  // Gives (UINT)-1 for an item that opens a submenu, as such an item has no command id.
  UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
  // nMaxCount includes the terminating zero: with 10, at most nine characters are copied and a
  // longer text is cut.
  int GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
  }
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE) {
    return ::GetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
  }
  BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE) {
    return ::SetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
  }
  BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
  // The arguments are swapped on the way to Win32, which wants fByPos before the flags. Without a
  // default item the result is (UINT)-1.
  UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE) { return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags); }
  // The menu does not take over the bitmaps: they must live as long as the menu shows them, and
  // their owner deletes them.
  BOOL SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked);

  // While it tracks, this menu answers the owner-draw messages of its items.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = NULL);
  BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm);

  // Owner-drawn items (MF_OWNERDRAW).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // An implementation has to fill in itemWidth and itemHeight, from which Windows lays out the
  // popup.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};

// ---- dialogs and their data ----

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  BOOL m_bSaveAndValidate;  // TRUE: controls to members (and validation)
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = NULL;  // the field that a failure puts the focus on
  // Goes with m_hWndLastControl: TRUE means that the field is an edit, so Fail can select its text
  // as well as focus it.
  BOOL m_bEditLastControl = FALSE;

  // The control's window (a missing id is a programming error: it throws the
  // not-supported exception after logging).
  HWND PrepareCtrl(int nIDC);
  // The variant for fields with text. Prepare a field before its value is parsed or checked,
  // because Fail has only the recorded field to go back to.
  HWND PrepareEditCtrl(int nIDC);
  // Focus (and selection, for an edit) to the last field, then CUserException.
  [[noreturn]] void Fail();
};

// A dialog runs either modeless, through one of the Create methods, or modal, through DoModal and
// EndDialog. The template is a resource name or id, or a DLGTEMPLATE in memory, and the DLGINIT
// data fills its combo and list boxes.
class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  // Leaves all the template fields null, so the template has to come from a Create call or from
  // InitModalIndirect before DoModal.
  CDialog() = default;
  explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  ~CDialog() override;

  // Modeless, from a template of AfxGetResourceHandle().
  virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);

  // Modal: the owner is disabled while the dialog runs in RunModalLoop; -1 when
  // it could not be made, else the EndDialog result.
  virtual INT_PTR DoModal();
  // Avoid -1 as a result: DoModal's caller could not tell it from a dialog that was never made.
  void EndDialog(int nResult);

  // With lParam 0, wParam gives only the direction: 0 is the next tab stop, 1 the previous. Going
  // through the dialog also moves the default button's border, which a bare SetFocus does not.
  void NextDlgCtrl() const { ASSERT_HWND(); ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
  void PrevDlgCtrl() const { ASSERT_HWND(); ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID) { ASSERT_HWND(); ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
  // The answer is not a plain id: the low word holds the id and the high word DC_HASDEFID
  // (0x534B). IDOK as default gives 0x534B0001, so take LOWORD; 0 means that there is no default
  // button.
  DWORD GetDefID() const { ASSERT_HWND(); return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }
  // Turns dialog units into pixels in place, by the dialog's font: x * width / 4 and y * height /
  // 8. For a font 6 wide and 13 high, a right edge of 40 becomes 60 and a bottom of 16 becomes 26.
  void MapDialogRect(LPRECT lpRect) const { ASSERT_HWND(); ::MapDialogRect(m_hWnd, lpRect); }
  void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

  // Runs DDX with FALSE (UpdateData) and lets the dialog manager set the focus.
  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont*) {}
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  UINT m_nIDHelp = 0;
  LPCSTR m_lpszTemplateName = nullptr;  // a name (copied) or MAKEINTRESOURCE
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  void* m_lpDialogInit = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  virtual void PreInitDialog() {}
  // The DLGINIT resource of the template (combo and list box strings).
  BOOL ExecuteDlgInit(LPCSTR lpszResourceName);
  // For data already in memory, the form in which CreateIndirect and InitModalIndirect receive it.
  BOOL ExecuteDlgInit(void* lpResource);
  // Creation shared by Create, CreateIndirect and DoModal.
  BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd);

  afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
  afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  // Friendship opens the private template name and owner state below, so changes to them have to
  // be checked against CPropertySheet too.
  friend class CPropertySheet;
  void SetTemplateName(LPCSTR lpszTemplateName);
  // Backs m_lpszTemplateName when the name is a real string, so the caller's buffer may go away. A
  // MAKEINTRESOURCE value is a number and must not be read as text or copied.
  char* m_pszNameCopy = nullptr;
  // Remembers that the modal run disabled the owner, which has to be undone at the end. Enable the
  // owner before the dialog window goes, or Windows activates some other window instead.
  BOOL m_bOwnerDisabled = FALSE;
};

// A dialog procedure, not a window procedure: its result tells the dialog manager whether the
// message was handled, and it must not call DefWindowProc.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// DDX: bSaveAndValidate moves the control's state into the member, else back.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// The member's type picks the overload. As the parameter is a non-const reference, the type must
// match exactly; an enum member, for example, does not compile.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// A separate DWORD overload would declare this same function again. The DDV_ checks for UINT and
// DWORD can both exist because their names differ.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);  // DWORD too (the same type here)
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// An int and not a BOOL, because a three-state box also has the value 2 (BST_INDETERMINATE)
// besides 0 and 1.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked radio button of the group that starts at nIDC, or -1.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// -1 stands for no selection. In a sorted combo the index depends on the strings present, so it is
// no stable value to store.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// Selects only an item whose whole text matches, ignoring case. DDX_CBString accepts a matching
// beginning, so "Red" could select "Reddish". The two list box functions below differ in the same
// way.
void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// Set the bar's range before values are loaded, as Windows forces a position into the current
// range.
void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value);
// Subclasses the control with rControl the first time (a CWnd attached only once).
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// DDV: on save, a value out of range shows the class library's prompt and fails.
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
// These checks get no control id, so a failure returns to the field that was prepared last. Put
// each check directly after the DDX_ call of the same member, or the focus lands on the wrong
// field.
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
// On load it limits the edit's text (EM_LIMITTEXT); on save a longer text fails.
void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);

// A spin box (an edit with arrows) as a number; on save the range fails with
// the focus on the box.
void AFXAPI DDX_SpinBox(CDataExchange* pDX, int nIDC, int& value);
// Takes nIDC, unlike the other range checks, so it can find its box without relying on the
// preceding DDX_ call.
void AFXAPI DDV_MinMaxSpinBox(CDataExchange* pDX, int nIDC, int value, int minVal, int maxVal);

// The prompts of the class library, formatted with %1, %2 as it does.
void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
// lpsz1 replaces %1 and lpsz2 replaces %2: a text "from %1 to %2" with "1" and "10" becomes "from
// 1 to 10".
void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);

// ---- controls ----

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  // The default id 0xffff is the usual one for labels that nobody looks up. Several statics may
  // share it, so give a static its own id if it must be found or send notifications.
  virtual BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff) {
    return CWnd::Create("Static", lpszText, dwStyle, rect, pParentWnd, nID);
  }
  // Returns the icon shown before, or NULL. The control does not destroy a replaced icon, so that
  // remains its owner's task; the same holds for SetBitmap.
  HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)hIcon); }
  HICON GetIcon() const { return (HICON)SendMessage(STM_GETICON); }
  HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
  HBITMAP GetBitmap() const { return (HBITMAP)SendMessage(STM_GETIMAGE, IMAGE_BITMAP); }
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  // Receives messages that were sent to the parent on this control's behalf, the route by which
  // DrawItem gets called.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  virtual BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
  }
  UINT GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
  // Changes only the pressed look; the check mark belongs to SetCheck.
  void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight); }
  int GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
  void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, nCheck); }
  // The low word holds the button's own styles, the high word the general window styles. A visible
  // child check box with style 0x50000003 gives 3, BS_AUTOCHECKBOX. The type is itself a value in
  // the lowest bits, so compare it under a mask and not bit by bit.
  UINT GetButtonStyle() const { return (UINT)GetStyle() & 0xFFFF; }
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
  HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon); }
  HICON GetIcon() const { return (HICON)SendMessage(BM_GETIMAGE, IMAGE_ICON); }
  HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
  HBITMAP GetBitmap() const { return (HBITMAP)SendMessage(BM_GETIMAGE, IMAGE_BITMAP); }
  // BS_OWNERDRAW: called with the parent's WM_DRAWITEM.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("Edit", NULL, dwStyle, rect, pParentWnd, nID);
  }
  BOOL CanUndo() const { return (BOOL)SendMessage(EM_CANUNDO); }
  int GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT); }
  BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
  void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }
  void GetRect(LPRECT lpRect) const { SendMessage(EM_GETRECT, 0, (LPARAM)lpRect); }
  // Start and end come packed as low and high word, which fits only positions up to 65535. Use the
  // overload with two ints for longer texts.
  DWORD GetSel() const { return (DWORD)SendMessage(EM_GETSEL); }
  void GetSel(int& nStartChar, int& nEndChar) const {
    SendMessage(EM_GETSEL, (WPARAM)&nStartChar, (LPARAM)&nEndChar);
  }
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE) {
    // The cast to short keeps a high word of 0xFFFF as -1, which means the end of the text:
    // 0xFFFF0000 gives start 0 and end -1 and selects everything.
    SendMessage(EM_SETSEL, LOWORD(dwSelection), (LPARAM)(short)HIWORD(dwSelection));
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
  }
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
    SendMessage(EM_SETSEL, nStartChar, nEndChar);
    // Setting the selection does not scroll it into view, so this second message is needed unless
    // the caller wants the view left alone.
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
  }
  // EM_GETLINE does not terminate the text it copies, so rely on the returned count and not on
  // strlen.
  int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
  int LineIndex(int nLine = -1) const { return (int)SendMessage(EM_LINEINDEX, nLine); }
  // Despite its name, nLine is a character index, as EM_LINELENGTH requires. For the third line,
  // call LineLength(LineIndex(2)).
  int LineLength(int nLine = -1) const { return (int)SendMessage(EM_LINELENGTH, nLine); }
  int LineFromChar(int nIndex = -1) const { return (int)SendMessage(EM_LINEFROMCHAR, nIndex); }
  // EM_LINESCROLL wants the characters first, hence the swapped order. Horizontal scrolling works
  // only in a multiline edit.
  void LineScroll(int nLines, int nChars = 0) { SendMessage(EM_LINESCROLL, nChars, nLines); }
  void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE) { SendMessage(EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText); }
  // The cast to BYTE prevents sign extension: a character 0xB7 would otherwise arrive as a huge
  // WPARAM. Zero removes the mask and shows the text.
  void SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, (BYTE)ch); }
  char GetPasswordChar() const { return (char)SendMessage(EM_GETPASSWORDCHAR); }
  // Limits what the user can type or paste, not text set by the program, so SetWindowText can
  // still store a longer one.
  void SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
  void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, nChars); }
  UINT GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT); }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, bReadOnly); }
  int GetFirstVisibleLine() const { return (int)SendMessage(EM_GETFIRSTVISIBLELINE); }
  void SetMargins(UINT nLeft, UINT nRight) { SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight)); }
  BOOL Undo() { return (BOOL)SendMessage(EM_UNDO); }
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
  void Clear() { SendMessage(WM_CLEAR); }
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("ListBox", NULL, dwStyle, rect, pParentWnd, nID);
  }
  int GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
  int GetHorizontalExtent() const { return (int)SendMessage(LB_GETHORIZONTALEXTENT); }
  void SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, cxExtent); }
  int GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
  int SetTopIndex(int nIndex) { return (int)SendMessage(LB_SETTOPINDEX, nIndex); }
  // LB_ERR is -1, so an item whose data is -1 looks the same as a bad index.
  DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, nIndex); }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)SendMessage(LB_SETITEMDATA, nIndex, (LPARAM)dwItemData); }
  void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
  int GetItemRect(int nIndex, LPRECT lpRect) const { return (int)SendMessage(LB_GETITEMRECT, nIndex, (LPARAM)lpRect); }
  int GetSel(int nIndex) const { return (int)SendMessage(LB_GETSEL, nIndex); }
  // The buffer must hold GetTextLen(nIndex) + 1 characters, since the message carries no size. The
  // CString overload spares the caller that.
  int GetText(int nIndex, LPSTR lpszBuffer) const { return (int)SendMessage(LB_GETTEXT, nIndex, (LPARAM)lpszBuffer); }
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const { return (int)SendMessage(LB_GETTEXTLEN, nIndex); }
  void SetColumnWidth(int cxWidth) { SendMessage(LB_SETCOLUMNWIDTH, cxWidth); }
  BOOL SetTabStops(int nTabStops, LPINT rgTabStops) { return (BOOL)SendMessage(LB_SETTABSTOPS, nTabStops, (LPARAM)rgTabStops); }
  // Only LBS_OWNERDRAWVARIABLE boxes have a height per item; for others the index must be 0 and
  // the height applies to all items.
  int SetItemHeight(int nIndex, UINT cyItemHeight) { return (int)SendMessage(LB_SETITEMHEIGHT, nIndex, MAKELONG(cyItemHeight, 0)); }
  int GetItemHeight(int nIndex) const { return (int)SendMessage(LB_GETITEMHEIGHT, nIndex); }
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const { return (int)SendMessage(LB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind); }
  int GetCaretIndex() const { return (int)SendMessage(LB_GETCARETINDEX); }
  int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) { return (int)SendMessage(LB_SETCARETINDEX, nIndex, bScroll); }
  UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
  int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
  // For single-selection boxes. -1 clears the selection and returns LB_ERR although nothing
  // failed.
  int SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, nSelect); }
  // For multiple-selection boxes. LB_SETSEL takes the flag first and the index second, and index
  // -1 applies the flag to all items.
  int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)SendMessage(LB_SETSEL, bSelect, nIndex); }
  int GetSelCount() const { return (int)SendMessage(LB_GETSELCOUNT); }
  int GetSelItems(int nMaxItems, LPINT rgIndex) const { return (int)SendMessage(LB_GETSELITEMS, nMaxItems, (LPARAM)rgIndex); }
  // In a sorted box the item may land anywhere, so use the returned index for SetItemData.
  // InsertString ignores the sort order, and its index -1 appends.
  int AddString(LPCSTR lpszItem) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
  int DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, nIndex); }
  int InsertString(int nIndex, LPCSTR lpszItem) { return (int)SendMessage(LB_INSERTSTRING, nIndex, (LPARAM)lpszItem); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  // The search starts after nStartAfter and wraps round: with three items and 0, the order is 1,
  // 2, 0. Pass -1 to search from the top.
  int FindString(int nStartAfter, LPCSTR lpszItem) const { return (int)SendMessage(LB_FINDSTRING, nStartAfter, (LPARAM)lpszItem); }
  int SelectString(int nStartAfter, LPCSTR lpszItem) { return (int)SendMessage(LB_SELECTSTRING, nStartAfter, (LPARAM)lpszItem); }

  // Owner-drawn list boxes: called with the parent's WM_DRAWITEM/WM_MEASUREITEM/
  // WM_COMPAREITEM/WM_DELETEITEM.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  // Has to return -1, 0 or 1 in the sort order. It is asked for only by sorted owner-drawn boxes
  // without LBS_HASSTRINGS, where Windows has no text to compare.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A list box whose items carry a check box: owner-drawn (LBS_OWNERDRAWFIXED with
// LBS_HASSTRINGS), the box toggled by a click on it or the space bar, and the
// parent told with CLBN_CHKCHANGE.
class CCheckListBox : public CListBox {
  DECLARE_DYNAMIC(CCheckListBox)

 public:
  CCheckListBox() = default;
  ~CCheckListBox() override;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

  // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_AUTO3STATE or BS_3STATE.
  void SetCheckStyle(UINT nStyle);
  UINT GetCheckStyle() const { return m_nStyle; }
  void SetCheck(int nIndex, int nCheck);
  int GetCheck(int nIndex) const;
  void Enable(int nIndex, BOOL bEnabled = TRUE);
  BOOL IsEnabled(int nIndex) const;
  // The item data of the caller stays its own (GetItemData/SetItemData).
  DWORD_PTR GetItemData(int nIndex) const;
  // Hides the base method, which is not virtual. A call through a CListBox pointer sends the LB_
  // message instead, so the message handlers below have to give the same view of the data.
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  // Repeated from CListBox because the inherited version is bound to CListBox::GetItemData and
  // would bypass the one above.
  void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
  virtual CRect OnGetCheckPosition(CRect rectItem, CRect rectCheckBox);

  // Draws the box, then calls DrawItem for the text part (its rcItem starts
  // right of the box).
  virtual void PreDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // Override this for custom text. It gets the narrowed rcItem from PreDrawItem, so it should stay
  // inside that rectangle and leave the box alone.
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

 protected:
  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnDestroy();
  // Handling the raw LB_ messages covers every way items come and go, including the inherited
  // methods, which just send these messages.
  afx_msg LRESULT OnLBAddString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLBInsertString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLBGetItemData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLBSetItemData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLBResetContent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLBDeleteString(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // Only declared here, so its layout can change without touching the users of this header.
  struct CheckData;
  CheckData* DataOf(int nIndex) const;
  CheckData* EnsureData(int nIndex);
  int CheckBoxSize() const;
  void ToggleAt(int nIndex);
  UINT m_nStyle = BS_AUTOCHECKBOX;
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("ComboBox", NULL, dwStyle, rect, pParentWnd, nID);
  }
  int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
  int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
  int SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, nSelect); }
  // Packed like CEdit::GetSel: start in the low word, end in the high word.
  DWORD GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL); }
  BOOL LimitText(int nMaxChars) { return (BOOL)SendMessage(CB_LIMITTEXT, nMaxChars); }
  // Both positions share lParam, start in the low word, and wParam has to be 0. An end of -1
  // becomes 0xFFFF, which selects up to the end of the text.
  BOOL SetEditSel(int nStartChar, int nEndChar) { return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)); }
  DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, nIndex); }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)SendMessage(CB_SETITEMDATA, nIndex, (LPARAM)dwItemData); }
  void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
  int GetLBText(int nIndex, LPSTR lpszText) const { return (int)SendMessage(CB_GETLBTEXT, nIndex, (LPARAM)lpszText); }
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const { return (int)SendMessage(CB_GETLBTEXTLEN, nIndex); }
  // Index -1 addresses the closed selection field and 0 the list items, so changing both takes two
  // calls.
  int SetItemHeight(int nIndex, UINT cyItemHeight) { return (int)SendMessage(CB_SETITEMHEIGHT, nIndex, MAKELONG(cyItemHeight, 0)); }
  int GetItemHeight(int nIndex) const { return (int)SendMessage(CB_GETITEMHEIGHT, nIndex); }
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const { return (int)SendMessage(CB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind); }
  int SetExtendedUI(BOOL bExtended = TRUE) { return (int)SendMessage(CB_SETEXTENDEDUI, bExtended); }
  BOOL GetExtendedUI() const { return (BOOL)SendMessage(CB_GETEXTENDEDUI); }
  void GetDroppedControlRect(LPRECT lprect) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)lprect); }
  BOOL GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
  int GetDroppedWidth() const { return (int)SendMessage(CB_GETDROPPEDWIDTH); }
  int SetDroppedWidth(UINT nWidth) { return (int)SendMessage(CB_SETDROPPEDWIDTH, nWidth); }
  int GetTopIndex() const { return (int)SendMessage(CB_GETTOPINDEX); }
  int SetTopIndex(int nIndex) { return (int)SendMessage(CB_SETTOPINDEX, nIndex); }
  void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
  int AddString(LPCSTR lpszString) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString); }
  int DeleteString(UINT nIndex) { return (int)SendMessage(CB_DELETESTRING, nIndex); }
  int InsertString(int nIndex, LPCSTR lpszString) { return (int)SendMessage(CB_INSERTSTRING, nIndex, (LPARAM)lpszString); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int FindString(int nStartAfter, LPCSTR lpszString) const { return (int)SendMessage(CB_FINDSTRING, nStartAfter, (LPARAM)lpszString); }
  int SelectString(int nStartAfter, LPCSTR lpszString) { return (int)SendMessage(CB_SELECTSTRING, nStartAfter, (LPARAM)lpszString); }
  // The clipboard calls work on the edit part and have no effect on a CBS_DROPDOWNLIST combo.
  void Clear() { SendMessage(WM_CLEAR); }
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }

  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Shows the wait cursor for the object's life.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  // For use inside the object's life, after something such as a message box has let Windows set
  // another cursor.
  void Restore();

 private:
  // The cursor to return to at the end. Nested objects therefore have to end in reverse order, as
  // local variables do.
  HCURSOR m_hPrev = NULL;
};
