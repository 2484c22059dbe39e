#pragma once
// The multi-cancel pages' common walk: one Row per request row, in order,
// each cancel answered in its place.
#include <string>
#include <vector>

#include "WebPageSupport.h"
#include "WebXml.h"
#include "sim/Broker.h"

namespace simweb {

// Why a row was refused (code 0: it was not).
struct Refusal {
  int code = 0;
  std::string text;
};

// find names the order a row cancels (or why none); accepted is the row of
// the cancelled order, refused the row of a refusal (the request row and why).
template <class Find, class Accepted, class Refused>
std::string CancelEachRow(sim::Broker& broker, const std::vector<std::vector<std::string>>& rows, Find find,
                          Accepted accepted, Refused refused) {
  std::string xml;
  for (const std::vector<std::string>& v : rows) {
    sim::BrokerOrder o;
    Refusal why = find(v, o);
    if (!why.code) {
      const sim::BrokerReply a = broker.CancelOrder(o.number);
      if (a.ok) {
        xml += XmlElement("Row", accepted(a.order));
        continue;
      }
      why = {a.code, a.text};
    }
    xml += XmlElement("Row", refused(v, why));
  }
  return xml;
}

}  // namespace simweb
