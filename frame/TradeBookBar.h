#pragma once
// The frame manager's trade book bar: floats in a dock frame of its own and
// gives its trade book window the whole bar.
#include <memory>

#include "DockFrame.h"

class CTradeBookWnd;

class CTradeBookBar : public CFloatBar {
 public:
  enum { kIdBook = 9988, kLayoutKind = 513 };
  CTradeBookBar();
  ~CTradeBookBar() override;
  // Only the frame manager may own it: FALSE, and nothing made, for another owner.
  BOOL Create(CFrameWnd* pOwner, UINT nIDCaption, UINT nID);
  // The trade book of the active trading service: its tabs rebuilt, the first selected.
  void ReloadLayout();
  // A changed state only reaches the trade book.
  void SetLoginState(int nState, LPARAM lData);
  CTradeBookWnd* GetBook() const { return m_pBook.get(); }
  // What every trade book of the frame manager shares: its entries come from
  // the program's layout store, and a reload puts the active service's book there first.
  static void ConnectLayoutSource(CTradeBookWnd& book);
  static void ReloadBook(CTradeBookWnd& book);
  void LayoutChildren(int cx, int cy) override;

 private:
  std::unique_ptr<CTradeBookWnd> m_pBook;
  int m_nLoginState = -1;
};
