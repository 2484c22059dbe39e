#pragma once
// A quote key of the install image's 2330.TW whose fields each test sets, a
// colour scheme whose numbered colours all differ, the column-set and
// symbol-table managers, and hooks that answer as a main frame would.
#include <gtest/gtest.h>

#include <SymbolTableMgr.h>
#include <ZephTitleMgr.h>
#include <afxwin.h>
#include <zephStock.h>
#include <zephSymbolSim.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ColorScheme.h"
#include "QuoteCellHooks.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zwin/Path.h"
#include "InstallImage.h"
#include "RegionLibrary.h"

namespace quotecelltest {

constexpr int kNone = static_cast<int>(0x80000000u);

// A key whose symbol type and sub-type are set by the test (the model knows
// only a few types); the quote data stay those of the symbol it was set up for.
class TypedKey : public CStockKey {
 public:
  void Retype(int nType, int nSubType) {
    m_copy = *m_symbol;
    m_copy.typeCode = nType;
    m_copy.subType = nSubType;
    SetSymbol(m_market, &m_copy);
  }

 private:
  sim::Symbol m_copy;
};

// Attributes only (no quote), of any type.
class TypedAttr : public CStockAttr {
 public:
  TypedAttr(int nType, int nSubType) {
    m_copy.id = "X.TW";
    m_copy.typeCode = nType;
    m_copy.subType = nSubType;
    SetSymbol(nullptr, &m_copy);
  }

 private:
  sim::Symbol m_copy;
};

class QuoteCellFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sim::LoadProblems problems;
    s_universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  }
  static void TearDownTestSuite() { s_universe.reset(); }

  void SetUp() override {
    ASSERT_TRUE(s_universe);
    m_hOld = AfxGetResourceHandle();
    m_hRegion = zephtest::RegionLibrary();
    ASSERT_NE(m_hRegion, nullptr);
    AfxSetResourceHandle(m_hRegion);
    ASSERT_TRUE(CColorScheme::LoadColorSet(142, GetModuleHandleA(nullptr)));
    ASSERT_TRUE(m_scheme.LoadStyle(0));
    m_scheme.SetStyle(0);

    VeltAttachMarket(std::make_shared<sim::Market>(s_universe));
    ZephSymbolSetUniverse(s_universe);
    ResetQuoteCellHooks();
    QuoteCellHooks& h = GetQuoteCellHooks();
    h.fnMainFrameMode = [this](CWnd*) { return m_nFrameMode; };
    h.fnTitleMgr = [this]() -> const CZephTitleMgr* { return &m_titles; };
    h.fnSymbolTableMgr = [this]() -> const CSymbolTableMgr* { return &m_tables; };

    m_key = std::make_unique<TypedKey>();
    ASSERT_TRUE(m_key->Setup("2330.TW"));
    // The rules below are those of a symbol type 2 (prices scaled by 10,000).
    m_key->Retype(2, 0);
    // Reference 1000, limits 1100 and 900, last 1050 (scaled units).
    Set({{6, 1000}, {13, 1000}, {10, 1100}, {11, 900}, {48, 1050}, {82, 1000}, {5, 48}, {12, 0}, {47, 1}});
  }
  void TearDown() override {
    m_key.reset();
    ResetQuoteCellHooks();
    CColorScheme::SetColorTextSource(nullptr);
    zephStockFini();
    ZephSymbolSetUniverse(nullptr);
    VeltAttachMarket(nullptr);
    AfxSetResourceHandle(m_hOld);
  }

  // Sets quote fields of the key's symbol and refreshes the key.
  void Set(std::initializer_list<std::pair<int, int>> fields) {
    std::vector<int32_t> pairs;
    for (const auto& f : fields) {
      pairs.push_back(f.first);
      pairs.push_back(f.second);
    }
    zstock::ApplyFields("2330.TW", pairs.data(), static_cast<int>(fields.size()));
    m_key->UpdateQuote();
  }
  // Gives every field a column setting of -1, then the ones listed.
  void SetColumns(std::initializer_list<std::pair<int, int>> settings) {
    CUIntArray list;
    list.SetSize(m_titles.GetFieldCount() * 3);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) list[i] = static_cast<UINT>(-1);
    for (const auto& s : settings) list[Position(s.first) * 3] = static_cast<UINT>(s.second);  // style 0
    m_scheme.SetFieldColorList(list);
  }
  COLORREF C(int n) { return m_scheme.GetColor(n); }
  // Where the column-set manager lists a field (the settings are kept in that order).
  int Position(int nField) {
    for (int i = 0; i < m_titles.GetFieldCount(); ++i)
      if (m_titles.GetFieldID(i) == nField) return i;
    ADD_FAILURE() << "field " << nField << " is not in the column-set manager's list";
    return 0;
  }

  static inline std::shared_ptr<const sim::Universe> s_universe;
  HINSTANCE m_hOld = nullptr;
  HMODULE m_hRegion = nullptr;
  CColorScheme m_scheme;
  CZephTitleMgr m_titles;
  CSymbolTableMgr m_tables;
  std::unique_ptr<TypedKey> m_key;
  int m_nFrameMode = 0;  // a main frame, not in full-screen mode 2
};

}  // namespace quotecelltest
