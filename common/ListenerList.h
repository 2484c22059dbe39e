#pragma once
// A list of listeners (not owned) told of a change without arguments.
#include <afx.h>

#include <vector>

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void OnListenerNotify() = 0;
};

class IListenerList {
 public:
  virtual BOOL AddListener(IListener* pListener) = 0;
  virtual BOOL RemoveListener(IListener* pListener) = 0;
  virtual void NotifyListeners() = 0;

 protected:
  ~IListenerList() = default;
};

class CListenerList : public IListenerList {
 public:
  CListenerList() = default;
  virtual ~CListenerList() = default;

  // FALSE for null or a listener already in the list.
  BOOL AddListener(IListener* pListener) override;
  // FALSE for null; TRUE otherwise, whether or not it was in the list.
  BOOL RemoveListener(IListener* pListener) override;
  void NotifyListeners() override;

 private:
  std::vector<IListener*> m_listeners;
};
