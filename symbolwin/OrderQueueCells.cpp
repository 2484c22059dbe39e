/*
 * Turns a decoded order queue into display cells that remember what just changed. BuildQueueCells
 * loads the volumes, applies the update commands to them in order and stamps the time. Cells that
 * left stay in the vector, marked, so they can still be drawn. Once the side is due,
 * SettleQueueCells removes those and clears the new and changed marks.
 */
#include "OrderQueueCells.h"

#include <cstdlib>

#include "OrderQueueData.h"
#include "ZephLog.h"

namespace {

// One log object serves the whole file and is built on first use.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

void LogList(const COrderQueueData& data) {
  CString text, vols, part;
  for (INT_PTR i = 0; i < data.m_Vols.GetSize(); i++) {
    part.Format("%d,", static_cast<int>(data.m_Vols[i]));
    vols += part;
  }
  text.Format("Orderqueue Price = %s, TotalVolCnt = %d, Vols = %s,  TotalUpdateCnt = %d\n  ", LPCSTR(data.m_strPrice),
              data.m_nTotalVolCnt, LPCSTR(vols), data.GetCmdCount());
  for (int c = 0; c < data.GetCmdCount(); c++) {
    part.Format("UpdateCmd : Idx = %d Type = %d Cnt = %d\n    ", c, data.GetCmdType(c), data.GetCmdCnt(c));
    text += part;
    for (int j = 0; j < data.GetCmdCnt(c); j++) {
      part.Format("-- Data = %s\n   ", LPCSTR(data.GetCmdData(c, j)));
      text += part;
    }
  }
  // The text is passed as an argument to "%s", so a percent sign in the data is not taken for a
  // format.
  Log()(64).Write("%s", LPCSTR(text));
}

}  // namespace

BOOL BuildQueueCells(const COrderQueueData& data, std::vector<COrderQueueCell>& cells, BOOL& bPending,
                     DWORD& dwChangeTime, int& nTotalCount) {
  int type3Items = 0;
  for (int c = 0; c < data.GetCmdCount(); c++)
    if (data.GetCmdType(c) == 3) type3Items += data.GetCmdCnt(c);
  if (type3Items > 1) LogList(data);
  nTotalCount = 0;
  cells.clear();
  // Volumes are stored unsigned; a fraction 0.d comes as -d.
  for (int i = 0; i < static_cast<int>(data.m_Vols.GetSize()); i++) cells.push_back({static_cast<int>(data.GetVol(i)), 0, 0});
  // An index in a command refers to the list as the earlier commands left it, with cells appended
  // by type 1 included.
  for (int c = 0; c < data.GetCmdCount(); c++) {
    const int n = data.GetCmdCnt(c);
    switch (data.GetCmdType(c)) {
      case 1:
        for (int j = 0; j < n; j++)
          cells.push_back({static_cast<int>(std::atol(data.GetCmdData(c, j))), COrderQueueCell::kNew, 0});
        break;
      case 3:
        for (int j = 0; j < n; j++) {
          // An item reads "index,volume": "2,300" sets cell 2 to 300. An item without a comma or
          // with an index outside the list is skipped and the rest still apply.
          const CString item = data.GetCmdData(c, j);
          const int comma = item.Find(',');
          if (comma < 0) continue;
          const int index = static_cast<int>(std::atol(item.Left(comma)));
          const int volume = static_cast<int>(std::atol(item.Mid(comma + 1)));
          if (index < 0 || index >= static_cast<int>(cells.size())) continue;
          COrderQueueCell& cell = cells[static_cast<size_t>(index)];
          // Going from a whole volume to a fraction counts the fraction as nothing: 5 to -3 (shown
          // 0.3) is a change of 5. Otherwise it is plain old minus new, so 500 to 300 gives 200.
          const int change = cell.m_nVolume > 0 && volume < 0 ? cell.m_nVolume : cell.m_nVolume - volume;
          cell = {volume, COrderQueueCell::kChanged, change};
        }
        break;
      case 4: {
        // The indexes are read from the last item to the first and should rise. Items 3, 1, 0 are
        // taken as 0, 1, 3: cells 0 and 1 match the expected count and left at the front, while 3
        // against 2 left from inside. A repeated or falling index ends the loop.
        int expected = 0;
        for (int j = n - 1; j >= 0; j--, expected++) {
          const int index = static_cast<int>(std::atol(data.GetCmdData(c, j)));
          if (index < expected || index >= static_cast<int>(cells.size())) break;
          cells[static_cast<size_t>(index)].m_nState =
              index == expected ? COrderQueueCell::kLeftFront : COrderQueueCell::kLeftInside;
        }
        break;
      }
      case 5:
        if (n > 0) {
          const long v = std::atol(data.GetCmdData(c, 0));
          nTotalCount = v < 0 ? 0 : static_cast<int>(v);
        }
        break;
      default:
        break;
    }
  }
  dwChangeTime = ::GetTickCount();
  // Any non-empty list is pending, even when no command changed it.
  bPending = !cells.empty();
  return TRUE;
}

void SettleQueueCells(std::vector<COrderQueueCell>& cells) {
  // Walking backwards keeps the positions still to be visited valid after an erase.
  for (size_t i = cells.size(); i-- > 0;) {
    COrderQueueCell& cell = cells[i];
    if (cell.m_nState == COrderQueueCell::kLeftFront || cell.m_nState == COrderQueueCell::kLeftInside)
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
    else if (cell.m_nState == COrderQueueCell::kNew || cell.m_nState == COrderQueueCell::kChanged)
      cell.m_nState = COrderQueueCell::kSettled;
  }
}

CString FormatQueueVolume(int nVolume) {
  CString s;
  // The minus sign marks a fraction, so -5 is shown as "0.5" and 12 as "12".
  if (nVolume < 0)
    s.Format("0.%ld", -static_cast<long>(nVolume));
  else
    s.Format("%ld", static_cast<long>(nVolume));
  return s;
}
