// Real-time message objects: the factory, the sensor record's conversions and
// what a malformed text leaves.
#include <gtest/gtest.h>

#include <RTMessage.h>

#include <string>

#include "RegionResources.h"

namespace {

// XML texts go through CreateRTMessage, and the tests check the type and record that GetProperty
// hands back. This helper builds a sensor message in which price, time and WS vary while the rest
// stays fixed, so a test can aim at one conversion. The factory's second argument picks the kind
// of message: 2 for sensor messages, 3 for market messages, and 7 stands for a kind it does not
// know.
std::string SensorXml(const std::string& price, const std::string& time, const std::string& ws) {
  return "<HobbMsg Type=\"1\"><SensorID val=\"S1\"/><SensorName val=\"突破\"/><Symbol val=\"2330.TW\"/>"
         "<Time val=\"" + time + "\"/><Price val=\"" + price + "\"/><TotalVol val=\"1200\"/><Vol val=\"5\"/>"
         "<Bid val=\"600.5\"/><Msg val=\"m\"/><BSType val=\"B\"/><TriggerTime val=\" 20240102 - 93000 \"/>"
         "<GIndex val=\"3\"/><WS val=\"" + ws + "\"/></HobbMsg>";
}

TEST(RTMessageTest, SensorMessageFillsTheRecord) {
  zephtest::RegionResourceScope region;
  auto msg = CreateRTMessage(SensorXml("601.5", "20240102-091500", "1").c_str(), 2);
  RTMessageProperty p = msg->GetProperty();
  EXPECT_EQ(p.nType, 1);
  ASSERT_TRUE(p.pRecord);
  const StrategyStoreData& r = *p.pRecord;
  EXPECT_EQ(r.strSensorID, CString("S1"));
  EXPECT_EQ(r.strSensorName, CString("突破"));
  EXPECT_EQ(r.strSymbol, CString("2330.TW"));
  EXPECT_EQ(r.nTime[0], 20240102);
  // The time is split at the dash and each part is read as a decimal number, so 091500 loses its
  // leading zero and becomes 91500.
  EXPECT_EQ(r.nTime[1], 91500);
  EXPECT_EQ(r.nTriggerTime[0], 20240102);
  // The trigger time has spaces at both ends and around its dash, and still splits cleanly.
  EXPECT_EQ(r.nTriggerTime[1], 93000);
  EXPECT_DOUBLE_EQ(r.dPrice, 601.5);
  EXPECT_DOUBLE_EQ(r.dTotalVol, 1200);
  EXPECT_DOUBLE_EQ(r.dBid, 600.5);
  EXPECT_DOUBLE_EQ(r.dAsk, StrategyStoreData::kNoValue);  // missing element: empty
  EXPECT_EQ(r.strBSType, CString("B"));
  EXPECT_EQ(r.nGIndex, 3);
  EXPECT_EQ(r.nWS, 1);
  // The label follows WS: 1 gives this text, and the 0 further down gives another.
  EXPECT_EQ(r.strLabel, zephtest::LoadText(63007));
  EXPECT_EQ(r.nListIndex, -1);
  EXPECT_EQ(r.bShow, 1);

  // An empty price, a time without "-", WS 0.
  auto other = CreateRTMessage(SensorXml("", "091500", "0").c_str(), 2);
  p = other->GetProperty();
  EXPECT_DOUBLE_EQ(p.pRecord->dPrice, StrategyStoreData::kNoValue);
  // Without a dash neither part is read, so 091500 leaves both at 0 rather than landing in one of
  // them.
  EXPECT_EQ(p.pRecord->nTime[0], 0);
  EXPECT_EQ(p.pRecord->nTime[1], 0);
  EXPECT_EQ(p.pRecord->strLabel, zephtest::LoadText(64119));
}

TEST(RTMessageTest, OtherTypesAndBadTexts) {
  // A sensor message of another type resets the record.
  auto three = CreateRTMessage("<HobbMsg Type=\"3\"><SensorID val=\"S1\"/></HobbMsg>", 2);
  RTMessageProperty p = three->GetProperty();
  EXPECT_EQ(p.nType, 3);
  // The type 3 is kept, but the S1 in the text does not reach the record.
  EXPECT_EQ(p.pRecord->strSensorID, CString());
  // Malformed XML: nothing read, nothing escapes.
  auto bad = CreateRTMessage("<HobbMsg Type=\"1\"><Price", 2);
  EXPECT_EQ(bad->Parse(), 0);
  p = bad->GetProperty();
  // The type stays 0 although Type="1" stands before the break. The record pointer is still set,
  // with empty fields.
  EXPECT_EQ(p.nType, 0);
  EXPECT_EQ(p.pRecord->strSymbol, CString());
  // Market messages.
  auto market = CreateRTMessage("<HobbMarketMsg Type=\"1\"/>", 3);
  EXPECT_EQ(market->Parse(), 1);
  EXPECT_EQ(market->GetProperty().nType, 1);
  // A market message has no record, so a caller must test the pointer before using it.
  EXPECT_FALSE(market->GetProperty().pRecord);
  EXPECT_EQ(CreateRTMessage("<Other/>", 3)->GetProperty().nType, 0);
  // Any other factory type: the plain message, property 0.
  auto plain = CreateRTMessage("<HobbMsg Type=\"1\"/>", 7);
  EXPECT_EQ(plain->Parse(), 0);
  EXPECT_EQ(plain->GetProperty().nType, 0);
  // The plain message parses nothing but keeps its text unchanged.
  EXPECT_EQ(plain->GetText(), CString("<HobbMsg Type=\"1\"/>"));
}

}  // namespace
