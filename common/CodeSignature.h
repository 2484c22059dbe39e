#pragma once
// Checks made before a downloaded program may run: it is a program of this
// platform (Windows programs never run here) and its detached signature verifies
// against the publisher certificate of the install image.
#include <afx.h>

// Publisher.pem beside the program (a PEM or DER X.509 certificate).
CString GetPublisherCertificatePath();

// TRUE when lpszSignature, a detached CMS signature (DER or PEM), signs the bytes of
// lpszFile and its signer is the certificate lpszCertificate or chains to it.
// On FALSE, *pstrWhy says why (for the log). Paths are Windows paths.
BOOL VerifyDetachedSignature(LPCSTR lpszFile, LPCSTR lpszSignature, LPCSTR lpszCertificate, CString* pstrWhy);

// An "MZ" image or a name ending in .exe, .com, .bat, .cmd, .msi, .scr or .pif.
BOOL IsWindowsProgram(LPCSTR lpszFile);
// An ELF image or a "#!" script.
BOOL IsNativeProgram(LPCSTR lpszFile);
