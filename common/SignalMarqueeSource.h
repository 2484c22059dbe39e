#pragma once
// The signal records of the signal pane and its data manager, as far as the
// pane's marquee reads them. The signal data services fill the records and
// set the current one; the marquee takes it under the manager's lock.
#include <afxwin.h>

#include <memory>
#include <mutex>
#include <vector>

class CSignalItem {
 public:
  CSignalItem() : m_subEntries(3) {}
  virtual ~CSignalItem() = default;

  CString m_strTime, m_strSymbolName, m_strSymbolID, m_strSignalText, m_strChangeText, m_strKindText;
  int m_nPrice = 0, m_nReference = 0, m_nUpLimit = 0, m_nDownLimit = 0;
  int m_nSerial = -1, m_nKind = -1, m_nGroup = -1;  // not known yet
  COLORREF m_clrText = 0;
  std::vector<CString> m_subEntries;  // three, filled by the data services

  // What an alert list's push record says (the signal call-back adapter):
  // the list ("AL000134.TW"), the value its condition tests, the time of
  // day in seconds, the trading date, a second value and the market code.
  CString m_strListID;
  int m_nValue = 0, m_nSeconds = 0, m_nDate = 0, m_nValue2 = 0;
  short m_nMarket = 0;
  // The trade's whole-day volume, the previous day's volume (lots) and its
  // side: '2' at the ask, '1' at the bid.
  int m_nTotalVolume = 0, m_nRefVolume = 0;
  char m_cSide = '0';
  // The alert list's name and market text, and the block's data kind (24
  // or 25): set by the alert stores.
  CString m_strAlertName, m_strMarketText;
  short m_nDataKind = 0;
};

class CSignalMarqueeSource {
 public:
  virtual ~CSignalMarqueeSource() = default;
  // The current signal; null when there is none.
  virtual void GetCurrentSignal(std::shared_ptr<CSignalItem>& out);
  void SetCurrentSignal(std::shared_ptr<CSignalItem> item);
  // Called with a record and its symbol before the record is shown: the
  // record learns its symbol when it had none.
  virtual void UpdateSignalRecord(const std::shared_ptr<CSignalItem>& item, const CString& strSymbolID);

 private:
  std::mutex m_lock;
  std::shared_ptr<CSignalItem> m_current;
};
