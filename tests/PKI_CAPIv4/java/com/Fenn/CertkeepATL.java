package com.Fenn;

// The component's native methods as a Java program declares them; the
// library's path comes from the property certkeep.library.
public final class CertkeepATL {
  static {
    System.load(System.getProperty("certkeep.library"));
  }

  private CertkeepATL() {}

  public static native int AcceptPKCS7(String s0);
  public static native int ChangePfxPasswd(String s0, String s1, String s2, String s3, int i4);
  public static native int CopyLocalFile(String s0, String s1, String s2, String s3);
  public static native String CreatePKCS10(String s0);
  public static native String EnumProviders(int i0, int i1);
  public static native String ExportMobileFromIE(String s0, String s1, int i2, int i3);
  public static native String ExportMobileFromPfx(String s0, String s1, String s2, int i3, int i4);
  public static native int ExportPfx(String s0, String s1, String s2, int i3, int i4);
  public static native int GetCapiErrorCode();
  public static native String GetCapiErrorMsg();
  public static native String GetCertFinger();
  public static native String GetCertIssuer();
  public static native String GetCertNotAfter();
  public static native String GetCertNotBefore();
  public static native String GetCertSerial();
  public static native String GetCertSubject();
  public static native String GetCertSubjectCN();
  public static native String GetDefaultCertPath();
  public static native int GetErrorCode();
  public static native String GetErrorMsg();
  public static native String GetExportedPfxFileName();
  public static native String GetExportedPfxFilePath();
  public static native String GetMacAddress();
  public static native String GetRegisterPfxFileName();
  public static native String GetRegisterPfxFilePath();
  public static native int GetRegisterUserMode();
  public static native String GetRtnCert();
  public static native String GetVersion();
  public static native String GetWindowsSystemName();
  public static native String Hash(String s0, int i1);
  public static native String HashFile(String s0, int i1);
  public static native int ImportPfxToIE(String s0, String s1, String s2, int i3, int i4);
  public static native int PresetPasswdLengthRange(int i0, int i1);
  public static native int QueryUserInfo(String s0);
  public static native String RegReadHKCU(String s0);
  public static native int RegWriteHKCUInt(String s0, int i1);
  public static native int RegWriteHKCUStr(String s0, String s1);
  public static native int RegisterPfx(String s0, String s1, String s2, int i3, int i4, int i5);
  public static native int SelectCertFromIE(String s0, int i1, int i2);
  public static native String SelectLocalFolder(String s0, String s1);
  public static native int SetGenKeyFlags(int i0);
  public static native int SetKeyBits(int i0);
  public static native int SetKeySpec(int i0);
  public static native int SetProviderName(String s0);
  public static native int SetProviderType(int i0);
  public static native String SignPkcs1(String s0, String s1, int i2, int i3);
  public static native String SignPkcs7(String s0, String s1, int i2, int i3);
  public static native int UpdateRegisterMode(String s0, String s1, int i2);
}
