/*
 * Holds the trade price settings with their product safety settings and moves them to and from an
 * XML file. SaveFile writes the text that ToXml builds; LoadFile parses a file and hands its text
 * to FromXml, which fills a copy and assigns it back only at the end. The price setting owns one
 * safety object for its whole life, so copying and comparing go through that object's contents,
 * not its pointer. CheckProduct answers from the two product lists held there.
 */
#include "TradeSetting.h"

#include "XmlDoc.h"
#include "XmlUtil.h"
#include "ZephLog.h"
#include "TradeTexts.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Order and letter case both count here: {A, B} and {B, A} are different, although Listed would
// find the same IDs in either.
bool SameArray(const CStringArray& a, const CStringArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Ignores letter case, so an ID typed in lower case still matches its upper-case entry.
BOOL Listed(const CStringArray& ar, LPCSTR lpszID) {
  for (INT_PTR i = 0; i < ar.GetSize(); ++i)
    if (ar[i].CompareNoCase(lpszID) == 0) return TRUE;
  return FALSE;
}

// A missing or unreadable attribute leaves nValue as it was, so a file lacking some attributes
// still loads and keeps the current numbers for them.
void ReadInt(pugi::xml_node node, LPCSTR lpszName, int& nValue) {
  int n = 0;
  if (CXmlUtil::GetAttrInt(node, lpszName, n)) nValue = n;
}

void ReadList(pugi::xml_node node, LPCSTR lpszName, CStringArray& ar) {
  // Unlike ReadInt, this starts from nothing: a list with no entries in the file ends up empty
  // instead of keeping its old IDs. It also lets FromXml use one array for both lists without
  // mixing them.
  ar.RemoveAll();
  for (pugi::xml_node item = node.child(lpszName); item; item = item.next_sibling(lpszName)) {
    CString id;
    // Entries without an ID are skipped and don't use up room. Once MAX_PRODUCTS IDs are in, later
    // ones are dropped. Duplicates are kept and do count.
    if (CXmlUtil::GetAttrText(item, "ID", id) && !id.IsEmpty() && ar.GetSize() < CTradeSafeSetting::MAX_PRODUCTS)
      ar.Add(id);
  }
}

void WriteList(CString& xml, LPCSTR lpszName, const CStringArray& ar) {
  for (INT_PTR i = 0; i < ar.GetSize(); ++i) {
    CString line;
    // IDs are free text, so they are escaped; a quote or ampersand in one would otherwise break
    // the attribute and the whole file with it.
    line.Format("  <%s ID=\"%s\"/>\n", lpszName, static_cast<LPCSTR>(CXmlUtil::Escape(ar[i])));
    xml += line;
  }
}

}  // namespace

CTradeSafeSetting& CTradeSafeSetting::operator=(const CTradeSafeSetting& other) {
  if (this == &other) return *this;
  m_nStockSwitch = other.m_nStockSwitch;
  m_nFutSwitch = other.m_nFutSwitch;
  m_nStockLimit1 = other.m_nStockLimit1;
  m_nFutLimit = other.m_nFutLimit;
  m_nStockLimit2 = other.m_nStockLimit2;
  m_nStockOption = other.m_nStockOption;
  m_nFutOption = other.m_nFutOption;
  // CStringArray has no usable assignment operator, so the lists need Copy, which replaces the old
  // contents. A field added to the class must be added here and in operator== by hand.
  m_arNoProd.Copy(other.m_arNoProd);
  m_arUseProd.Copy(other.m_arUseProd);
  return *this;
}

bool CTradeSafeSetting::operator==(const CTradeSafeSetting& o) const {
  return m_nStockSwitch == o.m_nStockSwitch && m_nFutSwitch == o.m_nFutSwitch && m_nStockLimit1 == o.m_nStockLimit1 &&
         m_nFutLimit == o.m_nFutLimit && m_nStockLimit2 == o.m_nStockLimit2 && m_nStockOption == o.m_nStockOption &&
         m_nFutOption == o.m_nFutOption && SameArray(m_arNoProd, o.m_arNoProd) && SameArray(m_arUseProd, o.m_arUseProd);
}

// Returns an empty string when the product passes, otherwise the text to show. The switches are
// bits and can both be set; the blocked list is asked first, so an ID on both lists is refused
// with the first text. With STOCK_SW_ALLOWED_ONLY set and an empty allowed list, every product is
// refused. A null ID is looked up as an empty one.
CString CTradeSafeSetting::CheckProduct(LPCSTR lpszSymbolID) const {
  CString id(lpszSymbolID ? lpszSymbolID : "");
  if ((m_nStockSwitch & STOCK_SW_BLOCKED) && Listed(m_arNoProd, id)) return TradeText(52705);
  if ((m_nStockSwitch & STOCK_SW_ALLOWED_ONLY) && !Listed(m_arUseProd, id)) return TradeText(52706);
  return CString();
}

CTradePriceSetting::CTradePriceSetting() : m_safe(std::make_unique<CTradeSafeSetting>()) {
  // A plain pointer to the object that m_safe owns; it must never be deleted through this pointer.
  m_pSafeSetting = m_safe.get();
}

// Runs the default constructor first because operator= writes into *m_safe, which must already
// exist.
CTradePriceSetting::CTradePriceSetting(const CTradePriceSetting& other) : CTradePriceSetting() { *this = other; }

CTradePriceSetting::~CTradePriceSetting() = default;

CTradePriceSetting& CTradePriceSetting::operator=(const CTradePriceSetting& other) {
  if (this == &other) return *this;
  m_nToBarMode = other.m_nToBarMode;
  m_nSecondMode = other.m_nSecondMode;
  m_nAfterStock = other.m_nAfterStock;
  m_nAfterFutures = other.m_nAfterFutures;
  m_nAfterHK = other.m_nAfterHK;
  for (int i = 0; i < KIND_COUNT; ++i) m_types[i] = other.m_types[i];
  m_nSplitOdd = other.m_nSplitOdd;
  m_nSplitOddVol = other.m_nSplitOddVol;
  m_nPriceToOrder = other.m_nPriceToOrder;
  // Our own safety object keeps its address: the sheets hold it.
  *m_safe = *other.m_safe;
  m_pSafeSetting = m_safe.get();
  return *this;
}

bool CTradePriceSetting::operator==(const CTradePriceSetting& o) const {
  for (int i = 0; i < KIND_COUNT; ++i)
    if (!(m_types[i] == o.m_types[i])) return false;
  return m_nToBarMode == o.m_nToBarMode && m_nSecondMode == o.m_nSecondMode && m_nAfterStock == o.m_nAfterStock &&
         m_nAfterFutures == o.m_nAfterFutures && m_nAfterHK == o.m_nAfterHK && m_nSplitOdd == o.m_nSplitOdd &&
         m_nSplitOddVol == o.m_nSplitOddVol && m_nPriceToOrder == o.m_nPriceToOrder && *m_safe == *o.m_safe;
}

// Gives null for a kind outside 0 to KIND_COUNT - 1, which FromXml uses to skip kinds it doesn't
// know. The pointer goes into this object's own array and is good only as long as the object
// lives.
CTPSettingType* CTradePriceSetting::GetTPSettingType(int nKind) {
  return nKind >= 0 && nKind < KIND_COUNT ? &m_types[nKind] : nullptr;
}

const CTPSettingType* CTradePriceSetting::GetTPSettingType(int nKind) const {
  return nKind >= 0 && nKind < KIND_COUNT ? &m_types[nKind] : nullptr;
}

// The element and attribute names must stay the same as those FromXml reads. A name changed on one
// side only raises no error: the value is just not picked up on loading.
CString CTradePriceSetting::ToXml() const {
  CString xml = CXmlUtil::GetDeclaration();
  xml += "\n<TradeSetting>\n";
  CString line;
  line.Format(" <Price ToBar=\"%d\" Second=\"%d\" AfterStock=\"%d\" AfterFutures=\"%d\" AfterHK=\"%d\" SplitOdd=\"%d\""
              " SplitOddVol=\"%d\" PriceToOrder=\"%d\">\n",
              m_nToBarMode, m_nSecondMode, m_nAfterStock, m_nAfterFutures, m_nAfterHK, m_nSplitOdd, m_nSplitOddVol,
              m_nPriceToOrder);
  xml += line;
  for (int i = 0; i < KIND_COUNT; ++i) {
    line.Format("  <Kind ID=\"%d\" RTBS=\"%d\" BarPrice=\"%d\" ShowRT=\"%d\"/>\n", i, m_types[i].GetRTBSType(),
                m_types[i].GetBarPriceType(), m_types[i].GetShowBarRTPrice());
    xml += line;
  }
  xml += " </Price>\n";
  const CTradeSafeSetting& s = *m_safe;
  line.Format(" <Safe StockSwitch=\"%d\" FutSwitch=\"%d\" StockLimit1=\"%d\" FutLimit=\"%d\" StockLimit2=\"%d\""
              " StockOption=\"%d\" FutOption=\"%d\">\n",
              s.m_nStockSwitch, s.m_nFutSwitch, s.m_nStockLimit1, s.m_nFutLimit, s.m_nStockLimit2, s.m_nStockOption,
              s.m_nFutOption);
  xml += line;
  CStringArray ar;
  s.GetArNoProd(ar);
  WriteList(xml, "NoProd", ar);
  s.GetArUseProd(ar);
  WriteList(xml, "UseProd", ar);
  xml += " </Safe>\n</TradeSetting>\n";
  return xml;
}

// Returns FALSE for null, unparsable text or another root element, with this object unchanged. A
// missing Price or Safe element is no failure; that group keeps its current values.
BOOL CTradePriceSetting::FromXml(LPCSTR lpszXml) {
  CXmlDoc doc;
  if (!lpszXml || !doc.LoadStringA(lpszXml)) return FALSE;
  pugi::xml_node root = doc.GetRoot();
  if (!root || CString(root.name()) != "TradeSetting") return FALSE;
  // Read into a copy: a file read halfway changes nothing.
  CTradePriceSetting read(*this);
  if (pugi::xml_node price = root.child("Price")) {
    ReadInt(price, "ToBar", read.m_nToBarMode);
    ReadInt(price, "Second", read.m_nSecondMode);
    ReadInt(price, "AfterStock", read.m_nAfterStock);
    ReadInt(price, "AfterFutures", read.m_nAfterFutures);
    ReadInt(price, "AfterHK", read.m_nAfterHK);
    ReadInt(price, "SplitOdd", read.m_nSplitOdd);
    ReadInt(price, "SplitOddVol", read.m_nSplitOddVol);
    ReadInt(price, "PriceToOrder", read.m_nPriceToOrder);
    for (pugi::xml_node kind = price.child("Kind"); kind; kind = kind.next_sibling("Kind")) {
      int id = -1;
      // A Kind with no readable ID, or one out of range, is passed over and the rest still load.
      // If an ID occurs twice, the later values win.
      CTPSettingType* type = CXmlUtil::GetAttrInt(kind, "ID", id) ? read.GetTPSettingType(id) : nullptr;
      if (!type) continue;
      // n starts as the current value, so a missing attribute sets the same value again. A Kind
      // with only BarPrice changes just that one.
      int n = type->GetRTBSType();
      ReadInt(kind, "RTBS", n);
      type->SetRTBSType(n);
      n = type->GetBarPriceType();
      ReadInt(kind, "BarPrice", n);
      type->SetBarPriceType(n);
      n = type->GetShowBarRTPrice();
      ReadInt(kind, "ShowRT", n);
      type->SetShowBarRTPrice(n);
    }
  }
  if (pugi::xml_node safe = root.child("Safe")) {
    CTradeSafeSetting& s = *read.m_safe;
    ReadInt(safe, "StockSwitch", s.m_nStockSwitch);
    ReadInt(safe, "FutSwitch", s.m_nFutSwitch);
    ReadInt(safe, "StockLimit1", s.m_nStockLimit1);
    ReadInt(safe, "FutLimit", s.m_nFutLimit);
    ReadInt(safe, "StockLimit2", s.m_nStockLimit2);
    ReadInt(safe, "StockOption", s.m_nStockOption);
    ReadInt(safe, "FutOption", s.m_nFutOption);
    CStringArray ar;
    ReadList(safe, "NoProd", ar);
    s.SetArNoProd(ar);
    ReadList(safe, "UseProd", ar);
    s.SetArUseProd(ar);
  }
  *this = read;
  // TRUE means the root element was right, not that any value was found in it.
  return TRUE;
}

BOOL CTradePriceSetting::LoadFile(LPCSTR lpszPath) {
  CXmlDoc doc;
  if (!lpszPath || !doc.LoadFile(lpszPath)) {
    // A file that doesn't exist is an ordinary case, with no log line and no renaming. Any other
    // load error gets the file renamed, so the next load doesn't meet it again.
    if (doc.GetLoadError() != CXmlDoc::errNoFile && lpszPath) {
      Log()(8).Write("CTradePriceSetting::LoadFile - %s cannot be read; set aside, the defaults stand", lpszPath);
      CXmlUtil::RenameAside(lpszPath);
    }
    return FALSE;
  }
  CString xml;
  // The file parsed as XML, but its root may still be wrong. FromXml changes nothing when it
  // fails, so the values held before the call remain.
  if (!doc.GetXml(xml) || !FromXml(xml)) {
    Log()(8).Write("CTradePriceSetting::LoadFile - %s is no trade setting; set aside, the defaults stand", lpszPath);
    CXmlUtil::RenameAside(lpszPath);
    return FALSE;
  }
  return TRUE;
}

BOOL CTradePriceSetting::SaveFile(LPCSTR lpszPath) const {
  if (!lpszPath || !*lpszPath) return FALSE;
  const CString xml = ToXml();
  // The length leaves out the closing zero, so none ends up in the file.
  if (!CXmlUtil::WriteFileAtomic(lpszPath, static_cast<LPCSTR>(xml), static_cast<DWORD>(xml.GetLength()))) {
    Log()(8).Write("CTradePriceSetting::SaveFile - %s cannot be written", lpszPath);
    return FALSE;
  }
  return TRUE;
}
