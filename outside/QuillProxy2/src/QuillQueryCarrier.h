#pragma once
// What a carrier answers of the proxy's further queries (QuillQueries.h): a
// carrier that has them gives them through IQuillCarrier::Queries().
#include <string>
#include <utility>
#include <vector>

#include "QuillCarrier.h"
#include "QuillQueries.h"

// One row of an account book page (ITSResultBook's).
struct QuillBookRow {
  std::string account;
  int part = 0;
  std::vector<std::pair<std::string, std::string>> fields;
};

class IQuillQueries {
 public:
  virtual ~IQuillQueries() = default;
  // One order of the login by number, of any day: the order, then its fills.
  virtual QuillAnswer OrderDetail(const std::string& service, const std::string& number,
                                  std::vector<QUILLP_QUERYORDERDETAIL_RECORD>& out) = 0;
  virtual QuillAnswer TFXOrderDetail(const std::string& service, const std::string& number,
                                     std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out) = 0;
  // Past days' orders (each followed by its fills) and fills of the login's accounts.
  virtual QuillAnswer HisOrderDetail(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                     std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD>& out) = 0;
  virtual QuillAnswer TFXHisOrderDetail(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                        std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out) = 0;
  virtual QuillAnswer HisMatches(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                 std::vector<QUILLP_QUERYMATCH_RECORD>& out) = 0;
  virtual QuillAnswer TFXHisMatches(const std::string& service, const QUILLP_QUERYHISORDER_INFO& q,
                                    std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out) = 0;
  // One order of an account by the broker's id (id > 0) or by number.
  virtual QuillAnswer OrderMatch(const std::string& service, const std::string& account, int id,
                                 const std::string& number, std::vector<QUILLP_QUERYORDER_RECORD>& orders,
                                 std::vector<QUILLP_QUERYMATCH_RECORD>& matches) = 0;
  virtual QuillAnswer TFXOrderMatch(const std::string& service, const std::string& account, int id,
                                    const std::string& number, std::vector<QUILLP_TFX_QUERYORDER_RECORD>& orders,
                                    std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& matches) = 0;
  // A query by name with its parameters; the answer's text in text.
  virtual QuillAnswer Mix(const std::string& service, const std::string& name,
                          const std::vector<std::pair<std::string, std::string>>& params, std::string& text) = 0;
  // An account book page of one account (every account of the login of the
  // page's kind when it names none). Only the web pages carry these.
  virtual QuillAnswer Book(const std::string& service, const QUILLP_BOOK_INFO& q, std::vector<QuillBookRow>& out) {
    (void)service, (void)q, (void)out;
    QuillAnswer a;
    a.code = -3;
    a.text = "the carrier does not answer this query";
    return a;
  }
};
