// A broker page's log-in form filled through the document helpers: the
// page's text as a document, its forms and fields, the id number and
// password set, the submit a navigation; and the form filler, which sends
// them only to an address that may get them.
#include <gtest/gtest.h>
#include <objbase.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/ComServers.h>
#include <zwin/HtmlDocument.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../services/TrustedHostsIni.h"
#include "HtmlDocHelpers.h"
#include "LogCapture.h"
#include "MenuHandlers.h"

namespace {

const char kPage[] =
    "<html><body>"
    "<form name='search' action='/find'><input name='_idno' value=''><input name='q'></form>"
    "<form name='insert' id='f2' method='post' action='auth?x=1'>"
    "<input type='hidden' name='lang' value='zh'><textarea name='_idno'>t</textarea>"
    "<input name='_idno' id='id1'><input type='password' name='_passwd'>"
    "<input type='checkbox' name='keep'><input type='submit' name='go' value='Go'>"
    "</form></body></html>";

struct Submits {
  std::vector<zwin::html::FormSubmit> list;
  zwin::html::SubmitHandler Handler() {
    return [this](const zwin::html::FormSubmit& s) {
      list.push_back(s);
      return true;
    };
  }
};

TEST(HtmlFormFillTest, TheHelpersWalkTheFormsAndTheSubmitBecomesANavigation) {
  Submits submits;
  IHTMLDocument2* doc = zwin::html::ParseDocument(kPage, "https://trade.broker.test/login/page", submits.Handler());
  ASSERT_NE(doc, nullptr);
  IHTMLElementCollection* forms = nullptr;
  ASSERT_EQ(doc->get_forms(&forms), S_OK);
  long count = 0;
  forms->get_length(&count);
  EXPECT_EQ(count, 2);
  IHTMLFormElement* form = GetForm(forms, 1);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(GetForm(forms, 2), nullptr);
  EXPECT_EQ(GetForm(forms, -1), nullptr);
  IHTMLElement* area = GetFormElement(form, 1);
  IHTMLElement* input = GetFormElement(form, 2);
  ASSERT_TRUE(area && input);
  EXPECT_EQ(GetTagName(area), "TEXTAREA");
  EXPECT_EQ(GetInputName(area), "") << "no input";
  EXPECT_EQ(GetTagName(input), "INPUT");
  EXPECT_EQ(GetElementId(input), "id1");
  EXPECT_EQ(GetInputName(input), "_idno");
  EXPECT_EQ(GetFormElement(form, 6), nullptr);
  area->Release();
  input->Release();
  form->Release();
  forms->Release();

  EXPECT_EQ(RunScript(doc, "alert(1)"), E_NOTIMPL) << "no script engine";
  EXPECT_EQ(RunScript(doc, "document.nosuch.submit()"), E_FAIL);
  EXPECT_TRUE(submits.list.empty());

  // Only the INPUTs of the form that has both take the values; a text area of the name does not.
  ASSERT_TRUE(FillIseltForms(doc, "A123456789", "p w&d"));
  ASSERT_EQ(submits.list.size(), 1u);
  EXPECT_EQ(submits.list[0].method, "POST");
  EXPECT_EQ(submits.list[0].url, "https://trade.broker.test/login/auth?x=1");
  EXPECT_EQ(submits.list[0].body, "lang=zh&_idno=t&_idno=A123456789&_passwd=p+w%26d");
  doc->Release();

  // Null and failing arguments.
  EXPECT_EQ(GetHtmlDocument(nullptr), nullptr);
  EXPECT_EQ(GetForm(nullptr, 0), nullptr);
  EXPECT_EQ(GetTagName(nullptr), "");
  EXPECT_EQ(GetInputName(nullptr), "");
  EXPECT_EQ(RunScript(nullptr, "document.insert.submit()"), E_FAIL);
  EXPECT_FALSE(FillIseltForms(nullptr, "a", "b"));
  SetElementText(nullptr, "x");
}

// An element by its id (a field's name is no id), its text and class set
// through the document and told to the owner, and the body read back; a text
// that declares no character set is read as UTF-8.
TEST(HtmlFormFillTest, ElementsByIdTakeTextAndClassAndTheOwnerHearsOfIt) {
  std::vector<std::string> told;
  IHTMLDocument2* doc = zwin::html::ParseDocument(
      "<html><body class='t01'><input name='sp001'><p id='sp001'>\xE4\xB8\x80</p><b>x</b></body></html>", "", nullptr,
      [&](const std::string& id, const std::string& property, const std::string& value) {
        told.push_back(id + " " + property + "=" + value);
      });
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(GetElementById(doc, "sp002"), nullptr);
  IHTMLElement* p = GetElementById(doc, "sp001");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(GetTagName(p), "P") << "the field named sp001 is not it";
  BSTR text = nullptr;
  ASSERT_EQ(p->get_innerText(&text), S_OK);
  ASSERT_EQ(SysStringLen(text), 1u);
  EXPECT_EQ(text[0], 0x4E00) << "UTF-8 by default";
  SysFreeString(text);
  SetElementText(p, "1<2");
  SetElementClass(p, "tr");
  SetElementClass(p, "");
  p->Release();
  EXPECT_EQ(told, (std::vector<std::string>{"sp001 innerText=1<2", "sp001 className=tr", "sp001 className="}));
  EXPECT_EQ(GetBodyHtml(doc), "<body class=\"t01\"><input name=\"sp001\"><p id=\"sp001\">1&lt;2</p><b>x</b></body>");
  doc->Release();
  EXPECT_EQ(GetBodyHtml(nullptr), "");
}

TEST(HtmlFormFillTest, APageWithoutBothFieldsInOneFormIsNotSent) {
  Submits submits;
  IHTMLDocument2* doc = zwin::html::ParseDocument(
      "<form name='insert'><input name='_idno'></form><form><input name='_passwd'></form>", "https://b.test/",
      submits.Handler());
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(FillIseltForms(doc, "A1", "pw"));
  EXPECT_TRUE(submits.list.empty());
  doc->Release();
}

// A loader the test drives: the page arrives when the test says.
class FakeLoader : public IHiddenPageLoader {
 public:
  explicit FakeLoader(FakeLoader** ppLive) : m_ppLive(ppLive) { *m_ppLive = this; }
  ~FakeLoader() override { *m_ppLive = nullptr; }
  void SetTarget(HiddenPageTarget target) override { m_target = std::move(target); }
  BOOL Navigate(LPCSTR lpszUrl) override {
    url = lpszUrl;
    return TRUE;
  }
  void Stop(BOOL) override { stopped = true; }
  // The filler frees the loader from within the call.
  void Complete(const char* text, const char* finalUrl) {
    IHTMLDocument2* doc = zwin::html::ParseDocument(text, finalUrl, m_target.submitted);
    HiddenPageTarget target = m_target;
    target.documentComplete(doc);
    doc->Release();
  }
  std::string url;
  bool stopped = false;

 private:
  FakeLoader** m_ppLive;
  HiddenPageTarget m_target;
};

TEST(HtmlFormFillTest, TheFillerSendsTheLogInOnlyToTheBrokersAddress) {
  ASSERT_EQ(zephtest::WriteTrustedHostsIni(), 0);
  ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
  ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
  FakeLoader* live = nullptr;
  MenuWebContext web;
  web.password = [] { return CString("secret-pw"); };
  web.loginUserId = [] { return CString("A123456789"); };
  web.makePageLoader = [&]() -> IHiddenPageLoader* { return new FakeLoader(&live); };
  SetMenuWebContext(web);
  const char form[] = "<form name='insert' method='post' action='%s'><input name='_idno'><input name='_passwd'></form>";
  struct Case {
    const char* name;
    const char* finalUrl;
    const char* action;
    bool sent;
  } cases[] = {
      {"the broker's page", "https://trade.broker.test/login", "/auth", true},
      {"redirected elsewhere", "https://evil.test/login", "https://trade.broker.test/auth", false},
      {"a form for another host", "https://trade.broker.test/login", "https://evil.test/auth", false},
      {"a form over http", "https://trade.broker.test/login", "http://trade.broker.test/auth", false},
  };
  // The trade menus make it by the name a service gives.
  CRuntimeClass* made = CRuntimeClass::FromName("CMenuIseltFormFiller");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsDerivedFrom(RUNTIME_CLASS(CMenuCustomHandler)));
  CMenuIseltFormFiller filler;
  for (const Case& c : cases) {
    zdisplay::headless::Reset();
    zephtest::LogCapture log;
    ASSERT_TRUE(filler.Action("https://trade.broker.test/login", "SIMS", nullptr)) << c.name;
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->url, "https://trade.broker.test/login");
    char page[512];
    std::snprintf(page, sizeof page, form, c.action);
    live->Complete(page, c.finalUrl);
    EXPECT_EQ(live, nullptr) << c.name << ": the filler and its loader are gone";
    const auto loads = zdisplay::headless::Recorded().webLoads;
    ASSERT_EQ(loads.size(), c.sent ? 1u : 0u) << c.name;
    if (c.sent) {
      EXPECT_EQ(loads[0].request.uri, "https://trade.broker.test/auth");
      EXPECT_EQ(std::string(loads[0].request.body.begin(), loads[0].request.body.end()),
                "_idno=A123456789&_passwd=secret-pw");
    }
    EXPECT_EQ(log.Text().find("secret-pw"), std::string::npos) << c.name;
  }
  // An address that may not get the values opens plain, without loading anything.
  zdisplay::headless::Reset();
  EXPECT_TRUE(filler.Action("https://evil.test/login", "SIMS", nullptr));
  EXPECT_EQ(live, nullptr);
  ASSERT_EQ(zdisplay::headless::Recorded().webLoads.size(), 1u);
  EXPECT_TRUE(zdisplay::headless::Recorded().webLoads[0].request.body.empty());
  SetMenuWebContext({});
  ::CoUninitialize();
  std::filesystem::remove(zwin::ProgramDir() + "/zeph.ini");
}

}  // namespace
