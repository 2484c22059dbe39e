#pragma once
// The web-parameter cipher, method "M1". A seed is a text derived from a stamp
// or key text that both ends know; the cipher is AES-256-GCM under the SHA-256
// of the seed text, with a fresh 12-byte nonce per message:
//   bytes  = nonce (12) | cipher text | tag (16)
//   text   = standard Base64 of those bytes (A-Z a-z 0-9 + / and '=' padding)
// Any text may serve as the key of EncryptMessage (callers pass a seed or a
// hash text). Every call answers 0 on success and a negative number on failure;
// calls before a successful Init fail.
#include <afx.h>
#include <windows.h>

class CEncryptEngine {
 public:
  static LPCSTR MethodName() { return "M1"; }

  // 0 when the cipher is available, else -1.
  int Init();

  // The seed of a text: the lower-case hex SHA-256 of "M1:" and the text.
  int GenSeed(LPCSTR lpszText, CString& strSeed);
  // The seed of two numbers: GenSeed of "%d-%d" of them, so the text a peer
  // receives as the key value ("20240131-118") derives the same seed.
  int GenSeed(int nFirst, int nSecond, CString& strSeed);

  int EncryptMessage(LPCSTR lpszPlain, LPCSTR lpszKey, CString& strCipher);
  // -2 when the text is not a cipher text of this key (bad Base64, too short,
  // or the tag does not verify).
  int DecryptMessage(LPCSTR lpszCipher, LPCSTR lpszKey, CString& strPlain);
  // The raw bytes in a buffer of the engine's (free it with FreeData).
  int EncryptData(LPCSTR lpszPlain, LPCSTR lpszKey, BYTE** ppData, int* pnLength);
  int DecryptData(const BYTE* pData, int nLength, LPCSTR lpszKey, CString& strPlain);
  static void FreeData(BYTE* pData);

  // The lower-case hex SHA-256 of the text.
  int HashMessage(LPCSTR lpszText, CString& strHash);

  // The key seed and the hash salt the web side shares with us: settings of the
  // install image (WebParam.ini beside the program, section "WebParam", keys
  // "KeySeed" and "HashSalt"). Empty, and logged, when missing.
  static CString GetKeySeed();
  static CString GetHashSalt();
  // Another value of that section (the certificate page's shared values).
  static CString GetWebSetting(LPCSTR lpszKey);
  // Another settings file (a Windows path); NULL returns to the default.
  static void SetSettingsFile(LPCSTR lpszPath);

 private:
  bool m_bReady = false;
};
