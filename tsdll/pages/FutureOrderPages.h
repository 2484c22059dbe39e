#pragma once
// The futures and options order pages (request class 4): new orders (one,
// or several in one post), changes, cancels and the I-orders the broker
// holds until released. Each sent row keeps a CFutureOrderRecord (orders) or
// CFutureIOrderRecord (I-orders) in the caller's typed result, made from the
// caller's row before its side and time-in-force codes go out as letters,
// and completed from the reply row of the same index. The I-order release
// and cancel pages are the securities service's pages (no "f"), their market
// code sent as a letter.
#include <memory>
#include <string>
#include <utility>

#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

// What the order pages share: the signed trade request, and the typed
// records this request added, by row.
class CFutureOrderPage : public CXMLParser {
 public:
  std::string GetPageName() const override { return GetApiName() + ".aspx"; }
  int UseAccountParams(int pwdLevel) const override { return pwdLevel == 0 || pwdLevel == 1 ? 1 : 0; }
  int NeedsSignature() const override { return 1; }
  int IsTradeRequest() const override { return 1; }
  int AnswersByRow() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;

 protected:
  // The reply's field table, ended by a null name.
  virtual const FieldDesc* Fields() const = 0;
  // Marks the records of sent rows the reply did not answer (multi pages).
  virtual void Unanswered(CAccountParams&) {}
  template <class T>
  T* RecordAt(CDataConverter& c, int i) const {
    return dynamic_cast<T*>(RecordAt(c.GetResult(), i));
  }
  CAccountParams* RecordAt(CRequestResult* result, int i) const;
  // Adds rec (owned from then on) to the caller's typed result; deleted when there is none.
  void AddRecord(CRequestResult& result, CAccountParams* rec);
  // The sent copy of row, with the fields of at changed by each function.
  const CParamRow* Send(const CParamRow& row, std::initializer_list<std::pair<int, std::string (*)(const std::string&)>> at);
  void Replied(int index) {
    if (index + 1 > m_replied) m_replied = index + 1;
  }

  int m_firstRecord = -1, m_records = 0, m_replied = 0;
  CParamRow m_sent;
};

class CXMLParser_fOrder : public CFutureOrderPage {
 public:
  std::string GetApiName() const override { return "efOrder"; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 protected:
  const FieldDesc* Fields() const override;
};

class CXMLParser_fModifyOrder : public CFutureOrderPage {
 public:
  std::string GetApiName() const override { return "efModifyOrder"; }
  // Keeps the caller's own rows (the order's symbols by row) for PrepareParamRow.
  std::string BuildParameters(int pwdLevel, const CPtrArray* accounts, const CSignatureRec* signature,
                              const CPtrArray* rows, CRequestResult& result, bool api) override;
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 protected:
  const FieldDesc* Fields() const override;

 private:
  const CPtrArray* m_ownRows = nullptr;  // the caller's
};

// The multi-row pages: p0 the row count, p1..pN the rows joined by "|", each
// with its account in field 0. A sent row the reply does not answer keeps
// its record with 8200 and the unreadable-reply text.
class CFutureMultiPage : public CFutureOrderPage {
 public:
  int AllowMultiAccount() const override { return 1; }
  int IsMultiRow() const override { return 1; }

 protected:
  void Unanswered(CAccountParams& rec) override;
};

class CXMLParser_fMultiOrder : public CFutureMultiPage {
 public:
  std::string GetApiName() const override { return "efMultiOrder"; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 protected:
  const FieldDesc* Fields() const override;
};

class CXMLParser_fMultiCancelOrder : public CFutureMultiPage {
 public:
  std::string GetApiName() const override { return "efMultiCancelOrder"; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 protected:
  const FieldDesc* Fields() const override;
};

class CXMLParser_fIOrderSet : public CFutureOrderPage {
 public:
  std::string GetApiName() const override { return "efIOrderSet"; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 protected:
  const FieldDesc* Fields() const override;
};

class CXMLParser_fIExecute : public CFutureOrderPage {
 public:
  std::string GetApiName() const override { return "eIExecute"; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 protected:
  const FieldDesc* Fields() const override;
};

class CXMLParser_fIOrderCancel : public CFutureOrderPage {
 public:
  std::string GetApiName() const override { return "eIOrderCancel"; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 protected:
  const FieldDesc* Fields() const override;
};

// Its records are completed by index as the release page's are, so a
// refused cancel reads refused.
class CXMLParser_fIOrderMultiCancel : public CFutureMultiPage {
 public:
  std::string GetApiName() const override { return "eIOrderMultiCancel"; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;

 protected:
  const FieldDesc* Fields() const override;
};

// The page of a class 4 page class name; null for a name not built here.
std::unique_ptr<CXMLParser> CreateFutureOrderPage(const std::string& className);

}  // namespace tsw
