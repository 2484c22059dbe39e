// CTradeUtil: web parameters for the broker's and the maker's pages, opening
// addresses in a browser, the URL test and the adapter address list.
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <arpa/inet.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <shellapi.h>

#include "EncryptEngine.h"
#include "TradeUtilSources.h"
#include "UrlEncoder.h"
#include "VeltProxy.h"
#include "ZephLog.h"

namespace tradeutil {
// Made on first use and never deleted. The setters fill this one object and the other functions
// look into it at each call, so a source set later takes effect from the next call.
Sources& TheSources() {
  static Sources* s = new Sources;  // read by windows that close at exit
  return *s;
}
}  // namespace tradeutil

using tradeutil::TheSources;

namespace {

CZephLog theLog;

// The encoder hands over a new[] buffer, which is released here once copied; a null result becomes
// an empty text.
CString UrlEncode(LPCSTR text) {
  char* p = CUrlEncoder::Encode(text);
  CString out(p ? p : "");
  delete[] p;
  return out;
}

CString UrlDecode(LPCSTR text) {
  char* p = CUrlEncoder::Decode(text);
  CString out(p ? p : "");
  delete[] p;
  return out;
}

CString LowerScheme(LPCSTR url) {
  CString scheme;
  for (const char* p = url; *p; ++p) {
    if (*p == ':') return scheme;
    if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || *p == '+' ||
          *p == '-' || *p == '.'))
      return CString();
    // Setting bit 0x20 lowers a letter and leaves digits, '+', '-' and '.' as they are, since they
    // already have that bit.
    scheme += char(*p | 0x20);
  }
  return CString();
}

bool IsOwnScheme(const CString& scheme) { return scheme == "page" || scheme == "command" || scheme == "module"; }

bool HasControlChar(LPCSTR text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    if (*p < 0x20 || *p == 0x7F) return true;
  return false;
}

// A value of a key as text; empty when the key or value cannot be read.
CString ReadRegText(HKEY root, LPCSTR key, LPCSTR name, DWORD maxBytes) {
  HKEY h = NULL;
  if (RegOpenKeyExA(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return CString();
  // One byte more than the query may fill, all zero, because a registry text can be stored without
  // its terminating zero.
  std::vector<char> buf(maxBytes + 1, 0);
  DWORD type = 0, size = maxBytes;
  LONG r = RegQueryValueExA(h, name, NULL, &type, reinterpret_cast<BYTE*>(buf.data()), &size);
  RegCloseKey(h);
  // A value longer than maxBytes makes the query fail, so it comes back as empty and not cut
  // short. REG_EXPAND_SZ text is returned with its %NAME% parts unexpanded.
  if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return CString();
  return CString(buf.data());
}

// Starts the words as a program with its arguments; no shell.
BOOL StartWords(const CStringArray& words) {
  if (words.GetSize() == 0 || words[0].IsEmpty()) return FALSE;
  CString line = CTradeUtil::JoinCommandLine(words);
  // JoinCommandLine gives an empty line when the program name holds a quote, as that cannot be
  // written on a command line.
  if (line.IsEmpty()) {
    theLog(8).Write("CTradeUtil - cannot pass the browser command %s", words[0].GetString());
    return FALSE;
  }
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  // CreateProcess takes a pointer to writable text, so it gets a copy, with the terminating zero
  // included by the + 1.
  std::vector<char> buf(line.GetString(), line.GetString() + line.GetLength() + 1);
  if (!CreateProcessA(NULL, buf.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
    theLog(8).Write("CTradeUtil - the browser %s did not start (error %u)", words[0].GetString(),
                    (unsigned)GetLastError());
    return FALSE;
  }
  // Closing the handles does not end the new process. TRUE means that the program started, not
  // that it showed the page.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return TRUE;
}

// The browser's command line with every "%1" replaced by the address; the
// address stays inside the word that held "%1", so it is always one argument.
BOOL StartBrowserCommand(const CString& cmd, LPCSTR url) {
  CStringArray words;
  // The command is split before the address goes in. With the order reversed, a blank or quote in
  // the address could end its word and start another argument. An empty command gives no words,
  // and StartWords then returns FALSE.
  CTradeUtil::SplitCommandLine(cmd, words);
  for (int i = 0; i < words.GetSize(); i++) words[i].Replace("%1", url);
  return StartWords(words);
}

// The last resort of OpenUrlInDefaultBrowser: the window opener set from outside gets the address
// and a title, with no headers and no frame name.
BOOL OpenInBrowserWindow(LPCSTR url) {
  auto& open = TheSources().browserWindow;
  if (!open) {
    theLog(8).Write("CTradeUtil::OpenUrlInDefaultBrowser - no browser could open %s", url);
    return FALSE;
  }
  CString title;
  title.LoadString(37093);
  return open(CString(url), CString(), title, CString());
}

// An opener that has been set takes the place of the shell completely; its FALSE is returned
// without trying ShellExecute.
BOOL ShellOpen(LPCSTR url) {
  auto& open = TheSources().shellUrl;
  if (open) return open(url);
  SetLastError(0);
  HINSTANCE h = ShellExecuteA(NULL, "open", url, NULL, NULL, SW_SHOWNORMAL);
  // ShellExecute returns a number, not a real handle: above 32 is success, the rest are error
  // codes.
  return reinterpret_cast<INT_PTR>(h) > 32;
}

}  // namespace

// ---- sources

void CTradeUtil::SetStockMgr(ITradeStockMgr* p) { TheSources().stockMgr = p; }
// The setters replace the earlier function. Passing an empty one clears it, and the functions
// below that test for it then take their other path.
void CTradeUtil::SetOrloServiceTypeSource(std::function<int()> s) { TheSources().orloServiceType = std::move(s); }
void CTradeUtil::SetUserDefExchOrderSource(std::function<void(CUIntArray&)> s) {
  TheSources().userDefExchOrder = std::move(s);
}
void CTradeUtil::SetExchangeInfoSource(std::function<int(LPCSTR, int, int)> s) {
  TheSources().exchangeInfo = std::move(s);
}
void CTradeUtil::SetIndicatorSearch(std::function<BOOL(int, HWND, LPCSTR, CStringArray&, int*)> s) {
  TheSources().indicatorSearch = std::move(s);
}
void CTradeUtil::SetProfileSectionOpener(std::function<HKEY(LPCSTR, REGSAM)> s) {
  TheSources().profileSection = std::move(s);
}
void CTradeUtil::SetOwnUrlHandler(std::function<BOOL(LPCSTR)> s) { TheSources().ownUrl = std::move(s); }
void CTradeUtil::SetBrowserWindowOpener(
    std::function<BOOL(const CString&, const CString&, const CString&, const CString&)> s) {
  TheSources().browserWindow = std::move(s);
}
BOOL CTradeUtil::OpenBrowserWindow(const CString& strUrl, const CString& strHeaders, const CString& strTitle,
                                   const CString& strFrame) {
  auto& open = TheSources().browserWindow;
  if (!open) {
    theLog(8).Write("CTradeUtil - no browser window could open %s", strUrl.GetString());
    return FALSE;
  }
  return open(strUrl, strHeaders, strTitle, strFrame);
}
void CTradeUtil::SetShellUrlOpener(std::function<BOOL(LPCSTR)> s) { TheSources().shellUrl = std::move(s); }
// Set both together: a list that comes from reader is released only through releaser, never with
// freeifaddrs.
void CTradeUtil::SetAdapterListSource(std::function<int(ifaddrs**)> reader, std::function<void(ifaddrs*)> releaser) {
  TheSources().readAdapters = std::move(reader);
  TheSources().freeAdapters = std::move(releaser);
}

// ---- stamps

CString CTradeUtil::FormatStampText(int nTime, int nDate) {
  // The numbers are read as joined decimal digits: nTime 93007 gives 93007 / 10000 = 9, 93007 /
  // 100 % 100 = 30 and 93007 % 100 = 7, written as 093007.
  CString s;
  s.Format("%.4d%.2d%.2d-%.2d%.2d%.2d", nDate / 10000, nDate / 100 % 100, nDate % 100, nTime / 10000,
           nTime / 100 % 100, nTime % 100);
  return s;
}

void CTradeUtil::GetStampParts(const SYSTEMTIME& st, int& nDate, int& nMinSec, CString& strGetStamp) {
  nDate = st.wYear * 10000 + st.wMonth * 100 + st.wDay;
  // The sum of both, not their joined digits: 25 minutes and 40 seconds give 65. GenSeed takes
  // this number, and it can be worked out again from the minute and second in strGetStamp.
  nMinSec = st.wMinute + st.wSecond;
  strGetStamp.Format("%d-%02d%02d%02d", nDate, st.wHour, st.wMinute, st.wSecond);
}

// Exact to the minute, so calls within the same minute get the same stamp.
CString CTradeUtil::FormatHashStamp(const SYSTEMTIME& st) {
  CString s;
  s.Format("%4d%02d%02d%02d%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute);
  return s;
}

// ---- web parameters

BOOL CTradeUtil::EncryptUrlParameter(const CString& strPlain, CString& strStamp, CString& strCipher,
                                     const CString& strKey) {
  // A key given by the caller replaces the key seed of the engine; in EncryptWithKeySeed the two
  // are joined instead.
  CString key = strKey.IsEmpty() ? CEncryptEngine::GetKeySeed() : strKey;
  SYSTEMTIME st;
  GetLocalTime(&st);
  // The caller sends the stamp beside the cipher text, so it is theirs even when a later step fails.
  strStamp = FormatStampText(VeltGetServerTime(), st.wYear * 10000 + st.wMonth * 100 + st.wDay);
  if (key.IsEmpty()) return FALSE;  // no key seed in the install image (logged by the engine)
  CEncryptEngine eng;
  if (eng.Init() < 0) return FALSE;
  CString seed;
  // The seed depends on the very stamp returned to the caller; deciphering needs the same stamp
  // and key, joined in this order.
  if (eng.GenSeed(strStamp + key, seed) < 0) return FALSE;
  CString cipher;
  if (eng.EncryptMessage(strPlain, seed, cipher) < 0) return FALSE;
  // Already encoded for use in an address, so the caller must not encode it again. On failure
  // strCipher keeps its old value.
  strCipher = UrlEncode(cipher);
  return TRUE;
}

BOOL CTradeUtil::EncryptMessageForGet(const CString& strPlain, CString& strMethod, CString& strStamp,
                                      CString& strCipher) {
  CEncryptEngine eng;
  if (eng.Init() < 0) return FALSE;
  SYSTEMTIME st;
  GetLocalTime(&st);
  int nDate = 0, nMinSec = 0;
  CString stamp;
  // A single clock reading feeds both the stamp and the seed. Two readings could fall in different
  // seconds, and the stamp would then not lead back to the seed.
  GetStampParts(st, nDate, nMinSec, stamp);
  CString seed;
  if (eng.GenSeed(nDate, nMinSec, seed) < 0) return FALSE;
  CString cipher;
  if (eng.EncryptMessage(strPlain, seed, cipher) < 0) return FALSE;
  strMethod = CEncryptEngine::MethodName();
  strStamp = stamp;
  strCipher = UrlEncode(cipher);
  // The result is that of a full round trip. The outputs are already set when it fails, so use
  // them only after TRUE. An empty strPlain always ends in FALSE here.
  return CheckEncryptMessageForGet(strCipher, seed, strPlain);
}

// Undoes the steps of EncryptMessageForGet in reverse order, first the URL encoding and then the
// cipher, with an engine of its own, and compares the outcome with the original text.
BOOL CTradeUtil::CheckEncryptMessageForGet(const CString& strEncodedMsg, const CString& strSeed,
                                           const CString& strOriginalMsg) {
  if (strOriginalMsg.IsEmpty()) {
    theLog(8).Write("CTradeUtil::CheckEncryptMessageForGet-strOriginalMsg is Empty.\n");
    return FALSE;
  }
  if (strEncodedMsg.IsEmpty()) {
    theLog(8).Write("CTradeUtil::CheckEncryptMessageForGet-strEncodedMsg is Empty.\n");
    return FALSE;
  }
  if (strSeed.IsEmpty()) {
    theLog(8).Write("CTradeUtil::CheckEncryptMessageForGet-strSeed is Empty.\n");
    return FALSE;
  }
  theLog(64).Write("CTradeUtil::CheckEncryptMessageForGet-strEncodedMsg=%s\n", strEncodedMsg.GetString());
  CString enc = UrlDecode(strEncodedMsg);
  if (enc.IsEmpty()) {
    theLog(8).Write("CTradeUtil::CheckEncryptMessageForGet-strEnc is Empty.\n");
    return FALSE;
  }
  CEncryptEngine eng;
  if (eng.Init() < 0) {
    theLog(8).Write("CTradeUtil::CheckEncryptMessageForGet-oCryptEng.Init ERROR.\n");
    return FALSE;
  }
  CString plain;
  if (eng.DecryptMessage(enc, strSeed, plain) < 0) {
    theLog(8).Write("CTradeUtil::CheckEncryptMessageForGet-oCryptEng.DecryptMessage ERROR.\n");
    return FALSE;
  }
  // Comparing the length and then the bytes also covers a text with a zero byte inside, where a
  // plain string comparison could stop early.
  if (plain.GetLength() != strOriginalMsg.GetLength() ||
      std::memcmp(plain.GetString(), strOriginalMsg.GetString(), size_t(plain.GetLength())) != 0) {
    theLog(8).Write("CTradeUtil::CheckEncryptMessageForGet-Compare ERROR.\n");
    return FALSE;
  }
  return TRUE;
}

// On success the caller owns *ppData and releases it with delete[]. The header lines are appended
// to strHeader, so lines already there stay; nothing is appended when encryption fails.
BOOL CTradeUtil::EncryptPostData(const CString& strPlain, CString& strHeader, BYTE** ppData, int* pnLength) {
  if (!ppData || !pnLength) return FALSE;
  CEncryptEngine eng;
  if (eng.Init() < 0) return FALSE;
  SYSTEMTIME st;
  GetLocalTime(&st);
  int nDate = 0, nMinSec = 0;
  CString unused;
  GetStampParts(st, nDate, nMinSec, unused);
  CString seed;
  if (eng.GenSeed(nDate, nMinSec, seed) < 0) return FALSE;
  BYTE* data = nullptr;
  int len = 0;
  if (eng.EncryptData(strPlain, seed, &data, &len) < 0) return FALSE;
  CString line;
  line.Format("X-Dovek-EncMethod: %s\r\n", CEncryptEngine::MethodName());
  strHeader += line;
  // These are the two numbers GenSeed was given, so the receiver can make the same seed.
  line.Format("X-Dovek-EncKey: %d-%d\r\n", nDate, nMinSec);
  strHeader += line;
  // The data is copied into a new[] buffer because the engine's own one has to go back through
  // FreeData. The extra byte is a zero after the data and is not counted in *pnLength.
  BYTE* out = new BYTE[size_t(len) + 1];
  std::memset(out, 0, size_t(len) + 1);
  std::memcpy(out, data, size_t(len));
  CEncryptEngine::FreeData(data);
  *ppData = out;
  *pnLength = len;
  return TRUE;
}

// Returns the cipher text without URL encoding, and an empty text on failure. No time goes into
// the seed, only strKey followed by the key seed.
CString CTradeUtil::EncryptWithKeySeed(const CString& strPlain, const CString& strKey) {
  CEncryptEngine eng;
  if (eng.Init() < 0) return CString();
  const CString keySeed = CEncryptEngine::GetKeySeed();
  if (keySeed.IsEmpty()) return CString();
  CString seed, cipher;
  if (eng.GenSeed(strKey + keySeed, seed) < 0) return CString();
  if (eng.EncryptMessage(strPlain, seed, cipher) < 0) return CString();
  return cipher;
}

BOOL CTradeUtil::HashWithSalt(const CString& strFirst, const CString& strSecond, const CString& strStamp,
                              CString& strHash) {
  CEncryptEngine eng;
  if (eng.Init() < 0) return FALSE;
  const CString salt = CEncryptEngine::GetHashSalt();
  if (salt.IsEmpty()) return FALSE;
  CString text;
  // The order and the commas are part of what is hashed; whoever checks the hash has to build
  // exactly this text.
  text.Format("%s,%s,%s,%s", salt.GetString(), strFirst.GetString(), strSecond.GetString(), strStamp.GetString());
  return eng.HashMessage(text, strHash) >= 0;
}

BOOL CTradeUtil::BuildTimedHash(const CString& strFirst, const CString& strSecond, const CString& strPlain,
                                CString& strStamp, CString& strHash, CString& strCipher) {
  CEncryptEngine eng;
  if (eng.Init() < 0) return FALSE;
  SYSTEMTIME st;
  GetLocalTime(&st);
  const CString stamp = FormatHashStamp(st);
  CString hash, cipher;
  // Without the salt there is no hash the web side would accept.
  if (!HashWithSalt(strFirst, strSecond, stamp, hash)) return FALSE;
  // The hash serves as the seed of the cipher, so it has to exist first and is used here in its
  // raw form; only the returned copy is URL encoded.
  if (eng.EncryptMessage(strPlain, hash, cipher) < 0) return FALSE;
  strStamp = stamp;
  strCipher = UrlEncode(cipher);
  strHash = UrlEncode(hash);
  return TRUE;
}

// ---- browsers

BOOL CTradeUtil::OpenUrlInDefaultBrowser(LPCSTR lpszUrl) {
  if (!lpszUrl || !*lpszUrl) return FALSE;
  const CString scheme = LowerScheme(lpszUrl);
  if (IsOwnScheme(scheme)) {
    auto& own = TheSources().ownUrl;
    if (own) return own(lpszUrl);
    theLog(8).Write("CTradeUtil::OpenUrlInDefaultBrowser - nothing handles %s", lpszUrl);
    return FALSE;
  }
  // From here on the address goes to other programs, so anything but a web address free of control
  // characters ends here. A text without a scheme is refused as well.
  if ((scheme != "http" && scheme != "https") || HasControlChar(lpszUrl)) {
    theLog(8).Write("CTradeUtil::OpenUrlInDefaultBrowser - refused: only http and https addresses are opened");
    return FALSE;
  }
  if (ShellOpen(lpszUrl)) return TRUE;

  // The value is a text such as "6.1". If it cannot be read, atof gives 0 and the branch for older
  // systems is taken.
  const double version =
      std::atof(ReadRegText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "CurrentVersion",
                            128));
  const char* kCommandKey = "http\\shell\\open\\command";
  BOOL bIE = FALSE;
  CString cmd;
  if (version >= 6.0) {
    HKEY h = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER,
                      "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice", 0,
                      KEY_READ, &h) != ERROR_SUCCESS)
      return OpenInBrowserWindow(lpszUrl);
    char buf[257] = {0};
    DWORD type = 0, size = 256;
    // A failed query may leave something in buf, so it is emptied. The program id is then empty,
    // does not count as Internet Explorer, and the registered command is tried.
    if (RegQueryValueExA(h, "Progid", NULL, &type, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS) buf[0] = 0;
    RegCloseKey(h);
    CString progid(buf);
    progid.MakeLower();
    bIE = progid.Find("ie.http") >= 0;
    if (!bIE) cmd = ReadRegText(HKEY_CLASSES_ROOT, kCommandKey, NULL, 256);
  } else {
    cmd = ReadRegText(HKEY_CLASSES_ROOT, kCommandKey, NULL, 256);
    // The search needs lower case, but cmd itself must keep its spelling for the start below.
    CString lower = cmd;
    lower.MakeLower();
    bIE = lower.Find("iexplore") >= 0;
  }
  // When Internet Explorer is the default, its command is not started; the address goes to the
  // browser window instead.
  if (!bIE && StartBrowserCommand(cmd, lpszUrl)) return TRUE;
  return OpenInBrowserWindow(lpszUrl);
}

BOOL CTradeUtil::OpenUrlInChrome(LPCSTR lpszUrl) {
  if (!lpszUrl || !*lpszUrl) return FALSE;
  const CString scheme = LowerScheme(lpszUrl);
  // The other function handles the program's own schemes and logs the refusal of the rest, so
  // neither is repeated here.
  if (scheme != "http" && scheme != "https") return OpenUrlInDefaultBrowser(lpszUrl);
  if (HasControlChar(lpszUrl)) return OpenUrlInDefaultBrowser(lpszUrl);
  const CString cmd = ReadRegText(
      HKEY_LOCAL_MACHINE, "SOFTWARE\\Clients\\StartMenuInternet\\Google Chrome\\shell\\open\\command", NULL, 256);
  if (!cmd.IsEmpty()) {
    CStringArray words;
    SplitCommandLine(cmd, words);
    // Ends the options, so that the address after it is taken as an address even if it looks like
    // a switch.
    words.Add("--");
    words.Add(lpszUrl);
    if (StartWords(words)) return TRUE;
  }
  return OpenUrlInDefaultBrowser(lpszUrl);
}

// Splits by the rules the Microsoft C runtime uses for argv, where the first word is read
// differently from the rest. A null or blank command gives an empty array.
void CTradeUtil::SplitCommandLine(LPCSTR lpszCmd, CStringArray& arrArgs) {
  arrArgs.RemoveAll();
  if (!lpszCmd) return;
  const std::string line(lpszCmd);
  const size_t n = line.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  // A two-byte character is copied whole, as its second byte may be a backslash and would
  // otherwise count as an escape.
  auto lead = [&](size_t i) { return i + 1 < n && (unsigned char)line[i] >= 0x81 && (unsigned char)line[i] <= 0xFE; };
  size_t i = 0;
  while (i < n && blank(line[i])) ++i;
  if (i == n) return;
  // The program: quotes group, backslashes are path separators.
  std::string word;
  for (bool quoted = false; i < n && (quoted || !blank(line[i]));) {
    if (lead(i)) {
      word.append(line, i, 2);
      i += 2;
    } else if (line[i] == '"') {
      quoted = !quoted;
      ++i;
    } else {
      word += line[i++];
    }
  }
  arrArgs.Add(word.c_str());
  for (;;) {
    while (i < n && blank(line[i])) ++i;
    if (i == n) break;
    word.clear();
    bool quoted = false;
    while (i < n && (quoted || !blank(line[i]))) {
      if (lead(i)) {
        word.append(line, i, 2);
        i += 2;
      } else if (line[i] == '\\') {
        // Backslashes are special only in front of a quote. There each pair gives one backslash,
        // and an odd one left over makes the quote a plain character: three and a quote give \" in
        // the word. After an even run the quote stays unread, and the next pass takes it as
        // opening or closing.
        size_t run = 0;
        while (i < n && line[i] == '\\') ++run, ++i;
        if (i < n && line[i] == '"') {
          word.append(run / 2, '\\');
          if (run % 2) {
            word += '"';
            ++i;
          }
        } else {
          word.append(run, '\\');
        }
      } else if (line[i] == '"') {
        // Two quotes in a row inside a quoted part stand for one quote character, and the part
        // stays open.
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          word += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        word += line[i++];
      }
    }
    // Added even when empty, so that "" on the command line counts as an argument.
    arrArgs.Add(word.c_str());
  }
}

CString CTradeUtil::JoinCommandLine(const CStringArray& arrArgs) {
  CString out;
  for (int k = 0; k < arrArgs.GetSize(); k++) {
    const std::string a(arrArgs[k].GetString());
    std::string q;
    if (k == 0) {
      // A program name cannot hold a quote; blanks are kept by quoting.
      if (a.empty() || a.find('"') != std::string::npos) return CString();
      q = a.find_first_of(" \t") == std::string::npos ? a : "\"" + a + "\"";
    } else if (!a.empty() && a.find_first_of(" \t\n\v\"") == std::string::npos) {
      // Without blanks or quotes the argument needs no quoting, and its backslashes are plain
      // characters.
      q = a;
    } else {
      q = "\"";
      size_t run = 0;
      for (char c : a) {
        if (c == '\\') {
          ++run;
          continue;
        }
        // Before a quote the backslashes are doubled and one more escapes the quote: one backslash
        // and a quote become three backslashes and a quote. Elsewhere the run is copied as it is.
        if (c == '"') q.append(run * 2 + 1, '\\');
        else q.append(run, '\\');
        run = 0;
        q += c;
      }
      q.append(run * 2, '\\');
      q += '"';
    }
    if (k) out += ' ';
    out += q.c_str();
  }
  return out;
}

// Tests the form only; no host is contacted. Schemes unknown to curl are accepted, but an address
// without a scheme is not.
BOOL CTradeUtil::IsValidUrl(LPCSTR lpszUrl) {
  if (!lpszUrl || !*lpszUrl) return FALSE;
  std::string text(lpszUrl, strnlen(lpszUrl, 2047));
  CURLU* u = curl_url();
  if (!u) return FALSE;
  // Browser mode: blanks and other unsafe bytes are escaped, not refused.
  BOOL ok = curl_url_set(u, CURLUPART_URL, text.c_str(),
                         CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE | CURLU_ALLOW_SPACE) == CURLUE_OK;
  char* full = nullptr;
  // The length is measured again on the rebuilt address, since escaping makes it longer: one blank
  // becomes the three characters %20.
  if (ok) ok = curl_url_get(u, CURLUPART_URL, &full, 0) == CURLUE_OK && full && std::strlen(full) <= 2048;
  char* host = nullptr;
  char* path = nullptr;
  char* scheme = nullptr;
  if (ok) ok = curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  if (ok) {
    CURLUcode hr = curl_url_get(u, CURLUPART_HOST, &host, 0);
    const bool isFile = scheme && std::strcmp(scheme, "file") == 0;
    ok = (hr == CURLUE_OK && host && std::strlen(host) <= 256) || (isFile && hr == CURLUE_NO_HOST);
  }
  if (ok) ok = curl_url_get(u, CURLUPART_PATH, &path, 0) == CURLUE_OK && path && std::strlen(path) <= 2048;
  // All paths after curl_url meet here. Pointers not filled by a skipped step are still null,
  // which curl_free accepts.
  curl_free(full);
  curl_free(host);
  curl_free(path);
  curl_free(scheme);
  curl_url_cleanup(u);
  return ok;
}

// Appends to arrList without clearing it and returns the number of addresses added. When that is
// 0, the list still gains one row: a message or an empty text.
int CTradeUtil::GetMacAddressList(CStringArray& arrList, BOOL bWithIp) {
  const tradeutil::Sources& src = TheSources();
  struct ifaddrs* list = nullptr;
  if ((src.readAdapters ? src.readAdapters(&list) : getifaddrs(&list)) != 0) {
    CString msg;
    msg.LoadString(errno == ENOSYS ? 62676 : 62677);
    arrList.Add(msg);
    return 0;
  }
  int nCount = 0, nAdapters = 0;
  for (struct ifaddrs* a = list; a; a = a->ifa_next) {
    // On Linux the hardware address is in an entry of family AF_PACKET, apart from the IP entries
    // of the same adapter. ifa_addr can be null.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
    ++nAdapters;
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    unsigned char mac[6] = {0};
    // An address of another length leaves mac all zero, and the test below then drops the adapter.
    if (ll->sll_halen == 6) std::memcpy(mac, ll->sll_addr, 6);
    CString text;
    // Decimal, three digits for each byte: 0x1A is written as 026.
    text.Format("%03d-%03d-%03d-%03d-%03d-%03d", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    if (text == "000-000-000-000-000-000") continue;
    if (bWithIp) {
      char ip[INET_ADDRSTRLEN] = "0.0.0.0";  // as an adapter without an address reports it
      // The IPv4 address is in another entry of the list with the same adapter name; the first one
      // found is used.
      for (struct ifaddrs* b = list; b; b = b->ifa_next)
        if (b->ifa_addr && b->ifa_addr->sa_family == AF_INET && std::strcmp(b->ifa_name, a->ifa_name) == 0) {
          inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(b->ifa_addr)->sin_addr, ip, sizeof(ip));
          break;
        }
      text += ": ";
      text += ip;
    }
    arrList.Add(text);
    ++nCount;
  }
  if (!src.readAdapters)
    freeifaddrs(list);
  else if (src.freeAdapters)
    src.freeAdapters(list);
  // nAdapters also counts adapters dropped for a zero address, which separates "no adapter at
  // all", with its message, from "none with a usable address", with the empty row below.
  if (nAdapters == 0) {
    CString msg;
    msg.LoadString(62675);
    arrList.Add(msg);
    return 0;
  }
  if (nCount == 0) arrList.Add(CString());
  return nCount;
}
