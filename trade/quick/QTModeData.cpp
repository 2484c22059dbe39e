#include "QTModeData.h"

#include <windows.h>

#include "TradeColors.h"
#include "XmlUtil.h"

namespace {

// Trade colour table entries of the items' default backgrounds.
const int kDefaultBackground[CQTModeData::kColorItems] = {55, 55, 57, 59, 59, 63, 64, 65, 66, 50, 51, 51, 54, 51};
const unsigned kDefaultVolumes[] = {1, 2, 3, 5, 10, 15, 20, 50};
const int kPlacementLimit = 20000;
const int kMinSize = 100;

// A 16-bit attribute: true when absent (the field keeps its value) or a
// number from -32768 to 32767; false for any other text.
bool Read16(const pugi::xml_node& node, LPCSTR name, int& field) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return true;
  long long v = 0;
  if (!CXmlUtil::ParseInt(a.value(), v, -32768, 32767)) return false;
  field = static_cast<int>(v);
  return true;
}

void ReadText(const pugi::xml_node& node, LPCSTR name, CString& field) {
  if (const pugi::xml_attribute a = node.attribute(name)) field = a.value();
}

void ReadList(const pugi::xml_node& node, LPCSTR name, CUIntArray2& list) {
  if (const pugi::xml_attribute a = node.attribute(name)) list.FromString(a.value());
}

void ReadAtoi(const pugi::xml_node& node, LPCSTR name, int& field) {
  if (const pugi::xml_attribute a = node.attribute(name)) field = atoi(a.value());
}

CString Esc(const CString& s) { return CXmlUtil::Escape(s); }

}  // namespace

CQTModeData::CQTModeData() {
  for (unsigned v : kDefaultVolumes) m_vol.Add(v);
  for (unsigned i = 0; i <= 8; i++) m_check.Add(i);
  m_strColors = DefaultColorText();
}

COLORREF CQTModeData::DefaultItemBackground(int nItem) {
  return nItem >= 0 && nItem < kColorItems ? GetColor(kDefaultBackground[nItem]) : RGB(255, 255, 255);
}

CString CQTModeData::DefaultColorText() {
  CUIntArray2 list;
  for (int i = 0; i < kColorItems; i++) {
    list.Add(DefaultItemBackground(i));
    list.Add(0);
    list.Add(i);
  }
  return list.ToString();
}

void CQTModeData::CopyFrom(const CQTModeData& o) {
  if (this == &o) return;
  m_nIndex = o.m_nIndex;
  m_vol.Copy(o.m_vol);
  m_nLockMatchPrice = o.m_nLockMatchPrice;
  m_nDblClk = o.m_nDblClk;
  m_nRBtnDel = o.m_nRBtnDel;
  m_nShowCom = o.m_nShowCom;
  m_nSpreadOrder = o.m_nSpreadOrder;
  m_nSpreadPt = o.m_nSpreadPt;
  m_nSpreadNum = o.m_nSpreadNum;
  m_nSideBar = o.m_nSideBar;
  m_nFiveCenter = o.m_nFiveCenter;
  m_nLastDeal = o.m_nLastDeal;
  m_strLastProdID = o.m_strLastProdID;
  m_nLastVol = o.m_nLastVol;
  m_nLastOffset = o.m_nLastOffset;
  m_nLastCond = o.m_nLastCond;
  m_nLastTT = o.m_nLastTT;
  m_nLastOT = o.m_nLastOT;
  m_nKeyEnable = o.m_nKeyEnable;
  m_check.Copy(o.m_check);
  m_nFontSize = o.m_nFontSize;
  m_strColors = o.m_strColors;
  m_fiveProd = o.m_fiveProd;
  m_prodList = o.m_prodList;
  m_nTopMost = o.m_nTopMost;
  m_nStockVol = o.m_nStockVol;
  m_nFutureVol = o.m_nFutureVol;
  m_nOptionVol = o.m_nOptionVol;
  m_nStockClear = o.m_nStockClear;
  m_nFutureClear = o.m_nFutureClear;
  m_nOptionClear = o.m_nOptionClear;
  m_nXPT = o.m_nXPT;
  m_nYPT = o.m_nYPT;
  m_nCX = o.m_nCX;
  m_nCY = o.m_nCY;
  m_nShow = o.m_nShow;
}

void CQTModeData::CopySharedFrom(const CQTModeData& o) {
  if (this == &o) return;
  m_nDblClk = o.m_nDblClk;
  m_nRBtnDel = o.m_nRBtnDel;
  m_nShowCom = o.m_nShowCom;
  m_nSpreadOrder = o.GetSpreadOrder();
  m_nSpreadPt = o.m_nSpreadPt;
  m_nSpreadNum = o.m_nSpreadNum;
  m_nKeyEnable = o.m_nKeyEnable;
  m_check.Copy(o.m_check);
}

void CQTModeData::SetVolumes(const CUIntArray& in) {
  m_vol.RemoveAll();
  for (INT_PTR i = 0; i < in.GetSize(); i++)
    if (in[i] != 0) m_vol.Add(in[i]);
}

bool CQTModeData::GetItemColor(int& out, int nItem, int nWhich) const {
  CUIntArray2 list;
  list.FromString(m_strColors);
  for (int k = 0; k < kColorItems; k++) {
    const INT_PTR pos = 3 * k + 2;
    if (pos >= list.GetSize()) {
      out = nWhich == 0 ? 0xFFFFFF : 0;
      return false;
    }
    if (static_cast<int>(list[pos]) == nItem) {
      out = static_cast<int>(list[3 * k + (nWhich == 0 ? 0 : 1)]);
      return true;
    }
  }
  return false;
}

void CQTModeData::SetItemColor(int nColor, int nItem, int nWhich) {
  CUIntArray2 list;
  list.FromString(m_strColors);
  for (int k = 0; k < kColorItems; k++) {
    const INT_PTR pos = 3 * k + 2;
    if (pos >= list.GetSize()) return;
    if (static_cast<int>(list[pos]) == nItem) {
      list[3 * k + (nWhich == 0 ? 0 : 1)] = static_cast<UINT>(nColor);
      m_strColors = list.ToString();
      return;
    }
  }
}

void CQTModeData::GetLastOrder(int& vol, int& offset, int& cond, int& tt, int& ot) const {
  vol = m_nLastVol;
  offset = m_nLastOffset;
  cond = m_nLastCond;
  tt = m_nLastTT;
  ot = m_nLastOT;
}

void CQTModeData::SetLastOrder(int vol, int offset, int cond, int tt, int ot) {
  m_nLastVol = vol;
  m_nLastOffset = offset;
  m_nLastCond = cond;
  m_nLastTT = tt;
  m_nLastOT = ot;
}

void CQTModeData::SetPlacement(int x, int y) {
  m_nXPT = x < -kPlacementLimit || x > kPlacementLimit ? 0 : x;
  m_nYPT = y < -kPlacementLimit || y > kPlacementLimit ? 0 : y;
}

CPoint CQTModeData::GetPlacement() {
  if (abs(m_nXPT) > ::GetSystemMetrics(SM_CXVIRTUALSCREEN) || abs(m_nYPT) > ::GetSystemMetrics(SM_CYVIRTUALSCREEN))
    m_nXPT = m_nYPT = 0;
  return CPoint(m_nXPT, m_nYPT);
}

void CQTModeData::SetSize(int cx, int cy) {
  m_nCX = cx < kMinSize ? 0 : cx;
  m_nCY = cy < kMinSize ? 0 : cy;
}

CString CQTModeData::Join(const std::vector<CString>& list) {
  CString out;
  for (size_t i = 0; i < list.size(); i++) {
    if (i) out += ",";
    out += list[i];
  }
  return out;
}

void CQTModeData::Split(LPCSTR lpszText, std::vector<CString>& list) {
  list.clear();
  if (!lpszText) return;
  const char* p = lpszText;
  while (*p) {
    const char* e = strchr(p, ',');
    const size_t n = e ? static_cast<size_t>(e - p) : strlen(p);
    if (n) list.emplace_back(CString(p, static_cast<int>(n)));
    if (!e) break;
    p = e + 1;
  }
}

CString CQTModeData::ToXml() const {
  CString xml, line;
  line.Format("<QTModeData Index='%d' >\n", m_nIndex);
  xml += line;
  line.Format(
      "\t<Normal DblClk='%d' ShowCom='%d' RBtnDel='%d' LockMatchPrice='%d' SpreadOrder='%d' SpreadPt='%d' "
      "SpreadNum='%d' SideBar='%d' TopMost='%d' Vol='%s' FiveCenter='%d' />\n",
      m_nDblClk, m_nShowCom, m_nRBtnDel, m_nLockMatchPrice, m_nSpreadOrder, m_nSpreadPt, m_nSpreadNum, m_nSideBar,
      m_nTopMost, (LPCSTR)m_vol.ToString(), m_nFiveCenter);
  xml += line;
  line.Format(
      "\t<LastStock LastDeal='%d' LastProdID='%s' LastVol='%d' LastOffset='%d' LastCond='%d' LastTT='%d' "
      "LastOT='%d' />\n",
      m_nLastDeal, (LPCSTR)Esc(m_strLastProdID), m_nLastVol, m_nLastOffset, m_nLastCond, m_nLastTT, m_nLastOT);
  xml += line;
  line.Format("\t<Key Enable='%d' Check='%s' />\n", m_nKeyEnable, (LPCSTR)m_check.ToString());
  xml += line;
  line.Format("\t<DLG Show='%d' XPT='%d' YPT='%d' CX='%d' CY='%d' />\n", m_nShow, m_nXPT, m_nYPT, m_nCX, m_nCY);
  xml += line;
  line.Format("\t<ColorSet FontSize='%d' >\n", m_nFontSize);
  xml += line;
  CUIntArray2 colors;
  colors.FromString(m_strColors);
  for (int k = 0; k < kColorItems && 3 * k + 2 < colors.GetSize(); k++) {
    line.Format("\t\t<Item Index='%d' BKColor='%d' FnColor='%d' />\n", static_cast<int>(colors[3 * k + 2]),
                static_cast<int>(colors[3 * k]), static_cast<int>(colors[3 * k + 1]));
    xml += line;
  }
  xml += "\t</ColorSet>\n";
  line.Format("\t<FiveProd ProdID='%s' />\n", (LPCSTR)Esc(GetFiveProdText()));
  xml += line;
  line.Format("\t<ProdList ProdID='%s' />\n", (LPCSTR)Esc(Join(m_prodList)));
  xml += line;
  line.Format(
      "\t<ClearSetting StockVol='%d' FutureVol='%d' OptionVol='%d' StockClear='%d' FutureClear='%d' "
      "OptionClear='%d' />\n",
      m_nStockVol, m_nFutureVol, m_nOptionVol, m_nStockClear, m_nFutureClear, m_nOptionClear);
  xml += line;
  xml += "</QTModeData>\n";
  return xml;
}

bool CQTModeData::ApplyElement(const pugi::xml_node& e) {
  if (const pugi::xml_node n = e.child("Normal")) {
    if (!Read16(n, "DblClk", m_nDblClk) || !Read16(n, "ShowCom", m_nShowCom) || !Read16(n, "RBtnDel", m_nRBtnDel) ||
        !Read16(n, "LockMatchPrice", m_nLockMatchPrice) || !Read16(n, "SpreadOrder", m_nSpreadOrder) ||
        !Read16(n, "SpreadPt", m_nSpreadPt) || !Read16(n, "SpreadNum", m_nSpreadNum) ||
        !Read16(n, "SideBar", m_nSideBar) || !Read16(n, "TopMost", m_nTopMost))
      return false;
    ReadList(n, "Vol", m_vol);
    if (!Read16(n, "FiveCenter", m_nFiveCenter)) return false;
  }
  if (const pugi::xml_node n = e.child("LastStock")) {
    if (!Read16(n, "LastDeal", m_nLastDeal)) return false;
    ReadText(n, "LastProdID", m_strLastProdID);
    if (!Read16(n, "LastVol", m_nLastVol) || !Read16(n, "LastOffset", m_nLastOffset) ||
        !Read16(n, "LastCond", m_nLastCond) || !Read16(n, "LastTT", m_nLastTT) || !Read16(n, "LastOT", m_nLastOT))
      return false;
  }
  if (const pugi::xml_node n = e.child("Key")) {
    if (!Read16(n, "Enable", m_nKeyEnable)) return false;
    ReadList(n, "Check", m_check);
  }
  if (const pugi::xml_node n = e.child("DLG")) {
    if (!Read16(n, "Show", m_nShow)) return false;
    // The placement is read as a whole: one bad value puts all four back to 0.
    int x = m_nXPT, y = m_nYPT, cx = m_nCX, cy = m_nCY;
    if (Read16(n, "XPT", x) && Read16(n, "YPT", y) && Read16(n, "CX", cx) && Read16(n, "CY", cy)) {
      m_nXPT = x, m_nYPT = y, m_nCX = cx, m_nCY = cy;
    } else {
      m_nXPT = m_nYPT = m_nCX = m_nCY = 0;
    }
  }
  if (const pugi::xml_node n = e.child("ColorSet")) {
    if (!Read16(n, "FontSize", m_nFontSize)) return false;
    CUIntArray2 colors;
    for (const pugi::xml_node item : n.children()) {
      if (item.type() != pugi::node_element) continue;
      int index = 0;
      if (!Read16(item, "Index", index)) return false;
      colors.Add(static_cast<UINT>(atoi(item.attribute("BKColor").value())));
      colors.Add(static_cast<UINT>(atoi(item.attribute("FnColor").value())));
      colors.Add(static_cast<UINT>(index));
    }
    if (colors.GetSize()) m_strColors = colors.ToString();
  }
  if (const pugi::xml_node n = e.child("FiveProd"))
    if (const pugi::xml_attribute a = n.attribute("ProdID")) SetFiveProdText(a.value());
  if (const pugi::xml_node n = e.child("ProdList"))
    if (const pugi::xml_attribute a = n.attribute("ProdID")) SetProdText(a.value(), 0);
  if (const pugi::xml_node n = e.child("ClearSetting")) {
    ReadAtoi(n, "StockVol", m_nStockVol);
    ReadAtoi(n, "FutureVol", m_nFutureVol);
    ReadAtoi(n, "OptionVol", m_nOptionVol);
    ReadAtoi(n, "StockClear", m_nStockClear);
    ReadAtoi(n, "FutureClear", m_nFutureClear);
    ReadAtoi(n, "OptionClear", m_nOptionClear);
  }
  return true;
}

void CQTModeData::ApplyOldForm(int nSlot, const CXmlDoc& doc) {
  // <QTBar Slot Visible Left Top Symbol/>, slots numbered from 1.
  for (const pugi::xpath_node& x : doc.SelectNodes("/Result/QTBar")) {
    const pugi::xml_node n = x.node();
    int slot = 0;
    if (!CXmlUtil::GetAttrInt(n, "Slot", slot) || slot != nSlot + 1) continue;
    int left = 0, top = 0;
    CXmlUtil::GetAttrInt(n, "Left", left);
    CXmlUtil::GetAttrInt(n, "Top", top);
    SetPlacement(left, top);
    ReadText(n, "Symbol", m_strLastProdID);
  }
}

BOOL CQTModeData::LoadFrom(int nSlot, const CXmlDoc& doc) {
  m_nIndex = nSlot;
  ApplyOldForm(nSlot, doc);
  for (const pugi::xpath_node& x : doc.SelectNodes("/Result/QTModeData")) {
    const pugi::xml_node n = x.node();
    if (!n.attribute("Index")) return FALSE;
    int index = 0;
    if (!Read16(n, "Index", index)) return FALSE;
    if (index == nSlot && !ApplyElement(n)) return FALSE;
  }
  return TRUE;
}
