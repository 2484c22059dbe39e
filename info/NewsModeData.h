#pragma once
// The news pane's settings (kind 11): how it shows the headlines (a title
// list, titles over the article, or a running ticker), the ticker's speed,
// the split of titles and article, and the filters by watch list, provider
// and category.
#include <afxcoll.h>

#include "ListID.h"
#include "ModeData.h"

class CNewsModeData : public CModeData {
  DECLARE_DYNCREATE(CNewsModeData)

 public:
  static constexpr int kPaneKind = 11;
  CNewsModeData() { m_nPaneKind = kPaneKind; }
  CNewsModeData(const CNewsModeData& other) : CModeData(other) { CopyOwn(other); }
  CNewsModeData& operator=(const CNewsModeData& other) {
    if (this != &other) {
      CModeData::operator=(other);
      CopyOwn(other);
    }
    return *this;
  }
  DECLARE_MODEDATA_COPY(CNewsModeData)

  // Every key is optional: a missing one takes its default ("ShowDetailWnd"
  // 1 when a saved page lacks it, though a new object starts at 0).
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  BOOL Load(IAttrSet* pSet, int nVersion) override;

  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  int GetSpeed() const { return m_nSpeed; }
  void SetSpeed(int n) { m_nSpeed = n; }
  // The heights of titles and article, in their ratio; a pair that would
  // cancel out (DownSize == -TopSize) is reset to 1 and 1.
  int GetTopSize() const { return m_nTopSize; }
  int GetDownSize() const { return m_nDownSize; }
  void SetSplitSizes(int nTop, int nDown);
  int GetFilterSymbol() const { return m_nFilterSymbol; }
  void SetFilterSymbol(int n) { m_nFilterSymbol = n; }
  int GetFilterProvider() const { return m_nFilterProvider; }
  void SetFilterProvider(int n) { m_nFilterProvider = n; }
  int GetFilterCat() const { return m_nFilterCat; }
  void SetFilterCat(int n) { m_nFilterCat = n; }
  const CStringArray& GetProviderList() const { return m_arProvider; }
  void SetProviderList(const CStringArray& ids) { m_arProvider.Copy(ids); }
  const CStringArray& GetCatList() const { return m_arCat; }
  void SetCatList(const CStringArray& ids) { m_arCat.Copy(ids); }
  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  int GetShowDetailWnd() const { return m_nShowDetailWnd; }
  void SetShowDetailWnd(int n) { m_nShowDetailWnd = n; }

  // A page link's parameter: the word of string 43696 clears every filter
  // and list; another word is a provider code (kept when the stock
  // manager's provider set lists it).
  void SetParam(LPCSTR lpszParam, int nHonourLock) override;
  // The codes the provider set lists, in the set's order.
  static void MapProviderCodes(const CStringArray& codes, CStringArray& kept);
  // Binds the watch list to the list manager (by its name, else the default).
  void ResolveWatchList() { ResolveSymbolList(&m_list); }

  // The base's fonts, then the watch list bound and checked again.
  void ResetDefaults() override;
  // The program's fonts and an empty type-1 watch list.
  void ApplyDefaultFonts() override;

  // The watch list of the symbol filter.
  const CListID* GetSymbolList(int nFlag) override;
  void SetSymbolList(const CListID& list) override { m_list = list; }
  BOOL UsesSymbolList() override { return TRUE; }

  // Joins and splits the id lists as they are saved (comma apart).
  static CString JoinIds(const CStringArray& ids);
  static void SplitIds(const CString& strText, CStringArray& ids);

 private:
  void CopyOwn(const CNewsModeData& other);

  CListID m_list;
  int m_nType = 1;
  int m_nSpeed = 2;
  int m_nTopSize = 1;
  int m_nDownSize = 1;
  int m_nFilterSymbol = 0;
  int m_nFilterProvider = 0;
  int m_nFilterCat = 0;
  CStringArray m_arProvider;
  CStringArray m_arCat;
  int m_nShowTitle = 1;
  int m_nShowDetailWnd = 0;
};
