/*
 * Turns command-line parameters into a startup command, file and printer names, and mode flags.
 * ParseParam takes them one at a time in order, and the call with bLast set settles what depends
 * on the whole line. Flags are compared without regard to case, and unknown ones are ignored.
 */
#include "afxwin.h"

#include <strings.h>

namespace {
bool Is(const char* param, const char* name) { return strcasecmp(param, name) == 0; }
}  // namespace

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  if (pszParam) {
    if (bFlag)
      ParseParamFlag(pszParam);
    else
      ParseParamNotFlag(pszParam);
  }
  // Runs for a null parameter too, so the result can be completed without one.
  ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
  if (Is(pszParam, "pt")) {
    m_nShellCommand = FilePrintTo;
  } else if (Is(pszParam, "p")) {
    m_nShellCommand = FilePrint;
  } else if (Is(pszParam, "Register") || Is(pszParam, "Regserver")) {
    m_nShellCommand = AppRegister;
  } else if (Is(pszParam, "RegisterPerUser") || Is(pszParam, "RegserverPerUser")) {
    m_nShellCommand = AppRegister;
    m_bRegisterPerUser = TRUE;
  } else if (Is(pszParam, "Unregister") || Is(pszParam, "Unregserver")) {
    m_nShellCommand = AppUnregister;
  } else if (Is(pszParam, "UnregisterPerUser") || Is(pszParam, "UnregserverPerUser")) {
    m_nShellCommand = AppUnregister;
    m_bRegisterPerUser = TRUE;
  } else if (Is(pszParam, "dde")) {
    m_nShellCommand = FileDDE;
  } else if (Is(pszParam, "Embedding")) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (Is(pszParam, "Automation")) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  }
}

// Names fill the first free place: "pt" with a.txt, P, D and X gives file, printer, driver and
// port. Without "pt", names after the first are dropped.
void CCommandLineInfo::ParseParamNotFlag(const char* pszParam) {
  if (m_strFileName.IsEmpty())
    m_strFileName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  if (!bLast) return;
  // Only FileNew turns into FileOpen; a print command with a file name stays a print command.
  if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
  m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
