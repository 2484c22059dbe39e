#include "NewsModeData.h"

#include "AttrSetHelper.h"

#include <memory>

#include "IStockMgr.h"
#include "NewsProviderSet.h"

IMPLEMENT_DYNCREATE(CNewsModeData, CModeData)

void CNewsModeData::CopyOwn(const CNewsModeData& other) {
  m_list = other.m_list;
  m_nType = other.m_nType;
  m_nSpeed = other.m_nSpeed;
  m_nTopSize = other.m_nTopSize;
  m_nDownSize = other.m_nDownSize;
  m_nFilterSymbol = other.m_nFilterSymbol;
  m_nFilterProvider = other.m_nFilterProvider;
  m_nFilterCat = other.m_nFilterCat;
  m_arProvider.Copy(other.m_arProvider);
  m_arCat.Copy(other.m_arCat);
  m_nShowTitle = other.m_nShowTitle;
  m_nShowDetailWnd = other.m_nShowDetailWnd;
}

void CNewsModeData::SetSplitSizes(int nTop, int nDown) {
  if (nDown == -nTop) nTop = nDown = 1;
  m_nTopSize = nTop;
  m_nDownSize = nDown;
}

void CNewsModeData::ResetDefaults() {
  CModeData::ResetDefaults();
  ResolveSymbolList(&m_list);
  CheckSymbolList(&m_list, FALSE);
}

void CNewsModeData::ApplyDefaultFonts() {
  CModeData::ApplyDefaultFonts();
  m_list.SetData(1, "", 1);
}

const CListID* CNewsModeData::GetSymbolList(int nFlag) {
  if (nFlag) CheckSymbolList(&m_list, TRUE);
  return &m_list;
}

CString CNewsModeData::JoinIds(const CStringArray& ids) {
  CString out;
  for (int i = 0; i < ids.GetSize(); i++) {
    if (ids[i].IsEmpty()) continue;
    if (!out.IsEmpty()) out += ",";
    out += ids[i];
  }
  return out;
}

void CNewsModeData::SplitIds(const CString& strText, CStringArray& ids) {
  ids.RemoveAll();
  int start = 0;
  while (start <= strText.GetLength()) {
    int comma = strText.Find(',', start);
    if (comma < 0) comma = strText.GetLength();
    CString id = strText.Mid(start, comma - start);
    id.Trim();
    if (!id.IsEmpty()) ids.Add(id);
    start = comma + 1;
  }
}

BOOL CNewsModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    if (IsInit()) h.SetAttr("WatchListID", m_list);
    h.SetAttr("Type", m_nType);
    h.SetAttr("Speed", m_nSpeed);
    h.SetAttr("TopSize", m_nTopSize);
    h.SetAttr("DownSize", m_nDownSize);
    h.SetAttr("FilterSymbol", m_nFilterSymbol);
    h.SetAttr("FilterProvider", m_nFilterProvider);
    h.SetAttr("FilterCat", m_nFilterCat);
    h.SetAttr("arProvider", JoinIds(m_arProvider));
    h.SetAttr("arCat", JoinIds(m_arCat));
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("ShowDetailWnd", m_nShowDetailWnd);
    SaveUserSwitches(h);
  });
}

BOOL CNewsModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetOptionalAttr("WatchListID", m_list, CListID());
    h.GetOptionalAttr("Type", m_nType, 1);
    h.GetOptionalAttr("Speed", m_nSpeed, 2);
    int top = 1, down = 1;
    h.GetOptionalAttr("TopSize", top, 1);
    h.GetOptionalAttr("DownSize", down, 1);
    SetSplitSizes(top, down);
    h.GetOptionalAttr("FilterSymbol", m_nFilterSymbol, 0);
    h.GetOptionalAttr("FilterProvider", m_nFilterProvider, 0);
    h.GetOptionalAttr("FilterCat", m_nFilterCat, 0);
    CString text;
    h.GetOptionalAttr("arProvider", text, "");
    SplitIds(text, m_arProvider);
    h.GetOptionalAttr("arCat", text, "");
    SplitIds(text, m_arCat);
    h.GetOptionalAttr("ShowTitle", m_nShowTitle, 1);
    h.GetOptionalAttr("ShowDetailWnd", m_nShowDetailWnd, 1);
    LoadUserSwitches(h);
  });
}

void CNewsModeData::MapProviderCodes(const CStringArray& codes, CStringArray& kept) {
  kept.RemoveAll();
  IStockMgr* pMgr = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
  std::unique_ptr<CNewsProviderSet> set(pMgr ? pMgr->CreateNewsProviderSet() : nullptr);
  for (int i = 0; set && i < set->GetProviderCount(); i++) {
    NewsProviderRec rec{};
    if (!set->GetProvider(i, rec)) continue;
    const CString code = CNewsProviderSet::FieldText(rec.code, sizeof rec.code);
    for (int k = 0; k < codes.GetSize(); k++)
      if (!code.IsEmpty() && codes[k] == code) {
        kept.Add(code);
        break;
      }
  }
}

void CNewsModeData::SetParam(LPCSTR lpszParam, int) {
  CString text = lpszParam ? lpszParam : "";
  if (text.Find(';') >= 0) text = text.Left(text.Find(';'));
  if (text.Find('|') >= 0) text = text.Left(text.Find('|'));
  CString all;
  all.LoadString(43696);
  if (!all.IsEmpty() && text == all) {
    m_nFilterSymbol = m_nFilterProvider = m_nFilterCat = 0;
    m_arProvider.RemoveAll();
    m_arCat.RemoveAll();
    return;
  }
  if (text.IsEmpty()) return;
  CStringArray wanted, kept;
  wanted.Add(text);
  MapProviderCodes(wanted, kept);
  if (kept.GetSize() == 0) return;
  m_nFilterProvider = 1;
  m_arProvider.Copy(kept);
}
