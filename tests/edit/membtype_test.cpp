// BR, CR, HS, RF, TR, TP and CCW: the roles written into the member-type records, the members
// refused with their numbers, and the ends of the commands.
#include "edit/groupfixture.h"
#include "platform/db/classloadctrl.h"

namespace {

// Each test builds members, selects them, types a keyword and reads back the member-type record,
// the history and the undo count. Settle() separates preparation from the command under test, so
// the Undos() values count only what the command itself wrote.
class MembTypeTest : public GroupTest {
 protected:
  void GroundLoad(bool bOn) {
    T_LCUG_D r;
    r.bGroundLoad = bOn ? 1 : 0;
    DB()->GetTable<CClassLcug>()->TR_Replace(1, r);
    Settle();
  }
  // Refusals quote the member number, which is looked up from the key, so expected texts are built
  // with this and not with the key itself.
  std::string No(UINT memb) { return std::to_string(DB()->GetClassMemb()->GetMembNoByKey(memb)); }
};

// The refused slab sits in the middle of the selection: a command that stopped at the first
// refusal would leave the third slab unmarked, and one that wrote slab by slab would show two undo
// steps instead of one.
TEST_F(MembTypeTest, RoofSlabsRefuseTransferSlabsLastSelectedFirstAndWriteTheRestInOneStep) {
  const std::vector<UINT> s = {Slab(0, 0, 3000, 3000), Slab(3000, 0, 6000, 3000), Slab(6000, 0, 9000, 3000)};
  EditMbtp(s[1], [](T_MBTP_D& r) { r.nTransfer = 1; });
  Select({}, s);
  Type("RF");
  EXPECT_EQ(History().back(), "전이 슬래브(부재번호: " + No(s[1]) + ")는 지붕 슬래브로 지정/해제 할 수 없습니다.");
  EXPECT_EQ(Mbtp(s[0]).nRoof, 1);
  EXPECT_EQ(Mbtp(s[1]).nRoof, 0);
  EXPECT_EQ(Mbtp(s[2]).nRoof, 1);
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(LastUndoName(), T("IDS_DB_MODIFY") + MbtpTable()->GetDataName());
  EXPECT_FALSE(h->IsCommandActive());
}

// The slab gives two grounds for refusal, its deck type 315 and its roof flag. Just one message
// may appear, the one about the deck.
TEST_F(MembTypeTest, TransferOnADeckSlabThatIsAlsoARoofSlabReportsOnlyTheDeckSlab) {
  const UINT deck = Slab(0, 0, 3000, 3000, 315);
  EditMbtp(deck, [](T_MBTP_D& r) { r.nRoof = 1; });
  Select({}, {deck});
  // Marks the end of the history before the command, so the scan below sees only lines that TR
  // adds.
  const size_t nBefore = History().size();
  Type("TR");
  std::vector<std::string> refusals;
  // Collects by the phrase about transfer members, so a second refusal for the same slab would
  // make the vector longer and fail the comparison.
  for (size_t i = nBefore; i < History().size(); ++i)
    if (History()[i].find("전이부재 지정/해제") != std::string::npos) refusals.push_back(History()[i]);
  EXPECT_EQ(refusals, std::vector<std::string>{"데크슬래브(부재번호: " + No(deck) + ")는 전이부재 지정/해제 할 수 없습니다."});
  EXPECT_EQ(Mbtp(deck).nTransfer, 0);
  EXPECT_EQ(Undos(), 0);  // every member refused: cancelled without a step
}

TEST_F(MembTypeTest, HorizontalSupportRefusesAConcreteBeamWithItsNumber) {
  const UINT concrete = BeamAt(0);
  const UINT steel = BeamAt(1000, kSteelBeamSect);
  Settle();
  Select({}, {concrete, steel});
  Type("HS");
  std::string refusal = T("IDS_MAIN_ERR_HORI_SUPPORT_BEAM_MATL_d");
  // The loaded text holds a %d placeholder that the command fills with the member number;
  // replace() throws if the placeholder is not found.
  refusal.replace(refusal.find("%d"), 2, No(concrete));
  EXPECT_TRUE(Said(refusal));
  EXPECT_EQ(Mbtp(concrete).nHoriSupportBeam, 0);
  EXPECT_EQ(Mbtp(steel).nHoriSupportBeam, 1);
}

TEST_F(MembTypeTest, CantileverWithOptionRClearsTheFlagOfTheMembersSelectedAfterwards) {
  const UINT beam = BeamAt(0);
  EditMbtp(beam, [](T_MBTP_D& r) { r.nCantilever = 1; });
  // Typed with nothing selected, so the command asks for beams and R can still switch it from
  // setting to clearing.
  Type("CR");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CANTILEVER_BEAM_SELECT"));
  Type("R");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_SELECT_MEMBER"));
  Select({}, {beam});
  Type("");
  EXPECT_EQ(Mbtp(beam).nCantilever, 0);
  EXPECT_EQ(Undos(), 1);
  EXPECT_FALSE(h->IsCommandActive());
}

TEST_F(MembTypeTest, AMemberWithoutAReadableRecordIsLeftOutAndTheOthersAreWritten) {
  // keyword, member type of both members, the flag read back
  struct Case {
    const char* keyword;
    bool bSlab;
    // A pointer to member lets one loop check a different field of the record for each keyword.
    int T_MBTP_D::*flag;
  };
  const Case cases[] = {{"CR", false, &T_MBTP_D::nCantilever},
                        {"RF", true, &T_MBTP_D::nRoof},
                        {"TP", true, &T_MBTP_D::nTransfer}};
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    const UINT lost = c.bSlab ? Slab(0, y, 3000, y + 3000) : BeamAt(y);
    const UINT kept = c.bSlab ? Slab(3000, y, 6000, y + 3000) : BeamAt(y + 1000);
    // Moves the next pair clear of this one: slabs are 3000 deep and the second beam lies 1000
    // further on, so starts at 0, 5000 and 10000 never touch.
    y += 5000;
    const UINT nLostK = DB()->GetClassMemb()->GetSubMembTypeKey(lost);
    // The member stays while the record it refers to goes, which leaves its type unreadable.
    MbtpTable()->TR_Del(nLostK);
    Settle();
    Select({}, {lost, kept});
    Type(c.keyword);
    EXPECT_EQ(Mbtp(kept).*c.flag, 1);
    // The command must not bring the deleted record back for the member it skipped.
    EXPECT_FALSE(MbtpTable()->Exist(nLostK));
    EXPECT_EQ(Undos(), 1);
    Settle();
  }
}

TEST_F(MembTypeTest, BasementMembersNeedTheGroundLoadOptionAndEndTheCommandWithoutIt) {
  const UINT wall = LineMemb(0, 0, 6000, 0, 202);
  Settle();
  // Set before the selection, because the option alone decides here whether BR writes the flag or
  // ends with a message.
  GroundLoad(false);
  Select({}, {wall});
  Type("BR");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_ERR_SPRS_WPRS_OPTION_NEED")});
  EXPECT_FALSE(h->IsCommandActive());
  EXPECT_EQ(Mbtp(wall).nBasement, 0);

  GroundLoad(true);
  Select({}, {wall});
  Type("BR");
  EXPECT_EQ(Mbtp(wall).nBasement, 1);
  // The second run clears the flag: R comes before the selection, and the empty line then closes
  // the selection.
  TypeAll({"BR", "R"});
  Select({}, {wall});
  Type("");
  EXPECT_EQ(Mbtp(wall).nBasement, 0);
}

}  // namespace
