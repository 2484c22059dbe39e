#pragma once
// The single export of tsWend and the trading-service object the trading
// proxy drives: GetTSObject(&p) hands out the library's one object (1), or 0
// for a null address or while the library has none. The object is not
// counted and never deleted by the caller.
#include <afxcoll.h>
#include <windows.h>

#include <cstdlib>
#include <initializer_list>

// A record key: its parts joined by "_", built in one allocation.
inline CString JoinKey(std::initializer_list<const CString*> parts) {
  int n = 0;
  for (const CString* p : parts) n += p->GetLength() + 1;
  CString key;
  key.Preallocate(n);
  bool first = true;
  for (const CString* p : parts) {
    if (!first) key += '_';
    key += *p;
    first = false;
  }
  return key;
}


// An account of a request's account list: field 1 the account id (sent as
// u0), 2 the branch-account text (u3), 3 the trade password (u4, sent
// enciphered), 4 the user id (u1), 6 the kind (u6); 0 and 5 are the caller's.
struct CAccountRec {
  CString fields[7];
};

// The certificate signature of an order, as the certificate plug-in gives it.
struct CSignatureRec {
  CString fields[5];
};

// A page's own values in the caller's order (p0, p1, ...); field 0 is the
// account id where a page needs one.
class CParamRow {
 public:
  INT_PTR GetCount() const { return m_fields.GetSize(); }
  CString GetAt(INT_PTR i) const { return m_fields.GetAt(i); }
  void Add(LPCSTR text) { m_fields.Add(text); }
  void RemoveAll() { m_fields.RemoveAll(); }

 private:
  CStringArray m_fields;
};

// An order block of a block request, a value of the caller's block map (keys
// "0", "1", ...): the order identifier, the market kind (1 securities, 2
// futures and options, 3 overseas), the block's signature, its parameter rows
// (CParamRow*; field 0 the account) and the caller's order records the rows
// stand for. All of it the caller's.
struct COrderBlock {
  CString m_strId;
  int m_nMarketKind = 0;
  CSignatureRec m_signature;
  CPtrArray m_rows;
  CPtrArray m_orders;
};

// The base of the typed records pages add to a CResultBlocks.
class CAccountParams {
 public:
  virtual ~CAccountParams() = default;
  virtual int GetDate() const { return 0; }
  virtual int GetTime() const { return 0; }
  virtual int GetUpdateDate() const { return 0; }
  virtual int GetUpdateTime() const { return 0; }
  virtual int GetKeys(CStringArray&) const { return 0; }
  virtual double GetTimeValue() const { return GetTime(); }
  virtual double GetUpdateTimeValue() const { return GetUpdateTime(); }
  virtual int HasKeys() const { return 0; }

  CString Account, ErrCode, ErrMsg, RecKind;
};

// The three-text base of the query pages' detail records.
class CQueryRowKey {
 public:
  virtual ~CQueryRowKey() = default;
  CString Action, CreateDate, CreateTime;
};

// One change of an order (entry, fill, cancel, change) as the order query
// pages give it, kept in its COrderRec's Details.
class COrderDetailRec : public CQueryRowKey {
 public:
  CString Qcancel, Qcurrent, ODID, TDate, TT, StockID, BS, OT, Price, Qmatched, OrderNo, MatchTime, Fee, Tax, OID,
      OMID, CID, Source, ConfirmDate, ConfirmTime, ModPriceFlag, CreateTimeMs, ConfirmTimeMs, MatchTimeMs;
};

// A securities order as the order pages send it and the broker holds it.
// Quantities are in shares.
class COrderRec : public CAccountParams {
 public:
  CString TDate, TT, StockID, BS, OT, PriceType, Price, Qoriginal, OrderNo, PreOrder, Qmatched, Qremain, ActionFlags,
      CreateDate, CreateTime, Final, State, StateMsg, OID, Source, CID, Code, CodeMsg, Qcurrent, Qunmatched, PayType,
      AvgPrice, UpdateDate, UpdateTime, Mode, Unused35, PromoteBroker, Amt, ConfirmDate, ConfirmTime, Cond, Extra41,
      Extra42, Extra43;
  CPtrArray* Details = nullptr;  // COrderDetailRec* (as CQueryRowKey*), owned (the order query pages)
  void* Reserved = nullptr;
  CString CreateTimeMs, UpdateTimeMs, ConfirmTimeMs;

  ~COrderRec() override {
    if (Details)
      for (INT_PTR i = 0; i < Details->GetSize(); ++i) delete static_cast<CQueryRowKey*>(Details->GetAt(i));
    delete Details;
  }
  int GetDate() const override { return atoi(CreateDate); }
  int GetTime() const override { return atoi(CreateTime); }
  int GetUpdateDate() const override { return atoi(UpdateDate); }
  int GetUpdateTime() const override { return atoi(UpdateTime); }
  double GetTimeValue() const override { return atof(CreateTimeMs); }
  double GetUpdateTimeValue() const override { return atof(UpdateTimeMs); }
  int HasKeys() const override { return 1; }
  int GetKeys(CStringArray& keys) const override {
    keys.RemoveAll();
    if (!OrderNo.IsEmpty()) keys.Add(JoinKey({&TT, &StockID, &OrderNo, &TDate}));
    if (!OID.IsEmpty()) keys.Add(JoinKey({&TT, &StockID, &OID, &TDate}));
    return keys.GetSize() > 0 ? 1 : 0;
  }
};

// A block of a request's typed result: an identifier, a second text and its records.
struct CResultBlock {
  CString m_strId;
  CString m_strText;
  CPtrArray m_records;  // CAccountParams*, owned by the block
  ~CResultBlock() {
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i) delete static_cast<CAccountParams*>(m_records.GetAt(i));
  }
};

// The caller's typed result of a request: tsWend writes codes, texts and
// records into it and never creates or frees it. Records and blocks added to
// it are owned by it from then on.
class CResultBlocks {
 public:
  CResultBlocks() = default;
  CResultBlocks(const CResultBlocks&) = delete;
  CResultBlocks& operator=(const CResultBlocks&) = delete;
  ~CResultBlocks() {
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i) delete static_cast<CAccountParams*>(m_records.GetAt(i));
    for (INT_PTR i = 0; i < m_blocks.GetSize(); ++i) delete static_cast<CResultBlock*>(m_blocks.GetAt(i));
  }

  CString m_strCode;         // the error code in decimal
  CString m_strErrCode;      // XML-escaped
  CString m_strErrMsg;       // XML-escaped
  CString m_strServerTime;
  CString m_strClientError;  // in decimal
  CPtrArray m_records;       // CAccountParams*
  int m_nProxyTag = 0;       // the proxy's own
  CPtrArray m_blocks;        // CResultBlock*
  int m_nLatestDate = 0, m_nLatestTime = 0;
  CMapStringToPtr m_keys;    // text key -> a record of m_records (not owned here)
  CString m_strResetTime1, m_strResetTime2;
};

// A fill of the day as the fill query page returns it.
class CMatchRec : public CAccountParams {
 public:
  CString TDate, TT, StockID, StockName, BS, OT, Price, Qmatched, Amount, OrderNo, MatchDate, MatchTime, Fee, Tax, OID,
      OMID, Source, CID, Unused23, MatchTimeMs;
  int GetDate() const override { return atoi(MatchDate); }
  int GetUpdateDate() const override { return atoi(MatchDate); }
  int GetTime() const override { return atoi(MatchTime); }
  int GetUpdateTime() const override { return atoi(MatchTime); }
  double GetTimeValue() const override { return atof(MatchTimeMs); }
  int HasKeys() const override { return 1; }
  int GetKeys(CStringArray& keys) const override {
    keys.RemoveAll();
    if (OrderNo.IsEmpty() || OMID.IsEmpty()) return 0;
    keys.Add(JoinKey({&TT, &StockID, &OrderNo, &OMID, &TDate}));
    return 1;
  }
};

// One quantity set of a position: Info1 the start, Net computed, then the
// set's Info2, Info4, Info3, Info5 (in that order).
struct CRowTexts6 {
  CString Info1, Net, Info2, Info4, Info3, Info5;
};

// A symbol's holdings as the position pages give them: Group0 whole units
// (Qty0), Group1 margin (Qty1), Group2 short (Qty2), Group3 odd shares (Qty3).
class CPositionRec : public CAccountParams {
 public:
  CString Type, StockID, StockName;
  CRowTexts6 Group0, Group1, Group2, Group3;
  CString Spare, Cost, RefPrice, AMT;
  int GetKeys(CStringArray& keys) const override {
    keys.RemoveAll();
    if (StockID.IsEmpty()) return 0;
    keys.Add("_" + StockID);
    return 1;
  }
};

// A conditional (touch-price) order as the conditional pages give it.
class CCondOrderRec : public CAccountParams {
 public:
  CString Date, FromDate, EndDate, TT, StockID, BS, OT, PriceType, Price, Qoriginal, IOID, Unused16, Qmatched, Qfail,
      Qcancel, ActionFlags, CreateDate, CreateTime, Active, State, StateMsg, IOID2, Source, Unused28, Code, CodeMsg,
      Qcurrent, Qunmatched, PayType, AvgPrice, UpdateDate, UpdateTime, TargetTime, Mode, Unused39, PromoteBroker;
  CPtrArray* Details = nullptr;  // null from these pages
  CString TTime, ReachType, ComparePrice, CompareQty, TQty, TSec, Exch, State2;
  ~CCondOrderRec() override { delete Details; }
  int GetDate() const override { return atoi(CreateDate); }
  int GetTime() const override { return atoi(CreateTime); }
};

// One change of a futures order (entry, fill, cancel, change) as the
// futures order query gives it, kept in its order record's Children.
class CFutureFillDetailRecord {
 public:
  virtual ~CFutureFillDetailRecord() = default;
  CString Action, CreateDate, CreateTime, Qcancel, Qcurrent, ODID, TDate, ProductType, CommID, CommName, BS,
      PriceMatch, QtyMatch, Offset, CommID2, CommName2, BS2, PriceMatch2, QtyMatch2, OrderNo, MatchTime, Fee, Tax,
      Currency, OID, OMID, CID, Source, ConfirmDate, ConfirmTime, PriceBefore, PriceAfter, PriceType, Cond;
};

// A futures or options order as the futures order pages send it and the
// broker holds it (quantities in contracts). Leg 2 is a spread's second leg.
class CFutureOrderRecord : public CAccountParams {
 public:
  CString TDate, ProductType, CommID, CommName, BS, PriceType, Price, Qoriginal, Offset, Cond, CommID2, CommName2, BS2,
      OrderKind, OrderNo, Qmatched, Qopen, ActionFlags, CreateDate, CreateTime, Final, State, StateMsg, OID, Source, CID,
      Qcurrent, Qunmatched, AvgPrice, UpdateDate, UpdateTime, Mode, Extra37, Code, CodeMsg, Extra40, Extra41, Extra42;
  void* Reserved = nullptr;
  CString Extra44, Extra45, Extra46;
  CPtrArray Children;  // CFutureFillDetailRecord*, owned

  ~CFutureOrderRecord() override {
    for (INT_PTR i = 0; i < Children.GetSize(); ++i) delete static_cast<CFutureFillDetailRecord*>(Children.GetAt(i));
  }
  int GetDate() const override { return atoi(CreateDate); }
  int GetTime() const override { return atoi(CreateTime); }
};

// A futures or options I-order (held by the broker until released), as the
// futures I-order pages give it.
class CFutureIOrderRecord : public CAccountParams {
 public:
  CString Date, FromDate, EndDate, ProductType, CommID, CommName, BS, PriceType, Price, Qoriginal, Offset, Cond,
      CommID2, CommName2, BS2, PreOrder, IOID, Qmatched, Qcancel, ActionFlags, CreateDate, CreateTime, Active, State,
      StateMsg, Unused30, Source, Unused32, Qcurrent, Qunmatched, AvgPrice, UpdateDate, UpdateTime, TargetTime, Mode,
      Unused40, Code, CodeMsg;
  CPtrArray Children;  // CFutureFillDetailRecord*, owned
  CString TTime, ReachType, ComparePrice, CompareQty, TQty, TSec, Exch, Qfail, State2;

  ~CFutureIOrderRecord() override {
    for (INT_PTR i = 0; i < Children.GetSize(); ++i) delete static_cast<CFutureFillDetailRecord*>(Children.GetAt(i));
  }
  int GetDate() const override { return atoi(CreateDate); }
  int GetTime() const override { return atoi(CreateTime); }
};

// A futures or options fill of the day as the futures fill query gives it.
class CFutureMatchRecord : public CAccountParams {
 public:
  CString TDate, ProductType, CommID, CommName, BS, Unused10, PriceMatch, QtyMatch, Offset, Cond, CommID2, CommName2,
      BS2, PriceMatch2, QtyMatch2, OrderNo, MatchTime, Fee, Tax, Currency, OID, OMID, Source, CID;
  int GetDate() const override { return atoi(TDate); }
  int GetTime() const override { return atoi(MatchTime); }
  int GetUpdateDate() const override { return atoi(TDate); }
  int GetUpdateTime() const override { return atoi(MatchTime); }
  int HasKeys() const override { return 1; }
  int GetKeys(CStringArray& keys) const override {
    keys.RemoveAll();
    if (OrderNo.IsEmpty() || OMID.IsEmpty()) return 0;
    keys.Add(JoinKey({&Account, &ProductType, &CommID, &CommID2, &OrderNo, &OMID, &TDate}));
    return 1;
  }
};

// A futures or options position (a spread as its two legs) as the futures
// position query gives it.
class CFuturePositionRecord : public CAccountParams {
 public:
  CString ProductType, CommID, CommName, BS, CommID2, CommName2, BS2, Qty, AvgPrice, Gain, RefPrice, Deposit, TDate,
      Qty2, AvgPrice2, Gain2, RefPrice2, Deposit2, PreTDate, Cost, Cost2, Currency, Symb, Symb2, BQty, SQty, BMQty,
      SMQty, ChargeQty, MixQty, SetQty, CID, Source, CurPrice, Offset;
};

// A position as the combined trade query's position list gives it (a
// spread as its two legs, the broker's sort key).
class CFutureTradePositionRecord : public CAccountParams {
 public:
  CString ProductType, CommID, BS, CommLongName, CommName, Qty, AvgPrice, Gain, RefPrice, Deposit, CommID2, BS2,
      CommLongName2, CommName2, Qty2, AvgPrice2, Gain2, RefPrice2, Deposit2, ChargeQty, MixQty, SetQty, CID, Source,
      Currency, SortKey;
};

// An overseas order of the day as the overseas order query gives it
// (quantities in shares, the stock's currency).
class COverseasOrderRecord : public CAccountParams {
 public:
  CString TDate, TT, StockID, BS, OT, PriceType, Price, Qoriginal, OrderNo, Qmatched, Qremain, ActionFlags, CreateDate,
      CreateTime, Final, State, StateMsg, OID, Source, Session, Code, CodeMsg, Currency, AvgPrice, PreOrder, StopPrice,
      Fee, Qcurrent;
  int GetDate() const override { return atoi(CreateDate); }
  int GetTime() const override { return atoi(CreateTime); }
};

// An overseas fill of the day with the Hong Kong charges, the net amount and
// the settlement day.
class COverseasMatchRecord : public CAccountParams {
 public:
  CString TDate, TT, StockID, BS, OT, Price, Qmatched, Amount, OrderNo, MatchDate, MatchTime, CID, Fee, OID, Session,
      Currency, Source, PriceType, UpdateDate, UpdateTime, UBID, OMID, MarketID, ComID, SettleCurrency, SettleAmount,
      TradingFee, StampFee, CcassFee, LevyFee, MgmFee, ServiceFee, RateFee, NetAmount, UbidFee, PayDate;
  int GetDate() const override { return atoi(TDate); }
  int GetTime() const override { return atoi(MatchTime); }
};

// An overseas holding. Named for the full form (command 7): the shares at
// the day's start (Qty1), held now, sellable (Qty2), bought (Qty4), on sell
// orders (Qty3), sold (Qty5). The short form (25) fills the same members in
// its own order: QtyInfo1, QtyInfo1, held now, QtyInfo2..5, -, -, the code.
class COverseasPositionRecord : public CAccountParams {
 public:
  CString StockID, Qty1, Qty, Qty2, Qty4, Qty3, Qty5, Currency, StockName, TT, StopQty;
};

// A trade request the caller carries on its own channel: RequestApi fills
// the out fields, ProcessApiReply reads the reply's headers and body.
struct CApiRequest {
  CString m_strApiName;        // out
  CString m_strParams;         // out, form-encoded
  CString m_strLogParams;      // out, form-decoded with the secrets masked
  CStringArray m_arrHeaders;   // out: the request's headers; in: the reply's (name, value, ...)
  int m_nBodyLength = 0;       // out: the request body's; in: the reply body's
  unsigned char* m_pBody = nullptr;  // out: new[]'d, the caller's to free; in: the reply, not freed here
  int m_nTimeout = 0;          // out, seconds
  int m_nDurationMs = 0;       // in, logged only
};

// The caller's source of trading units (the market's lot sizes).
class ITradeUnitProvider {
 public:
  virtual int GetTradeUnit(const char* qualifier, const char* symbol) = 0;

 protected:
  ~ITradeUnitProvider() = default;
};

// The operations in slot order. Texts are CP950. Account lists are arrays of
// pointers to account records of seven texts; parameter rows arrays of
// pointers to CParamRow.
class ITSDll {
 public:
  virtual void Uninit() = 0;
  virtual int GetBrokerName(char* buffer) = 0;
  virtual int GetBrokerID(char* buffer) = 0;
  virtual int Init(const char* configXml) = 0;  // root element TSInitData
  virtual int SetProxy(const char* server, const char* bypass, const char* text3, const char* text4) = 0;
  virtual int Request(int requestClass, int command, const CPtrArray* accounts, const void* signature,
                      const CPtrArray* rows, const CPtrArray* helperRows, CString* result, CResultBlocks* blocks) = 0;
  virtual int RequestApi(int requestClass, int command, const CPtrArray* accounts, const void* signature,
                         const CPtrArray* rows, const CPtrArray* helperRows, CApiRequest* api, CString* result,
                         CResultBlocks* blocks) = 0;
  virtual int RequestBlocks(int requestClass, int command, const char* blockText, const CPtrArray* accounts,
                            const void* blockRecord, const CMapStringToPtr* blockMap, CString* result,
                            CResultBlocks* blocks) = 0;
  virtual int RequestApiBlocks(int requestClass, int command, const char* blockText, const CPtrArray* accounts,
                               const void* blockRecord, const CMapStringToPtr* blockMap, CApiRequest* api,
                               CString* result, CResultBlocks* blocks) = 0;
  virtual int ProcessApiReply(int requestClass, int command, CApiRequest* api, CString* result,
                              CResultBlocks* blocks) = 0;
  virtual int GetSocketOrder() = 0;
  virtual void CheckTradeConnection(int requestClass) = 0;
  virtual int CheckResetTime(int market) = 0;
  virtual HBITMAP LoadLogoBitmap() = 0;
  virtual const char* GetConfig(int kind) = 0;
  virtual void SetMarketMask(DWORD mask) = 0;
  virtual void GetMarketMask(DWORD* mask) = 0;
  virtual void SetTimeOffset(int seconds) = 0;
  virtual void SetAuxText(const char* text) = 0;
  virtual void SetU7Value(const char* text) = 0;
  virtual void SetAccountLists(const CStringArray* userIds, const CStringArray* accountIds, const char* text) = 0;
  virtual int LoadConfigResources() = 0;
  virtual int GetKorrEncrypt() = 0;
  virtual const char* GetKorrEncryptMethod() = 0;
  virtual int GetStockOrderExpireTime() = 0;
  virtual int GetFutureOrderExpireTime() = 0;
  virtual const char* GetFixedValue1() = 0;
  virtual void SetTradeUnitProvider(ITradeUnitProvider* provider) = 0;
  virtual const char* GetFixedValue2() = 0;
  virtual void SetSimulationMode(int flag) = 0;
  virtual bool SetAesSeed(const char* userId, const char* seed) = 0;
  virtual bool SetUserCheckKey(const char* userId, const char* checkKey) = 0;
  virtual bool SetLoginInfoText(const char* text) = 0;

 protected:
  ~ITSDll() = default;
};

extern "C" int GetTSObject(ITSDll** ppObject);
