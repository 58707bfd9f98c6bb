// The building general information dialog without its window: the first record made and stored
// as the dialog opens, the enabling of the cover and logo choices, the refill, and storing on OK.
#include "src/reports/buildinggeneralinfodlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classbdif.h"
#include "platform/db/database.h"
#include "platform/db/dbarchive.h"
#include "platform/db/initctrl.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/undoctrl.h"
#include "shippedcatalogue.h"

namespace {

// Runs the dialog without a window: a modal handler answers in its place, and each test reads back
// the stored record, the undo list and the requests the handler saw. Catalogue, date and modal
// hooks are set outside the fixture object, so TearDown has to undo what SetUp installs or the
// next test would inherit it.
class BuildingGeneralInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary configuration folder is already in the environment here, because members are
    // built before SetUp runs; reloading makes the registry forget values read earlier.
    CRegistry::Reload();
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // A fixed day keeps the expected date text constant: 2019, 3, 7 becomes "2019. 3. 7", with no
    // leading zeros.
    CBuildingGeneralInfoDlg::SetTodayFunc([] { return CBuildingGeneralInfoDlg::T_DATE{2019, 3, 7}; });
    m_before = SetModalHandler([this](const ModalRequest& r) {
      // A message box is logged by its text and other requests by their kind, so one list shows
      // both that the dialog opened and what the user was told.
      m_requests.push_back(r.kind == "MessageBox" ? r.text : r.kind);
      // The answer is copied before the hook runs, so a hook that changes m_answer would affect
      // the next request and not this one.
      ModalResult res{m_answer, {}, {}};
      if (r.kind == CBuildingGeneralInfoDlg::kClassName && m_onOpen) m_onOpen(*CBuildingGeneralInfoDlg::GetRunning());
      return res;
    });
    // The general model data from which a new or refilled record takes its project name and
    // address lines; the third address line ends up in strAddress3.
    T_BDIF_D bdif;
    bdif.strProject = "한빛 빌딩";
    bdif.strAddress = {"서울", "중구", "세종대로 1"};
    ASSERT_TRUE(DB()->GetTable<CClassBdif>()->TR_Replace(CClassBdif::kKey, bdif));
  }
  void TearDown() override {
    SetModalHandler(m_before);
    CBuildingGeneralInfoDlg::SetTodayFunc(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
    CRegistry::Reload();
  }
  DB_CDataBase* DB() { return m_mdb.GetDB(); }
  CUndoCtrl* Undo() { return DB()->GetUndoCtrl(); }
  T_BDGN_D Stored() {
    T_BDGN_D rec;
    EXPECT_TRUE(DB()->GetTable<CClassBdgn>()->Get(rec));
    return rec;
  }
  // Puts the path in the user information slot from which a newly made record takes its logo. The
  // ASSERT leaves this helper alone, so the calling test would still go on after a failure.
  void SetLogo(const std::string& path) {
    T_PREFERENCE pref;
    pref.Initialize();
    pref.strUserInfo[7] = path;
    ASSERT_TRUE(CInitCtrl::SetPreference(pref));
  }

  CTempFolder m_tmp;
  // Needs m_tmp to be built first and destroyed last, so the order of these two declarations
  // matters.
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
  CMDBCtrl m_mdb;
  ModalHandler m_before;
  int m_answer = IDCANCEL;
  std::function<void(CBuildingGeneralInfoDlg&)> m_onOpen;
  std::vector<std::string> m_requests;
};

// The handler answers IDCANCEL, yet the record stays: it is stored while the dialog opens, before
// the answer counts. It costs exactly one undo step, which carries the store command's name.
TEST_F(BuildingGeneralInfoTest, OpeningAModelWithoutTheRecordStoresOneDatedTodayWithThePreferenceLogo) {
  SetLogo("/home/u/logo.jpg");
  CBuildingGeneralInfoDlg dlg(DB());
  const int nUndo = Undo()->GetUndoCount();
  dlg.DoModal();  // closed with "닫기"
  EXPECT_EQ(m_requests, std::vector<std::string>{CBuildingGeneralInfoDlg::kClassName});
  const T_BDGN_D rec = Stored();
  EXPECT_EQ(rec.strDate, "2019. 3. 7");
  EXPECT_EQ(rec.strProject, "한빛 빌딩");
  EXPECT_EQ(rec.strAddress3, "세종대로 1");
  // Shown, and of kind 2. The record counts kinds from 1 and the radios count from 0, so the same
  // choice appears below as radio 1.
  EXPECT_EQ(std::vector<int>({rec.bLogo, rec.nLogo}), std::vector<int>({1, 2}));
  EXPECT_EQ(rec.strLogoPath, "/home/u/logo.jpg");
  EXPECT_EQ(Undo()->GetUndoCount(), nUndo + 1);
  EXPECT_EQ(Undo()->GetCmdUndo(), CMsgDll::pfuncLoadStr("IDS_REPORT_BDGN_STORE"));
  // The window shows the logo file chosen and its path open for editing.
  EXPECT_TRUE(dlg.Logo().bChecked);
  EXPECT_EQ(dlg.Logo().nRadio, 1);
  EXPECT_TRUE(dlg.Logo().bPathEnabled);
}

// The preference has a logo but the record has none. Comparing whole records proves that opening
// does not fill such gaps in a record that already exists.
TEST_F(BuildingGeneralInfoTest, AnExistingRecordIsShownAsItWasAndNothingIsStored) {
  SetLogo("/home/u/logo.jpg");
  T_BDGN_D rec;
  rec.strProject = "기존";
  rec.strDate = "2001. 1. 1";
  ASSERT_TRUE(DB()->GetTable<CClassBdgn>()->TR_Replace(CClassBdgn::kKey, rec));
  // Counted after the record is put in, so that a difference could come from the dialog alone.
  const int nUndo = Undo()->GetUndoCount();
  CBuildingGeneralInfoDlg dlg(DB());
  dlg.DoModal();
  EXPECT_EQ(Stored(), rec);
  EXPECT_EQ(dlg.Record(), rec);
  EXPECT_EQ(Undo()->GetUndoCount(), nUndo);
}

// Calls the handlers directly, without DoModal. The steps form one sequence: each row starts from
// the state the row before it left, so they can't be reordered freely.
TEST_F(BuildingGeneralInfoTest, TheCoverCheckBoxAndRadiosEnableTheCoverPath) {
  CBuildingGeneralInfoDlg dlg(DB());
  dlg.LoadRecord();
  dlg.RecordToControls();
  using Choice = CBuildingGeneralInfoDlg::T_PICTURE_CHOICE;
  auto state = [](const Choice& c) { return std::vector<bool>{c.bChecked, c.bRadiosEnabled, c.bPathEnabled}; };
  const struct {
    const char* step;
    int nRadio;  // -1: the check box is clicked instead
    bool bCheck;
    std::vector<bool> expected;
  } steps[] = {
      {"uncheck", -1, false, {false, false, false}}, {"check, model picture", -1, true, {true, true, false}},
      {"picture file", 1, true, {true, true, true}},  {"uncheck", -1, false, {false, false, false}},
      {"check, picture file", -1, true, {true, true, true}}, {"model picture", 0, true, {true, true, false}},
  };
  // The chosen radio outlives unchecking. After "picture file" and "uncheck", checking again opens
  // the path at once, because radio 1 is still selected.
  for (const auto& s : steps) {
    if (s.nRadio < 0)
      dlg.OnCoverPictureCheck(s.bCheck);
    else
      dlg.OnCoverSourceRadio(s.nRadio);
    EXPECT_EQ(state(dlg.Cover()), s.expected) << s.step;
  }
  // The logo's choices follow the same rule on their own controls.
  dlg.OnLogoCheck(true);
  dlg.OnLogoSourceRadio(1);
  EXPECT_EQ(state(dlg.Logo()), (std::vector<bool>{true, true, true}));
  // The cover still has the state of the last row, so the logo's handlers did not touch it.
  EXPECT_EQ(state(dlg.Cover()), (std::vector<bool>{true, true, false}));
  // Radio indexes become kinds by adding 1: the cover's radio 0 is stored as 1 and the logo's
  // radio 1 as 2.
  dlg.ControlsToRecord();
  EXPECT_EQ(std::vector<int>({dlg.Record().bCoverPicture, dlg.Record().nCoverPicture, dlg.Record().bLogo,
                              dlg.Record().nLogo}),
            std::vector<int>({1, 1, 1, 2}));
}

// The refill happens in the hook, while the dialog is running, and the handler then answers
// IDCANCEL. The refilled values are checked inside the hook, the untouched model after it.
TEST_F(BuildingGeneralInfoTest, ResetRefillsWithoutStoringAndCloseDiscards) {
  T_BDGN_D rec;
  rec.strProject = "기존";
  rec.strNote = "메모";
  rec.strDate = "2001. 1. 1";
  ASSERT_TRUE(DB()->GetTable<CClassBdgn>()->TR_Replace(CClassBdgn::kKey, rec));
  const int nUndo = Undo()->GetUndoCount();
  m_onOpen = [](CBuildingGeneralInfoDlg& dlg) {
    dlg.OnReset();
    EXPECT_EQ(dlg.Record().strProject, "한빛 빌딩");
    // The note is emptied and does not keep the old text, while project and date are filled anew.
    EXPECT_EQ(dlg.Record().strNote, "");
    EXPECT_EQ(dlg.Record().strDate, "2019. 3. 7");
  };
  CBuildingGeneralInfoDlg dlg(DB());
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Stored(), rec);
  EXPECT_EQ(Undo()->GetUndoCount(), nUndo);
}

// Text and height are written straight into the record while the cover goes through its controls;
// OnOK has to store both together.
TEST_F(BuildingGeneralInfoTest, OkStoresTheInputInOneNamedStep) {
  CBuildingGeneralInfoDlg dlg(DB());
  dlg.LoadRecord();
  // Taken after LoadRecord, so the difference of one below belongs to OnOK, however many fields
  // changed.
  const int nUndo = Undo()->GetUndoCount();
  dlg.Record().strNote = "특기";
  dlg.Record().dHeight = 31.5;
  dlg.OnCoverPictureCheck(true);
  dlg.OnCoverSourceRadio(1);
  ASSERT_TRUE(dlg.OnOK());
  const T_BDGN_D rec = Stored();
  EXPECT_EQ(rec.strNote, "특기");
  EXPECT_DOUBLE_EQ(rec.dHeight, 31.5);
  EXPECT_EQ(std::vector<int>({rec.bCoverPicture, rec.nCoverPicture}), std::vector<int>({1, 2}));
  EXPECT_EQ(Undo()->GetUndoCount(), nUndo + 1);
  EXPECT_EQ(Undo()->GetCmdUndo(), CMsgDll::pfuncLoadStr("IDS_REPORT_BDGN_STORE"));
  // A successful store is silent.
  EXPECT_TRUE(m_requests.empty());
}

// A model that refuses the record: the error is told and the input stays for another try.
class CRefusingInfoDlg : public CBuildingGeneralInfoDlg {
 public:
  using CBuildingGeneralInfoDlg::CBuildingGeneralInfoDlg;

 protected:
  // Fails without writing, which is why the table still has no record at the end of the test.
  BOOL Store() override { return FALSE; }
};

TEST_F(BuildingGeneralInfoTest, ARefusedStoreOnOkTellsTheUserAndKeepsTheInput) {
  CRefusingInfoDlg dlg(DB());
  dlg.LoadRecord();
  dlg.Record().strProject = "새 이름";
  EXPECT_FALSE(dlg.OnOK());
  // The list is not cleared after LoadRecord, so a single entry also means that loading raised no
  // message of its own.
  EXPECT_EQ(m_requests, std::vector<std::string>{"[오류] 건물 일반사항 정보가 제대로 저장되지 않았습니다."});
  EXPECT_EQ(dlg.Record().strProject, "새 이름");
  EXPECT_FALSE(DB()->GetTable<CClassBdgn>()->Exist(CClassBdgn::kKey));
}

}  // namespace

namespace {

// A record of the first layout kept "none" as kind 0 and had no shown switches: it reads as not
// shown, and a kind of 1 or 2 as shown with that kind.
TEST(BuildingGeneralData, RecordsOfTheFirstLayoutReadTheirPictureChoicesAsShownAndKind) {
  // Old kind 0 becomes hidden with kind 1, a valid choice for when the picture is switched on
  // later; old kind 2 becomes shown with kind 2.
  const struct {
    int nOldKind, bShown, nKind;
  } cases[] = {{0, 0, 1}, {1, 1, 1}, {2, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nOldKind);
    std::vector<unsigned char> bytes;
    CDBArchive store(bytes);
    std::string project = "한빛", empty, date = "2019. 3. 7";
    double dHeight = 12.5;
    int nCover = c.nOldKind, nLogo = c.nOldKind;
    // The fields carry no names, so their order and number are the layout: five texts, the height,
    // three texts, the two kinds, the date. One field more or less would shift the ones after it.
    for (std::string* s : {&project, &empty, &empty, &empty, &empty}) store.Field(*s);
    store.Field(dHeight);
    for (int i = 0; i < 3; ++i) store.Field(empty);
    store.Field(nCover);
    store.Field(nLogo);
    store.Field(date);

    CDBArchive load(bytes.data(), bytes.size());
    // Has to come before Serialize, which reads the two kinds according to the version.
    load.SetRecordVersion(1);
    T_BDGN_D rec;
    rec.Serialize(load);
    EXPECT_FALSE(load.IsFailed());
    EXPECT_EQ(std::vector<int>({rec.bCoverPicture, rec.nCoverPicture, rec.bLogo, rec.nLogo}),
              std::vector<int>({c.bShown, c.nKind, c.bShown, c.nKind}));
    EXPECT_EQ(rec.strProject, "한빛");
    // The date was written last, so reading it correctly shows that the fields before it took up
    // the right space.
    EXPECT_EQ(rec.strDate, "2019. 3. 7");
    EXPECT_DOUBLE_EQ(rec.dHeight, 12.5);
  }
}

}  // namespace
