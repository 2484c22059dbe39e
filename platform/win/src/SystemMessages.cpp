// The system's message table: the error numbers the platform raises.
#include <cstring>

#include "errhandlingapi.h"
#include "formatmsgapi.h"
#include "globalmem.h"
#include "winerror.h"

namespace {

// Turns an error number into its English system text. FormatMessageA looks the number up in a
// constant table of id and text pairs, then copies the text with a line ending into the caller's
// buffer or into one it allocates. There is no shared mutable state here; failures return 0 and
// leave the reason in the last error.
struct Message {
  DWORD id;
  const char* text;
};

// The texts carry no line ending, since FormatMessageA adds it. The DWORD casts are for codes with
// the top bit set: as negative signed constants they would be narrowing errors inside the braces.
const Message kMessages[] = {
    {0, "The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {3, "The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {6, "The handle is invalid."},
    {8, "Not enough memory resources are available to process this command."},
    {ERROR_INVALID_DATA, "The data is invalid."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_DIRECTORY, "The directory name is invalid."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_INVALID_PASSWORD, "The specified network password is not correct."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_BUFFER_OVERFLOW, "The file name is too long."},
    {ERROR_NO_DATA, "The pipe is being closed."},
    {ERROR_MORE_DATA, "More data is available."},
    {ERROR_NO_MORE_ITEMS, "No more data is available."},
    {ERROR_CANCELLED, "The operation was canceled by the user."},
    {DWORD(NTE_BAD_KEY), "Bad Key."},
    {DWORD(NTE_BAD_DATA), "Bad Data."},
    {DWORD(NTE_BAD_SIGNATURE), "Invalid Signature."},
    {DWORD(NTE_BAD_ALGID), "Invalid algorithm specified."},
    {DWORD(NTE_BAD_TYPE), "Invalid type specified."},
    {DWORD(NTE_BAD_HASH_STATE), "Hash not valid for use in specified state."},
    {DWORD(NTE_NO_KEY), "Key does not exist."},
    {DWORD(NTE_BAD_KEYSET), "Keyset does not exist"},
    {DWORD(NTE_FAIL), "An internal error occurred."},
    {DWORD(CRYPT_E_MSG_ERROR), "An error occurred while performing an operation on a cryptographic message."},
    {DWORD(CRYPT_E_BAD_ENCODE), "An error occurred during encode or decode operation."},
    {DWORD(CRYPT_E_NOT_FOUND), "Cannot find object or property."},
    {DWORD(CRYPT_E_EXISTS), "The object or property already exists."},
    {DWORD(CRYPT_E_NO_KEY_PROPERTY), "Cannot find the certificate and private key for decryption."},
    {DWORD(CRYPT_E_UNEXPECTED_MSG_TYPE), "The cryptographic message is not of the expected type."},
    {DWORD(CRYPT_E_INVALID_MSG_TYPE), "Invalid cryptographic message type."},
    {DWORD(CRYPT_E_ASN1_BADTAG), "ASN1 bad tag value met."},
    {DWORD(SCARD_W_WRONG_CHV), "The card cannot be accessed because the wrong PIN was presented."},
    {DWORD(SCARD_W_CHV_BLOCKED),
     "The card cannot be accessed because the maximum number of PIN entry attempts has been reached."},
    {DWORD(SCARD_W_CANCELLED_BY_USER), "The action was cancelled by the user."},
};

}  // namespace

// The source, language and argument list are ignored, so only the table is searched and no inserts
// are replaced.
DWORD FormatMessageA(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPSTR lpBuffer, DWORD nSize, va_list*) {
  const char* text = nullptr;
  // Without this flag text stays null, and the call ends as if the number were unknown.
  if (dwFlags & FORMAT_MESSAGE_FROM_SYSTEM)
    for (const Message& m : kMessages)
      if (m.id == dwMessageId) text = m.text;
  if (!text || !lpBuffer) {
    // A known number with a null buffer is a parameter error; an unknown number is reported as not
    // found, whatever the buffer.
    SetLastError(text ? ERROR_INVALID_PARAMETER : ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // "Access is denied." has 17 characters, so n is 19 and the buffer must hold 20 with the
  // terminator.
  const DWORD n = DWORD(std::strlen(text) + 2);  // with "\r\n"
  char* out = lpBuffer;
  if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // In this mode nSize is a minimum, not a limit, and lpBuffer is really the address of a char*
    // that receives the new block. The caller then owns the block and frees it with LocalFree.
    out = static_cast<char*>(LocalAlloc(0, n + 1 > nSize ? n + 1 : nSize));
    if (!out) {
      SetLastError(8);
      return 0;
    }
    *reinterpret_cast<char**>(lpBuffer) = out;
  } else if (nSize < n + 1) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, text, n - 2);
  // Three bytes: the line ending and the terminator, which lands at out[n] and is not counted in
  // the result.
  std::memcpy(out + n - 2, "\r\n", 3);
  return n;
}
