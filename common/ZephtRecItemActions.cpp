/*
 * Turns a list of actions into text buttons, an id and a caption each, for the text strip, which
 * takes over the array and deletes it.
 */
#include "ZephtRecItemActions.h"

#include "TextArgs.h"

namespace {

CZephtRecButtonArray* TextButtons(const std::vector<CTextArgs>& actions) {
  auto* buttons = new CZephtRecButtonArray;
  for (const CTextArgs& a : actions) buttons->AddTextButton(a.GetActionID(), a.GetText());
  return buttons;
}

}  // namespace

CZephtRecItemActions::CZephtRecItemActions(const std::vector<CTextArgs>& actions, int nWidth)
    : CZephtRecItemTextButtons(TextButtons(actions), nWidth), m_actions(actions) {}

CZephtRecItemActions::~CZephtRecItemActions() = default;
