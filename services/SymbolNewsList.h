#pragma once
// The merged news of one symbol for the single-symbol pane's news windows:
// fixed entries copied from the news store's headline list (source 0) and
// from the symbol's stock news (source 1), in the order appended. It only
// copies records; its owners draw, search and open them.
#include <afx.h>

#include <NewsVelt.h>

#include <cstdint>
#include <memory>
#include <vector>

class CNewsHeadlineList;
class CStockNewsList;

// Texts end within their fields (the last byte is always NUL).
struct SymbolNewsEntry {
  char symbol[20];    // stock news only
  char provider[5];
  char date[9];       // yyyymmdd
  char time[7];       // hhmmss
  char title[81];
  BYTE flag;          // a headline's byte after its time
  char text[33];      // a headline's text after that byte
  int16_t serial;
  int16_t relatedCount;
  void* related;      // copies carry null
  int16_t blockLength;
  void* block;        // copies carry null
  int16_t source;     // 0 a provider headline, 1 stock news

  static SymbolNewsEntry FromHeadline(const NewsHeadlineRec& rec);
  static SymbolNewsEntry FromStockNews(const StockNewsRec& rec);
  // Provider, date, time and title equal, byte-wise.
  BOOL IsSame(const SymbolNewsEntry& other) const;
};

class CSymbolNewsList {
 public:
  CSymbolNewsList() = default;
  virtual ~CSymbolNewsList() = default;
  CSymbolNewsList(const CSymbolNewsList&) = delete;
  CSymbolNewsList& operator=(const CSymbolNewsList&) = delete;

  // One entry per headline, in the list's order; FALSE for a null list or
  // when memory runs out (what was appended stays).
  BOOL AppendStockNews(const CStockNewsList* pList);
  BOOL AppendHeadlines(const CNewsHeadlineList* pList);
  // The first n headlines at the front, in the list's order; FALSE (nothing
  // changed) for a null list or one with fewer than n.
  BOOL PrependHeadlines(const CNewsHeadlineList* pList, int n);
  void Clear() { m_entries.clear(); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  BOOL GetEntry(int nIndex, void* pOut) const;
  const SymbolNewsEntry* GetAt(int nIndex) const;
  // The first entry with the same provider, date, time and title; -1 for none.
  int FindEntry(const SymbolNewsEntry* pEntry) const;
  // The first entry of the stock news when bHeadlines is 0, of the
  // headlines otherwise; -1 when none.
  int FindFirstOfSource(BOOL bHeadlines) const;
  // The first stock-news entry: where that list starts in this one.
  int GetListOffset() const { return FindFirstOfSource(FALSE); }
  // Asks the market data for fresh news of every symbol, then empties.
  void RequestUpdate();

 private:
  std::vector<std::unique_ptr<SymbolNewsEntry>> m_entries;
};
