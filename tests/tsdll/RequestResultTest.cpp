// The client result document byte for byte, and the codes mirrored into the
// caller's typed result.
#include <gtest/gtest.h>

#include <string>

#include "RequestResult.h"

namespace {

// Write fills a buffer given by the caller, so the same result can be written again after it
// changes.
std::string Doc(const tsw::CRequestResult& r) {
  tsw::CGrowBuffer b;
  r.Write(b);
  return b.GetText();
}

// Start of a document whose code is 0; it holds no Error element.
const char kHead0[] = "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n";

TEST(RequestResultTest, DocumentsByteForByte) {
  tsw::CRequestResult empty;
  EXPECT_EQ(Doc(empty), std::string(kHead0) + "\t<Data>\r\n\t\t<ServerTime></ServerTime>\r\n\t</Data>\r\n</Result>");

  tsw::CRequestResult err;
  err.SetError(8200, 1);
  err.SetErrorCodeNumber(8200);
  err.SetErrorMessage("a<b");
  err.SetServerTime("20261214 105959");
  EXPECT_EQ(Doc(err),
            "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='8200'>\r\n\t<Error>\r\n"
            "\t\t<ErrCode>8200</ErrCode>\r\n\t\t<Desc>a&lt;b</Desc>\r\n\t\t<ClientError>1</ClientError>\r\n"
            "\t</Error>\r\n\t<Data>\r\n\t\t<ServerTime>20261214 105959</ServerTime>\r\n\t</Data>\r\n</Result>");

  tsw::CRequestResult rec;
  rec.SetSummary({"S'0"});
  rec.AddRecord({"a", "b"});
  rec.AddRecord({"c"});
  // Details belong to the last record added, so they have to be set before another AddRecord.
  rec.LastRecord()->details = {{"d1"}, {"d2", "x"}};
  rec.AddBlock("id'1", "<mk>");
  // GetLastBlockRecords refers to the block just added; calling it after the next AddBlock would
  // fill that one instead.
  rec.GetLastBlockRecords()->push_back({"r"});
  rec.AddBlock("empty", "m");
  // The block named empty has no records and is left out of the document altogether. Quotes and
  // angle brackets are escaped in the block's attributes as well as in the fields.
  EXPECT_EQ(Doc(rec), std::string(kHead0) +
                          "\t<Data>\r\n\t\t<ServerTime></ServerTime>\r\n"
                          "\t\t<Summary   F0='S&apos;0'  />\r\n"
                          "\t\t<Records>\r\n"
                          "\t\t\t<Record   F0='a'  F1='b'  />\r\n"
                          "\t\t\t<Record   F0='c'  >\r\n"
                          "\t\t\t\t<Detail  F0='d1'  />\r\n"
                          "\t\t\t\t<Detail  F0='d2'  F1='x'  />\r\n"
                          "\t\t\t</Record>\r\n"
                          "\t\t</Records>\r\n"
                          "<OrderBlocks>\r\n<OrderBlock id='id&apos;1' mk='&lt;mk&gt;'>\r\n<Record  F0='r'  />\r\n"
                          "</OrderBlock>\r\n</OrderBlocks>\r\n"
                          "\t</Data>\r\n</Result>");
  // Ready-made texts stand in place of the members.
  rec.SetRecordsXml("<Records></Records>");
  // The ready-made text also replaces the tabs before Records, while the summary and the order
  // blocks are still written around it.
  EXPECT_NE(Doc(rec).find("\t\t<Summary   F0='S&apos;0'  />\r\n<Records></Records><OrderBlocks>"), std::string::npos);
}

TEST(RequestResultTest, FollowUpRequestAndCallerMirror) {
  tsw::CRequestResult r;
  // The first two fields become Cmd and SubCmd and the rest become numbered parameters, so four
  // fields give a Count of 2. The text is a request, not a result, and the result code is 2.
  r.SetErrorWithFields(100, {"5", "2", "A", "B<"});
  EXPECT_EQ(r.GetResultCode(), 2);
  EXPECT_EQ(Doc(r),
            "<Request Cmd='5' SubCmd= '2'>\r\n\t<ParametersArray Count='1'>\r\n\t\t<Parameters Count='2'>\r\n"
            "\t\t\t<P0>A</P0>\r\n\t\t\t<P1>B&lt;</P1>\r\n\t\t</Parameters>\r\n\t</ParametersArray>\r\n</Request>\r\n");

  CResultBlocks blocks;
  tsw::CRequestResult m;
  // Without a caller's result there is nowhere to put a block: the call reports 0 and the lookup
  // gives null.
  EXPECT_EQ(m.AddResultBlock(), 0);
  EXPECT_EQ(m.GetResultBlock(0), nullptr);
  // Attached before the setters run. No document is written for m in this test, so the strings
  // checked below were mirrored by the setters themselves.
  m.SetResultBlocks(&blocks);
  m.SetError(8003, 1);
  m.SetErrorMessage("x&y");
  m.SetResetTimes("020000", "013000");
  EXPECT_EQ(m.AddResultBlock(), 1);
  EXPECT_EQ(m.AddResultBlock(), 1);
  // An index below 0 or past the end gives the last block, here the second of two.
  EXPECT_EQ(m.GetResultBlock(-1), blocks.m_blocks.GetAt(1));
  EXPECT_EQ(m.GetResultBlock(7), blocks.m_blocks.GetAt(1));
  EXPECT_STREQ(blocks.m_strCode, "8003");
  EXPECT_STREQ(blocks.m_strClientError, "1");
  // The mirrored message is already escaped for XML, so a caller must not escape it again.
  EXPECT_STREQ(blocks.m_strErrMsg, "x&amp;y");
  EXPECT_STREQ(blocks.m_strResetTime2, "013000");
  EXPECT_EQ(m.GetResultCode(), 0);
  m.Clear();
  // Clear returns the code to 1, the value for success, after the error had set it to 0.
  EXPECT_EQ(m.GetResultCode(), 1);
}

TEST(GrowBufferTest, LongPiecesAreKept) {
  tsw::CGrowBuffer b;
  const std::string big(5000, 'v');
  // 5000 characters and the two brackets, all counted and none cut off.
  EXPECT_EQ(b.AppendFormat("<%s>", big.c_str()), 5002);
  EXPECT_EQ(b.GetText(), "<" + big + ">");
}

}  // namespace
