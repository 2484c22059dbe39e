#pragma once
// A system tick page (Tick.xml) of one single-symbol pane in layout 4 with
// its tab strip, whose chosen kind is the one given.
#include <string>

namespace programrun {

inline std::string TickPageXml(int nSubchart) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<Page Version=\"109\" PageNo=\"1\" Active=\"0\" ShowTab=\"0\" System=\"1\" SyncSymbol=\"0\" Rotate=\"0\" "
         "RotateTimer=\"3\"><Pages Index=\"0\"><SymbolList Index=\"0\"/><TitleList Index=\"0\"/>"
         "<Param Size=\"1000,1000\" Active=\"0\" PaneNo=\"1\" Zoom=\"0\" Inherit=\"1\" Name=\"T\" ShowCrossLine=\"0\"/>"
         "<PageRule Content=\"\"/><Pane Index=\"0\" ModeNo=\"1\" Active=\"0\" MultiSync=\"0\" AssignTab=\"0\" "
         "ShowTab=\"1\" Rotate=\"0\" RotateTime=\"3\" ShowModeTB=\"0\"><Modes Index=\"0\">"
         "<Param Rect=\"1,1,999,999\" Mode=\"1\" SyncID=\"-1\"/><Mode Index=\"1\" Init=\"1\" LockSymbol=\"0\" "
         "ShowTitle=\"1\" Layout=\"4\" Subchart=\"" +
         std::to_string(nSubchart) +
         "\" ShowTab=\"1\" Chart=\"1\" YScale=\"1\" Percent=\"5\" "
         "YScaleL=\"0\" YScaleU=\"0\" YLabel=\"1\" LineColor=\"1\" ShowBenchmark=\"1\" Volume=\"2\" "
         "VolumeScale=\"1\" ShowInd=\"1\" Ind=\"0\"/></Modes></Pane></Pages></Page>";
}

}  // namespace programrun
