// libcurl's calls reach the library opened at the first one, every argument
// passed through as its option's type says: numbers, texts, call-backs,
// sizes and the answers' pointers.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"

namespace {

// libcurl takes any result other than the number of bytes offered as a write error and aborts the
// transfer. The data has no terminator, so it is appended by length.
size_t Collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

TEST(CurlOnDemandTest, ATransferGetsItsOptionsAndAnswersThroughTheLoadedLibrary) {
  ASSERT_EQ(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
  zephtest::TempDir dir;
  {
    // The inner block closes the stream, so the text is in the file before libcurl reads it.
    std::ofstream f(dir.file("page.txt"));
    f << "zeph page";
  }
  CURL* c = curl_easy_init();
  ASSERT_NE(c, nullptr);
  std::string got;
  // libcurl keeps the pointer and doesn't copy the list, so it is freed only after the last
  // transfer.
  struct curl_slist* headers = curl_slist_append(nullptr, "X-Zeph: 1");
  ASSERT_NE(headers, nullptr);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_URL, ("file://" + dir.file("page.txt")).c_str()), CURLE_OK);
  // The options travel through a variadic call, which converts nothing. A number has to be passed
  // as a long, and a large size as a curl_off_t, or the library reads the wrong width.
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_WRITEDATA, &got), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(1000)), CURLE_OK);
  ASSERT_EQ(curl_easy_perform(c), CURLE_OK);
  EXPECT_EQ(got, "zeph page");
  // Received as a curl_off_t, the type this answer is written as. "zeph page" is nine bytes.
  curl_off_t size = 0;
  EXPECT_EQ(curl_easy_getinfo(c, CURLINFO_SIZE_DOWNLOAD_T, &size), CURLE_OK);
  EXPECT_EQ(size, 9);

  // A size (the start of a resumed transfer) reaches it whole: the rest of the file comes.
  got.clear();
  // The reset clears the options but keeps the handle, so the address and the call-back have to be
  // set again.
  curl_easy_reset(c);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_URL, ("file://" + dir.file("page.txt")).c_str()), CURLE_OK);
  // Starting at offset 5 skips "zeph " and leaves "page".
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(5)), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_WRITEDATA, &got), CURLE_OK);
  ASSERT_EQ(curl_easy_perform(c), CURLE_OK);
  EXPECT_EQ(got, "page");
  // A missing file fails with libcurl's own error and text.
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_URL, ("file://" + dir.file("none.txt")).c_str()), CURLE_OK);
  const CURLcode missing = curl_easy_perform(c);
  EXPECT_EQ(missing, CURLE_FILE_COULDNT_READ_FILE);
  EXPECT_STREQ(curl_easy_strerror(missing), "Couldn't read a file:// file");
  curl_slist_free_all(headers);
  curl_easy_cleanup(c);

  CURLSH* share = curl_share_init();
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION), CURLSHE_OK);
  EXPECT_EQ(curl_share_setopt(share, CURLSHOPT_USERDATA, &got), CURLSHE_OK);
  EXPECT_EQ(curl_share_cleanup(share), CURLSHE_OK);
}

TEST(CurlOnDemandTest, AnAddressIsTakenApartByTheLoadedLibrary) {
  CURLU* u = curl_url();
  ASSERT_NE(u, nullptr);
  ASSERT_EQ(curl_url_set(u, CURLUPART_URL, "https://127.0.0.1:8443/a/b?x=1", 0), CURLUE_OK);
  char* host = nullptr;
  char* port = nullptr;
  // The parts are returned as newly allocated strings, the port included, and each is released
  // with curl_free.
  ASSERT_EQ(curl_url_get(u, CURLUPART_HOST, &host, 0), CURLUE_OK);
  ASSERT_EQ(curl_url_get(u, CURLUPART_PORT, &port, 0), CURLUE_OK);
  EXPECT_STREQ(host, "127.0.0.1");
  EXPECT_STREQ(port, "8443");
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(u);
}

}  // namespace
