// The order's values through the toolkit's property exchange: the same
// attributes as the element form, carried over one element of a scratch
// document so that both forms keep one list of names.
#include "Order.h"
#include "XTPPropExchange.h"

BOOL COrder::DoPropExchange(CXTPPropExchange* pPX) {
  if (!pPX) return FALSE;
  pugi::xml_document scratch;
  pugi::xml_node node = scratch.append_child("Order");
  // The present values give the names (and, loading, the defaults).
  DoPropExchange(node, FALSE);
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    CString value = a.value();
    if (pPX->IsStoring()) {
      if (!PX_String(pPX, a.name(), value)) return FALSE;
    } else {
      PX_String(pPX, a.name(), value, a.value());
      a.set_value(static_cast<LPCSTR>(value));
    }
  }
  if (pPX->IsStoring()) return TRUE;
  // Written only for a strategy leg, so read by its name.
  int leg = 0;
  PX_Int(pPX, "StrategyLeg", leg, 0);
  if (leg && !node.attribute("StrategyLeg")) node.append_attribute("StrategyLeg").set_value(1);
  return DoPropExchange(node, TRUE);
}
