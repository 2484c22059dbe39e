#pragma once
// File and text helpers the engine's operations share.
#include <afx.h>
#include <openssl/evp.h>

#include <string>

#include "CapiCore.h"

namespace certkeep::detail {

bool FileExists(const CString& path);
bool FolderExists(const CString& path);
// Creates the folder with its missing parents; true when it is a folder.
bool MakeFolders(const CString& path);
bool WriteWholeFile(const CString& path, const std::string& bytes);
// A key file (a PFX copy): replaced whole, the owner's alone (0600).
bool WriteKeyFile(const CString& path, const std::string& bytes);
// MakeFolders for key files: folders it makes are the owner's alone (0700).
bool MakeKeyFolders(const CString& path);
void SplitPath(const CString& path, CString& folder, CString& fileName);
std::string Digest(const EVP_MD* md, const std::string& data);
// The digest of Hash's flags and 7: 1 MD5, 3 SHA-256, 4 SHA-512, else SHA-1.
const EVP_MD* DigestOfFlags(int flags);
void WipeText(CString& text);
// The install image's settings file, zeph.ini beside the component.
CString ComponentSettingsFile();
// The prompts in force: a test's, else the component's dialogs.
PfxPrompt CurrentPrompt();
ChangePrompt CurrentChangePrompt();
ChoosePrompt CurrentChoosePrompt();
FolderPrompt CurrentFolderPrompt();

}  // namespace certkeep::detail
