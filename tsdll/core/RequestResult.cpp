/*
 * Collects what one request came to and prints it as XML. The setters for the code, error texts
 * and times also copy them into the caller's blocks at once, so blocks attached later do not get
 * earlier values. Write only reads the collected state: code 100 gives a follow-up request, any
 * other code a result document. There, a ready-made XML text for a section wins over the collected
 * fields. Error texts are escaped when set, fields when written.
 */
#include "RequestResult.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "XmlHelpers.h"

namespace tsw {

// Measures first, then prints, and returns vsnprintf's count; zero or a negative count leaves the
// text as it was. No argument may point into this buffer's own text, because the resize can move
// it.
int CGrowBuffer::AppendFormat(const char* format, ...) {
  va_list a;
  va_start(a, format);
  va_list b;
  // The measuring pass uses up the first argument list, so printing needs its own copy.
  va_copy(b, a);
  const int n = vsnprintf(nullptr, 0, format, a);
  va_end(a);
  if (n > 0) {
    const size_t at = m_text.size();
    // vsnprintf also writes a closing NUL, so one byte more is made and then cut off: 5 characters
    // added to 10 go through size 16 to 15.
    m_text.resize(at + size_t(n) + 1);
    vsnprintf(&m_text[at], size_t(n) + 1, format, b);
    m_text.resize(at + size_t(n));
  }
  va_end(b);
  return n;
}

// The caller's blocks stay attached and keep what was already copied into them.
void CRequestResult::Clear() {
  m_code = 0;
  m_clientError = 0;
  m_errCode.clear();
  m_errMsg.clear();
  m_serverTime.clear();
  m_info.clear();
  m_summary.clear();
  m_records.clear();
  m_fieldNames.clear();
  m_orderBlocks.clear();
  m_currentBlock = -1;
}

void CRequestResult::SetError(int code, int clientError) {
  m_code = code;
  m_clientError = clientError;
  if (m_blocks) {
    m_blocks->m_strCode = std::to_string(code).c_str();
    m_blocks->m_strClientError = std::to_string(clientError).c_str();
  }
}

void CRequestResult::SetErrorCodeNumber(int number) { SetErrorCodeText(std::to_string(number)); }

void CRequestResult::SetErrorCodeText(const std::string& text) {
  // The member and the caller's block both hold the escaped form. Write prints it as it stands;
  // escaping there too would do it twice.
  m_errCode = XmlEscapeCopy(text);
  if (m_blocks) m_blocks->m_strErrCode = m_errCode.c_str();
}

void CRequestResult::SetErrorMessage(const std::string& text) {
  m_errMsg = XmlEscapeCopy(text);
  if (m_blocks) m_blocks->m_strErrMsg = m_errMsg.c_str();
}

void CRequestResult::SetServerTime(const std::string& text) {
  m_serverTime = text;
  if (m_blocks) m_blocks->m_strServerTime = text.c_str();
}

void CRequestResult::SetResetTimes(const std::string& t1, const std::string& t2) {
  m_reset1 = t1;
  m_reset2 = t2;
  if (m_blocks) {
    m_blocks->m_strResetTime1 = t1.c_str();
    m_blocks->m_strResetTime2 = t2.c_str();
  }
}

// Write prints these fields only for code 100, where the first two are the command numbers and the
// rest the parameters.
void CRequestResult::SetErrorWithFields(int code, const std::vector<std::string>& fields) {
  SetError(code, 0);
  m_requestFields = fields;
}

int CRequestResult::AddBlock(const std::string& id, const std::string& market) {
  m_orderBlocks.push_back(OrderBlock{id, market, {}});
  return 1;
}

// The pointer leads into the vector of blocks, so it is good only until the next AddBlock or
// Clear.
std::vector<std::vector<std::string>>* CRequestResult::GetLastBlockRecords() {
  return m_orderBlocks.empty() ? nullptr : &m_orderBlocks.back().records;
}

int CRequestResult::AddResultBlock() {
  if (!m_blocks) return 0;
  // The new block lives in the caller's array; nothing in this class deletes it.
  m_blocks->m_blocks.Add(new CResultBlock);
  return 1;
}

CResultBlock* CRequestResult::GetResultBlock(int index) {
  if (!m_blocks || m_blocks->m_blocks.GetSize() == 0) return nullptr;
  const INT_PTR n = m_blocks->m_blocks.GetSize();
  // An index out of range means the last block: with three blocks, -1 and 7 both give block 2.
  const INT_PTR i = (index < 0 || index >= n) ? n - 1 : index;
  return static_cast<CResultBlock*>(m_blocks->m_blocks.GetAt(i));
}

namespace {
// The attribute number is the field's position, so an empty field has to stay in the vector or the
// later ones change their names.
void Fields(CGrowBuffer& out, const std::vector<std::string>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) out.AppendFormat(" F%d='%s' ", int(i), XmlEscapeCopy(fields[i]).c_str());
}
}  // namespace

void CRequestResult::Write(CGrowBuffer& out) const {
  if (m_code == 100) {
    // Fields "12", "3", "a", "b" give Cmd 12, SubCmd 3, P0 "a" and P1 "b". A missing or
    // non-numeric command field counts as 0.
    const int cmd = m_requestFields.size() > 0 ? atoi(m_requestFields[0].c_str()) : 0;
    const int sub = m_requestFields.size() > 1 ? atoi(m_requestFields[1].c_str()) : 0;
    const int count = m_requestFields.size() > 2 ? int(m_requestFields.size()) - 2 : 0;
    out.AppendFormat("<Request Cmd='%d' SubCmd= '%d'>\r\n", cmd, sub);
    out.AppendFormat("\t<ParametersArray Count='%d'>\r\n", 1);
    out.AppendFormat("\t\t<Parameters Count='%d'>\r\n", count);
    // The values are escaped: a value holding "<" would break the document.
    for (int i = 0; i < count; ++i)
      out.AppendFormat("\t\t\t<P%d>%s</P%d>\r\n", i, XmlEscapeCopy(m_requestFields[size_t(i) + 2]).c_str(), i);
    out.Append("\t\t</Parameters>\r\n\t</ParametersArray>\r\n</Request>\r\n");
    return;
  }
  // The records of a large reply run to megabytes: one allocation for them.
  out.Reserve(out.GetText().size() + m_infoXml.size() + m_summaryXml.size() + m_recordsXml.size() +
              m_orderBlocksXml.size() + 512);
  out.AppendFormat("<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='%d'>\r\n", m_code);
  // Only the Error element depends on the code; the Data element follows for failures too.
  if (m_code != 0) {
    out.Append("\t<Error>\r\n");
    out.AppendFormat("\t\t<ErrCode>%s</ErrCode>\r\n", m_errCode.c_str());
    out.AppendFormat("\t\t<Desc>%s</Desc>\r\n", m_errMsg.c_str());
    out.AppendFormat("\t\t<ClientError>%d</ClientError>\r\n", m_clientError);
    out.Append("\t</Error>\r\n");
  }
  out.Append("\t<Data>\r\n");
  out.AppendFormat("\t\t<ServerTime>%s</ServerTime>\r\n", m_serverTime.c_str());
  // Both forms of the info go in unescaped, so whoever sets them has to supply text that is valid
  // inside the document.
  if (!m_infoXml.empty())
    out.Append(m_infoXml);
  else if (!m_info.empty())
    out.AppendFormat("\t\t<Info>%s</Info>\r\n", m_info.c_str());
  if (!m_summaryXml.empty()) {
    out.Append(m_summaryXml);
  } else if (!m_summary.empty()) {
    out.Append("\t\t<Summary  ");
    Fields(out, m_summary);
    out.Append(" />\r\n");
  }
  if (!m_recordsXml.empty()) {
    out.Append(m_recordsXml);
  } else if (!m_records.empty()) {
    out.Append("\t\t<Records>\r\n");
    for (const Record& r : m_records) {
      out.Append("\t\t\t<Record  ");
      Fields(out, r.fields);
      // A record without details closes itself; otherwise it stays open around its Detail
      // elements.
      if (r.details.empty()) {
        out.Append(" />\r\n");
        continue;
      }
      out.Append(" >\r\n");
      for (const auto& d : r.details) {
        out.Append("\t\t\t\t<Detail ");
        Fields(out, d);
        out.Append(" />\r\n");
      }
      out.Append("\t\t\t</Record>\r\n");
    }
    out.Append("\t\t</Records>\r\n");
  }
  if (!m_orderBlocksXml.empty()) {
    out.Append(m_orderBlocksXml);
  } else if (!m_orderBlocks.empty()) {
    out.Append("<OrderBlocks>\r\n");
    for (const OrderBlock& b : m_orderBlocks) {
      // A block without records is left out, though the enclosing OrderBlocks element is written
      // even if that leaves it empty.
      if (b.records.empty()) continue;
      out.AppendFormat("<OrderBlock id='%s' mk='%s'>\r\n", XmlEscapeCopy(b.id).c_str(), XmlEscapeCopy(b.market).c_str());
      for (const auto& r : b.records) {
        out.Append("<Record ");
        Fields(out, r);
        out.Append(" />\r\n");
      }
      out.Append("</OrderBlock>\r\n");
    }
    out.Append("</OrderBlocks>\r\n");
  }
  out.Append("\t</Data>\r\n</Result>");
}

}  // namespace tsw
