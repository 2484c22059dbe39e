#pragma once
// The client result document of one request: code, error texts, server and
// reset times, the converted reply (records, summary, info) or, for code 100,
// the follow-up request document. Codes and texts are mirrored into the
// caller's CResultBlocks when one is attached.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tsWend.h"

namespace tsw {

// A growable text buffer; AppendFormat appends a piece of any length.
class CGrowBuffer {
 public:
  void Append(const std::string& s) { m_text += s; }
  void Reserve(size_t n) { m_text.reserve(n); }
  void AppendChar(char c) { m_text += c; }
  int AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Reset() { m_text.clear(); }
  const std::string& GetText() const { return m_text; }

 private:
  std::string m_text;
};

class CRequestResult {
 public:
  struct Record {
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> details;
  };
  struct OrderBlock {
    std::string id, market;
    std::vector<std::vector<std::string>> records;
  };

  virtual ~CRequestResult() = default;
  void Clear();
  void SetResultBlocks(CResultBlocks* blocks) { m_blocks = blocks; }
  CResultBlocks* GetResultBlocks() const { return m_blocks; }
  void SetError(int code, int clientError);
  void SetErrorCodeNumber(int number);
  void SetErrorCodeText(const std::string& text);
  void SetErrorMessage(const std::string& text);
  void SetServerTime(const std::string& text);
  void SetResetTimes(const std::string& t1, const std::string& t2);
  void SetInfoText(const std::string& text) { m_info = text; }
  void SetSummary(const std::vector<std::string>& fields) { m_summary = fields; }
  void AddRecord(const std::vector<std::string>& fields) { m_records.push_back(Record{fields, {}}); }
  Record* LastRecord() { return m_records.empty() ? nullptr : &m_records.back(); }
  void SetErrorWithFields(int code, const std::vector<std::string>& fields);
  // Texts kept with the result beside its records (a page's named values).
  void SetFieldNames(const std::vector<std::string>& names) { m_fieldNames = names; }
  const std::vector<std::string>& GetFieldNames() const { return m_fieldNames; }
  const std::vector<Record>& GetRecords() const { return m_records; }
  const std::vector<std::string>& GetRequestFields() const { return m_requestFields; }
  int AddBlock(const std::string& id, const std::string& market);
  std::vector<std::vector<std::string>>* GetLastBlockRecords();
  // The caller's block (item) the reply's rows being converted answer.
  void SetCurrentBlock(int index) { m_currentBlock = index; }
  int GetCurrentBlock() const { return m_currentBlock; }
  // The order blocks' id and market are written escaped: a value holding "'"
  // or "<" would break the document.
  int AddResultBlock();
  CResultBlock* GetResultBlock(int index);
  void SetInfoXml(const std::string& t) { m_infoXml = t; }
  void SetRecordsXml(const std::string& t) { m_recordsXml = t; }
  void SetRecordsXml(std::string&& t) { m_recordsXml = std::move(t); }
  void SetSummaryXml(const std::string& t) { m_summaryXml = t; }
  int GetErrorCode() const { return m_code; }
  int GetClientError() const { return m_clientError; }
  std::string GetErrorCodeText() const { return m_errCode; }
  std::string GetErrorMessage() const { return m_errMsg; }
  std::string GetServerTime() const { return m_serverTime; }
  int GetResultCode() const { return m_code == 0 ? 1 : m_code == 100 ? 2 : 0; }
  void Write(CGrowBuffer& out) const;

 private:
  int m_code = 0;
  std::string m_errCode, m_errMsg, m_serverTime;
  int m_clientError = 0;
  std::string m_reset1, m_reset2, m_info;
  std::vector<std::string> m_summary;
  std::vector<Record> m_records;
  std::vector<std::string> m_requestFields;
  std::vector<std::string> m_fieldNames;
  std::string m_infoXml, m_recordsXml, m_summaryXml;
  CResultBlocks* m_blocks = nullptr;  // the caller's
  std::vector<OrderBlock> m_orderBlocks;
  int m_currentBlock = -1;
  std::string m_orderBlocksXml;
};

}  // namespace tsw
