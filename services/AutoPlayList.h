#pragma once
// The page auto-play lists ("AutoPlayList.xml" of the user data folder): named
// lists of page addresses, each shown for its seconds. The stock manager owns
// the set; the list dialogs edit it and the main frames play one list.
//
// Names and addresses are written XML-escaped, so a quote or "&" keeps the
// file readable; the file is written whole beside and renamed, and one that
// does not parse is moved aside (time-stamped) before a save could replace it.
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <memory>
#include <vector>

struct CAutoPlayItem {
  CString Name;
  CString Url;
  int Time = 0;
};

class CAutoPlayList {
 public:
  CString Name;
  CString ID;

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // FALSE outside the list or without an out item.
  BOOL GetItem(int nIndex, CAutoPlayItem* pItem) const;
  void AddItem(LPCSTR lpszName, LPCSTR lpszUrl, int nTime);
  void AddItem(const CAutoPlayItem& item) { m_items.push_back(item); }
  void RemoveAllItems() { m_items.clear(); }
  // Every item whose address is lpszOld gets lpszNew; the count changed.
  int ReplaceUrl(LPCSTR lpszOld, LPCSTR lpszNew);

 private:
  std::vector<CAutoPlayItem> m_items;
};

// A new list identity: a GUID as "%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X".
CString MakeAutoPlayListId();

class CAutoPlayListSet {
 public:
  CAutoPlayListSet();
  CAutoPlayListSet(const CAutoPlayListSet&) = delete;
  CAutoPlayListSet& operator=(const CAutoPlayListSet&) = delete;

  // Every list, and the positions, gone.
  void Clear();
  // The set replaced by folder's "AutoPlayList.xml"; FALSE (and empty) when
  // the file is missing or does not parse (then it is moved aside).
  BOOL Load(LPCSTR lpszFolder);
  // The whole set into folder's "AutoPlayList.xml"; FALSE when it cannot be written.
  BOOL Save(LPCSTR lpszFolder) const;

  int GetCount() const { return static_cast<int>(m_lists.size()); }
  // FALSE outside 0..count-1.
  BOOL GetAt(int nIndex, const CAutoPlayList** ppList) const;
  CAutoPlayList* GetAt(int nIndex);
  // Replaces (and deletes) the list at nIndex; FALSE outside the range or for null.
  BOOL SetAt(int nIndex, std::unique_ptr<CAutoPlayList> pList);
  void Add(std::unique_ptr<CAutoPlayList> pList);
  // FALSE outside the range.
  BOOL RemoveAt(int nIndex);
  // The first list with this ID (case-sensitive); -1 for an empty text or none.
  int FindById(LPCSTR lpszId) const;
  // The first list with this name (case-sensitive), -1 for none.
  int FindByName(LPCSTR lpszName) const;
  BOOL GetNameAndId(int nIndex, CString& strName, CString& strId) const;
  // The position kept for a key (a main frame's index: the list it plays); -1 when none.
  int GetPosition(int nKey) const;
  void SetPosition(int nKey, int nValue) { m_positions.SetAt(nKey, nValue); }

 private:
  std::vector<std::unique_ptr<CAutoPlayList>> m_lists;
  CMap<int, int, int, int> m_positions;
};

// A page address changed (lpszOld became lpszNew): the lists of folder's file
// that name lpszOld as a whole address name lpszNew. Nothing when either is
// empty or the file does not read; FALSE when it could not be written (the
// user is told).
BOOL RenameAutoPlayUrl(LPCSTR lpszOld, LPCSTR lpszNew, LPCSTR lpszFolder);
