#pragma once
// Message objects of the quote service's real-time messages: strategy-sensor
// messages ("HobbMsg") and market messages ("HobbMarketMsg") arrive as XML
// texts; one factory makes the object, whose property decides what the quote
// manager does with it. Objects are made and used on one worker thread.
#include <afx.h>

#include <memory>

#include "LumoSymbolAlertData.h"  // StrategyStoreData, the record a sensor message fills

// The boxed property of a message: the plain message's 0, the market
// message's type, or the sensor message's type and record.
struct RTMessageProperty {
  int nType = 0;
  std::shared_ptr<StrategyStoreData> pRecord;
};

class CRTMessage {
 public:
  explicit CRTMessage(LPCSTR lpszText) : m_strText(lpszText ? lpszText : "") {}
  virtual ~CRTMessage() = default;
  virtual RTMessageProperty GetProperty() { return RTMessageProperty(); }
  // 1 parsed, 0 not.
  virtual int Parse() { return 0; }
  const CString& GetText() const { return m_strText; }

 protected:
  CString m_strText;
};

class CHobbMarketMsg : public CRTMessage {
 public:
  using CRTMessage::CRTMessage;
  RTMessageProperty GetProperty() override;
  int Parse() override;
  int GetType() const { return m_nType; }

 private:
  int m_nType = 0;
};

class CHobbMsg : public CRTMessage {
 public:
  static constexpr int kFieldCount = 20;
  explicit CHobbMsg(LPCSTR lpszText);
  RTMessageProperty GetProperty() override;
  int Parse() override;
  int GetType() const { return m_nType; }
  const CString& GetField(int i) const { return m_fields[i]; }
  static LPCSTR FieldName(int i);
  // The record as it stands (a reader of another form fills it here).
  std::shared_ptr<StrategyStoreData> GetRecord() const { return m_pRecord; }

 private:
  void Fill();
  CString m_fields[kFieldCount];
  std::shared_ptr<StrategyStoreData> m_pRecord;
  int m_nType = 0;
};

// 2 a sensor message, 3 a market message, any other type the plain message.
std::shared_ptr<CRTMessage> CreateRTMessage(LPCSTR lpszText, int nType);
