/*
 * Turns one JSON text into a message whose record holds the fields found in it. The message is
 * made from the raw text first, so a text that does not parse still comes back as a message, with
 * its record untouched. Each field is then read on its own through small helpers that give a
 * default for a missing or wrongly typed value, so one bad field does not stop the rest.
 */
#include "HobbMsgJson.h"

#include <json/json.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ResText.h"

namespace {

const UINT kIdsSell = 64131;  // BSType 2
const UINT kIdsBuy = 64132;   // BSType 1
const UINT kIdsLabelPlain = 64119;
const UINT kIdsLabelWS = 62999;

// The root is const on purpose: a missing name then yields a shared null value and adds nothing to
// the document. A number is not turned into text; it gives an empty string.
CString Text(const Json::Value& root, const char* name) {
  const Json::Value& v = root[name];
  return v.isString() ? CString(v.asCString()) : CString();
}

// A number sent in quotes is a string to the parser, so it counts as missing.
double Number(const Json::Value& root, const char* name) {
  const Json::Value& v = root[name];
  return v.isNumeric() ? v.asDouble() : StrategyStoreData::kNoValue;
}

// "a-b": both parts, trimmed; FALSE without a "-".
BOOL SplitPair(const CString& text, CString& first, CString& second) {
  // The first dash splits, so "20-30-40" gives "20" and "30-40".
  const int dash = text.Find('-');
  if (dash < 0) return FALSE;
  first = text.Left(dash);
  second = text.Mid(dash + 1);
  first.Trim();
  second.Trim();
  return TRUE;
}

}  // namespace

std::shared_ptr<CHobbMsg> ParseHobbMsgJson(LPCSTR lpszText) {
  auto msg = std::make_shared<CHobbMsg>(lpszText);
  const std::string text = lpszText ? lpszText : "";
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  // The object test must come before the field reads: looking up a name in a JSON array or a plain
  // value is an error in the library.
  if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject())
    return msg;

  StrategyStoreData& r = *msg->GetRecord();
  r.strSymbol = Text(root, "Symbol");
  r.strSensorID = Text(root, "SensorID");
  CString first, second;
  if (SplitPair(Text(root, "Time"), first, second)) {
    r.nTime[0] = std::atoi(first);
    r.nTime[1] = std::atoi(second);
  }
  const struct {
    const char* name;
    double StrategyStoreData::*field;
  } numbers[] = {{"Price", &StrategyStoreData::dPrice},
                 {"TotalVol", &StrategyStoreData::dTotalVol},
                 {"Vol", &StrategyStoreData::dVol},
                 {"Ratio", &StrategyStoreData::dRatio},
                 {"RatioChange", &StrategyStoreData::dRatioChange},
                 {"PreClose", &StrategyStoreData::dPreClose},
                 {"Bid", &StrategyStoreData::dBid},
                 {"Ask", &StrategyStoreData::dAsk},
                 {"CurrentK_Volume", &StrategyStoreData::dCurrentKVolume},
                 {"Uplimit", &StrategyStoreData::dUpLimit},
                 {"Downlimit", &StrategyStoreData::dDownLimit}};
  for (const auto& n : numbers) r.*n.field = Number(root, n.name);
  r.strMsg = Text(root, "Msg");
  const double bs = Number(root, "BSType");
  if (bs == 1) r.strBSType = LoadText(kIdsBuy);
  else if (bs == 2) r.strBSType = LoadText(kIdsSell);
  const Json::Value& ws = root["WS"];
  // The fraction is cut off before the label is chosen, so 0.5 counts as 0.
  if (ws.isNumeric()) {
    r.nWS = static_cast<int>(ws.asDouble());
    r.strLabel = LoadText(r.nWS == 0 ? kIdsLabelPlain : kIdsLabelWS);
  }
  if (SplitPair(Text(root, "TriggerTime_ms"), first, second)) {
    r.nTriggerTime[0] = std::atoi(first);
    // The last three digits are dropped: 93015250 gives 93015. The value is read as 64 bits and
    // narrowed only after the division.
    r.nTriggerTime[1] = static_cast<int>(std::atoll(second) / 1000);
  }
  const Json::Value& g = root["GIndex"];
  if (g.isNumeric()) r.nGIndex = static_cast<int>(g.asDouble());
  return msg;
}
