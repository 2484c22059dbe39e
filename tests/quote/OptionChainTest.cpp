// The option chain board: its index (contracts, expiries, strikes, the
// at-the-money row) as tables, its settings record's keys and symbol rules,
// and the pane over the scenario market's TXO series: the chain, the
// visible rows' subscription, the display modes and the change marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/PrintedWindow.h"
#include "../workspace/EntitleExchanges.h"
#include "../workspace/FakeStockMgr.h"
#include "../workspace/PageModelFixture.h"
#include "../workspace/ScenarioPageFixture.h"
#include "DialogDriver.h"
#include "OptionChain.h"
#include "Order.h"
#include "OptionModeData.h"
#include "OptionQuotePanes.h"
#include "OptionReportQuoteWnd.h"
#include "PageDoc.h"
#include "PaneFrame.h"
#include "TickChild.h"
#include "OptionPaneWnd.h"
#include "OptionSettingSheet.h"
#include "RegionResources.h"
#include "QuoteDataBuf.h"
#include "VeltProxy.h"
#include "zephExcelAp.h"
#include "KorrProxy.h"
#include "StockMgr.h"

namespace {

using pagetest::LoadText;
using pagetest::SaveText;

// ---- the index

TEST(OptionChainRules, ContractKeys) {
  const struct {
    const char* text;
    BOOL ok, tooLong;
    int year;
    const char *month, *strike, *week;
    int call;
  } cases[] = {
      {"V1=2024;V2=7;V3=22000;V4=C;V5=W;V6=6", TRUE, FALSE, 2024, "07", "22000", "W6", 1},
      {"V1=2024;V2=07;V3=95.5;V4=p;V5=W;V6=2", TRUE, FALSE, 2024, "07", "95.5", "W2", 0},
      {"V1=2024;V2=07;V3=100;V4=c", TRUE, FALSE, 2024, "07", "100", "W6", 1},  // no V5/V6: monthly
      {"V1=2024;V2=07;V3=100", FALSE, FALSE, 0, "", "", "", 0},                 // no V4
      {"V2=07;V3=100;V4=C", FALSE, FALSE, 0, "", "", "", 0},                    // no V1
      {"V1=2024;V2=07;V3=123456789;V4=C", FALSE, TRUE, 0, "", "", "", 0},       // strike over 8
      {"V1=2024;V2=07;V3=100;V4=C;V5=WW;V6=123", FALSE, TRUE, 0, "", "", "", 0},  // week over 4
  };
  for (const auto& c : cases) {
    COptionContractKey key;
    BOOL tooLong = FALSE;
    EXPECT_EQ(COptionChainIndex::ParseContractKey(c.text, &key, &tooLong), c.ok) << c.text;
    EXPECT_EQ(tooLong, c.tooLong) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(key.year, c.year) << c.text;
    EXPECT_STREQ(key.month, c.month) << c.text;
    EXPECT_STREQ(key.strike, c.strike) << c.text;
    EXPECT_STREQ(key.week, c.week) << c.text;
    EXPECT_EQ(key.isCall, c.call) << c.text;
  }
  // 0: b below a, 1 equal, 2 above; decimals at the longer scale.
  const struct {
    const char *a, *b;
    int r;
  } strikes[] = {{"100", "95.5", 0}, {"95.5", "100", 2}, {"100.0", "100", 1}, {"1000", "100", 0}, {"22000", "22100", 2}};
  for (const auto& s : strikes) EXPECT_EQ(COptionChainIndex::CompareStrikeTexts(s.a, s.b), s.r) << s.a << " " << s.b;
}

// A source of record-3 texts by id.
COptionChainIndex::Record3Source Source(const std::map<std::string, std::string>& texts) {
  return [texts](const CString& id, CString& text) {
    auto it = texts.find(static_cast<LPCSTR>(id));
    if (it == texts.end()) return FALSE;
    text = it->second.c_str();
    return TRUE;
  };
}

TEST(OptionChainRules, ExpiriesStrikesAndPlaceholders) {
  COptionChainIndex index;
  CStringArray ids;
  std::map<std::string, std::string> texts = {
      {"A08C100", "V1=2024;V2=08;V3=100;V4=C;V5=W;V6=6"},   {"A07C100", "V1=2024;V2=07;V3=100;V4=C;V5=W;V6=6"},
      {"A07P100", "V1=2024;V2=07;V3=100;V4=P;V5=W;V6=6"},   {"A07C95", "V1=2024;V2=07;V3=95.5;V4=C;V5=W;V6=6"},
      {"A07C1000", "V1=2024;V2=07;V3=1000;V4=C;V5=W;V6=6"}, {"W2C100", "V1=2024;V2=07;V3=100.0;V4=C;V5=W;V6=2"},
      {"BADROW", "V1=2024;V2=07;V3=100"},
      {"A_SERIES_ID_OF_TWENTY", "V1=2024;V2=07;V3=100;V4=C"}};
  for (const auto& [id, text] : texts) ids.Add(id.c_str());
  index.BuildChainRows(ids, Source(texts));
  ASSERT_EQ(index.m_arrMonths.GetSize(), 3);
  const char* const expected[] = {"2024/07W2", "2024/07", "2024/08"};
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(COptionChainIndex::EntryText(static_cast<COptionMonthEntry*>(index.m_arrMonths[i])), expected[i]);
  EXPECT_EQ(index.FindRegularMonth(0), 1) << "the first monthly expiry is the default";
  EXPECT_EQ(index.m_nSkippedLong, 1) << "the id of twenty characters";
  // Strikes by value; 100.0 and 100 are one entry.
  ASSERT_EQ(index.m_arrStrikes.GetSize(), 3);
  EXPECT_STREQ(static_cast<COptionStrikeEntry*>(index.m_arrStrikes[0])->strike, "95.5");
  EXPECT_STREQ(static_cast<COptionStrikeEntry*>(index.m_arrStrikes[2])->strike, "1000");
  EXPECT_EQ(static_cast<COptionStrikeEntry*>(index.m_arrStrikes[1])->callRows.GetSize(), 3);

  // The monthly July: three calls, one put; the sort pads the puts with
  // placeholders by strike and orders both sides.
  auto* july = static_cast<COptionMonthEntry*>(index.m_arrMonths[1]);
  index.SortMonthEntry(july, TRUE);
  ASSERT_EQ(july->callRows.GetSize(), 3);
  ASSERT_EQ(july->putRows.GetSize(), 3);
  const char* const order[] = {"95.5", "100", "1000"};
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(RowAt(july->callRows, i)->key.strike, order[i]);
    EXPECT_STREQ(RowAt(july->putRows, i)->key.strike, order[i]);
    EXPECT_EQ(RowAt(july->callRows, i)->state, i);
  }
  EXPECT_STREQ(RowAt(july->putRows, 1)->id, "A07P100");
  EXPECT_EQ(RowAt(july->putRows, 0)->id[0], 0) << "a placeholder";
  EXPECT_EQ(RowAt(july->putRows, 0)->state, -1) << "a placeholder is never subscribed";
  index.SortMonthEntry(july, FALSE);
  EXPECT_STREQ(RowAt(july->callRows, 0)->key.strike, "1000") << "descending";
  // The strike entries' placeholders are freed with the lists (the sanitizer checks).
  index.SortStrikeEntry(static_cast<COptionStrikeEntry*>(index.m_arrStrikes[1]));

  // Only weekly expiries: the default is the first.
  COptionChainIndex weekly;
  CStringArray w;
  w.Add("W2C100");
  weekly.BuildChainRows(w, Source(texts));
  EXPECT_EQ(weekly.FindRegularMonth(0), 0);
}

TEST(OptionChainRules, AtTheMoneyCentringAndHelpers) {
  COptionChainIndex index;
  CStringArray ids;
  std::map<std::string, std::string> texts;
  for (int s = 9990; s <= 10030; s += 10) {
    const std::string id = "C" + std::to_string(s);
    texts[id] = "V1=2024;V2=07;V3=" + std::to_string(s) + ";V4=C";
    ids.Add(id.c_str());
  }
  index.BuildChainRows(ids, Source(texts));
  auto* e = static_cast<COptionMonthEntry*>(index.m_arrMonths[0]);
  index.SortMonthEntry(e, TRUE);
  std::unique_ptr<COptionChain> chain(index.MakeChain(1, 0));
  ASSERT_TRUE(chain);
  // Distances truncate before the absolute value: 10005.7 is 5 from 10000, 4 from 10010.
  const struct {
    double price;
    int row;
  } atm[] = {{10005.7, 2}, {10005.0, 1}, {9000, 0}, {20000, 4}};
  for (const auto& a : atm) EXPECT_EQ(COptionChainIndex::FindAtTheMoneyRow(chain.get(), a.price), a.row) << a.price;
  EXPECT_EQ(COptionChainIndex::FindAtTheMoneyRow(nullptr, 1), -1);
  EXPECT_EQ(COptionChainIndex::CenterTop(23, 10, 25), 15) << "the last page is full";
  EXPECT_EQ(COptionChainIndex::CenterTop(12, 10, 25), 7);
  EXPECT_EQ(COptionChainIndex::CenterTop(1, 10, 25), 0);

  EXPECT_EQ(COptionPaneWnd::LinkedSymbolOfMonth("TXF*", "2027/01"), "TXF202701.TF");
  EXPECT_EQ(COptionPaneWnd::LinkedSymbolOfMonth("TXF", "2027/01"), "");
  // The count at byte 20 (at most 25) limits the numbers read; 0 concerns all.
  unsigned char rec[80] = {};
  const struct {
    int32_t count;
    int16_t numbers[4];
    int asked;
    BOOL in;
  } lists[] = {{3, {4, 5, 6, 9}, 6, TRUE}, {3, {4, 5, 6, 9}, 9, FALSE}, {0, {}, 9, TRUE}, {1, {7}, 7, TRUE}};
  for (const auto& l : lists) {
    std::memset(rec, 0, sizeof rec);
    std::memcpy(rec + 20, &l.count, 4);
    std::memcpy(rec + 24, l.numbers, sizeof l.numbers);
    EXPECT_EQ(COptionPaneWnd::IsFieldInChangeList(rec, l.asked), l.in) << l.count << " " << l.asked;
  }
}

// ---- the settings record

TEST(OptionModeDataRules, SaveLoadCopyAndParams) {
  ModeDataHooks saved = GetModeDataHooks();
  GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
  COptionModeData d;
  EXPECT_EQ(d.GetPaneKind(), 6);
  ASSERT_EQ(d.GetTitleIDArray()->GetSize(), 6);
  EXPECT_EQ((*d.GetTitleIDArray())[2], 48u);
  d.SetParam("TSE.TW|x;y", 0);
  EXPECT_EQ(d.GetSymbolID(), "TSE.TW");
  d.SetParam(";2330.TW", 0);
  EXPECT_EQ(d.GetSymbolID(), "TSE.TW") << "an empty list part changes nothing";
  d.SetParam(",A,B", 0);
  EXPECT_EQ(d.GetSymbolID(), ",A,B") << "a text whose first comma stands first is taken whole";
  d.SetParam("2,股票選擇權,none", 0);
  EXPECT_EQ(d.GetSymbolID(), ",A,B") << "a catalogue path without a symbol-list manager changes nothing";

  d.SetParam("TSE.TW", 0);
  d.SetType(2);
  d.SetCycleMode(0);
  d.SetCycleSec(30);
  CUIntArray w;
  w.Add(40);
  w.Add(50);
  d.SetCallGridColWidthArray(w);
  d.SetActiveItem("1,2027/01");
  d.SetScrollPosInfo("1,2027/01,7");
  d.SetSortInfo(0, 48, 2);
  d.SetFirstCol(2);
  d.SetCallProdID("TXO202701C23000.TF");
  d.SetSeparator(CRect(1, 2, 3, 4));
  d.SetSymbolGroupInfo("1,指數選擇權,TSE.TW");
  d.m_nShowType = 3;
  d.m_bShowArbitrage = 1;
  d.m_strPriceGapInfo = "50";
  d.SetUseUserFont(1);
  const CString text = SaveText(d);
  for (const char* key : {"SymbolID", "Type", "CycleMode", "CycleSec", "TitleID", "CallGridColWidth", "PutGridColWidth",
                          "SpreadQuoteGridColWidth", "ActiveItem", "ScrollPosInfo", "SortColumn", "Call", "Ascending",
                          "FirstCol", "GridAlign", "FitColumnWidth", "ShowType", "SpreadQuoteType", "PriceSortType",
                          "FieldType", "ShowQuote", "ShowArbitrage", "CallProdID", "PutProdID", "Separator",
                          "SymbolGroupInfo", "PriceGapInfo", "UseUserFont", "UseUserList", "UseUserSymbol", "FontSize"})
    EXPECT_NE(text.Find(CString(key) + "="), -1) << key << " in " << LPCSTR(text);
  COptionModeData back;
  ASSERT_TRUE(LoadText(back, text)) << LPCSTR(text);
  EXPECT_EQ(SaveText(back), text) << "what is read saves the same";
  EXPECT_EQ(back.GetSortColumnIndex(), 48);
  EXPECT_EQ(back.GetSeparator(), CRect(1, 2, 3, 4));
  EXPECT_EQ(back.m_nShowType, 3);

  // Without Init the font keys are left out; without SymbolID the load fails.
  d.SetInit(0);
  EXPECT_EQ(SaveText(d).Find("FontSize="), -1);
  COptionModeData bare;
  EXPECT_FALSE(LoadText(bare, "<Mode FontSize='12' Type='2'/>"));
  EXPECT_EQ(bare.GetFontSize(), 12) << "what was read before the failure stays";
  ASSERT_TRUE(LoadText(bare, "<Mode SymbolID='TSE.TW'/>"));
  EXPECT_EQ(bare.GetTitleIDArray()->GetSize(), 6) << "a missing column list is the default set";
  EXPECT_EQ(bare.GetCycleSec(), 5);

  // CopyFrom copies the base flags; the assignment does not.
  COptionModeData a, b;
  a.SetUseUserSymbol(1);
  a.SetType(2);
  b = a;
  EXPECT_EQ(b.GetType(), 2);
  EXPECT_EQ(b.GetUseUserSymbol(), 0);
  b.CopyFrom(a);
  EXPECT_EQ(b.GetUseUserSymbol(), 1);

  const struct {
    int in, out;
  } secs[] = {{2, 3}, {181, 3}, {0, 3}, {3, 3}, {180, 180}, {10, 10}};
  for (const auto& s : secs) {
    COptionModeData c;
    c.SetCycleSec(s.in);
    c.ResetDefaults();
    EXPECT_EQ(c.GetCycleSec(), s.out) << s.in;
  }
  COptionModeData te;
  te.SetParam("TSE.TE", 0);
  te.ResetDefaults();
  EXPECT_EQ(te.GetSymbolID(), "TSE.TW");

  // Without UseUserFont the widths go, the symbol stays.
  COptionModeData u;
  u.SetParam("TSE.TW", 0);
  u.SetCallGridColWidthArray(w);
  u.ApplyUserFlags();
  EXPECT_EQ(u.GetCallGridColWidthArray()->GetSize(), 0);
  EXPECT_EQ(u.GetSymbolID(), "TSE.TW");
  // A symbol the page did not hold is not kept.
  u.Validate();
  EXPECT_EQ(u.GetSymbolID(), "");
  GetModeDataHooks() = saved;
}

// The shipped 報價 → 選擇權 page: its sum is right and its element loads.
TEST(OptionModeDataRules, ShippedOptionPageLoads) {
  std::ifstream in(std::string(ZEPH_TEST_INSTALL_DIR) + "/System/Page/Option.xml", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  pagetest::ReadRoot root(text.str().c_str());
  ASSERT_TRUE(root.ok);
  CString xml, sum;
  ASSERT_TRUE(root.set->GetXml(xml));
  ASSERT_TRUE(root.set->GetText("CheckSum", sum));
  EXPECT_EQ(sum, ComputeCheckSum(xml));
  const std::string all = text.str();
  const size_t at = all.find("<Mode Index=\"6\"");
  ASSERT_NE(at, std::string::npos);
  COptionModeData d;
  ASSERT_TRUE(LoadText(d, all.substr(at, all.find("/>", at) + 2 - at).c_str()));
  EXPECT_EQ(d.GetSymbolID(), "TSE.TW");
  EXPECT_EQ(d.m_nShowType, 1);
}

// ---- the pane over the scenario market

class OptionPaneTest : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{6, RUNTIME_CLASS(COptionPaneWnd)}}; }
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    m_saved = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    CStockKey::AddInfoData(17);
  }
  void TearDown() override {
    Close();
    GetModeDataHooks() = m_saved;
    ScenarioPageFixture::TearDown();
  }
  // A kind-6 page; the pane then reads the settings given (no cycling: the rows centre once).
  COptionPaneWnd* OpenPane() {
    if (!Open({panetest::Page({{{6}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    auto* pPane = pFrame ? dynamic_cast<COptionPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
    COptionModeData* p = pPane ? pPane->GetOptionModeData() : nullptr;
    if (!p) return nullptr;
    p->SetParam("TSE.TW", 0);
    p->SetCycleMode(0);
    p->ResetDefaults();
    pPane->InitPane();
    return pPane;
  }
  // The lower area on, no saved series.
  static void ShowQuote(COptionPaneWnd* pPane) {
    COptionModeData copy;
    copy = *pPane->GetOptionModeData();
    copy.m_bShowQuote = 1;
    copy.SetCallProdID("");
    copy.SetPutProdID("");
    pPane->ApplyModeData(&copy);
  }
  // The symbol table knows every series as an option (type 6), so the quote panes take them.
  void UseOptionSymbols() {
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_optionStock; };
  }
  struct OptionTypeStockMgr : pagetest::CFakeStockMgr {
    BOOL LookUpSymbolInt(int nTable, LPCSTR lpszID, LPCSTR lpszKey, int& nOut) override {
      if (nTable == 110 && lpszID && *lpszID) return nOut = 6, TRUE;
      return CFakeStockMgr::LookUpSymbolInt(nTable, lpszID, lpszKey, nOut);
    }
  };
  pagetest::CFakeStockMgr m_stock;
  OptionTypeStockMgr m_optionStock;
  ModeDataHooks m_saved;
};

TEST_F(OptionPaneTest, UnderlyingsAreWholeCatalogueItems) {
  CString list, out;
  ASSERT_TRUE(COptionModeData::GetOptionUnderlyingList(list));
  EXPECT_NE(list.Find("TSE.TW,"), -1) << LPCSTR(list);
  EXPECT_TRUE(COptionModeData::IsOptionUnderlying("TSE.TW", out));
  EXPECT_FALSE(COptionModeData::IsOptionUnderlying("SE.TW", out)) << "a tail fragment is no underlying";
  EXPECT_FALSE(COptionModeData::IsOptionUnderlying("TSE", out));
  const CString plain = m_ids.back().c_str();  // a stock without options
  EXPECT_FALSE(COptionModeData::IsOptionUnderlying(plain, out));
  EXPECT_TRUE(COptionModeData::IsOptionUnderlying(m_ids[0].c_str(), out)) << "the stock options of the first stocks";
  COptionModeData d;
  EXPECT_FALSE(d.SetActiveSymbol(plain, 0, 0));
  EXPECT_TRUE(d.SetActiveSymbol("TSE.TW", 0, 1));
  EXPECT_EQ(d.GetSymbolID(), "") << "checked, not stored";
  CString active;
  EXPECT_TRUE(d.GetActiveSymbol(active)) << "an empty record takes the catalogue's first";
  EXPECT_FALSE(active.IsEmpty());
  // A page opened over a stock without options keeps an underlying.
  d.SetParam(plain, 0);
  EXPECT_TRUE(d.KeepUnderlying());
  EXPECT_TRUE(COptionModeData::IsOptionUnderlying(d.GetSymbolID(), out)) << LPCSTR(d.GetSymbolID());
  d.SetActiveSymbol("TSE.TW", 0, 0);
  EXPECT_FALSE(d.KeepUnderlying());
  CString sync;
  ASSERT_TRUE(d.GetSyncSymbol(sync));
  EXPECT_EQ(sync.Left(3), "TXF") << "linked panes receive the near futures";
}

TEST_F(OptionPaneTest, ChainOfTheTxoSeriesSubscribesTheVisibleRows) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  ASSERT_TRUE(pPane->IsInitialized());
  const COptionChain* pChain = pPane->GetChain();
  ASSERT_NE(pChain, nullptr);
  EXPECT_EQ(pChain->callRows.GetSize(), 21) << "the near month: 22000 to 24000 by 100";
  EXPECT_EQ(pChain->putRows.GetSize(), 21);
  CZephCustomizeComboBox& combo = pPane->GetChainCombo();
  CString first, chosen;
  combo.GetLBText(0, first);
  combo.GetLBText(combo.GetCurSel(), chosen);
  EXPECT_EQ(chosen, first) << "the first monthly expiry is the default";
  // 2027/01 has its weekly expiry before it, and strikes to 30000.
  const int weekly = combo.FindStringExact(-1, "2027/01W2");
  ASSERT_GE(weekly, 0);
  CString next;
  combo.GetLBText(weekly + 1, next);
  EXPECT_EQ(next, "2027/01");
  combo.SetCurSel(weekly + 1);
  pPane->SendMessage(WM_COMMAND, MAKEWPARAM(1242, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  pChain = pPane->GetChain();
  ASSERT_NE(pChain, nullptr);
  EXPECT_EQ(pChain->callRows.GetSize(), 51) << "22000 to 24000 by 100, to 30000 by 200";
  EXPECT_EQ(pPane->GetOptionModeData()->GetActiveItem(), "1,2027/01") << "the choice is kept in the page";
  first = next;
  EXPECT_EQ(pPane->GetSpotID(), "TSE.TW");
  EXPECT_EQ(pPane->GetSelSymbol(), "TXF" + first.Left(4) + first.Mid(5, 2) + ".TF") << "the month's futures";
  EXPECT_NE(pPane->GetKey(pPane->GetSelSymbol()), nullptr);

  // Only the visible rows, both sides.
  const int page = pPane->GetVisibleRows();
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 51) << "the fixture's pane shows part of the chain";
  EXPECT_EQ(pPane->GetVisibleIDs().GetSize(), 2 * page);
  const CString outside = pPane->RowSeriesID(TRUE, pChain->topRow + page);
  ASSERT_FALSE(outside.IsEmpty());
  EXPECT_EQ(pPane->GetSeriesKey(outside), nullptr) << "a row below the page is not subscribed";
  EXPECT_NE(pPane->GetSeriesKey(pPane->RowSeriesID(TRUE, pChain->topRow)), nullptr);

  // At the money: the call strike nearest the index, centred.
  CStockKey* pSpot = pPane->GetKey("TSE.TW");
  ASSERT_NE(pSpot, nullptr);
  CString price;
  pSpot->GetFieldString(48, price);
  if (price.IsEmpty()) pSpot->GetFieldString(6, price);
  const int atm = COptionChainIndex::FindAtTheMoneyRow(pChain, std::atof(price));
  EXPECT_EQ(pPane->GetAtTheMoneyRow(), atm) << LPCSTR(price);
  EXPECT_EQ(pChain->topRow, COptionChainIndex::CenterTop(atm, page, 51));
  EXPECT_GT(atm, 5) << "the index lies inside the strikes";
  EXPECT_TRUE(pPane->IsGridRowAtTheMoney(TRUE, atm - pChain->topRow));

  // The call grid reads toward the strike: its last column is the first field.
  CString text;
  COLORREF clr = 0;
  BOOL marked = FALSE;
  const int cols = pPane->GetGrid(TRUE).GetColumnCount();
  ASSERT_EQ(cols, 6);
  EXPECT_EQ(pPane->GetGridCaption(TRUE, cols - 1), pPane->GetGridCaption(FALSE, 0));
  ASSERT_TRUE(pPane->GetGridCell(FALSE, 0, 0, text, clr, marked));
  EXPECT_FALSE(text.IsEmpty());

  // Scrolling moves the subscription with the page.
  pPane->ScrollRows(-100);
  EXPECT_EQ(pPane->GetChain()->topRow, 0);
  EXPECT_NE(pPane->GetSeriesKey(pPane->RowSeriesID(FALSE, 0)), nullptr);
}

TEST_F(OptionPaneTest, DisplayModesTypesAndExport) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  const int page = pPane->GetVisibleRows();
  pPane->SetDisplayMode(2);
  EXPECT_FALSE(pPane->GetGrid(FALSE).IsWindowVisible());
  EXPECT_EQ(pPane->GetVisibleIDs().GetSize(), page) << "calls only";
  EXPECT_EQ(pPane->GetOptionModeData()->m_nShowType, 2);
  pPane->SetDisplayMode(3);
  EXPECT_FALSE(pPane->GetGrid(TRUE).IsWindowVisible());
  EXPECT_TRUE(pPane->GetGrid(FALSE).IsWindowVisible());
  EXPECT_LT(pPane->GetStrikeColumnRect().left, 5) << "the strike column beside the put grid";
  pPane->SetDisplayMode(1);
  EXPECT_TRUE(pPane->GetGrid(TRUE).IsWindowVisible());

  // By strike: the rows are the expiries of one strike.
  pPane->SetChainType(2);
  ASSERT_NE(pPane->GetChain(), nullptr);
  EXPECT_EQ(pPane->GetChain()->name, "22000");
  EXPECT_GE(pPane->GetChain()->callRows.GetSize(), 3);
  EXPECT_EQ(pPane->GetOptionModeData()->GetType(), 2);
  pPane->SetChainType(1);

  // The export commands reach the spreadsheet library, which has no link.
  ZephExcelApClearCalls();
  pPane->SendMessage(WM_COMMAND, 8034);
  ASSERT_EQ(ZephExcelApCalls().size(), 1u);
  EXPECT_EQ(ZephExcelApCalls()[0].title, "TSE.TW");
  EXPECT_NE(ZephExcelApCalls()[0].symbols.find("TXO"), std::string::npos);
}

TEST_F(OptionPaneTest, TradesMarkCellsUntilTheMarksExpire) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  const COptionChain* pChain = pPane->GetChain();
  ASSERT_NE(pChain, nullptr);
  const int row = pChain->topRow;
  const CString id = pPane->RowSeriesID(TRUE, row);
  CQuoteDataBuf* buf = pPane->GetQuoteBuf(TRUE);
  ASSERT_NE(buf, nullptr);
  ASSERT_GE(buf->FindRow(row), 0);
  // A kind-3 record of the series: its row's cells are refreshed and marked.
  char rec[512] = {};
  std::memcpy(rec, static_cast<LPCSTR>(id), static_cast<size_t>(id.GetLength()));
  pPane->SetMenuOpen(TRUE);
  pPane->OnVeltDataNotify(3, reinterpret_cast<LPARAM>(rec));
  EXPECT_TRUE(pPane->IsDirty()) << "while a menu is open the repaint waits";
  pPane->SetMenuOpen(FALSE);
  buf->SetRowChanged(row, 1);
  CString text;
  COLORREF clr = 0;
  BOOL marked = FALSE;
  ASSERT_TRUE(pPane->GetGridCell(TRUE, 0, 0, text, clr, marked));
  EXPECT_TRUE(marked);
  // The once-a-second tick clears the marks whose end has passed and repaints.
  pPane->OnFrameTick();
  ASSERT_TRUE(pPane->GetGridCell(TRUE, 0, 0, text, clr, marked));
  EXPECT_FALSE(marked);
}

// 設定...: the two-page sheet over a copy; OK applies (puts only, the strike
// view, one column fewer), Cancel changes nothing; a page without columns is refused.
TEST_F(OptionPaneTest, SettingsSheetOkAppliesCancelKeeps) {
  zephtest::RegionResourceScope region;
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  COptionModeData* pData = pPane->GetOptionModeData();
  auto pageWith = [](HWND dlg, int nID) -> HWND {
    for (HWND c = ::GetWindow(dlg, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
      if (::GetDlgItem(c, nID) && ::IsWindowVisible(c)) return c;
    return NULL;
  };
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    dlgtest::Driver d({[&](HWND dlg) {
      HWND general = pageWith(dlg, 1246);
      ASSERT_NE(general, (HWND)NULL);
      EXPECT_GT(::SendDlgItemMessageA(general, 1242, CB_GETCOUNT, 0, 0), 0) << "the catalogue's items";
      EXPECT_EQ(::IsDlgButtonChecked(general, 1161), BST_CHECKED);
      ::SendDlgItemMessageA(general, 1165, BM_CLICK, 0, 0);
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(general, 1182))) << "arbitrage columns need calls and puts";
      ::SendDlgItemMessageA(general, 1162, BM_CLICK, 0, 0);
      // The column page: the last chosen field goes.
      ::SendMessageA(dlg, PSM_SETCURSEL, 1, 0);
      HWND columns = pageWith(dlg, 1203);
      ASSERT_NE(columns, (HWND)NULL);
      const LRESULT n = ::SendDlgItemMessageA(columns, 1203, LB_GETCOUNT, 0, 0);
      EXPECT_EQ(n, 7) << "six fields and the end mark";
      ::SendDlgItemMessageA(columns, 1203, LB_SETCURSEL, static_cast<WPARAM>(n - 2), 0);
      ::SendDlgItemMessageA(columns, 1102, BM_CLICK, 0, 0);
      EXPECT_EQ(::SendDlgItemMessageA(columns, 1203, LB_GETCOUNT, 0, 0), 6);
      if (ok)
        dlgtest::Ok(dlg);
      else
        dlgtest::Cancel(dlg);
    }});
    Command(pPane, 6115);
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_EQ(pData->m_nShowType, ok ? 3 : 1);
    EXPECT_EQ(pPane->GetShowType(), ok ? 3 : 1);
    EXPECT_EQ(pData->GetType(), ok ? 2 : 1);
    EXPECT_EQ(pPane->GetType(), ok ? 2 : 1);
    EXPECT_EQ(pData->GetTitleIDArray()->GetSize(), ok ? 5 : 6);
    EXPECT_EQ(pPane->GetGrid(FALSE).GetColumnCount(), ok ? 5 : 6) << "the grids take the new columns";
  }
}

// By strike with FieldType 2 (chosen in the sheet): the grids turn. Columns
// are the strike's months (the call grid mirrored), rows the fields, the
// scroll bar moves the fields, a month's header opens its series, no sorting.
TEST_F(OptionPaneTest, ByStrikeWithFieldTypeTwoTheMonthsAreColumns) {
  zephtest::RegionResourceScope region;
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  COptionModeData* pData = pPane->GetOptionModeData();
  pPane->SendNotifyFromGrid(TRUE, GWN_HEADERCLICK, 0);
  ASSERT_EQ(pPane->GetSortState(), 2) << "a sort to be dropped";
  dlgtest::Driver d({[&](HWND dlg) {
    HWND general = NULL;
    for (HWND c = ::GetWindow(dlg, GW_CHILD); c && !general; c = ::GetWindow(c, GW_HWNDNEXT))
      if (::GetDlgItem(c, 1169) && ::IsWindowVisible(c)) general = c;
    ASSERT_NE(general, (HWND)NULL);
    ::SendDlgItemMessageA(general, 1162, BM_CLICK, 0, 0);
    ::SendDlgItemMessageA(general, 1169, BM_CLICK, 0, 0);
    dlgtest::Ok(dlg);
  }});
  Command(pPane, 6115);
  ASSERT_EQ(d.Ran(), 1u);
  ASSERT_TRUE(pPane->IsMultiMonth());
  EXPECT_EQ(pData->m_nFieldType, 2);
  EXPECT_EQ(pPane->GetSortState(), 0);
  EXPECT_EQ(pData->GetSortColumnIndex(), -1) << "this layout saves unsorted";
  const COptionChain* pChain = pPane->GetChain();
  ASSERT_NE(pChain, nullptr);
  const int months = static_cast<int>(pChain->callRows.GetSize());
  ASSERT_GE(months, 3);
  EXPECT_TRUE(pPane->GetGrid(TRUE).IsTransposed());
  for (BOOL call : {TRUE, FALSE}) EXPECT_EQ(pPane->GetGrid(call).GetColumnCount(), months);
  const CString first = pPane->MonthCaption(0), last = pPane->MonthCaption(months - 1);
  EXPECT_EQ(first.Mid(4, 1), "/") << LPCSTR(first);
  EXPECT_EQ(pPane->GetGridCaption(FALSE, 0), first);
  EXPECT_EQ(pPane->GetGridCaption(TRUE, 0), last) << "the nearest month sits by the field names";
  EXPECT_EQ(pPane->GetGridRowCount(TRUE), std::min(6, pPane->GetVisibleRows()));

  // A cell is the row's field of the column's month, as the quote buffer holds it.
  const CUIntArray& fields = *pData->GetTitleIDArray();
  ASSERT_GE(fields.GetSize(), 2);
  struct Case {
    BOOL call;
    int row, col, chainRow;
  };
  for (const Case& c : {Case{FALSE, 0, 0, 0}, Case{FALSE, 1, 2, 2}, Case{TRUE, 1, 0, months - 1}}) {
    SCOPED_TRACE(c.row * 10 + c.col + (c.call ? 100 : 200));
    CQuoteDataBuf* buf = pPane->GetQuoteBuf(c.call);
    ASSERT_NE(buf, nullptr);
    const int r = buf->FindRow(c.chainRow);
    ASSERT_GE(r, 0) << "every month of the strike is loaded";
    CQuoteDataCell cell;
    ASSERT_TRUE(buf->GetCell(r, static_cast<int>(fields[c.row]), cell));
    CString text;
    COLORREF clr = 0;
    BOOL marked = FALSE;
    ASSERT_TRUE(pPane->GetGridCell(c.call, c.row, c.col, text, clr, marked));
    EXPECT_EQ(text, cell.m_strText.IsEmpty() ? CString("--") : cell.m_strText);
  }
  CString text;
  COLORREF clr = 0;
  BOOL marked = FALSE;
  EXPECT_FALSE(pPane->GetGridCell(FALSE, 0, months, text, clr, marked)) << "no month past the last";

  // Cells name their series by the column; a month's header opens that month.
  EXPECT_EQ(pPane->ChainRowOfCell(100), months - 1);
  EXPECT_EQ(pPane->ChainRowOfCell(202), 2);
  pPane->SendNotifyFromGrid(FALSE, GWN_HEADERCLICK, 1);
  EXPECT_EQ(pPane->GetSortState(), 0);
  EXPECT_EQ(pData->GetCallProdID(), pPane->RowSeriesID(TRUE, 1));
  EXPECT_EQ(pData->GetPutProdID(), pPane->RowSeriesID(FALSE, 1));

  // The scroll bar moves the fields; the chain's rows stay whole.
  // A pane lower than the six fields (its header lines take their own height).
  for (int h = 320; h > 80 && (pPane->GetVisibleRows() >= 6 || pPane->GetVisibleRows() <= 1); h -= 10)
    pPane->MoveWindow(0, 0, 600, h);
  const int page = pPane->GetVisibleRows();
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 6) << "a pane too low for the six fields";
  pPane->ScrollRows(1);
  EXPECT_EQ(pPane->GetFieldTop(), 1);
  EXPECT_EQ(pChain->topRow, 0);
  ASSERT_TRUE(pPane->GetGridCell(FALSE, 0, 0, text, clr, marked));
  CQuoteDataCell cell;
  ASSERT_TRUE(pPane->GetQuoteBuf(FALSE)->GetCell(pPane->GetQuoteBuf(FALSE)->FindRow(0), static_cast<int>(fields[1]), cell));
  EXPECT_EQ(text, cell.m_strText.IsEmpty() ? CString("--") : cell.m_strText);
  pPane->ScrollRows(100);
  EXPECT_EQ(pPane->GetFieldTop(), 6 - page) << "no further than the last field";

  // By expiry again the columns are the fields.
  pPane->SetChainType(1);
  EXPECT_FALSE(pPane->IsMultiMonth());
  EXPECT_FALSE(pPane->GetGrid(FALSE).IsTransposed());
  EXPECT_EQ(pPane->GetGrid(FALSE).GetColumnCount(), 6);
  EXPECT_EQ(pPane->GetFieldTop(), 0);
}

// Choosing a row stores its series for the lower panes; the row menu and the
// double click reach their series' keys in the quote list's pool.
TEST_F(OptionPaneTest, RowCommandsMenuAndOpen) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  COptionModeData* pData = pPane->GetOptionModeData();
  const int top = pPane->GetChain()->topRow;
  Command(pPane, 105);
  EXPECT_EQ(pData->GetCallProdID(), pPane->RowSeriesID(TRUE, top + 5));
  EXPECT_EQ(pData->GetPutProdID(), pPane->RowSeriesID(FALSE, top + 5)) << "calls and puts: both sides";
  EXPECT_EQ(pPane->GetSelectedRow(), top + 5);
  pPane->SetDisplayMode(3);
  Command(pPane, 202);
  EXPECT_EQ(pData->GetCallProdID(), "") << "puts only: no call";
  EXPECT_EQ(pData->GetPutProdID(), pPane->RowSeriesID(FALSE, pPane->GetChain()->topRow + 2));
  pPane->SendMessage(WM_USER + 427, 350, 0);
  EXPECT_EQ(pPane->GetMenuCell(), 350) << "an id past the rows is recorded, nothing more";

  OptionPaneHooks saved = GetOptionPaneHooks();
  std::vector<std::pair<int, std::string>> posted;
  GetOptionPaneHooks().fnPostTypedCommand = [&](CWnd*, int nCode, const CString& text) {
    posted.emplace_back(nCode, static_cast<LPCSTR>(text));
  };
  pPane->SendMessage(WM_USER + 428, 201, 0);
  GetOptionPaneHooks() = saved;
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, 51);
  EXPECT_EQ(posted[0].second, static_cast<LPCSTR>(pPane->RowSeriesID(FALSE, pPane->GetChain()->topRow + 1)));
}

// Fields 114 and 151: a call's intrinsic value at the index and the rest of its price.
TEST_F(OptionPaneTest, IntrinsicAndTimeValues) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  COptionModeData* pData = pPane->GetOptionModeData();
  CUIntArray ids;
  for (UINT f : {48u, 114u, 151u}) ids.Add(f);
  pData->SetTitleIDArray(ids);
  pPane->InitPane();
  pPane->ScrollRows(-100);  // row 0: the lowest strike, deepest in the money
  CStockKey* pSpot = pPane->GetKey("TSE.TW");
  ASSERT_NE(pSpot, nullptr);
  CString spotText, price, intrinsic, time;
  pSpot->GetFieldString(48, spotText);
  const COptionRow* r = RowAt(pPane->GetChain()->callRows, 0);
  ASSERT_NE(r, nullptr);
  COLORREF clr = 0;
  BOOL marked = FALSE;
  // The call grid runs right to left: columns 2, 1, 0 are 48, 114, 151.
  ASSERT_TRUE(pPane->GetGridCell(TRUE, 0, 2, price, clr, marked));
  ASSERT_TRUE(pPane->GetGridCell(TRUE, 0, 1, intrinsic, clr, marked));
  ASSERT_TRUE(pPane->GetGridCell(TRUE, 0, 0, time, clr, marked));
  const double expected = std::max(0.0, std::atof(spotText) - std::atof(r->key.strike));
  EXPECT_NEAR(std::atof(intrinsic), expected, 0.011) << LPCSTR(spotText) << " " << r->key.strike << " " << LPCSTR(intrinsic);
  EXPECT_NEAR(std::atof(time), std::atof(price) - std::atof(intrinsic), 0.011) << LPCSTR(price) << " " << LPCSTR(time);
}

// The arbitrage columns of the put grid against the month's futures.
TEST_F(OptionPaneTest, ArbitrageColumnsAgainstTheLinkedFutures) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  COptionModeData* pData = pPane->GetOptionModeData();
  pData->m_bShowArbitrage = 1;
  pPane->InitPane();
  ASSERT_EQ(pPane->GetGrid(FALSE).GetColumnCount(), 10) << "six fields and four arbitrage columns";
  EXPECT_EQ(pPane->GetGrid(TRUE).GetColumnCount(), 6);
  EXPECT_EQ(pPane->GetGridCaption(FALSE, 6), "合成多頭");
  const int row = pPane->GetChain()->topRow;
  CStockKey* pCall = pPane->GetSeriesKey(pPane->RowSeriesID(TRUE, row));
  CStockKey* pPut = pPane->GetSeriesKey(pPane->RowSeriesID(FALSE, row));
  CStockKey* pLinked = pPane->GetKey(pPane->GetSelSymbol());
  ASSERT_TRUE(pCall && pPut && pLinked);
  CString ask, bid, lbid;
  pCall->GetFieldString(50, ask);
  pPut->GetFieldString(49, bid);
  pLinked->GetFieldString(49, lbid);
  const double k = std::atof(RowAt(pPane->GetChain()->callRows, row)->key.strike);
  double v1000 = 0, v1001 = 0;
  pPane->CalcArbitrageCell(row, 1000, FALSE, &v1000);
  pPane->CalcArbitrageCell(row, 1001, FALSE, &v1001);
  if (ask.IsEmpty() || bid.IsEmpty()) {
    EXPECT_EQ(v1000, -2147483648.0) << "a missing quote leaves the cell empty";
  } else {
    EXPECT_NEAR(v1000, k + std::atof(ask) - std::atof(bid), 1e-6);
    if (!lbid.IsEmpty()) {
      EXPECT_NEAR(v1001, std::atof(lbid) - v1000, 1e-6);
    }
  }
  EXPECT_EQ(COptionPaneWnd::CalcSyntheticPrice(1000, nullptr, pPut, k), -2147483648.0);
  // Calls only: no arbitrage columns.
  pPane->SetDisplayMode(2);
  EXPECT_EQ(pPane->GetGrid(FALSE).GetColumnCount(), 6);
}

// Combo 1246 lists table 21's futures of TXO by name; a choice moves the
// linked line and the arbitrage columns to that product's contract of the
// chain's month, and the month follows a new expiry.
TEST_F(OptionPaneTest, LinkedSymbolComboChoosesTheFutures) {
  struct NamingStockMgr : pagetest::CFakeStockMgr {
    BOOL LookUpSymbolString(int nTable, LPCSTR lpszID, LPCSTR, CString& out) override {
      return nTable == 2 && CStaticKey::GetFieldString(lpszID, 2, out) && !out.IsEmpty();
    }
  } naming;
  GetModeDataHooks().fnStockMgr = [&naming]() -> IStockMgr* { return &naming; };
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CZephCustomizeComboBox& combo = pPane->GetLinkedCombo();
  EXPECT_EQ(combo.GetCount(), 0) << "no arbitrage columns, no combo";
  EXPECT_FALSE(combo.IsWindowVisible());
  COptionModeData copy;
  copy = *pPane->GetOptionModeData();
  copy.m_bShowArbitrage = 1;
  pPane->ApplyModeData(&copy);
  ASSERT_GT(combo.GetCount(), 2);
  ASSERT_EQ(combo.GetCount(), pPane->GetLinkedIDs().GetSize()) << "every entry keeps its id";
  EXPECT_TRUE(combo.IsWindowVisible());
  const CString month = pPane->GetChain()->name;  // "2027/01"
  const CString ym = month.Left(4) + month.Mid(5, 2);
  EXPECT_EQ(pPane->GetLinkedIDs()[0].Left(3), "TXF");
  EXPECT_EQ(pPane->GetSelSymbol(), "TXF" + ym + ".TF");
  ASSERT_GE(combo.GetCurSel(), 0);
  EXPECT_EQ(pPane->GetLinkedIDs()[combo.GetCurSel()], pPane->GetSelSymbol()) << "the combo shows the contract compared";
  // The combo opens the linked line; the line's quote starts after it.
  CRect rc;
  combo.GetWindowRect(&rc);
  pPane->ScreenToClient(&rc);
  EXPECT_EQ(rc.Width(), 160);
  // Printed, the combos draw themselves: the linked combo's frame in its text colour.
  zephtest::PrintWindow(
      pPane, RGB(1, 2, 3), [&](CDC& mem) { pPane->DrawToDC(&mem, TRUE); },
      [&](CDC& mem, const CRect&) {
        EXPECT_EQ(mem.GetPixel(rc.left, rc.top + 1), combo.GetTextColor());
        EXPECT_EQ(mem.GetPixel(rc.left + 80, rc.top), combo.GetTextColor());
      });
  // An entry of the mini futures, of another month: the chain's month is taken.
  int mini = -1;
  for (INT_PTR i = 0; i < pPane->GetLinkedIDs().GetSize() && mini < 0; i++)
    if (pPane->GetLinkedIDs()[i].Left(3) == "MXF" && pPane->GetLinkedIDs()[i].Find(ym) < 0) mini = static_cast<int>(i);
  ASSERT_GE(mini, 0);
  CString name;
  combo.GetLBText(mini, name);
  CString expected;
  CStaticKey::GetFieldString(pPane->GetLinkedIDs()[mini], 2, expected);
  EXPECT_EQ(name, expected);
  combo.SetCurSel(mini);
  pPane->SendMessage(WM_COMMAND, MAKEWPARAM(1246, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  EXPECT_EQ(pPane->GetLinkedID(), pPane->GetLinkedIDs()[mini]);
  EXPECT_EQ(pPane->GetSelSymbol(), "MXF" + ym + ".TF");
  CStockKey* pMini = pPane->GetKey(pPane->GetSelSymbol());
  ASSERT_NE(pMini, nullptr) << "the contract is subscribed";
  // The arbitrage columns read the new contract's bid.
  const int row = pPane->GetChain()->topRow;
  CStockKey* pCall = pPane->GetSeriesKey(pPane->RowSeriesID(TRUE, row));
  CStockKey* pPut = pPane->GetSeriesKey(pPane->RowSeriesID(FALSE, row));
  ASSERT_TRUE(pCall && pPut);
  const double s = COptionPaneWnd::CalcSyntheticPrice(1000, pCall, pPut, std::atof(RowAt(pPane->GetChain()->callRows, row)->key.strike));
  CString lbid;
  pMini->GetFieldString(49, lbid);
  double v1001 = 0;
  pPane->CalcArbitrageCell(row, 1001, FALSE, &v1001);
  if (s != -2147483648.0 && !lbid.IsEmpty()) {
    EXPECT_NEAR(v1001, std::atof(lbid) - s, 1e-6);
  }
  // A later expiry: the same product, that month.
  CZephCustomizeComboBox& chain = pPane->GetChainCombo();
  const int later = chain.FindStringExact(-1, "2027/03");
  ASSERT_GE(later, 0);
  chain.SetCurSel(later);
  pPane->SendMessage(WM_COMMAND, MAKEWPARAM(1242, CBN_SELENDOK), reinterpret_cast<LPARAM>(chain.GetSafeHwnd()));
  EXPECT_EQ(pPane->GetSelSymbol(), "MXF202703.TF");
  EXPECT_EQ(pPane->GetLinkedIDs()[combo.GetCurSel()], "MXF202703.TF");
  // Spread board: no combo.
  pPane->SetDisplayMode(4);
  EXPECT_FALSE(combo.IsWindowVisible());
}

// A double click on an arbitrage cell prepares its trade's three legs for the
// main frame: 1001 buys the call at its ask, sells the put at its bid and
// sells the futures; 1003 the reverse; as many option pairs as the futures'
// multiplier holds the series'. A field's cell asks the field's quick action.
TEST_F(OptionPaneTest, ArbitrageCellsPrepareTheirThreeLegs) {
  const OptionPaneHooks saved = GetOptionPaneHooks();
  struct Restore {
    const OptionPaneHooks& h;
    ~Restore() { GetOptionPaneHooks() = h; }
  } restore{saved};
  std::vector<std::vector<COrder>> actions;
  std::vector<int> quickFields;
  int notices = 1;
  OptionPaneHooks& h = GetOptionPaneHooks();
  h.fnDoSymbolAction = [&](CWnd* pPane, CStockKey*, int, int, const CString&, CPtrArray* pOrders) -> void* {
    std::vector<COrder> legs;
    for (INT_PTR i = 0; pOrders && i < pOrders->GetSize(); i++) {
      legs.push_back(*static_cast<COrder*>(pOrders->GetAt(i)));
      delete static_cast<COrder*>(pOrders->GetAt(i));
    }
    if (pOrders) pOrders->RemoveAll();
    actions.push_back(legs);
    return pPane;
  };
  h.fnShowSymbolQuickInfo = [&](CWnd* pPane, CStockKey*, int nField, int nHover) -> void* {
    if (!nHover) quickFields.push_back(nField);
    return pPane;
  };
  h.fnTakePendingNotice = [&](CWnd*) -> BOOL { return notices-- > 0; };
  h.fnDockingPaneLayoutName = [](CWnd*) { return CString("SIMF"); };

  EXPECT_EQ(COptionPaneWnd::GetLegRatio("TXF202701.TF", "TXO202701C23000.TF"), 4) << "200 over 50";
  EXPECT_EQ(COptionPaneWnd::GetLegRatio("MXF202701.TF", "TXO202701C23000.TF"), 1);
  EXPECT_EQ(COptionPaneWnd::GetLegRatio("QQQ202701.TF", "TXO202701C23000.TF"), 0) << "no such product";

  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  COptionModeData copy;
  copy = *pPane->GetOptionModeData();
  copy.m_bShowArbitrage = 1;
  pPane->ApplyModeData(&copy);
  const int top = pPane->GetChain()->topRow, fields = pPane->GetGrid(TRUE).GetColumnCount();
  int row = -1;
  for (int r = top; r < top + pPane->GetVisibleRows() && row < 0; r++) {
    double v1 = 0, v3 = 0;
    pPane->CalcArbitrageCell(r, 1001, FALSE, &v1);
    pPane->CalcArbitrageCell(r, 1003, FALSE, &v3);
    if (v1 != -2147483648.0 && v3 != -2147483648.0) row = r;
  }
  ASSERT_GE(row, 0) << "a row quoted on both sides and the futures";
  CStockKey* pCall = pPane->GetSeriesKey(pPane->RowSeriesID(TRUE, row));
  CStockKey* pPut = pPane->GetSeriesKey(pPane->RowSeriesID(FALSE, row));
  ASSERT_TRUE(pCall && pPut);

  // Hovering asks and prepares nothing; the notice waits for a click.
  EXPECT_NE(pPane->DoGridCellAction(FALSE, row - top, fields + 1, 1), nullptr);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_TRUE(actions[0].empty());
  EXPECT_EQ(notices, 1);
  // The first click shows the pending notice, once.
  int boxes = 0;
  {
    dlgtest::Driver d({[&](HWND dlg) {
      boxes++;
      ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    }});
    EXPECT_NE(pPane->DoGridCellAction(FALSE, row - top, fields + 1, 0), nullptr);
  }
  EXPECT_EQ(boxes, 1);
  EXPECT_NE(pPane->DoGridCellAction(FALSE, row - top, fields + 3, 0), nullptr);
  ASSERT_EQ(actions.size(), 3u);
  for (int k = 1; k <= 2; k++) {
    SCOPED_TRACE(k == 1 ? "1001" : "1003");
    const BOOL longLeg = k == 1;
    const std::vector<COrder>& legs = actions[static_cast<size_t>(k)];
    ASSERT_EQ(legs.size(), 3u);
    CString callPrice, putPrice;
    pCall->GetFieldString(longLeg ? 50 : 49, callPrice);
    pPut->GetFieldString(longLeg ? 49 : 50, putPrice);
    EXPECT_EQ(legs[0].m_strSymbolID, pPane->RowSeriesID(TRUE, row));
    EXPECT_EQ(legs[0].m_cBS, longLeg ? 'B' : 'S');
    EXPECT_DOUBLE_EQ(legs[0].m_dPrice, std::atof(callPrice)) << "the price the grid shows";
    EXPECT_EQ(legs[1].m_strSymbolID, pPane->RowSeriesID(FALSE, row));
    EXPECT_EQ(legs[1].m_cBS, longLeg ? 'S' : 'B');
    EXPECT_DOUBLE_EQ(legs[1].m_dPrice, std::atof(putPrice));
    EXPECT_EQ(legs[2].m_strSymbolID, pPane->GetSelSymbol());
    EXPECT_EQ(legs[2].m_cBS, longLeg ? 'S' : 'B');
    EXPECT_EQ(legs[0].m_nVol, 4);
    EXPECT_EQ(legs[1].m_nVol, 4);
    EXPECT_EQ(legs[2].m_nVol, 1);
    EXPECT_EQ(legs[0].m_nDealKind, 2) << "options";
    EXPECT_EQ(legs[2].m_nDealKind, 1) << "futures";
    for (const COrder& o : legs) EXPECT_EQ(o.m_strTSID, "SIMF");
  }
  EXPECT_EQ(notices, -1) << "asked again, nothing pending";
  // The synthetic price columns have no action; a field's cell has its quick action.
  EXPECT_EQ(pPane->DoGridCellAction(FALSE, row - top, fields, 0), nullptr);
  EXPECT_NE(pPane->DoGridCellAction(FALSE, row - top, 0, 0), nullptr);
  ASSERT_EQ(quickFields.size(), 1u);
  EXPECT_EQ(quickFields[0], pPane->ColumnIDOfGrid(FALSE, 0));
}

// A year boundary keeps the year with the month; a linked id without a place for it gives none.
TEST(OptionLinkedRules, MonthSymbolOfALinkedID) {
  COptionContractKey jan;
  jan.year = 2028;
  std::strcpy(jan.month, "01");
  const struct {
    const char* linked;
    const char* expected;
  } cases[] = {
      {"TXF202712.TF", "TXF202801.TF"},  // the year goes with the month
      {"TXF*", "TXF202801.TF"},          // record 17's pattern
      {"MXFL7.TF", "MXF01.TF"},          // no year before the '.': the two characters
      {"TXF", ""},                       // no '.'
      {"X.TF", ""},                      // fewer than two characters before it
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(COptionPaneWnd::MonthSymbolOf(c.linked, jan), c.expected) << c.linked;
  COptionContractKey none;
  EXPECT_EQ(COptionPaneWnd::MonthSymbolOf("TXF202712.TF", none), "") << "a placeholder has no month";
}

// A header click sorts both sides by the column's values: descending, ascending, then the strikes' order again.
TEST_F(OptionPaneTest, HeaderClicksCycleTheSort) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  const int n = static_cast<int>(pPane->GetChain()->callRows.GetSize());
  auto strikes = [&]() {
    std::vector<double> v;
    for (int j = 0; j < n; j++) v.push_back(std::atof(RowAt(pPane->GetChain()->callRows, j)->key.strike));
    return v;
  };
  const std::vector<double> before = strikes();
  ASSERT_TRUE(std::is_sorted(before.begin(), before.end()));
  auto inOrder = [&](bool descending) {
    // Every row's values, as the sort read them.
    pPane->SubscribeVisibleRows(FALSE);
    pPane->LoadQuoteBuffers(FALSE, TRUE);
    bool seenNone = false;
    int values = 0;
    for (int j = 0; j < n; j++) {
      const double v = pPane->GetSortValue(j);
      if (v == -2147483648.0) {
        seenNone = true;
        continue;
      }
      values++;
      EXPECT_FALSE(seenNone) << "rows without a value stay at the end (row " << j << ")";
      if (j > 0 && pPane->GetSortValue(j - 1) != -2147483648.0) {
        EXPECT_TRUE(descending ? pPane->GetSortValue(j - 1) >= v : pPane->GetSortValue(j - 1) <= v) << j;
      }
    }
    EXPECT_GT(values, n / 2) << "the rows have volumes to sort by";
  };
  // The call grid's first column is the last field, total volume (52).
  ASSERT_EQ(pPane->ColumnIDOfGrid(TRUE, 0), 52);
  pPane->SendNotifyFromGrid(TRUE, GWN_HEADERCLICK, 0);
  EXPECT_EQ(pPane->GetSortState(), 2);
  EXPECT_EQ(pPane->GetGridSortArrow(TRUE, 0), 2);
  EXPECT_EQ(pPane->GetGridSortArrow(FALSE, 5), 0) << "the mark is on the sorted grid only";
  inOrder(true);
  // Calls and puts of a strike stay on one line.
  for (int j = 0; j < n; j++)
    EXPECT_STREQ(RowAt(pPane->GetChain()->callRows, j)->key.strike, RowAt(pPane->GetChain()->putRows, j)->key.strike);
  EXPECT_EQ(pPane->GetOptionModeData()->GetAscending(), 2) << "the page keeps the sort";
  EXPECT_EQ(pPane->GetOptionModeData()->GetSortColumnIndex(), 52);
  pPane->SendNotifyFromGrid(TRUE, GWN_HEADERCLICK, 0);
  EXPECT_EQ(pPane->GetSortState(), 1);
  inOrder(false);
  pPane->SendNotifyFromGrid(TRUE, GWN_HEADERCLICK, 0);
  EXPECT_EQ(pPane->GetSortState(), 0);
  EXPECT_EQ(strikes(), before) << "unsorted again: the strikes' order";
  // The same field in the put grid starts again at descending, by the puts' values.
  pPane->SendNotifyFromGrid(TRUE, GWN_HEADERCLICK, 0);
  pPane->SendNotifyFromGrid(FALSE, GWN_HEADERCLICK, 5);
  EXPECT_EQ(pPane->GetSortState(), 2);
  EXPECT_EQ(pPane->GetOptionModeData()->GetCall(), 0);
  EXPECT_EQ(pPane->GetGridSortArrow(FALSE, 5), 2);
  inOrder(true);
}

// ShowQuote: a splitter under the grids and the chosen series' contract window below it.
TEST_F(OptionPaneTest, LowerAreaShowsTheChosenSeriesContractValues) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  EXPECT_EQ(pPane->GetContractWnd(), nullptr) << "ShowQuote is off by default";
  ShowQuote(pPane);
  COptCallPutContractWnd* pWnd = pPane->GetContractWnd();
  ASSERT_NE(pWnd, nullptr);
  EXPECT_TRUE(pWnd->IsWindowVisible());
  // The grids end at the splitter; the contract window lies below it.
  CRect grid, contract;
  pPane->GetGrid(TRUE).GetWindowRect(&grid);
  pWnd->GetWindowRect(&contract);
  pPane->ScreenToClient(&grid);
  pPane->ScreenToClient(&contract);
  EXPECT_LE(grid.bottom, pPane->GetSplitterRect().top);
  EXPECT_GE(contract.top, pPane->GetSplitterRect().bottom);
  EXPECT_GT(contract.Height(), 0);
  CRect client;
  pPane->GetClientRect(&client);
  EXPECT_GT(pPane->GetSplitterRect().top, client.Height() / 3) << "the splitter starts half-way down";
  EXPECT_GT(pPane->GetVisibleRows(), 0) << "the grids keep rows";
  // Without saved series the chain's first call and put are shown.
  EXPECT_EQ(pWnd->GetCallID(), pPane->RowSeriesID(TRUE, 0));
  EXPECT_EQ(pWnd->GetPutID(), pPane->RowSeriesID(FALSE, 0));
  EXPECT_EQ(pPane->GetOptionModeData()->GetCallProdID(), pWnd->GetCallID());
  EXPECT_EQ(pWnd->GetLabelText(1), "Gamma");
  // Drawn: the labels in the middle column at their width, the values sharing the rest.
  zephtest::PrintWindow(
      pWnd, RGB(0, 0, 0), [&](CDC& mem) { pWnd->DrawToDC(&mem, 1); },
      [&](CDC&, const CRect& rc) {
        const auto& cols = pWnd->GetTable().GetColumnRects();
        ASSERT_EQ(cols.size(), 3u);
        EXPECT_EQ(cols[0].Width(), cols[2].Width());
        EXPECT_EQ(cols[1].left, cols[0].right);
        EXPECT_GE(rc.right - cols[2].right, 0);
        EXPECT_LE(rc.right - cols[2].right, 1) << "the values take the rest";
        EXPECT_GT(cols[1].Width(), 0);
      });
  // A chosen row sends both its series; its values are computed against the index.
  const int row = pPane->GetChain()->topRow + 1;
  pPane->SendMessage(WM_COMMAND, 100 + 1);
  EXPECT_EQ(pWnd->GetCallID(), pPane->RowSeriesID(TRUE, row));
  EXPECT_EQ(pWnd->GetPutID(), pPane->RowSeriesID(FALSE, row));
  const CString gamma = pWnd->GetValueText(TRUE, 1), delta = pWnd->GetValueText(TRUE, 0);
  ASSERT_NE(delta, "--") << "the series' delta against the index";
  EXPECT_GT(std::atof(delta), 0) << "a call's delta";
  EXPECT_LT(std::atof(pWnd->GetValueText(FALSE, 0)), 0) << "a put's delta";
  ASSERT_GE(gamma.Find('.'), 0);
  EXPECT_EQ(gamma.GetLength() - gamma.Find('.') - 1, 4) << "gamma has four decimals";
  EXPECT_EQ(COptCallPutContractWnd::OptionValueText(nullptr, nullptr, 137), "--");
  // The same series again changes nothing.
  CString same = pWnd->GetCallID();
  EXPECT_EQ(pWnd->SendMessage(COptCallPutContractWnd::kSetCall, reinterpret_cast<WPARAM>(&same), 1628), 0);
  // A splitter saved above the grid header goes down below it.
  pPane->GetOptionModeData()->SetSeparator(CRect(0, 1, 100, 3));
  pPane->InitSplitter();
  pPane->RecalcLayout(TRUE);
  EXPECT_GE(pPane->GetSplitterRect().top, pPane->GetGrid(TRUE).GetHeaderHeight() + 4);
  // Calls only: two columns; the spread board: no lower area.
  pPane->SetDisplayMode(2);
  ASSERT_NE(pPane->GetContractWnd(), nullptr);
  EXPECT_EQ(pPane->GetContractWnd()->GetShowType(), 2);
  pPane->SetDisplayMode(4);
  EXPECT_EQ(pPane->GetContractWnd(), nullptr);
}

// The call and put quote panes below the grids: each shows its series' quote
// table (whatever kinds the program configures for options), follows the
// chosen row, and changes neither the page nor the option settings.
TEST_F(OptionPaneTest, QuotePanesShowTheChosenSeriesQuoteTables) {
  CCallReportTickQuoteWnd::Register();
  UseOptionSymbols();
  // The program's kinds for options name no quote table (it stands fixed in other layouts).
  struct TickHooksGuard {
    TickChildHooks saved = GetTickChildHooks();
    ~TickHooksGuard() { GetTickChildHooks() = saved; }
  } tickGuard;
  GetTickChildHooks().fnSymbolTickModes = [](CWnd*, int, int, CString& kinds) { return kinds = "8,7,4,5,21,28", TRUE; };
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  EXPECT_EQ(pPane->GetQuotePane(TRUE), nullptr) << "ShowQuote is off by default";
  ShowQuote(pPane);
  auto table = [](CCallQuotePaneWnd* pane) -> CWnd* {
    ITickChild* p = pane ? pane->GetChild(1) : nullptr;
    return p ? p->GetChildWnd() : nullptr;
  };
  auto shown = [](CCallQuotePaneWnd* pane) {
    CString id;
    pane->GetCurrentSymbol(&id);
    return id;
  };
  // Mode 1: call pane left, contract window in the middle, put pane right; each its first series.
  for (BOOL call : {TRUE, FALSE}) {
    SCOPED_TRACE(call ? "call" : "put");
    CCallQuotePaneWnd* pane = pPane->GetQuotePane(call);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetDlgCtrlID(), call ? 9140 : 9141);
    CRect rc;
    pane->GetWindowRect(&rc);
    pPane->ScreenToClient(&rc);
    EXPECT_EQ(rc, pPane->GetLowerPaneRect(call ? 0 : 2));
    EXPECT_EQ(shown(pane), pPane->RowSeriesID(call, 0));
    CWnd* w = table(pane);
    ASSERT_NE(w, nullptr) << "the quote table is the pane's one child";
    ASSERT_TRUE(w->GetSafeHwnd());
    EXPECT_STREQ(w->GetRuntimeClass()->m_lpszClassName, call ? "CCallReportTickQuoteWnd" : "CPutReportTickQuoteWnd");
    CRect child;
    w->GetWindowRect(&child);
    EXPECT_TRUE(w->IsWindowVisible());
    EXPECT_GT(child.Height(), 0) << "laid out below the title, not left blank";
    EXPECT_FALSE(pane->GetTitleRect().IsRectEmpty());
    EXPECT_EQ(pane->GetChild(2), nullptr) << "no other kind";
  }
  // A chosen row: both panes follow its series.
  const int row = pPane->GetChain()->topRow + 1;
  pPane->SendMessage(WM_COMMAND, 100 + 1);
  EXPECT_EQ(shown(pPane->GetQuotePane(TRUE)), pPane->RowSeriesID(TRUE, row));
  EXPECT_EQ(shown(pPane->GetQuotePane(FALSE)), pPane->RowSeriesID(FALSE, row));
  // Font commands on a quote pane change its own settings only.
  CzephDoc* pDoc = FrameAt(0)->GetDocument();
  ASSERT_NE(pDoc, nullptr);
  pDoc->SetModifiedLevel(0);
  const int paneFont = pPane->GetOptionModeData()->GetFontSize();
  CCallQuotePaneWnd* call = pPane->GetQuotePane(TRUE);
  const int size = call->GetOwnModeData().GetFontSize();
  call->SendMessage(WM_COMMAND, 6105);
  EXPECT_GT(call->GetOwnModeData().GetFontSize(), size);
  EXPECT_EQ(pDoc->GetModifiedLevel(), 0) << "the page is not marked";
  EXPECT_EQ(pPane->GetOptionModeData()->GetFontSize(), paneFont);
  // Size 0 keeps the fonts and marks them the pane's own; a size hands them in.
  call->SetFonts(0, "X", "Y");
  EXPECT_EQ(call->GetOwnModeData().GetUseUserFont(), 1);
  EXPECT_NE(call->GetOwnModeData().GetTextFontFace(), "X");
  call->SetFonts(11, "Arial", "Arial");
  EXPECT_EQ(call->GetOwnModeData().GetFontSize(), 11);
  EXPECT_EQ(call->GetOwnModeData().GetUseUserFont(), 0);
  // Calls only: the call pane beside the contract window; puts only: the put pane; the spread board: none.
  pPane->SetDisplayMode(2);
  EXPECT_EQ(pPane->GetQuotePane(FALSE), nullptr);
  ASSERT_NE(pPane->GetQuotePane(TRUE), nullptr);
  CRect rc;
  pPane->GetQuotePane(TRUE)->GetWindowRect(&rc);
  pPane->ScreenToClient(&rc);
  EXPECT_EQ(rc, pPane->GetLowerPaneRect(0));
  pPane->SetDisplayMode(3);
  EXPECT_EQ(pPane->GetQuotePane(TRUE), nullptr);
  ASSERT_NE(pPane->GetQuotePane(FALSE), nullptr);
  EXPECT_EQ(shown(pPane->GetQuotePane(FALSE)), pPane->GetOptionModeData()->GetPutProdID());
  ASSERT_NE(table(pPane->GetQuotePane(FALSE)), nullptr);
  EXPECT_TRUE(table(pPane->GetQuotePane(FALSE))->IsWindowVisible());
  pPane->SetDisplayMode(4);
  EXPECT_EQ(pPane->GetQuotePane(TRUE), nullptr);
  EXPECT_EQ(pPane->GetQuotePane(FALSE), nullptr);
}

// A narrow pane pages its columns: both grids show the fields from the first
// one on next to the strike (the call grid mirrored), the buttons show only
// where a page is left, the keys follow them; the arbitrage columns page the
// put grid alone, the spread board its own grid.
TEST_F(OptionPaneTest, PageButtonsPageTheColumns) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  auto shown = [pPane](UINT id) { return pPane->GetPageButton(id).IsWindowVisible() != FALSE; };
  // The fields a grid shows whole, as field indexes nearest the strike first.
  auto fields = [pPane](BOOL call) {
    COptionQuoteGrid& g = pPane->GetGrid(call);
    CRect rc;
    g.GetClientRect(&rc);
    std::vector<int> out;
    const int n = g.GetColumnCount();
    for (int k = 0; k < n; k++) {
      GRIDCOLUMNINFO info;
      g.GetColumnInfo(call ? n - 1 - k : k, &info);
      const CRect h(info.rcHeader);
      if (info.bVisible && h.Width() == info.nWidth && h.left >= 0 && h.right <= rc.right) out.push_back(k);
    }
    return out;
  };
  const int n = pPane->GetGrid(TRUE).GetColumnCount();
  ASSERT_GE(n, 4);
  pPane->MoveWindow(0, 0, 1600, 500);
  for (UINT id = 1102; id <= 1105; id++) EXPECT_FALSE(shown(id)) << id << ": every column fits";
  pPane->MoveWindow(0, 0, 420, 500);
  ASSERT_LT(fields(TRUE).size(), static_cast<size_t>(n));
  EXPECT_EQ(fields(TRUE), fields(FALSE)) << "both sides show the same fields";
  EXPECT_EQ(fields(TRUE).front(), 0) << "the first field stands next to the strike";
  CRect call, strike = pPane->GetStrikeColumnRect();
  pPane->GetGrid(TRUE).GetWindowRect(&call);
  pPane->ScreenToClient(&call);
  GRIDCOLUMNINFO nearest;
  pPane->GetGrid(TRUE).GetColumnInfo(n - 1, &nearest);
  EXPECT_EQ(call.left + nearest.rcHeader.right, strike.left) << "the call grid keeps to the strike column";
  EXPECT_TRUE(shown(1102) && shown(1103));
  EXPECT_FALSE(shown(1104) || shown(1105));
  // Next pages both grids; the keys do the same; the last page hides "next".
  ASSERT_TRUE(pPane->PageColumns(1102));
  EXPECT_EQ(fields(TRUE).front(), 1);
  EXPECT_EQ(fields(FALSE).front(), 1);
  EXPECT_TRUE(shown(1104) && shown(1105));
  EXPECT_EQ(pPane->GetOptionModeData()->GetFirstCol(), 1);
  EXPECT_EQ(pPane->GetOptionModeData()->GetGridAlign(), 2);
  int steps = 0;
  while (shown(1102) && steps < n) pPane->SendMessage(WM_KEYDOWN, VK_RIGHT), steps++;
  EXPECT_LT(steps, n);
  EXPECT_EQ(fields(FALSE).back(), n - 1) << "the last field shows whole";
  EXPECT_FALSE(pPane->PageColumns(1103)) << "nothing further";
  while (shown(1104) && steps >= 0) pPane->SendMessage(WM_KEYDOWN, VK_LEFT), steps--;
  EXPECT_EQ(fields(TRUE).front(), 0);
  EXPECT_FALSE(shown(1105));
  EXPECT_EQ(pPane->GetOptionModeData()->GetGridAlign(), 1);
  // Widened again, the fields fill from the first and the buttons go.
  ASSERT_TRUE(pPane->PageColumns(1103));
  pPane->MoveWindow(0, 0, 1600, 500);
  EXPECT_EQ(pPane->GetFirstField(TRUE), 0);
  for (UINT id = 1102; id <= 1105; id++) EXPECT_FALSE(shown(id)) << id;
  // The arbitrage columns: the put grid pages alone.
  pPane->MoveWindow(0, 0, 420, 500);
  COptionModeData copy;
  copy = *pPane->GetOptionModeData();
  copy.m_bShowArbitrage = 1;
  pPane->ApplyModeData(&copy);
  ASSERT_EQ(pPane->GetGrid(FALSE).GetColumnCount(), n + 4);
  ASSERT_TRUE(pPane->PageColumns(1103));
  EXPECT_EQ(pPane->GetFirstField(FALSE), 1);
  EXPECT_EQ(pPane->GetFirstField(TRUE), 0) << "the call grid stays";
  EXPECT_EQ(fields(TRUE).front(), 0);
  // The spread board: 1102 and 1104 page its grid.
  pPane->SetDisplayMode(4);
  CSpreadQuoteGrid* spread = pPane->GetSpreadGrid();
  ASSERT_NE(spread, nullptr);
  EXPECT_FALSE(shown(1103) || shown(1105));
  ASSERT_TRUE(shown(1102)) << "twelve spread cells do not fit";
  EXPECT_FALSE(pPane->GetPageButton(1104).IsWindowEnabled());
  auto firstWhole = [spread] {
    GRIDCOLUMNINFO info;
    spread->GetColumnInfo(0, &info);
    return info.bVisible && CRect(info.rcHeader).Width() >= info.nWidth && info.rcHeader.left >= 0;
  };
  EXPECT_TRUE(firstWhole());
  ASSERT_TRUE(pPane->PageColumns(1102));
  EXPECT_FALSE(firstWhole()) << "the columns moved on";
  EXPECT_TRUE(pPane->GetPageButton(1104).IsWindowEnabled());
}

// One side shown: its label's selector switches to the other side and opens
// there on its first series; the month combo moves the lower panes on; 9157
// fits the spread board's columns to their cells.
TEST_F(OptionPaneTest, SideSelectorsMonthsAndFitting) {
  UseOptionSymbols();
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  ShowQuote(pPane);
  auto pick = [pPane](BOOL call, int item) {
    CZephCustomizeComboBox& c = pPane->GetSideSelector(call);
    c.SetCurSel(item);
    pPane->SendMessage(WM_COMMAND, MAKEWPARAM(call ? 1243 : 1244, CBN_SELENDOK), reinterpret_cast<LPARAM>(c.m_hWnd));
  };
  EXPECT_FALSE(pPane->GetSideSelector(TRUE).IsWindowVisible() || pPane->GetSideSelector(FALSE).IsWindowVisible());
  pPane->SetDisplayMode(2);
  ASSERT_TRUE(pPane->GetSideSelector(TRUE).IsWindowVisible());
  EXPECT_FALSE(pPane->GetSideSelector(FALSE).IsWindowVisible());
  CRect combo;
  pPane->GetSideSelector(TRUE).GetWindowRect(&combo);
  pPane->ScreenToClient(&combo);
  EXPECT_EQ(combo.Width(), pPane->GetStrikeColumnRect().Width());
  EXPECT_LT(combo.right, pPane->GetStrikeColumnRect().left) << "over the call label";
  pick(TRUE, 0);
  EXPECT_EQ(pPane->GetShowType(), 2) << "its own side changes nothing";
  pick(TRUE, 1);
  EXPECT_EQ(pPane->GetShowType(), 3);
  EXPECT_EQ(pPane->GetOptionModeData()->m_nShowType, 3);
  EXPECT_EQ(pPane->GetSideSelector(TRUE).GetCurSel(), 0);
  ASSERT_TRUE(pPane->GetSideSelector(FALSE).IsWindowVisible());
  CString text;
  pPane->GetSideSelector(FALSE).GetLBText(0, text);
  EXPECT_EQ(text, "賣權") << "the put selector names its side first";
  ASSERT_NE(pPane->GetQuotePane(FALSE), nullptr);
  EXPECT_EQ(pPane->GetOptionModeData()->GetPutProdID(), pPane->RowSeriesID(FALSE, 0));
  pick(FALSE, 1);
  EXPECT_EQ(pPane->GetShowType(), 2);
  // Another month: the lower panes take its first series; the same month again changes nothing.
  pPane->SetDisplayMode(1);
  CComboBox& months = pPane->GetChainCombo();
  ASSERT_GT(months.GetCount(), 1);
  const CString before = pPane->GetOptionModeData()->GetCallProdID();
  const int next = (months.GetCurSel() + 1) % months.GetCount();
  months.SetCurSel(next);
  pPane->SendMessage(WM_COMMAND, MAKEWPARAM(1242, CBN_SELENDOK), reinterpret_cast<LPARAM>(months.m_hWnd));
  const CString after = pPane->GetOptionModeData()->GetCallProdID();
  EXPECT_NE(after, before);
  EXPECT_EQ(after, pPane->RowSeriesID(TRUE, 0));
  CString shown;
  pPane->GetQuotePane(TRUE)->GetCurrentSymbol(&shown);
  EXPECT_EQ(shown, after);
  // 9157 on the spread board: no cell is cut.
  pPane->SetDisplayMode(4);
  CSpreadQuoteGrid* spread = pPane->GetSpreadGrid();
  ASSERT_NE(spread, nullptr);
  for (int i = 0; i < spread->GetColumnCount(); i++) spread->SetColumnWidth(i, 12, FALSE);
  pPane->SendMessage(WM_COMMAND, 9157);
  CClientDC dc(pPane);
  CFont* pOld = dc.SelectObject(pPane->GetGridFont());
  const auto& rows = pPane->GetSpreadRows();
  ASSERT_FALSE(rows.empty());
  for (int i = 0; i < spread->GetColumnCount(); i++) {
    GRIDCOLUMNINFO info;
    spread->GetColumnInfo(i, &info);
    for (const CSpreadQuoteRow& r : rows)
      EXPECT_GT(info.nWidth, dc.GetTextExtent(r.m_arrCell[static_cast<size_t>(i)].m_strText).cx) << i;
  }
  dc.SelectObject(pOld);
}

// A header border dragged in one grid sizes that field in both (the call grid
// mirrored); the widths stay through layouts and in the page until 9157.
TEST_F(OptionPaneTest, ResizedColumnsAreSharedAndKept) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  pPane->MoveWindow(0, 0, 1200, 500);
  COptionQuoteGrid& put = pPane->GetGrid(FALSE);
  COptionQuoteGrid& call = pPane->GetGrid(TRUE);
  const int n = call.GetColumnCount();
  auto width = [](COptionQuoteGrid& g, int col) {
    GRIDCOLUMNINFO info;
    g.GetColumnInfo(col, &info);
    return info.nWidth;
  };
  const int shared = width(put, 0);
  EXPECT_EQ(width(call, n - 1), shared);
  // Drag the put grid's first border 30 pixels to the left.
  GRIDCOLUMNINFO first;
  put.GetColumnInfo(0, &first);
  const int y = put.GetHeaderHeight() / 2;
  put.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.rcHeader.right - 1, y));
  put.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(first.rcHeader.right - 31, y));
  put.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first.rcHeader.right - 31, y));
  const int dragged = width(put, 0);
  ASSERT_LT(dragged, shared - 20) << "the drag resized the column";
  EXPECT_EQ(width(call, n - 1), dragged) << "the call grid's same field";
  EXPECT_EQ(width(put, 1), shared) << "other fields keep theirs";
  COptionModeData* p = pPane->GetOptionModeData();
  EXPECT_EQ(p->GetFitColumnWidth(), 0);
  ASSERT_EQ(p->GetPutGridColWidthArray()->GetSize(), n);
  EXPECT_EQ(static_cast<int>(p->GetPutGridColWidthArray()->GetAt(0)), dragged);
  EXPECT_EQ(static_cast<int>(p->GetCallGridColWidthArray()->GetAt(n - 1)), dragged);
  // A call-grid border sizes the put grid's field as well.
  ASSERT_TRUE(pPane->ResizeColumn(call.GetSafeHwnd(), n - 2, 150));
  EXPECT_EQ(width(put, 1), 150);
  EXPECT_FALSE(pPane->ResizeColumn(call.GetSafeHwnd(), n, 150)) << "no such column";
  // Another layout keeps them; the page keeps them; 9157 shares the width again.
  pPane->MoveWindow(0, 0, 1300, 500);
  EXPECT_EQ(width(put, 0), dragged);
  COptionModeData loaded;
  ASSERT_TRUE(LoadText(loaded, SaveText(*p)));
  EXPECT_EQ(loaded.GetFitColumnWidth(), 0);
  ASSERT_EQ(loaded.GetCallGridColWidthArray()->GetSize(), n);
  EXPECT_EQ(static_cast<int>(loaded.GetCallGridColWidthArray()->GetAt(n - 2)), 150);
  pPane->SendMessage(WM_COMMAND, 9157);
  EXPECT_EQ(p->GetFitColumnWidth(), 1);
  EXPECT_EQ(width(put, 0), width(put, 1));
}

// The page buttons and the chain combo carry tips; each strike cell's tip
// names its row's series and follows the rows when they scroll; header and
// strike cells light under the mouse.
TEST_F(OptionPaneTest, TipsAndHover) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CToolTipCtrl* tip = pPane->GetTip();
  ASSERT_NE(tip, nullptr);
  CString text;
  tip->GetText(text, &pPane->GetPageButton(1102));
  EXPECT_EQ(text, "下一欄");
  tip->GetText(text, &pPane->GetPageButton(1105));
  EXPECT_EQ(text, "上一欄");
  tip->GetText(text, &pPane->GetChainCombo());
  EXPECT_EQ(text, "履約價");
  const auto& rows = pPane->GetRowTips();
  ASSERT_EQ(static_cast<int>(rows.size()), pPane->GetVisibleRows());
  const int top = pPane->GetChain()->topRow;
  EXPECT_EQ(rows.front().Find(pPane->RowSeriesID(TRUE, top)), 0);
  tip->GetText(text, pPane, 100);
  EXPECT_EQ(text, rows.front()) << "the first strike cell's tool";
  pPane->SendMessage(WM_KEYDOWN, VK_DOWN);
  ASSERT_EQ(pPane->GetChain()->topRow, top + 1);
  EXPECT_EQ(pPane->GetRowTips().front().Find(pPane->RowSeriesID(TRUE, top + 1)), 0);
  // Hover: a header cell of a grid, a strike cell of the pane; leaving clears both.
  COptionQuoteGrid& put = pPane->GetGrid(FALSE);
  GRIDCOLUMNINFO second;
  put.GetColumnInfo(1, &second);
  put.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(second.rcHeader.left + 3, put.GetHeaderHeight() / 2));
  EXPECT_EQ(put.GetHoverColumn(), 1);
  put.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(second.rcHeader.left + 3, put.GetHeaderHeight() + 5));
  EXPECT_EQ(put.GetHoverColumn(), -1) << "off the header";
  const CRect cell = pPane->GetStrikeCellRect(2);
  pPane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_EQ(pPane->GetStrikeHot(), 2);
  EXPECT_EQ(pPane->HitTestStrikeCell(cell.CenterPoint()), 2);
  pPane->SendMessage(WM_MOUSELEAVE);
  EXPECT_EQ(pPane->GetStrikeHot(), -1);
  EXPECT_FALSE(pPane->IsStateLabelDue()) << "the simulated market trades in its regular session";
  EXPECT_TRUE(pPane->GetStateLabelRect().IsRectEmpty());
  pPane->SetDisplayMode(4);
  EXPECT_TRUE(pPane->GetRowTips().empty()) << "the spread board has no strike cells";
}

// The scroll keys and the wheel page the chain; Scroll Lock switches cycling; with ShowQuote a strike cell opens its row.
TEST_F(OptionPaneTest, KeysWheelAndStrikeCells) {
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  const int total = static_cast<int>(pPane->GetChain()->callRows.GetSize());
  const int page = pPane->GetVisibleRows();
  ASSERT_LT(page, total);
  auto top = [&]() { return pPane->GetChain()->topRow; };
  pPane->ScrollRows(-total);
  // Each step moves the top row by its rows (a page: the rows shown), within the chain.
  struct {
    UINT msg;
    WPARAM w;
    int rows;
  } steps[] = {
      {WM_KEYDOWN, VK_DOWN, 1},
      {WM_KEYDOWN, VK_NEXT, page},
      {WM_KEYDOWN, VK_UP, -1},
      {WM_KEYDOWN, VK_PRIOR, -page},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), page},  // one page, whatever the notches
      {WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0},                          // a partial notch is ignored
      {WM_MOUSEWHEEL, MAKEWPARAM(0, 120), -page},
  };
  int expected = 0;
  for (const auto& st : steps) {
    pPane->SendMessage(st.msg, st.w, 0);
    expected = std::clamp(expected + st.rows, 0, total - page);
    EXPECT_EQ(top(), expected) << st.msg << " " << st.w;
  }
  for (int i = 0; i < total; i++) pPane->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(top(), total - page) << "page down stops at the last page";
  pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(top(), total - page);
  // Scroll Lock and button 1101 switch cycling; the button shows it, and is off while every row fits.
  const int cycle = pPane->GetOptionModeData()->GetCycleMode();
  CZephTwoStateBtn& button = pPane->GetCycleButton();
  ASSERT_TRUE(button.IsWindowEnabled()) << "more rows than fit";
  pPane->SendMessage(WM_KEYDOWN, VK_SCROLL, 0);
  EXPECT_NE(pPane->GetOptionModeData()->GetCycleMode(), cycle);
  EXPECT_EQ(button.GetCheck(), pPane->GetOptionModeData()->GetCycleMode() ? 1 : 0);
  pPane->SendMessage(WM_COMMAND, 1101);
  EXPECT_EQ(pPane->GetOptionModeData()->GetCycleMode(), cycle);
  EXPECT_EQ(button.GetCheck(), cycle ? 1 : 0);
  CRect bar, face;
  button.GetWindowRect(&face);
  pPane->GetScrollBar().GetWindowRect(&bar);
  EXPECT_EQ(face.bottom, bar.top) << "it heads the scroll bar";

  // A strike cell: without ShowQuote nothing opens; with it the row's series reach the contract window.
  const CRect& col = pPane->GetStrikeColumnRect();
  const int head = pPane->GetGrid(TRUE).GetHeaderHeight(), rh = pPane->GetGrid(TRUE).GetRowHeight();
  const CPoint second(col.CenterPoint().x, col.top + head + rh + rh / 2);
  ASSERT_EQ(pPane->HitTestStrikeCell(second), 1);
  EXPECT_EQ(pPane->HitTestStrikeCell(CPoint(col.CenterPoint().x, col.top + 1)), -1) << "the column's header";
  COptionModeData copy;
  copy = *pPane->GetOptionModeData();
  copy.m_bShowQuote = 1;
  pPane->ApplyModeData(&copy);
  ASSERT_NE(pPane->GetContractWnd(), nullptr);
  const CPoint cell(col.CenterPoint().x, pPane->GetStrikeColumnRect().top + head + rh + rh / 2);
  pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
  pPane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.x, cell.y));
  const int row = top() + 1;
  EXPECT_EQ(pPane->GetContractWnd()->GetCallID(), pPane->RowSeriesID(TRUE, row));
  EXPECT_EQ(pPane->GetContractWnd()->GetPutID(), pPane->RowSeriesID(FALSE, row));
  EXPECT_EQ(pPane->GetSelectedRow(), row);
}

// ---- the product selector and SymbolGroupInfo, within the login's exchanges

class OptionProductTest : public OptionPaneTest {
 protected:
  void TearDown() override {
    OptionPaneTest::TearDown();
    if (m_korr) KorrFini();
  }
  void Entitle(const std::vector<int>& exchanges) { zephtest::EntitleExchanges(m_korr, exchanges); }
  // The pane shown again with an empty product combo validates its setting anew.
  static void Revalidate(COptionPaneWnd* pPane, const CString& text) {
    pPane->GetOptionModeData()->SetSymbolGroupInfo(text);
    pPane->GetDlgItem(1245)->SendMessage(CB_RESETCONTENT);
    pPane->ShowPane(TRUE);
  }
  static std::vector<CString> Rows(COptionPaneWnd* pPane) {
    auto* combo = static_cast<CComboBox*>(pPane->GetDlgItem(1245));
    std::vector<CString> rows(static_cast<size_t>(std::max(combo->GetCount(), 0)));
    for (size_t i = 0; i < rows.size(); i++) combo->GetLBText(static_cast<int>(i), rows[i]);
    return rows;
  }
  static CString Chosen(COptionPaneWnd* pPane) {
    auto* combo = static_cast<CComboBox*>(pPane->GetDlgItem(1245));
    CString s;
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), s);
    return s;
  }
  bool m_korr = false;
};

TEST_F(OptionProductTest, GroupInfoIsRepairedWithinTheEntitledExchanges) {
  // Catalogue records: group id, group name, sub-group, item name, product id.
  CStringArray index, stock;
  ASSERT_TRUE(CStockMgr::FindCatalogItem("TSE.TW", index));
  ASSERT_TRUE(CStockMgr::FindCatalogItem(m_ids[0].c_str(), stock));
  ASSERT_NE(index[0], stock[0]) << "index and stock options are two groups";
  const int indexExch = std::atoi(index[0]), stockExch = std::atoi(stock[0]);
  Entitle({indexExch, stockExch});
  COptionPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  COptionModeData* p = pPane->GetOptionModeData();
  const CString txoCall = pPane->RowSeriesID(TRUE, 0);

  // A sub-group kept under the wrong group moves the text to the group holding it,
  // and the pane to its product.
  Revalidate(pPane, index[1] + "," + stock[2] + "," + stock[4]);
  EXPECT_EQ(p->GetSymbolGroupInfo(), stock[1] + "," + stock[2] + "," + stock[4]);
  EXPECT_EQ(p->GetSymbolID(), stock[4]);
  EXPECT_EQ(Chosen(pPane), stock[3]);
  for (const CString& row : Rows(pPane)) EXPECT_NE(row, index[3]) << "only the sub-group's items are listed";
  EXPECT_NE(pPane->RowSeriesID(TRUE, 0), txoCall) << "the chain follows the product";

  // A malformed text, with one ",", gives way to the default of the entitled groups.
  Entitle({indexExch});
  Revalidate(pPane, stock[1] + "," + stock[4]);
  EXPECT_EQ(p->GetSymbolID(), "TSE.TW");
  EXPECT_EQ(Chosen(pPane), index[3]);
  EXPECT_EQ(pPane->RowSeriesID(TRUE, 0), txoCall);

  // A well-formed text of a group the user may not see goes to an entitled one.
  Entitle({stockExch});
  Revalidate(pPane, index[1] + "," + index[2] + "," + index[4]);
  EXPECT_EQ(p->GetSymbolGroupInfo().Left(stock[1].GetLength() + 1), stock[1] + ",");
  EXPECT_NE(p->GetSymbolID(), "TSE.TW");

  // No entitled group: the default is empty and the product stays, still listed.
  Entitle({indexExch});
  Revalidate(pPane, index[1] + "," + index[2] + "," + index[4]);
  Entitle({});
  Revalidate(pPane, "");
  EXPECT_EQ(p->GetSymbolGroupInfo(), "");
  EXPECT_EQ(p->GetSymbolID(), "TSE.TW");
  EXPECT_EQ(Chosen(pPane), index[3]);

  // Choosing the product already shown does nothing.
  CzephDoc* pDoc = FrameAt(0)->GetDocument();
  ASSERT_NE(pDoc, nullptr);
  pDoc->SetModifiedLevel(0);
  CWnd* combo = pPane->GetDlgItem(1245);
  pPane->SendMessage(WM_COMMAND, MAKEWPARAM(1245, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
  EXPECT_EQ(pDoc->GetModifiedLevel(), 0);
  EXPECT_EQ(pPane->RowSeriesID(TRUE, 0), txoCall);
}

}  // namespace
