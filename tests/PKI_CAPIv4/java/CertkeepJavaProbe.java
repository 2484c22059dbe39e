import com.Fenn.CertkeepATL;

// Drives the component as a Java program would and prints what it answers,
// one "name=value" line each, for the test to check.
public final class CertkeepJavaProbe {
  private static void put(String name, Object value) {
    System.out.println(name + "=" + value);
  }

  public static void main(String[] args) {
    final String folder = args[0], file = args[1], password = args[2];
    put("nullAccept", CertkeepATL.AcceptPKCS7(null));
    put("nullQueryKeepsError", CertkeepATL.QueryUserInfo(null) + "/" + CertkeepATL.GetErrorCode());
    put("nullSign", CertkeepATL.SignPkcs7("A123456789", null, 0, 0x80) == null);
    put("emptyIsNull", CertkeepATL.GetRegisterPfxFilePath() == null);
    put("emptyHash", (CertkeepATL.Hash("", 0) == null) + "/" + CertkeepATL.GetErrorCode());
    put("version", CertkeepATL.GetVersion());
    put("register", CertkeepATL.RegisterPfx(folder, file, password, 3, 0, 0x80));
    put("import", CertkeepATL.ImportPfxToIE(folder, file, password, 0, 0x80));
    put("select", CertkeepATL.SelectCertFromIE("CN=A123456789", 0x0A, 0x80));
    put("cn", CertkeepATL.GetCertSubjectCN());
    put("hash", CertkeepATL.Hash("\u8cb7\u9032 2330", 0x13));
    put("signature", CertkeepATL.SignPkcs7("A123456789", "\u8cb7\u9032 2330", 0, 0x80));
    put("signError", CertkeepATL.GetErrorCode());
    put("pkcs1", CertkeepATL.SignPkcs1("A123456789", "\u8cb7\u9032 2330", 0, 0x80));
    put("provider", CertkeepATL.SetProviderName(CertkeepATL.EnumProviders(0, 0)));
    put("keyBits", CertkeepATL.SetKeyBits(1024));
    put("request", CertkeepATL.CreatePKCS10("A123456789"));
  }
}
