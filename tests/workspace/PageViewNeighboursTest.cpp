// What the page view reads of a kind whose settings are not built yet (the
// quick report's Layout, from the element kept as read) and of the typed-code
// table.
#include <gtest/gtest.h>

#include <XmlAttrSet.h>
#include <XmlDoc.h>

#include "DataInspectBar.h"
#include "QuickReportModeData.h"

namespace {

template <class T>
void LoadFrom(T& data, LPCSTR lpszXml) {
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA(lpszXml));
  CXmlAttrSet* set = CXmlAttrSet::Create(doc, FALSE);
  ASSERT_TRUE(data.Load(set, 109));
  set->Release();
}

TEST(PageViewNeighbours, KeptElementsAnswerTheGetters) {
  CQuickReportModeData report;
  EXPECT_EQ(report.GetPaneKind(), 15);
  EXPECT_EQ(report.GetLayout(), 0) << "nothing read yet";
  LoadFrom(report, "<Mode Index='15' Init='1' Layout='8'/>");
  EXPECT_EQ(report.GetLayout(), 8);

}

}  // namespace
