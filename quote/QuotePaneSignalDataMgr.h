#pragma once
// The quote board's signal data: which symbols of the board's list have
// market messages, for the board's message column. The board hands it a
// sink (subscription and arrival notices) and a callback that says whether
// a symbol is in the board's list; the callback may be called from the
// manager's own work, so the board answers it under its list's read lock.
// Market messages arrive as kind 48, sub-kind 8 records: the text at offset
// 2 is "0" for "look again" or the comma list of the symbols concerned.
#include <afx.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

class CQuoteModeData;

// What the manager tells its holder, in this order: an idle notice, a state
// notice, a subscription of market messages of a kind with a parameter,
// and the arrival of new data.
class IQuoteSignalSink {
 public:
  virtual ~IQuoteSignalSink() = default;
  virtual void OnIdle() = 0;
  virtual void OnState(int nState) = 0;
  virtual void Subscribe(int nKind, LPCSTR lpszParam) = 0;
  virtual void OnArrived() = 0;
};

class CQuotePaneSignalDataMgr {
 public:
  using InListFn = std::function<bool(LPCSTR lpszSymbolID)>;

  CQuotePaneSignalDataMgr() = default;
  void SetSink(std::shared_ptr<IQuoteSignalSink> sink);
  void LoadAlertSettings(CQuoteModeData* pData);
  void SetInListCallback(InListFn fn);
  // Stops all work (the board is going).
  void Stop();
  void StartPolling();
  void StopPolling();
  BOOL IsPolling() const { return m_bPolling; }
  // One poll: subscribes the market messages the first time.
  void Poll();
  // Clears what was collected (a data reset).
  void ResetData();

  // A kind-48 sub-kind-8 record's text: the listed symbols that are in the
  // board's list go into out (and count as having a message); FALSE for "0".
  BOOL CollectSymbols(LPCSTR lpszText, std::set<CString>& out);
  BOOL HasMessage(LPCSTR lpszSymbolID) const;
  BOOL GetMessageText(LPCSTR lpszSymbolID, CString& strText) const;
  // Messages that arrived since the last clear.
  BOOL HasNewMessages() const { return m_bNew; }
  void ClearNewMessages() { m_bNew = FALSE; }
  // Marks a symbol as having a message (a record with its text).
  void AddMessage(LPCSTR lpszSymbolID, LPCSTR lpszText);

 private:
  mutable std::mutex m_lock;
  std::shared_ptr<IQuoteSignalSink> m_sink;
  InListFn m_inList;
  std::map<CString, CString> m_messages;
  BOOL m_bPolling = FALSE;
  BOOL m_bSubscribed = FALSE;
  BOOL m_bNew = FALSE;
  BOOL m_bStopped = FALSE;
};
