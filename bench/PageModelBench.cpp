// The largest legal page: 16 pages of 4 frames, 64 panes, each with drawing
// tools and its own user symbol list and column set embedded. Loading (the
// XML text parsed, the checksum verified, the pages built) and saving (the
// pages written, the checksum computed, the text made). Bars: each under 10 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AttrSetHelper.h"
#include "ListID.h"
#include "MedianReporter.h"
#include "PageSet.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "ZephSymbolListMgr.h"
#include "ZephTitleMgr.h"

namespace {

// A settings object that shows a symbol list and a column set, as a quote
// board's does.
class CBenchModeData : public CModeData {
  // The runtime class lets the mode data table create this object from a pane kind, which the
  // World constructor relies on when it casts the result of AddModeDataOfKind.
  DECLARE_DYNCREATE(CBenchModeData)

 public:
  CListID m_list;
  CString m_strTitle;
  // The list goes out as the text of its ID and the title as its ID. The two numbers are constants
  // that only give the settings more attributes to write.
  BOOL Save(IAttrSet* pSet, int) override {
    return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
      h.SetAttr("List", m_list.ToString());
      h.SetAttr("Title", m_strTitle);
      h.SetAttr("Columns", 3);
      h.SetAttr("FontSize", 12);
    });
  }
  // Reads the same four attributes that Save writes. Both numbers land in a local and are dropped,
  // so their lookup is timed but nothing is kept.
  BOOL Load(IAttrSet* pSet, int) override {
    return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
      CString list;
      h.GetAttr("List", list);
      m_list.FromString(list);
      h.GetAttr("Title", m_strTitle);
      int n = 0;
      h.GetAttr("Columns", n);
      h.GetAttr("FontSize", n);
    });
  }
  // Points into this object, so it is valid only as long as the settings are.
  const CListID* GetSymbolList(int) override { return &m_list; }
  BOOL GetTitleListID(CString& strID) override {
    strID = m_strTitle;
    return TRUE;
  }
  DECLARE_MODEDATA_COPY(CBenchModeData)
};
IMPLEMENT_DYNCREATE(CBenchModeData, CModeData)

struct World {
  CZephSymbolListMgr lists;
  CZephTitleMgr titles;
  CString xml;
  World() {
    char dir[] = "/tmp/pagebenchXXXXXX";
    if (!mkdtemp(dir) || !titles.Init(dir)) std::abort();
    GetModeDataClassTable().Register(PANEKIND_QUOTE, RUNTIME_CLASS(CBenchModeData));
    // These hooks capture this, so the World must neither move nor be destroyed while pages are
    // loaded or saved. TheWorld keeps it in a static for that reason.
    GetPageModelHooks().fnSymbolListMgr = [this] { return &lists; };
    GetPageModelHooks().fnTitleMgr = [this] { return &titles; };
    GetPageModelHooks().fnCheckSanity = [] { return 1; };

    CString tools;
    for (int t = 0; t < 20; t++) {
      CString rec;
      // Twenty records joined by a bar, with no bar before the first. The leading number cycles
      // from 1 to 7: t = 8 gives "|2,TW:2330,8,0,24,33,12,0,0,255,note 8".
      rec.Format("%s%d,TW:2330,%d,0,%d,%d,12,0,0,255,note %d", t ? "|" : "", t % 7 + 1, t, t * 3, t * 3 + 9, t);
      tools += rec;
    }
    CPageSet pages;
    for (int p = 0; p < PAGESET_MAX_PAGES; p++) {
      auto* page = new CPageLayout;
      page->m_size = CSize(1600, 900);
      const CRect rects[4] = {CRect(1, 1, 799, 449), CRect(801, 1, 1599, 449), CRect(1, 451, 799, 899),
                              CRect(801, 451, 1599, 899)};
      for (int f = 0; f < 4; f++) {
        // Numbers the panes across all pages, so each gets its own IDs: page 15, frame 3 is 63 and
        // uses U63 and T63.
        const int n = p * 4 + f;
        auto* record = new CPaneRecord;
        record->SetMode(PANEKIND_QUOTE);
        record->SetRect(rects[f]);
        record->SetSyncID(f);
        record->SetToolDataCommand("[TW:2330]" + tools + "[TW:2317]" + tools);
        // The cast holds because CBenchModeData was registered for this kind above.
        auto* data = static_cast<CBenchModeData*>(record->AddModeDataOfKind(PANEKIND_QUOTE));
        CString id, title;
        id.Format("U%02d", n);
        title.Format("T%02d", n);
        CStringArray symbols;
        for (int s = 0; s < 50; s++) {
          CString sym;
          // Each pane's list starts one symbol later than the one before: pane 0 has 1101 to 1150,
          // pane 63 has 1164 to 1213. No two lists are equal.
          sym.Format("TW:%04d", 1101 + s + n);
          symbols.Add(sym);
        }
        lists.AddSymbolList(id, "List " + id, symbols);
        titles.AddNewTitle(title, "Set " + title, 5, "2,48,52,6,11,12");
        data->m_list.SetData(1, id);
        data->m_strTitle = title;
        page->InsertFrame(-1, record);
      }
      pages.InsertPage(-1, page);
    }
    // A page set below the limit would make the measured times too good, so the run stops instead.
    if (pages.GetTotalPaneCount() != PAGESET_MAX_PANES) std::abort();
    xml = Save(pages);
    if (xml.IsEmpty()) std::abort();
  }
  // Used for the starting text and for the timed save. It begins from an empty Page element each
  // time and returns an empty string when either the save or the text output fails.
  static CString Save(CPageSet& pages) {
    CXmlDoc doc;
    doc.LoadStringA("<Page/>");
    CAttrSetHelper::ChildPtr root(CXmlAttrSet::Create(doc, TRUE));
    CString text;
    if (!pages.Save(root.get()) || !root->GetXml(text)) text.Empty();
    return text;
  }
};

World& TheWorld() {
  static World world;
  return world;
}

// The document, the attribute set and the page set are locals of the loop body, so tearing them
// down is timed as well.
void BM_LoadLargestPage(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    CXmlDoc doc;
    if (!doc.LoadStringA(w.xml)) state.SkipWithError("parse");
    CAttrSetHelper::ChildPtr root(CXmlAttrSet::Create(doc, FALSE));
    CPageSet pages;
    if (!pages.LoadVersion(root.get(), FALSE)) state.SkipWithError("load");
    benchmark::DoNotOptimize(pages.m_nPageNo);
  }
}
BENCHMARK(BM_LoadLargestPage)->Unit(benchmark::kMillisecond);

// The pages are loaded once before the loop, and each pass writes that same set to a new document.
void BM_SaveLargestPage(benchmark::State& state) {
  World& w = TheWorld();
  CXmlDoc doc;
  doc.LoadStringA(w.xml);
  CAttrSetHelper::ChildPtr root(CXmlAttrSet::Create(doc, FALSE));
  CPageSet pages;
  if (!pages.LoadVersion(root.get(), FALSE)) state.SkipWithError("load");
  for (auto _ : state) {
    CString text = World::Save(pages);
    benchmark::DoNotOptimize(text.GetLength());
  }
}
BENCHMARK(BM_SaveLargestPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 9);
  // The first call to TheWorld builds the page here, before any benchmark starts.
  std::printf("largest page: %d bytes of XML\n", TheWorld().xml.GetLength());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_LoadLargestPage", "BM_SaveLargestPage"}) {
    auto it = reporter.medians.find(name);
    if (it != reporter.medians.end())
      std::printf("%s: median %.2f ms, bar 10 ms: %s\n", name + 3, it->second, it->second < 10 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
