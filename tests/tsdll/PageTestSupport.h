#pragma once
// Runs a page's request building and reply conversion without a server: the
// form text it would post, and the client result document and typed records
// it makes of a reply text.
#include <afxcoll.h>
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RequestItem.h"
#include "RequestResult.h"
#include "XMLParser.h"

namespace tstest {

// Trade units by symbol (absent: 0, unknown), installed for a test's life.
class Units : public ITradeUnitProvider {
 public:
  explicit Units(std::map<std::string, int> units);
  virtual ~Units();
  int GetTradeUnit(const char*, const char* symbol) override;

 private:
  std::map<std::string, int> m_units;
};

struct PageRun {
  CResultBlocks blocks;
  tsw::CRequestResult result;
  std::map<std::string, std::string> form;  // the posted parameters
  std::string doc;                          // the client result document
  int converted = 0;
  pugi::xml_document parsed;

  PageRun() { result.SetResultBlocks(&blocks); }
  // Builds the request of rows (each a list of values) for one account "1234567".
  void Build(tsw::CXMLParser& page, const std::vector<std::vector<std::string>>& rows,
             const CSignatureRec* sig = nullptr, int accounts = 1);
  // Converts a reply ("<Result>...</Result>"), after the page's own look at it.
  int Convert(tsw::CXMLParser& page, const std::string& reply);
  // Field n of client record i ("<absent>" when it has none).
  std::string F(int i, int n) const;
  // Field n of detail d of client record i.
  std::string D(int i, int d, int n) const;
  int Records() const;
  template <class T>
  T* Rec(int i) const {
    return i < blocks.m_records.GetSize() ? dynamic_cast<T*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i)))
                                          : nullptr;
  }

 private:
  std::vector<std::unique_ptr<CParamRow>> m_rows;
  std::vector<CAccountRec> m_accounts;
};

}  // namespace tstest
