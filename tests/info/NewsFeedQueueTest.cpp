// The ticker's feed queue: ten newest at most, nothing fed twice, the list
// or the backup refilling an empty queue.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NewsCage.h"
#include "NewsFeedQueue.h"

namespace {

class NewsFeedQueueTest : public ::testing::Test {
 protected:
  // Headlines 1..n of one day, serial i at 09:00 + i minutes.
  void Add(int from, int to) {
    for (int i = from; i <= to; i++) {
      NewsHeadlineRec r{};
      std::strcpy(r.code, "TWN");
      std::strcpy(r.date, "20260105");
      std::snprintf(r.time, sizeof r.time, "09%02d00", i);
      std::snprintf(r.title, sizeof r.title, "h%d", i);
      r.serial = int16_t(i);
      CString key;
      key.Format("%d", i);
      cage.GetStore().Insert(1, MakeNewsTime(r.date, r.time), &key, &r);
    }
    list.LoadHeadlines(nullptr, nullptr, nullptr, nullptr, nullptr, -1);
  }
  std::vector<std::string> TakeAll(bool first, const CNewsHeadlineList* pList) {
    std::vector<std::string> out;
    CNewsFeedElement e;
    for (int n = q.GetDisplayCount(); n > 0 && (first ? q.TakeFirst(&e, pList) : q.TakeLast(&e, pList)); n--)
      out.push_back(std::string(e.strTitle));
    return out;
  }
  CNewsCage cage;
  CNewsHeadlineList list{&cage};
  CNewsFeedQueue q;
};

TEST_F(NewsFeedQueueTest, TwelveFedKeepTheTenNewestAndNothingTwice) {
  Add(1, 12);
  q.Feed(&list);
  EXPECT_EQ(q.GetDisplayCount(), 10);
  EXPECT_EQ(q.GetBackupCount(), 10);
  q.Feed(&list);
  EXPECT_EQ(q.GetDisplayCount(), 10) << "the same list queues nothing again";
  EXPECT_EQ(TakeAll(false, &list), (std::vector<std::string>{"h3", "h4", "h5", "h6", "h7", "h8", "h9", "h10", "h11", "h12"}));
  Add(13, 13);
  q.Feed(&list);
  CNewsFeedElement e;
  ASSERT_TRUE(q.TakeFirst(&e, &list));
  EXPECT_EQ(e.strTitle, "h13");
  EXPECT_EQ(e.strTime, "091300");
  EXPECT_EQ(e.rec.related, nullptr);
  EXPECT_FALSE(q.TakeFirst(nullptr, &list));
}

TEST_F(NewsFeedQueueTest, AnEmptyQueueRefillsFromTheListElseTheBackup) {
  Add(1, 3);
  q.Feed(&list);
  CNewsFeedElement e;
  for (int i = 0; i < 3; i++) ASSERT_TRUE(q.TakeFirst(&e, nullptr));
  // Empty: from the list's newest.
  ASSERT_TRUE(q.TakeFirst(&e, &list));
  EXPECT_EQ(e.strTitle, "h3");
  EXPECT_EQ(q.GetDisplayCount(), 2);
  TakeAll(true, &list);
  // No list: the backup's copy, newest or oldest first.
  CNewsHeadlineList empty(&cage);
  ASSERT_TRUE(q.TakeLast(&e, &empty));
  EXPECT_EQ(e.strTitle, "h1");
  q.Reset();
  EXPECT_FALSE(q.TakeFirst(&e, nullptr)) << "both empty";
  // After a reset a list of five queues all five.
  Add(4, 5);
  q.Feed(&list);
  EXPECT_EQ(q.GetDisplayCount(), 5);
}

}  // namespace
