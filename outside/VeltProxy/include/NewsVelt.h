#pragma once
// News of the market-data proxy: providers, categories, news days ("news
// symbols", one per provider and date), headlines and articles, and the
// stock news of one symbol. Included by VeltProxy.h.
//
// Notifications (WM_DATA_NOTIFY, posted from the proxy's thread) for the
// providers subscribed with VeltAddNews: kind 18 for each new headline
// (NewsNotifyRec); while the quote link is silent (status 102) headlines
// are held and told when it is back (100 or 105), consecutive serials of a
// provider and date as one kind 19 (first serial, count); 17 the
// provider's days changed (a new news day, or VeltUpdateNews("")); 20 the
// article of a flash headline can now be read (NewsArticleNotice; until
// then VeltGetNewsDetail answers FALSE); kind 22 a new stock-news item of
// a symbol whose stock news is open (StockNewsNotice).
//
// Buffers handed out (record blocks, articles, and the related-code block of
// a headline) are new[]'d: the caller frees them with delete[] (or
// VeltFreeBuffer). Texts are in the program's code page (the server's Big5 in the
// edition's script), NUL-terminated in their fields.
#include <windows.h>

#include <cstddef>
#include <cstdint>

enum {
  VELTS_NEWS_RESET = 17,     // NewsNotifyRec: provider (date empty)
  VELTS_NEWS_HEADLINE = 18,  // NewsNotifyRec: provider, date, first serial, count 1
  VELTS_NEWS_HEADLINES = 19, // NewsNotifyRec: provider, date, first serial, count
  VELTS_NEWS_ARTICLE = 20,   // NewsArticleNotice
  VELTS_STOCK_NEWS = 22,     // StockNewsNotice
};

#pragma pack(push, 1)
struct NewsProviderRec {  // 54 bytes
  char code[5];
  char name[49];
};
struct NewsCategoryRec {  // 80 bytes
  char parent[13];         // parent category code, empty at the top
  char code[13];           // @13, blank-padded
  char name[54];           // @26
};
struct NewsDayRec {       // 20 bytes
  char code[5];            // provider
  char date[9];            // yyyymmdd
  int16_t maxSerial;       // @14: headlines of the day so far
  int32_t tag;             // @16: the date as a number (never 0)
};
struct NewsNotifyRec {
  char code[5];
  char date[9];
  char pad[2];
  int32_t first;           // @16
  int32_t count;           // @20
};
// The record of kind 20: the headline's provider, date, time and serial
// where the headline record has them (the serial as an int32).
struct NewsArticleNotice {
  char code[5];
  char date[9];            // @5
  char time[7];            // @14
  char reserved[35];
  int32_t serial;          // @56
};
// A stock-news headline, 126 bytes.
struct StockNewsRec {
  char id[20];             // symbol id
  char source[5];          // @20 provider
  char key[9];             // @25 date yyyymmdd
  char time[8];            // @34 hhmmss
  int16_t serial;          // @42 the provider's serial of the date
  char title[82];          // @44
};
// The record of kind 22.
struct StockNewsNotice {
  char id[20];             // symbol id
  char key[12];            // @20 the key (date text) the stock news was opened with
  int32_t number;          // @32 the number (days) it was opened with
  char pad[12];
  int32_t serial;          // @48 the new item's serial (0 for a refresh)
};
#pragma pack(pop)
static_assert(sizeof(NewsProviderRec) == 54, "walked");
static_assert(sizeof(NewsCategoryRec) == 80, "walked");
static_assert(sizeof(NewsDayRec) == 20, "walked");
static_assert(offsetof(NewsNotifyRec, first) == 16 && offsetof(NewsNotifyRec, count) == 20, "read by offset");
static_assert(offsetof(NewsArticleNotice, serial) == 56, "read by offset");
static_assert(sizeof(StockNewsRec) == 126, "walked");
static_assert(offsetof(StockNewsNotice, number) == 32 && offsetof(StockNewsNotice, serial) == 48, "read by offset");

// A headline. On 32-bit Windows this record is 156 bytes with two 32-bit
// pointers at 60 and 68 and the title at 72; here the pointers are 64 bits:
// the same fields in the same order at their natural alignment (pointers at
// 64 and 80, the title at 88; 176 bytes). Code that walks it uses the names.
struct NewsHeadlineRec {
  char code[5];            // provider
  char date[9];            // yyyymmdd
  char time[7];            // hhmmss
  char reserved[35];
  int16_t serial;          // within the provider and date
  int16_t relatedCount;    // entries of related
  char (*related)[19];     // blank-padded codes: symbol ids ("2330.TW") and category codes (no ".")
  int16_t blockLength;     // bytes of block
  void* block;             // not used here (null)
  char title[84];
};
static_assert(sizeof(NewsHeadlineRec) == 176, "the 64-bit form");
static_assert(offsetof(NewsHeadlineRec, related) == 64 && offsetof(NewsHeadlineRec, title) == 88, "field order");
constexpr int kNewsRelatedSize = 19;

// Directories (*block new[]'d; FALSE without market data).
BOOL VeltGetNewsProviderInfos(NewsProviderRec** block, int* count);
BOOL VeltGetNewsCategoryInfos(NewsCategoryRec** block, int* count);
// Counted subscriptions of a provider's notifications; FALSE for an unknown
// provider or a remove without an add.
BOOL VeltAddNews(LPCSTR code);
BOOL VeltRemoveNews(LPCSTR code);
// The provider's news days of the last 31 days (today always among them).
BOOL VeltGetNewsSymbolInfos(LPCSTR code, NewsDayRec** block, int* count);
// A day handle (null when the provider has no such day); released with
// VeltReleaseNewsSymbol.
void* VeltGetNewsSymbol(LPCSTR code, LPCSTR date);
void VeltReleaseNewsSymbol(void* day);
// Fills up to count zeroed records with the headlines from serial start on
// that have appeared; returns how many. Each record's related block is the
// caller's (delete[]).
int VeltGetNewsHeadline(void* day, NewsHeadlineRec* buffer, int start, int count, LPCSTR appId);
// The article of a headline: *text new[]'d, *length without the NUL.
BOOL VeltGetNewsDetail(void* day, int serial, char** text, int* length, LPCSTR appId);
// Asks for fresh news: "" posts kind 17 for every subscribed provider, a
// symbol id kind 22 (serial 0) for each open stock news of the symbol.
BOOL VeltUpdateNews(LPCSTR symbol);

// Stock news of a symbol: the items about it on the days from date back
// (days >= 1, within the 31-day window). id may be a record that starts
// with the id.
void* VeltGetStockNewsSymbol(LPCSTR id, LPCSTR date, int days);
// The items so far, newest first (*records new[]'d, null when none).
BOOL VeltGetStockNewsHeadline(void* symbol, StockNewsRec** records, int* count, LPCSTR appId);
BOOL VeltGetStockNewsDetail(void* symbol, LPCSTR source, LPCSTR key, int serial, char** text, int* length,
                            LPCSTR appId);
BOOL VeltClearStockNewsHeadline(void* symbol, int flag);
void VeltReleaseStockNewsSymbol(void* symbol);
