// The quick-trade slot settings: their element text, reading back, the
// damaged and older files, the clamps and the shared part.
#include <gtest/gtest.h>

#include <windows.h>

#include "QTModeData.h"
#include "TradeColors.h"

namespace {

CString Wrap(const CString& elements) { return "<?xml version='1.0' encoding='big5' ?>\n<Result>\n" + elements + "</Result>"; }

// Answers whether the text parsed as XML. What LoadFrom itself returned goes to the optional
// result, so a load that ended early still counts as true here.
bool Load(CQTModeData& m, int slot, const CString& xml, BOOL* result = nullptr) {
  CXmlDoc doc;
  if (!doc.LoadStringA(xml)) return false;
  const BOOL r = m.LoadFrom(slot, doc);
  if (result) *result = r;
  return true;
}

struct List : CUIntArray2 {
  List(std::initializer_list<unsigned> values) {
    for (unsigned v : values) Add(v);
  }
};

TEST(QTModeData, DefaultsWriteTheTwelveLinesWithFourteenItems) {
  CQTModeData m;
  const std::string xml = (LPCSTR)m.ToXml();
  CUIntArray2 vol;
  vol.Copy(List({1, 2, 3, 5, 10, 15, 20, 50}));
  // The volume list is written through the same ToString, so its separator is not fixed by this
  // test. The other attributes are compared letter by letter, order and spacing included.
  const std::string head = "<QTModeData Index='0' >\n\t<Normal DblClk='1' ShowCom='0' RBtnDel='0' LockMatchPrice='1' "
                           "SpreadOrder='0' SpreadPt='1' SpreadNum='1' SideBar='1' TopMost='1' Vol='" +
                           std::string((LPCSTR)vol.ToString()) +
                           "' FiveCenter='1' />\n\t<LastStock LastDeal='99' LastProdID='' LastVol='0' LastOffset='4' "
                           "LastCond='32' LastTT='0' LastOT='0' />\n";
  // With a start position of 0, rfind can match only at the beginning, so this is a prefix check.
  EXPECT_EQ(xml.rfind(head, 0), 0u) << xml;
  EXPECT_NE(xml.find("\t<DLG Show='0' XPT='0' YPT='0' CX='0' CY='0' />\n\t<ColorSet FontSize='1' >\n"),
            std::string::npos);
  int items = 0;
  for (size_t at = xml.find("\t\t<Item "); at != std::string::npos; at = xml.find("\t\t<Item ", at + 1)) items++;
  EXPECT_EQ(items, 14);
  char item13[96];
  snprintf(item13, sizeof item13, "\t\t<Item Index='13' BKColor='%d' FnColor='0' />\n", static_cast<int>(GetColor(51)));
  EXPECT_NE(xml.find(item13), std::string::npos) << xml;
  EXPECT_NE(xml.find("\t</ColorSet>\n\t<FiveProd ProdID='' />\n\t<ProdList ProdID='' />\n\t<ClearSetting StockVol='-1' "
                     "FutureVol='-1' OptionVol='-1' StockClear='1' FutureClear='1' OptionClear='1' />\n</QTModeData>\n"),
            std::string::npos);
}

TEST(QTModeData, FiveSlotsReadBackEqualWithMarkupInTheirIds) {
  CQTModeData written[5];
  CString file;
  for (int i = 0; i < 5; i++) {
    CQTModeData& m = written[i];
    CXmlDoc none;
    // Loading from an empty document gives the record its slot number, which ToXml writes as the
    // Index that the reading below looks for.
    m.LoadFrom(i, none);
    m.SetDblClk(i % 2);
    m.SetShowCom(1);
    // The first volume differs in each slot, so a record read from the wrong slot would not
    // compare equal.
    m.SetVolumes(List({unsigned(i + 1), 7, 499}));
    m.SetKeyChecks(List({2, 4}));
    m.SetKeyEnable(i == 3);
    m.SetSpreadOrder(1);
    m.SetLastStock(i == 2 ? "A&B'C<D>\"" : "2330.TW", 0);
    m.SetLastOrder(5, 1, 2, 3, 4);
    m.SetPlacement(100 + i, -50);
    m.SetSize(420, 600);
    m.SetShown(1);
    m.SetItemColor(0x123456, 4, 0);
    m.SetItemColor(0x00FFFF, 4, 1);
    m.SetFiveProdText("TXF1.TF,O'K&.TF");
    m.SetProdText("2330.TW,2317.TW", 0);
    m.SetFutureVol(3);
    m.SetOptionClear(0);
    m.m_nFiveCenter = 0;
    // The elements are joined without a root; Wrap adds the single one that XML requires.
    file += m.ToXml();
  }
  for (int i = 0; i < 5; i++) {
    CQTModeData read;
    BOOL ok = FALSE;
    ASSERT_TRUE(Load(read, i, Wrap(file), &ok));
    EXPECT_TRUE(ok);
    // Comparing the whole text covers every field that ToXml writes, without a getter for each.
    EXPECT_EQ(read.ToXml(), written[i].ToXml()) << i;
    int colour = 0;
    EXPECT_TRUE(read.GetItemColor(colour, 4, 1));
    EXPECT_EQ(colour, 0x00FFFF);
  }
  CQTModeData third;
  Load(third, 2, Wrap(file));
  CString id;
  int deal = 0;
  third.GetLastStock(id, deal);
  EXPECT_EQ(id, CString("A&B'C<D>\""));
  EXPECT_EQ(third.GetFiveProdText(), CString("TXF1.TF,O'K&.TF"));
}

TEST(QTModeData, ReadingTheFileElementByElement) {
  struct Case {
    const char* name;
    const char* elements;
    BOOL result;
    const char* expect;  // a piece of the slot-2 record's text afterwards
  };
  // FALSE means the load stopped at the bad element, with what came before it kept: in the case
  // without Index, DblClk is already 0 but the later ShowCom is never read. The Normal and
  // LastStock numbers are strict, while colours and clear settings are lenient: 'x' and 'z' become
  // 0, and "12abc" becomes 12.
  const Case cases[] = {
      {"later element wins", "<QTModeData Index='2'><Normal DblClk='0' ShowCom='1'/></QTModeData>"
                             "<QTModeData Index='2'><Normal DblClk='1'/></QTModeData>",
       TRUE, "DblClk='1' ShowCom='1'"},
      {"other slots ignored", "<QTModeData Index='1'><Normal DblClk='0'/></QTModeData>", TRUE, "DblClk='1'"},
      {"three colour items replace the list",
       "<QTModeData Index='2'><ColorSet FontSize='3'><Item Index='5' BKColor='255' FnColor='16777215'/>"
       "<Item Index='1' BKColor='x' FnColor='7'/><Other Index='9' BKColor='1' FnColor='2'/></ColorSet></QTModeData>",
       TRUE, "FontSize='3' >\n\t\t<Item Index='5' BKColor='255' FnColor='16777215' />\n\t\t<Item Index='1' BKColor='0' "
             "FnColor='7' />\n\t\t<Item Index='9' BKColor='1' FnColor='2' />\n\t</ColorSet>"},
      {"empty pieces of a product list", "<QTModeData Index='2'><FiveProd ProdID='A.TF,,B.TF,'/></QTModeData>", TRUE,
       "<FiveProd ProdID='A.TF,B.TF' />"},
      {"a bad placement value zeroes all four",
       "<QTModeData Index='2'><DLG Show='1' XPT='10' YPT='q' CX='300' CY='300'/><Key Enable='1'/></QTModeData>", TRUE,
       "<Key Enable='1' Check="},
      {"clear settings through atoi", "<QTModeData Index='2'><ClearSetting StockVol='12abc' FutureVol='z'/></QTModeData>",
       TRUE, "StockVol='12' FutureVol='0' OptionVol='-1'"},
      {"no Index ends the load", "<QTModeData Index='2'><Normal DblClk='0'/></QTModeData><QTModeData/>"
                                 "<QTModeData Index='2'><Normal ShowCom='1'/></QTModeData>",
       FALSE, "DblClk='0' ShowCom='0'"},
      {"a number beyond 16 bits ends the load",
       "<QTModeData Index='2'><Normal DblClk='0' SideBar='40000'/><LastStock LastDeal='3'/></QTModeData>", FALSE,
       "DblClk='0'"},
      {"a word for a number ends the load", "<QTModeData Index='2'><LastStock LastDeal='3' LastVol='many'/></QTModeData>",
       FALSE, "LastDeal='3'"},
      {"older form: position and last product",
       "<QTBar Slot='3' Visible='1' Left='40' Top='60' Symbol='2317.TW'/><QTBar Slot='2' Left='9' Top='9' Symbol='X'/>",
       TRUE, "LastProdID='2317.TW'"},
  };
  for (const Case& c : cases) {
    CQTModeData m;
    // Neither TRUE nor FALSE, so a result that was never set fails the comparison.
    BOOL result = -1;
    ASSERT_TRUE(Load(m, 2, Wrap(c.elements), &result)) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_NE(std::string((LPCSTR)m.ToXml()).find(c.expect), std::string::npos) << c.name << "\n" << (LPCSTR)m.ToXml();
    if (std::string(c.name) == "a bad placement value zeroes all four") {
      // The table has room for one piece of text, and that one shows that Key is still read after
      // the bad DLG. Show keeps its value while position and size go to 0.
      EXPECT_NE(std::string((LPCSTR)m.ToXml()).find("<DLG Show='1' XPT='0' YPT='0' CX='0' CY='0' />"), std::string::npos);
    }
    if (std::string(c.name) == "older form: position and last product") {
      // The older form counts slots from 1, so Slot='3' belongs to slot 2 here and the bar with
      // Slot='2' is passed over.
      EXPECT_EQ(m.GetPlacement(), CPoint(40, 60));
    }
  }
}

TEST(QTModeData, ClampsColoursVolumesAndTheSharedPart) {
  CQTModeData m;
  m.SetPlacement(-20001, 20000);
  m.SetSize(99, 100);
  // Each dimension is judged by itself: 99 is too small and becomes 0, while 100 is accepted.
  EXPECT_EQ(m.GetSize(), CSize(0, 100));
  const int wide = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
  // Keeps wide + 1 within 20000, so the value tried next is refused for lying beyond the screen
  // and not for its sheer size.
  ASSERT_LT(wide, 20000);
  m.SetPlacement(wide + 1, 5);
  // One coordinate off the screen resets both, so the valid 5 is lost too.
  EXPECT_EQ(m.GetPlacement(), CPoint(0, 0));
  EXPECT_NE(std::string((LPCSTR)m.ToXml()).find("XPT='0' YPT='0'"), std::string::npos) << "the record is reset too";

  m.SetVolumes(List({0, 5, 0, 7}));
  CUIntArray2 vol;
  m.GetVolumes(vol);
  EXPECT_EQ(vol.ToString(), List({5, 7}).ToString());

  // The text is a flat run of triples: background, text colour, item index. These are items 0 to
  // 3, and item 2 has the colours 5 and 6.
  m.SetColorText(List({1, 2, 0, 3, 4, 1, 5, 6, 2, 7, 8, 3}).ToString());
  int out = 42;
  // With this short list a missing item answers FALSE but still fills in a colour, white for the
  // background and black for the text.
  EXPECT_FALSE(m.GetItemColor(out, 5, 0));
  EXPECT_EQ(out, 0xFFFFFF);
  EXPECT_FALSE(m.GetItemColor(out, 5, 1));
  EXPECT_EQ(out, 0);
  EXPECT_TRUE(m.GetItemColor(out, 2, 1));
  EXPECT_EQ(out, 6);
  m.SetItemColor(99, 5, 0);
  EXPECT_EQ(m.GetColorText(), List({1, 2, 0, 3, 4, 1, 5, 6, 2, 7, 8, 3}).ToString()) << "no item 5: unchanged";
  m.SetColorText(CQTModeData::DefaultColorText());
  out = 42;
  // With the full default list a missing item leaves the variable alone, so a caller must set it
  // beforehand or check the result.
  EXPECT_FALSE(m.GetItemColor(out, 20, 0));
  EXPECT_EQ(out, 42) << "fourteen looked at: out untouched";

  CQTModeData keyed, target;
  keyed.SetKeyEnable(1);
  keyed.SetSpreadOrder(1);
  keyed.SetDblClk(0);
  keyed.SetSideBar(0);
  // Key trading hides the spread setting from the getter only; the stored value stays 1 and is
  // still written to the file.
  EXPECT_EQ(keyed.GetSpreadOrder(), 0);
  EXPECT_NE(std::string((LPCSTR)keyed.ToXml()).find("SpreadOrder='1'"), std::string::npos);
  target.SetSpreadOrder(1);
  target.CopySharedFrom(keyed);
  EXPECT_EQ(target.GetDblClk(), 0);
  EXPECT_EQ(target.GetKeyEnable(), 1);
  EXPECT_EQ(target.GetSideBar(), 1) << "not a shared field";
  // The getter answers 0 while keys are enabled, so they must be switched off to see what was
  // copied. The copy holds the getter's 0, not the stored 1, and it replaced the target's own 1.
  target.SetKeyEnable(0);
  EXPECT_EQ(target.GetSpreadOrder(), 0) << "arrived as 0";
}

}  // namespace
