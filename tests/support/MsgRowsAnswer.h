#pragma once
// A message answer of fixed rows, as the message proxy hands one to the order
// helper: no error, no header, the update mark given ('1' the whole set,
// '0' the rows after what the caller holds).
#include <Tamrow.h>

#include <string>
#include <utility>
#include <vector>

namespace zephtest {

class MsgRowsAnswer : public IMSGData {
 public:
  explicit MsgRowsAnswer(std::vector<std::string> rows = {}, char mark = '0') : rows(std::move(rows)), m_mark(mark) {}
  int GetErrorCode() override { return 0; }
  const MSG_HEADER* GetHeader() override { return nullptr; }
  char GetUpdateMark() override { return m_mark; }
  int GetValue() override { return 0; }
  int GetCount() override { return static_cast<int>(rows.size()); }
  const char* GetRow(int i) override { return i >= 0 && i < GetCount() ? rows[size_t(i)].c_str() : nullptr; }

  std::vector<std::string> rows;

 private:
  char m_mark;
};

}  // namespace zephtest
