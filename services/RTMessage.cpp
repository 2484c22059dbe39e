/*
 * Turns the XML texts of real-time messages into typed objects. CreateRTMessage picks the class
 * from the type number and only stores the text; parsing happens in Parse, which GetProperty calls
 * each time. A sensor message copies the "val" attributes of its child elements into m_fields, and
 * Fill converts those into the shared StrategyStoreData record.
 */
#include "RTMessage.h"

#include <cstdlib>

#include "XmlDoc.h"
#include "XmlUtil.h"
#include "ZephLog.h"
#include "ResText.h"

namespace {

const UINT kIdsLabelWS = 63007;
const UINT kIdsLabelPlain = 64119;

// These are the element names looked up in Parse, and their order must match the enum below: Fill
// reads each text by that index.
const char* const kFieldNames[CHobbMsg::kFieldCount] = {
    "SensorID", "SensorName", "Symbol",          "Time",    "Price",     "TotalVol", "Vol",
    "Ratio",    "RatioChange", "PreClose",       "Bid",     "Ask",       "CurrentK_Volume",
    "Uplimit",  "Downlimit",  "Msg",             "BSType",  "TriggerTime", "GIndex", "WS"};
enum { kSensorID, kSensorName, kSymbol, kTime, kPrice, kTotalVol, kVol, kRatio, kRatioChange, kPreClose, kBid, kAsk,
       kCurrentKVolume, kUplimit, kDownlimit, kMsg, kBSType, kTriggerTime, kGIndex, kWS };

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The root's "Type"; FALSE when the text is no XML with that root.
BOOL ReadType(const CString& text, LPCSTR root, CXmlDoc& doc, pugi::xml_node& node, int& type) {
  if (!doc.LoadStringA(text)) return FALSE;
  // The node belongs to doc, so the caller supplies the document and must keep it as long as it
  // uses the node.
  node = doc.SelectSingleNode(root);
  if (!node) return FALSE;
  // The caller's type is written only on success; a failed read leaves its earlier value.
  int t = 0;
  if (!CXmlUtil::GetAttrInt(node, "Type", t)) return FALSE;
  type = t;
  return TRUE;
}

double Number(const CString& text) {
  CString t = text;
  t.Trim();
  // A blank text gives kNoValue, so a value that was not sent stays distinct from a real 0.
  return t.IsEmpty() ? StrategyStoreData::kNoValue : std::atof(t);
}

int Whole(const CString& text) {
  CString t = text;
  t.Trim();
  return t.IsEmpty() ? 0 : std::atoi(t);
}

// "left-right" into two numbers; without "-" the values stay.
void TimePair(const CString& text, int (&out)[2]) {
  // Splits at the first dash: "930-1015" gives 930 and 1015, while "930" changes nothing.
  const int dash = text.Find('-');
  if (dash < 0) return;
  CString left = text.Left(dash), right = text.Mid(dash + 1);
  left.Trim();
  right.Trim();
  out[0] = std::atoi(left);
  out[1] = std::atoi(right);
}

}  // namespace

RTMessageProperty CHobbMarketMsg::GetProperty() {
  Parse();
  RTMessageProperty p;
  p.nType = m_nType;
  return p;
}

int CHobbMarketMsg::Parse() {
  CXmlDoc doc;
  pugi::xml_node node;
  return ReadType(m_strText, "HobbMarketMsg", doc, node, m_nType) ? 1 : 0;
}

// The record is made once and shared: whoever holds the pointer from GetProperty sees what a later
// Parse writes into it.
CHobbMsg::CHobbMsg(LPCSTR lpszText) : CRTMessage(lpszText), m_pRecord(std::make_shared<StrategyStoreData>()) {}

LPCSTR CHobbMsg::FieldName(int i) { return i >= 0 && i < kFieldCount ? kFieldNames[i] : ""; }

RTMessageProperty CHobbMsg::GetProperty() {
  Parse();
  RTMessageProperty p;
  p.nType = m_nType;
  p.pRecord = m_pRecord;
  return p;
}

int CHobbMsg::Parse() {
  CXmlDoc doc;
  pugi::xml_node node;
  if (!ReadType(m_strText, "HobbMsg", doc, node, m_nType)) {
    *m_pRecord = StrategyStoreData();
    Log()(256).Write("StragegyStoreData: Parser Occurred Exception");
    return 0;
  }
  if (m_nType == 1) {
    for (int i = 0; i < kFieldCount; ++i) {
      // Emptied first, so an element absent from this text does not keep an older value.
      m_fields[i].Empty();
      if (pugi::xml_node f = node.child(kFieldNames[i])) CXmlUtil::GetAttrText(f, "val", m_fields[i]);
    }
  } else {
    *m_pRecord = StrategyStoreData();
  }
  Log()(256).Write("StragegyStoreData: SensorID = %s, SensorName = %s, Symbol = %s, Time = %s, ",
                   (LPCSTR)m_fields[kSensorID], (LPCSTR)m_fields[kSensorName], (LPCSTR)m_fields[kSymbol],
                   (LPCSTR)m_fields[kTime]);
  Fill();
  return 1;
}

void CHobbMsg::Fill() {
  StrategyStoreData& r = *m_pRecord;
  r.strSensorID = m_fields[kSensorID];
  r.strSensorName = m_fields[kSensorName];
  r.strSymbol = m_fields[kSymbol];
  TimePair(m_fields[kTime], r.nTime);
  r.dPrice = Number(m_fields[kPrice]);
  r.dTotalVol = Number(m_fields[kTotalVol]);
  r.dVol = Number(m_fields[kVol]);
  r.dRatio = Number(m_fields[kRatio]);
  r.dRatioChange = Number(m_fields[kRatioChange]);
  r.dPreClose = Number(m_fields[kPreClose]);
  r.dBid = Number(m_fields[kBid]);
  r.dAsk = Number(m_fields[kAsk]);
  r.dCurrentKVolume = Number(m_fields[kCurrentKVolume]);
  r.dUpLimit = Number(m_fields[kUplimit]);
  r.dDownLimit = Number(m_fields[kDownlimit]);
  r.strMsg = m_fields[kMsg];
  r.strBSType = m_fields[kBSType];
  r.nWS = Whole(m_fields[kWS]);
  // Any nonzero WS value, not just 1, selects the first label; a blank one counts as 0.
  r.strLabel = LoadText(r.nWS != 0 ? kIdsLabelWS : kIdsLabelPlain);
  TimePair(m_fields[kTriggerTime], r.nTriggerTime);
  r.nGIndex = Whole(m_fields[kGIndex]);
}

// The type given here only chooses the class; the "Type" attribute read by Parse is a separate
// number.
std::shared_ptr<CRTMessage> CreateRTMessage(LPCSTR lpszText, int nType) {
  if (nType == 2) return std::make_shared<CHobbMsg>(lpszText);
  if (nType == 3) return std::make_shared<CHobbMarketMsg>(lpszText);
  return std::make_shared<CRTMessage>(lpszText);
}
