#pragma once
// The action cell of the settings grids: one text button per action, in the
// text strip's 12-point font; a click reports the action's id (1376).
#include <vector>

#include "ZephtRecItemButton.h"

class CTextArgs;

class CZephtRecItemActions : public CZephtRecItemTextButtons {
 public:
  explicit CZephtRecItemActions(const std::vector<CTextArgs>& actions, int nWidth = 34);
  ~CZephtRecItemActions() override;
  const std::vector<CTextArgs>& GetActions() const { return m_actions; }

 private:
  std::vector<CTextArgs> m_actions;
};
