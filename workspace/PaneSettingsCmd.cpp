#include "PaneSettingsCmd.h"

#include <zephCommon.h>

#include "AdvSettingSheet.h"
#include "BarSettingSheet.h"
#include "BidAskSettingSheet.h"
#include "SectorSettingSheet.h"
#include "OptionSettingSheet.h"
#include "ZEVSettingSheet.h"
#include "ColumnSetDlg.h"
#include "EffectSettingSheet.h"
#include "KChartSettingSheet.h"
#include "MatchReportSettingSheet.h"
#include "ModalGuard.h"
#include "ModeSheets.h"
#include "MultiChartSettingSheet.h"
#include "NewsSettingSheet.h"
#include "QuickReportSettingSheet.h"
#include "UserPaneSettingSheet.h"
#include "PaneFrame.h"
#include "QuoteSettingSheet.h"  // --- s130 ---
#include "TickSettingSheet.h"   // --- s130 ---
#include "ZEVModeData.h"
#include "zdiag/Diag.h"

namespace {

constexpr zdiag::Channel kLog{"workspace.settings"};

template <class TData>
TData* ActiveModeData(CPaneFrame* pFrame) {
  CPaneRecord* pRecord = pFrame->GetActivePaneRecord();
  return pRecord ? dynamic_cast<TData*>(pRecord->GetModeData()) : nullptr;
}

// What the dialog edited: the column-set dialog's object or a sheet's copy.
template <class TData>
const TData& Edited(CColumnSetDlg& dlg) {
  return dlg.GetModeData();
}
template <class TData, class TSheet>
const TData& Edited(TSheet& sheet) {
  return sheet.GetData();
}

// --- s130 ---: the board takes the copy with its alert ids normalised.
template <class TData>
const TData& Edited(CQuoteSettingSheet& sheet) {
  sheet.GetData().RebuildCheckedAlertIDs();
  return sheet.GetData();
}

}  // namespace

void CPaneSettingsCmd::ForwardTo7511() {
  if (m_pFrame && m_pFrame->GetSafeHwnd()) m_pFrame->SendMessage(WM_COMMAND, 7511);
}

void CPaneSettingsCmd::ForwardTo6121() {
  if (m_pFrame && m_pFrame->GetSafeHwnd()) m_pFrame->SendMessage(WM_COMMAND, 6121);
}

// The pane's settings are copied twice: the local object, then the dialog's
// own copy; the pane sees only a fresh copy, and only after OK.
template <class TData, class TDialog, class Prepare>
void CPaneSettingsCmd::EditCopy(Prepare prepare) {
  if (!m_pFrame) return;
  CModalGuard guard(m_pFrame);
  if (!guard) return;
  TData* pCurrent = ActiveModeData<TData>(m_pFrame);
  if (!pCurrent) return;
  TData local;
  local = *pCurrent;
  TDialog dlg(m_pSheetParent ? m_pSheetParent : m_pFrame);
  if (!prepare(dlg, local)) return;
  if (zephDoModal(&dlg, 0, 1, 0) != IDOK) return;
  local = Edited<TData>(dlg);
  if (CPaneWnd* pWnd = m_pFrame->GetActivePaneWnd()) pWnd->ApplyModeData(&local);
}

void CPaneSettingsCmd::EditColumnSet() {
  EditCopy<CQuoteModeData, CColumnSetDlg>([](CColumnSetDlg& dlg, const CQuoteModeData& data) {
    dlg.SetModeData(data);
    return true;
  });
}

// 7105: the main chart page, 7106: the two indicator pages, as far as the
// settings' ShowPan flags allow; a sheet left without a page is not run.
void CPaneSettingsCmd::EditKChartSettings(UINT nID) {
  EditCopy<CKChartModeData, CKChartSettingSheet>([nID](CKChartSettingSheet& sheet, const CKChartModeData& data) {
    sheet.SetModeData(data);
    sheet.AddPagesByShowPan(nID == 7106 ? 1 : 0);
    sheet.SetShowDefaultButtons(FALSE);
    if (sheet.GetPageCount() == 0) {
      kLog.Trace("K-chart settings: no page to show, taken as Cancel");
      return false;
    }
    return true;
  });
}

void CPaneSettingsCmd::EditOptionSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<COptionModeData, COptionSettingSheet>([pPane](COptionSettingSheet& sheet, const COptionModeData& data) {
    sheet.SetModeData(data);
    // The frame's command has no default buttons; the pane's own has them.
    if (!pPane) sheet.SetShowDefaultButtons(FALSE);
    return true;
  });
  m_pSheetParent = nullptr;
}

// The pane's own 6115 (pPane) always opens the sheet; the frame's 7108 only
// while the settings show the board, and without the default buttons.
void CPaneSettingsCmd::EditSignalSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CSignalModeData, CSignalSettingSheet>([pPane](CSignalSettingSheet& sheet, const CSignalModeData& data) {
    if (!pPane && !data.GetShowDB()) return false;
    sheet.SetModeData(data);
    sheet.SetOption(0);
    if (!pPane) sheet.SetShowDefaultButtons(FALSE);
    return true;
  });
  m_pSheetParent = nullptr;
}

void CPaneSettingsCmd::EditSectorSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CSectorModeData, CSectorSettingSheet>([](CSectorSettingSheet& sheet, const CSectorModeData& data) {
    sheet.SetModeData(data);
    return true;
  });
  m_pSheetParent = nullptr;
}

void CPaneSettingsCmd::EditMultiChartSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CMultiChartModeData, CMultiChartSettingSheet>(
      [](CMultiChartSettingSheet& sheet, const CMultiChartModeData& data) {
        sheet.GetData() = data;
        return true;
      });
  m_pSheetParent = nullptr;
}

// --- s130 ---
void CPaneSettingsCmd::EditQuoteSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CQuoteModeData, CQuoteSettingSheet>([](CQuoteSettingSheet& sheet, const CQuoteModeData& data) {
    sheet.SetModeData(data);
    return true;
  });
  m_pSheetParent = nullptr;
}

// --- s130 ---
void CPaneSettingsCmd::EditTickSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CTickModeData, CTickSettingSheet>([](CTickSettingSheet& sheet, const CTickModeData& data) {
    sheet.SetModeData(data);
    return true;
  });
  m_pSheetParent = nullptr;
}

// --- skchart ---
void CPaneSettingsCmd::EditKChartSheet(CWnd* pPane, int nForm) {
  m_pSheetParent = pPane;
  EditCopy<CKChartModeData, CKChartSettingSheet>([nForm](CKChartSettingSheet& sheet, const CKChartModeData& data) {
    sheet.SetModeData(data);
    // Form 4: the indicator pages, opened on the sub charts' page.
    sheet.AddPagesByForm(nForm == 4 ? 2 : nForm);
    if (nForm == 4 && sheet.GetPageCount() > 0) sheet.m_psh.nStartPage = static_cast<UINT>(sheet.GetPageCount() - 1);
    if (nForm == 3) sheet.SetShowDefaultButtons(FALSE);
    return true;
  });
  m_pSheetParent = nullptr;
}
// --- end skchart ---

void CPaneSettingsCmd::EditNewsSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CNewsModeData, CNewsSettingSheet>([](CNewsSettingSheet& sheet, const CNewsModeData& data) {
    sheet.SetModeData(data);
    return true;
  });
  m_pSheetParent = nullptr;
}

void CPaneSettingsCmd::EditAdvSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CAdvModeData, CAdvSettingSheet>([](CAdvSettingSheet& sheet, const CAdvModeData& data) {
    sheet.SetModeData(data);
    return true;
  });
  m_pSheetParent = nullptr;
}

void CPaneSettingsCmd::EditTimeSalesSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<ZEVModeData, ZEVSettingSheet>([](ZEVSettingSheet& sheet, const ZEVModeData& data) {
    sheet.SetModeData(data);
    return true;
  });
  m_pSheetParent = nullptr;
}

void CPaneSettingsCmd::EditBarSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CBarModeData, CBarSettingSheet>([](CBarSettingSheet& sheet, const CBarModeData& data) {
    sheet.SetModeData(data);
    return true;
  });
  m_pSheetParent = nullptr;
}

void CPaneSettingsCmd::EditBidAskSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CBidAskModeData, CBidAskSettingSheet>([](CBidAskSettingSheet& sheet, const CBidAskModeData& data) {
    sheet.SetModeData(data);
    return true;
  });
  m_pSheetParent = nullptr;
}

void CPaneSettingsCmd::EditQuickReportSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CQuickReportModeData, CQuickReportSettingSheet>(
      [](CQuickReportSettingSheet& sheet, const CQuickReportModeData& data) {
        sheet.SetModeData(data);
        return true;
      });
  m_pSheetParent = nullptr;
}

void CPaneSettingsCmd::EditMatchReportSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CMatchReportModeData, CMatchReportSettingSheet>(
      [](CMatchReportSettingSheet& sheet, const CMatchReportModeData& data) {
        sheet.SetModeData(data);
        return true;
      });
  m_pSheetParent = nullptr;
}

void CPaneSettingsCmd::EditUserSettings(CWnd* pPane) {
  m_pSheetParent = pPane;
  EditCopy<CUserPaneModeData, CUserPaneSettingSheet>([](CUserPaneSettingSheet& sheet, const CUserPaneModeData& data) {
    sheet.SetModeData(data);
    return true;
  });
  m_pSheetParent = nullptr;
}

// No page-lock test, and any end but IDCANCEL hands the copy back.
void CPaneSettingsCmd::EditEffectSettings(CWnd* pPane) {
  if (!m_pFrame) return;
  CModalGuard guard(m_pFrame);
  if (!guard) return;
  CEffectModeData* pCurrent = ActiveModeData<CEffectModeData>(m_pFrame);
  if (!pCurrent) return;
  CEffectSettingSheet sheet(pPane ? pPane : m_pFrame);
  sheet.SetModeData(*pCurrent);
  if (zephDoModal(&sheet, 0, 1, 0) == IDCANCEL) return;
  CEffectModeData local;
  local = sheet.GetData();
  if (CPaneWnd* pWnd = m_pFrame->GetActivePaneWnd()) pWnd->ApplyModeData(&local);
}

void CPaneSettingsCmd::SetColumnCount(UINT nID) {
  if (!m_pFrame) return;
  CModalGuard guard(m_pFrame);
  if (!guard) return;
  CPaneRecord* pRecord = m_pFrame->GetActivePaneRecord();
  if (!pRecord || !pRecord->GetModeData()) return;
  const int nCount = static_cast<int>(nID) - ID_PANE_COLUMNS_FIRST + 1;
  CPaneWnd* pWnd = m_pFrame->GetActivePaneWnd();
  if (pRecord->GetMode() == PANEKIND_TIMESALES) {
    auto* pCurrent = dynamic_cast<ZEVModeData*>(pRecord->GetModeData());
    if (!pCurrent) return;
    ZEVModeData local;
    local = *pCurrent;
    local.SetColumn(nCount);
    if (pWnd) pWnd->ApplyModeData(&local);
  } else if (pRecord->GetMode() == PANEKIND_QUOTE) {
    auto* pCurrent = dynamic_cast<CQuoteModeData*>(pRecord->GetModeData());
    if (!pCurrent) return;
    CQuoteModeData local;
    local = *pCurrent;
    local.SetColumnCount(nCount);
    if (pWnd) pWnd->ApplyModeData(&local);
  }
}
