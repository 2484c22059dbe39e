#pragma once
// The user's bookmarks: named categories, each a tree of folders and items
// (title and address), kept in BookMark.xml of the user data folder. Every
// call opens the file, works and closes it; nothing is cached between calls.
// Main thread only.
//
// The file is read and written with pugixml, so titles and names keep every
// character they were given ("&", quotes, "<" and ">" included). An item's
// Url carries one extra level of escaping of its own: EscapeBookmarkUrl when
// an address is stored, UnescapeBookmarkUrl before it is opened.
#include <afxwin.h>

#include <XmlDoc.h>

#include <functional>
#include <memory>
#include <vector>
#include "HookMembers.h"

// Limits the editors keep.
enum {
  kMaxBookmarkCategories = 20,
  kMaxBookmarkEntries = 30,   // items and folders directly inside one container
  kMaxBookmarkFolderDepth = 3,
  kMaxBookmarkNameBytes = 62,  // a name must be shorter
};

// Node kinds of the in-memory model.
enum { kBookmarkItem = 4, kBookmarkFolder = 5, kBookmarkCategory = 6 };

class CBookmarkNode {
 public:
  explicit CBookmarkNode(int nKind) : m_nKind(nKind) {}
  virtual ~CBookmarkNode() = default;
  int m_nKind;
};

class CBookmarkItem : public CBookmarkNode {
 public:
  CBookmarkItem() : CBookmarkNode(kBookmarkItem) {}
  CBookmarkItem(LPCSTR lpszTitle, LPCSTR lpszUrl) : CBookmarkNode(kBookmarkItem), m_strTitle(lpszTitle), m_strUrl(lpszUrl) {}
  CString m_strTitle;  // Text
  CString m_strUrl;    // Url, as stored
};

class CBookmarkFolder : public CBookmarkNode {
 public:
  CBookmarkFolder() : CBookmarkNode(kBookmarkFolder) {}
  explicit CBookmarkFolder(LPCSTR lpszName, int nKind = kBookmarkFolder) : CBookmarkNode(nKind), m_strName(lpszName) {}
  CBookmarkFolder(CBookmarkFolder&&) = default;
  CBookmarkFolder& operator=(CBookmarkFolder&&) = default;

  int GetCount() const { return static_cast<int>(m_arrChildren.size()); }
  CString m_strName;
  std::vector<std::unique_ptr<CBookmarkNode>> m_arrChildren;  // owned
};

class CBookmarkCategory : public CBookmarkFolder {
 public:
  CBookmarkCategory() : CBookmarkFolder("", kBookmarkCategory) {}
  explicit CBookmarkCategory(LPCSTR lpszName) : CBookmarkFolder(lpszName, kBookmarkCategory) {}
};

// The categories in display order.
class CBookmarkStore {
 public:
  int GetCount() const { return static_cast<int>(m_arrCategories.size()); }
  void RemoveAll() { m_arrCategories.clear(); }
  std::vector<CBookmarkCategory> m_arrCategories;
};

// A counted reference to an element of a loaded document: the document lives
// while a reference does.
struct CBookmarkElement {
  std::shared_ptr<CXmlDoc> pDoc;
  pugi::xml_node node;
  explicit operator bool() const { return pDoc && node; }
};

// The folders of one category (items left out), for the quick-add dialog.
class CBookmarkFolderNode {
 public:
  CString m_strName;
  CBookmarkElement m_element;
  std::vector<std::unique_ptr<CBookmarkFolderNode>> m_arrChildren;  // owned
};

// What the store needs of the application; the program sets these at start-up.
struct BookmarkServices {
  // CAppPath::GetUserDataFolder; unset or empty: there is no bookmark file.
  std::function<CString()> userDataFolder;
  // CAppPath::LoadAppConfigXml: the configured bookmarks of a new user.
  std::function<BOOL(CXmlDoc& doc)> loadAppConfig;
  // The message boxes (string id, MB_* flags); unset: zephShowMessage.
  std::function<int(CWnd* pOwner, UINT nID, UINT nFlags)> showMessage;
  // Asks for a name (the name dialog in a mode); unset: CBookmarkNameDlg.
  std::function<BOOL(CWnd* pOwner, CString& strName, int nMode)> askName;
};
ZEPH_HOOKS(BookmarkServices, userDataFolder, loadAppConfig, showMessage, askName)
BookmarkServices& GetBookmarkServices();
// Shows string nID through the services (exclamation icon unless flags are given).
int ShowBookmarkMessage(CWnd* pOwner, UINT nID, UINT nFlags = MB_OK | MB_ICONEXCLAMATION);

CString GetBookmarkFilePath();
BOOL BookmarkFileExists(CString& strPath);
// The file's document and its BOOKMARK root; FALSE when missing or not XML.
BOOL LoadBookmarkDocument(std::shared_ptr<CXmlDoc>& pDoc, pugi::xml_node& root);
// Saves a document edit; a failure shows 62928 (owner may be NULL).
BOOL SaveBookmarkDocument(const CXmlDoc& doc, CWnd* pOwner = NULL);

// Empties the store, then one category per root child with its tree. FALSE when
// there is no readable file (the store stays empty).
BOOL LoadBookmarkStore(CBookmarkStore& store);
// Rewrites the whole file from the store (temporary file, then renamed); a
// failure shows 62928 and leaves the old file.
BOOL SaveBookmarkStore(CBookmarkStore& store, CWnd* pOwner);
// The first file of a user: the configured bookmarks, then five empty categories.
BOOL CreateDefaultBookmarkFile();

BOOL FindBookmarkCategory(LPCSTR lpszName, int& nIndex);
BOOL BookmarkTextExists(LPCSTR lpszTitle, int nCategory);
// The new CATEGORY element (empty when refused: 62925 at 20 categories, 62927
// for a name in use). Appended when bAppend, nPos < 0 or nPos >= count - 1 (nPos
// becomes its index), else inserted after nPos.
CBookmarkElement AddBookmarkCategory(LPCSTR lpszName, int& nPos, BOOL bAppend, CWnd* pOwner);
BOOL RenameBookmarkCategory(int nIndex, LPCSTR lpszCurrentName, CWnd* pOwner);
BOOL DeleteBookmarkCategory(int nIndex);
// Appends an ITEM to the parent and saves the document.
BOOL AddBookmarkItemToNode(CXmlDoc& doc, pugi::xml_node parent, LPCSTR lpszUrl, LPCSTR lpszTitle);
BOOL LoadBookmarkFolderTree(int nCategory, CBookmarkFolderNode& node);

// The Url's own escaping: "<", ">", then "&" on storing; the five entities back on opening.
CString EscapeBookmarkUrl(LPCSTR lpszUrl);
CString UnescapeBookmarkUrl(LPCSTR lpszUrl);
// Element names are compared without regard to case.
BOOL IsBookmarkElement(pugi::xml_node node, LPCSTR lpszName);
