/*
 * Checks the office that finds agencies by name, passes requests on to them and deletes those it
 * owns. The office is one shared instance, so the fixture empties it before and after each test.
 * The test agency gives a fixed answer and counts its destructions, which shows who was asked and
 * when an agency was deleted.
 */
#include "platform/base/services.h"

#include <gtest/gtest.h>

namespace {

class CountingAgency : public CServiceAgency {
 public:
  CountingAgency(int answer, int* deleted) : m_answer(answer), m_deleted(deleted) {}
  ~CountingAgency() override { ++*m_deleted; }
  int Request(int nCode, void* pIn, void* pOut) override {
    // Writes the code plus the input, so 10 with an input of 5 gives 15. A null input counts as 0,
    // and a null output is left alone.
    if (pOut) *static_cast<int*>(pOut) = nCode + (pIn ? *static_cast<int*>(pIn) : 0);
    return m_answer;
  }

 private:
  int m_answer;
  int* m_deleted;
};

class ServicesTest : public ::testing::Test {
 protected:
  // The program registers its own agency at start; these tests begin with an empty office.
  void SetUp() override { office->UnregAll(); }
  void TearDown() override { office->UnregAll(); }
  CServiceHeadOffice* office = CServiceHeadOffice::Instance();
};

TEST_F(ServicesTest, RequestsReachTheNamedAgency) {
  EXPECT_EQ(office, CServiceHeadOffice::Instance());
  int deleted = 0;
  auto* main = new CountingAgency(1, &deleted);
  ASSERT_TRUE(office->RegAgency("Main", main));
  EXPECT_EQ(office->GetAgency("Main"), main);
  EXPECT_EQ(office->GetAgency("Other"), nullptr);

  int in = 5, out = 0;
  EXPECT_EQ(office->Request("Main", 10, &in, &out), 1);
  EXPECT_EQ(out, 15);
  // An unknown name gives -1, which none of the agencies here uses as an answer.
  EXPECT_EQ(office->Request("Other", 10, &in, &out), -1);
  EXPECT_EQ(office->Request("main", 10, &in, &out), -1);  // names are exact
}

TEST_F(ServicesTest, OfficeOwnsItsAgencies) {
  int deleted = 0;
  auto* first = new CountingAgency(1, &deleted);
  ASSERT_TRUE(office->RegAgency("Main", first));
  ASSERT_TRUE(office->RegAgency("Main", first));  // the same one again changes nothing
  EXPECT_EQ(deleted, 0);
  // Under two names the same object would be deleted twice, so the second name is refused.
  EXPECT_FALSE(office->RegAgency("Second", first));  // one owner only
  EXPECT_FALSE(office->RegAgency("Null", nullptr));
  EXPECT_EQ(office->GetAgency("Null"), nullptr);

  ASSERT_TRUE(office->RegAgency("Main", new CountingAgency(2, &deleted)));
  EXPECT_EQ(deleted, 1);  // the replaced one is gone
  EXPECT_EQ(office->Request("Main", 0, nullptr, nullptr), 2);
  ASSERT_TRUE(office->RegAgency("Other", new CountingAgency(3, &deleted)));

  office->UnregAll();
  // One was deleted when it was replaced, and two more, Main and Other, go now.
  EXPECT_EQ(deleted, 3);
  EXPECT_EQ(office->Request("Main", 0, nullptr, nullptr), -1);
}

}  // namespace
