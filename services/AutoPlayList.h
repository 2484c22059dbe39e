#pragma once
// The page-rotation lists of the main frames ("AutoPlayList.xml" of the user
// data folder): one list of page addresses per frame index. The stock
// manager holds them; the main frames rotate through their list.
#include <afx.h>

#include <memory>
#include <vector>

class CAutoPlayList {
 public:
  int GetFrameIndex() const { return m_nFrame; }
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // FALSE outside the list.
  BOOL GetPage(int nIndex, CString& strPage) const;

 private:
  friend class CAutoPlayLists;
  int m_nFrame = 0;
  std::vector<CString> m_pages;
};

class CAutoPlayLists {
 public:
  // Replaces the lists with the folder's "AutoPlayList.xml" (root element
  // "AutoPlayList", a "List" element with a "Frame" attribute per frame and
  // its "Page" elements' "Url" attributes). A missing file leaves no lists;
  // FALSE for a file that does not read.
  BOOL LoadFromFolder(LPCSTR lpszFolder);
  int GetCount() const { return static_cast<int>(m_lists.size()); }
  // The list of a frame index; -1 when it has none.
  int FindByFrame(int nFrame) const;
  // FALSE outside the lists.
  BOOL GetAt(int nIndex, const CAutoPlayList** ppList) const;

 private:
  std::vector<std::unique_ptr<CAutoPlayList>> m_lists;
};
