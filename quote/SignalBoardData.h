#pragma once
// The signal pane's data: per tab the alerts of one alert list (or of all,
// on the overview tab) that pass the pane's filters, newest first, and the
// adapter through which the data side tells the pane, from whatever thread
// the alerts arrive on. The adapter only queues alert ids under the pane's
// lock and posts 1626/1629; the pane drains them on its own thread.
#include <afxmt.h>
#include <afxwin.h>

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "SignalCallBackDataAdapter.h"
#include "SignalModeData.h"
#include "SignalUIDataManager.h"

#define WM_SIGNAL_REFRESH (WM_USER + 602)  // 1626
#define WM_SIGNAL_CHANGED (WM_USER + 605)  // 1629

// The pane side the adapter reaches: its window, its lock and queue.
struct SignalPaneQueue {
  HWND hWnd = nullptr;
  CCriticalSection* pLock = nullptr;
  std::list<CString>* pQueue = nullptr;
};

class CSigalUIEventAdapter {
 public:
  explicit CSigalUIEventAdapter(const SignalPaneQueue& pane) : m_pane(pane) {}
  virtual ~CSigalUIEventAdapter() = default;
  // A new trading day began: the pane refreshes.
  virtual void DoSunrise();
  // One list's alerts changed: its id queued, then 1629.
  virtual void OnSignalChanged(CString alertID);
  // The market-data service's signal messages (kind 7) to the notify window.
  virtual void SubscribeMessages();
  virtual void Refresh();
  // The pane is going: later calls do nothing.
  void Detach();

 private:
  HWND Target() const;

  mutable std::mutex m_lock;
  SignalPaneQueue m_pane;
};

// One tab's alerts in time order, each alert (list, serial) once; at most
// kCap kept unless it is the tab on screen.
class CSignalTabList {
 public:
  static constexpr int kCap = 10000;
  explicit CSignalTabList(const CString& key) : m_strKey(key) {}
  const CString& GetKey() const { return m_strKey; }
  // Appends the alerts not seen yet; how many were new.
  int Append(const CSignalItemVec& items);
  int GetCount() const;
  // Row 0 is the newest.
  std::shared_ptr<CSignalItem> GetItemAt(int nRow) const;
  void Clear();
  void SetFullHistory(BOOL bOn) { m_bFull = bOn; }

 private:
  mutable std::mutex m_lock;
  CString m_strKey;
  std::vector<std::shared_ptr<CSignalItem>> m_items;
  std::set<std::pair<std::string, int>> m_seen;
  BOOL m_bFull = FALSE;
};

// The pane's data manager on the landed marquee manager: the marquee reads
// the current (newest) signal, the board its tab lists.
class CSignalBoardDataManager : public CSignalUIDataManager, public ISignalDataListener {
 public:
  CSignalBoardDataManager() = default;
  ~CSignalBoardDataManager() override;
  CSignalBoardDataManager(const CSignalBoardDataManager&) = delete;
  CSignalBoardDataManager& operator=(const CSignalBoardDataManager&) = delete;

  void SetEventAdapter(std::shared_ptr<CSigalUIEventAdapter> adapter);
  // A private copy of the settings; the tabs rebuilt and the lists
  // subscribed again (the day so far asked for).
  void ApplySettings(const CSignalModeData* pData);
  CString GetTabName(int nTab) const;
  int GetTabCount() const;
  void SetCurrentTab(int nTab);
  int GetCurrentTab() const { return m_nCurTab; }
  int GetItemCount() const;  // of the current tab
  std::shared_ptr<CSignalItem> GetItemAt(int nRow) const;
  // The alert list's name with its market ("%s(%s)"), as the message column shows it.
  CString GetAlertText(const CSignalItem& item) const;
  BOOL TakeNewSignal();  // read and clear
  void Enable();
  void Disable();
  void OnDataReset();
  void Stop();

  // ISignalDataListener (the proxy's thread)
  void OnSignalData(const CString& strListID, std::shared_ptr<const CSignalItemVec> items) override;
  void DoSunrise(const CString&) override { OnReset(); }
  void OnReset() override;

  // The filters a new alert passes (exchanges, the watch list, prices,
  // average volumes, the special lists' conditions).
  BOOL Passes(const CSignalItem& item) const;
  static int MarketIndexOf(const CSignalItem& item);
  BOOL PassesExchange(const CSignalItem& item) const;

 private:
  void Subscribe();
  void Unsubscribe();
  std::shared_ptr<CSigalUIEventAdapter> Adapter() const;

  mutable std::mutex m_lock;  // settings, tabs, names, flags
  std::unique_ptr<CSignalModeData> m_pData;
  std::vector<std::unique_ptr<CSignalTabList>> m_tabs;  // 0 overview (or the single list)
  mutable std::map<CString, CString> m_names;
  std::shared_ptr<CSigalUIEventAdapter> m_adapter;
  std::vector<CString> m_subscribed;
  std::set<CString> m_watch;  // the watch list's symbols, upper case, while it filters
  BOOL m_bUseWatch = FALSE;
  BOOL m_bRegistered = FALSE;
  BOOL m_bNew = FALSE;
  BOOL m_bEnabled = TRUE;
  int m_nCurTab = 0;
};
