// The foundation exchange file: what an export writes, the options it publishes while it runs,
// and that a failure never costs the user the file that was there.
#include "src/foundation/vzqxmldocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>
#include <pugixml.hpp>
#include <stdexcept>
#include <vector>

#include "platform/base/exchangetest.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/base/xmlelements.h"
#include "shippedcatalogue.h"
#include "src/foundation/vzqdbconverter.h"
#include "src/foundation/vzqstructtoelement.h"
#include "src/neutral/hqvxmldocument.h"

namespace fs = std::filesystem;

namespace {

// Runs exports into a temporary folder and checks the bytes on disk, the global state a converter
// sees while it works, and what a failed export leaves behind. The fixture turns modal messages
// into a list, so a test can count what the user would have been told. Failures are made at either
// end of the export: by a converter that refuses or throws, and by sinks that give up part way,
// both handed to the document's constructor. The last test stands outside the fixture and writes
// files for an external validator.
const fs::path kGolden = fs::path(CALYRA_FIXTURES_DIR) / "foundation" / "empty.vqz";

class FoundationFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // The handler captures this and answers IDOK itself, so an export that reports a problem goes
    // on without a user.
    SetModalHandler([this](const ModalRequest& req) {
      messages.push_back(req.text);
      return ModalResult{IDOK, {}, {}};
    });
  }
  void TearDown() override {
    // Both hooks outlive the fixture object unless they are taken out; a handler left behind would
    // push into a destroyed vector.
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
  }

  // Sorted, because a directory iterator promises no order. A temporary file that an export forgot
  // would show up here as an extra name.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  CTempFolder tmp;
  std::vector<std::string> messages;
};

// A converter whose steps answer as told, or throw, and that notes what the export published
// while it converted.
class CFakeConverter : public CVZQ_DBConverter {
 public:
  enum class EStep { Answer, Refuse, Throw };
  explicit CFakeConverter(EStep convert = EStep::Answer, EStep refresh = EStep::Answer)
      : m_convert(convert), m_refresh(refresh) {}
  // Copies the published state before the step answers, so the values are kept even when it
  // refuses or throws. Without a published document the story becomes 0 and the stage -1, which is
  // neither TRUE nor FALSE.
  BOOL Convert() override {
    pSeen = g_pExportXmlDocument;
    nSeenStory = pSeen ? pSeen->GetStoryKey() : 0;
    bSeenStage = pSeen ? pSeen->IsConstructionStage() : -1;
    bSeenStiffness = IsStiffnessExport();
    return Do(m_convert);
  }
  BOOL RefreshDocument() override { return Do(m_refresh); }

  // Static, because the document takes over the converter through a unique_ptr and the test keeps
  // no pointer to it. The values stay from one export to the next, so a test that reads them
  // resets pSeen first.
  inline static CVZQ_XmlDocument* pSeen = nullptr;
  inline static UINT nSeenStory = 0;
  inline static BOOL bSeenStage = 0;
  inline static BOOL bSeenStiffness = 0;

 private:
  // The text thrown here is what the failure test looks for in the user's message, so the two must
  // stay the same.
  static BOOL Do(EStep step) {
    if (step == EStep::Throw) throw std::runtime_error("record table broken");
    return step == EStep::Answer ? TRUE : FALSE;
  }
  EStep m_convert, m_refresh;
};

// A sink that throws on its nth write.
class CThrowingSink : public CFileBase {
 public:
  BOOL Write_String(const std::string& text) override {
    // Counts before it compares: writes one and two reach the base class and the third throws, so
    // output has already begun when the failure comes.
    if (++m_nWrites == 3) throw std::bad_alloc();
    return CFileBase::Write_String(text);
  }

 private:
  int m_nWrites = 0;
};

TEST_F(FoundationFileTest, AnExportWithoutTablesWritesTheGoldenBytesWhateverTheLocale) {
  const fs::path first = tmp.Path() / "first.vqz";
  const fs::path second = tmp.Path() / "second.vqz";
  EXPECT_EQ(CVZQ_XmlDocument().Export(first.string(), 0, FALSE, FALSE), 1);
  {
    // The second export runs under another language, time zone and decimal sign and with other
    // options. A writer that formatted through the locale or put in a local time would give other
    // bytes than the first.
    CScopedEnv lc("LC_ALL", "de_DE.UTF-8");
    CScopedEnv tz("TZ", "Asia/Seoul");
    CScopedCommaLocale comma;
    // The C library is sure to notice a changed TZ only through this call.
    tzset();
    EXPECT_EQ(CVZQ_XmlDocument().Export(second.string(), 3, TRUE, TRUE), 1);
  }
  // Repeated once the scope has ended, so that later tests don't run on Seoul time.
  tzset();
  EXPECT_TRUE(messages.empty());
  const std::string bytes = ReadWholeFile(first);
  EXPECT_EQ(bytes, ReadWholeFile(kGolden));
  EXPECT_EQ(ReadWholeFile(second), bytes);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"first.vqz", "second.vqz"}));

  // Read back: the declaration alone on the first line, then the container.
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "<?xml version = '1.0' encoding = 'euc-kr' standalone = 'yes' ?>");
  // pugixml's load_string converts no encoding, so the euc-kr bytes are turned into UTF-8 before
  // parsing.
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(EucKrToUtf8(bytes).c_str()));
  const pugi::xml_node root = xml.child("DBPool");
  // Compared as an ordered list, so a missing, additional or moved attribute fails as well as a
  // wrong value.
  std::vector<std::string> attrs;
  for (const pugi::xml_attribute a : root.attributes()) attrs.push_back(a.name() + std::string("=") + a.value());
  EXPECT_EQ(attrs,
            (std::vector<std::string>{"name=velor Vodoreri ZQK File", "xmlns:xsd=http://www.w3.org/2001/XMLSchema",
                                      "xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance"}));
  std::vector<std::string> databases;
  for (const pugi::xml_node pair : root.child("Pairs").children()) {
    databases.push_back(pair.child_value("Key"));
    // The value's type repeats the key's text: the pair with the key ModelDB must have xsi:type
    // ModelDB.
    EXPECT_STREQ(pair.child("Value").attribute("xsi:type").value(), pair.child_value("Key"));
    EXPECT_STREQ(pair.child("Value").attribute("Version").value(), "100");
    // A database without records must still have its inner Pairs element.
    EXPECT_TRUE(pair.child("Value").child("Pairs"));
  }
  EXPECT_EQ(databases, (std::vector<std::string>{"ModelDB", "DesignDB"}));
}

TEST_F(FoundationFileTest, TheExportPublishesItsOptionsAndTheStiffnessOptionOutlivesIt) {
  // In each round the stiffness flag is FALSE after construction, equals the option during Convert
  // and after the document is gone, and is FALSE again once next is built.
  for (const BOOL stiffness : {TRUE, FALSE}) {
    SCOPED_TRACE(stiffness);
    CFakeConverter::pSeen = nullptr;
    const fs::path target = tmp.Path() / "options.vqz";
    {
      CVZQ_XmlDocument doc(nullptr, std::make_unique<CFakeConverter>());
      // Construction alone publishes the pointer; no export has run yet.
      EXPECT_EQ(g_pExportXmlDocument, &doc);
      EXPECT_EQ(IsStiffnessExport(), FALSE);
      EXPECT_EQ(doc.Export(target.string(), 7, TRUE, stiffness), 1);
      EXPECT_EQ(CFakeConverter::pSeen, &doc);
      EXPECT_EQ(CFakeConverter::nSeenStory, 7u);
      EXPECT_EQ(CFakeConverter::bSeenStage, TRUE);
      EXPECT_EQ(CFakeConverter::bSeenStiffness, stiffness);
    }
    // The pointer is withdrawn with the document, as it would dangle otherwise; the flag is a
    // plain value and stays.
    EXPECT_EQ(g_pExportXmlDocument, nullptr);
    EXPECT_EQ(IsStiffnessExport(), stiffness);
    // The next document starts without it.
    CVZQ_XmlDocument next;
    EXPECT_EQ(IsStiffnessExport(), FALSE);
  }
  EXPECT_EQ(g_pExportXmlDocument, nullptr);
}

TEST_F(FoundationFileTest, AFailedExportLeavesThePreviousFileAndNothingElse) {
  using EStep = CFakeConverter::EStep;
  const fs::path target = tmp.Write("model.vqz", "the user's previous export");
  struct {
    const char* what;
    EStep convert, refresh;
    // A factory, not a sink, because each document takes ownership of the one it is given. Lambdas
    // without captures convert to this pointer; null means that no sink is handed in.
    std::unique_ptr<CFileBase> (*sink)();
    // A step or sink that answers FALSE adds no message of the export's own, while an exception
    // becomes one message that holds its what() text.
    size_t nMessages;
    const char* cause;  // in the message
  } cases[] = {
      {"the conversion refuses", EStep::Refuse, EStep::Answer, nullptr, 0, nullptr},
      {"the refresh refuses", EStep::Answer, EStep::Refuse, nullptr, 0, nullptr},
      {"the conversion throws", EStep::Throw, EStep::Answer, nullptr, 1, "record table broken"},
      {"the sink refuses half way", EStep::Answer, EStep::Answer,
       [] { return std::unique_ptr<CFileBase>(new CFailingSink(6)); }, 0, nullptr},
      {"the sink throws half way", EStep::Answer, EStep::Answer,
       [] { return std::unique_ptr<CFileBase>(new CThrowingSink); }, 1, "std::bad_alloc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    CVZQ_XmlDocument doc(c.sink ? c.sink() : nullptr, std::make_unique<CFakeConverter>(c.convert, c.refresh));
    EXPECT_EQ(doc.Export(target.string(), 0, FALSE, FALSE), 0);
    EXPECT_EQ(ReadWholeFile(target), "the user's previous export");
    // Content and listing are both needed: the first shows that the old file was not touched, the
    // second that no partly written file stays beside it.
    EXPECT_EQ(Entries(), std::vector<std::string>{"model.vqz"});
    // Fatal on a mismatch, because messages[0] is read next and must exist.
    ASSERT_EQ(messages.size(), c.nMessages);
    if (c.cause) {
      EXPECT_NE(messages[0].find(c.cause), std::string::npos) << messages[0];
    }
  }
  // A file that cannot be made is reported once, with its path.
  messages.clear();
  // The parent folder is missing and the export must not make it; the listing below would show it.
  const fs::path nowhere = tmp.Path() / "no-such-folder" / "m.vqz";
  EXPECT_EQ(CVZQ_XmlDocument().Export(nowhere.string(), 0, FALSE, FALSE), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(nowhere.string()), std::string::npos) << messages[0];
  EXPECT_EQ(Entries(), std::vector<std::string>{"model.vqz"});
}

// Writes the files that the CTest entry "foundation_file_xmllint" hands to xmllint: an export,
// and a tree holding one pair of every record kind. Skipped without the folder.
TEST(FoundationFileXmllint, WritesFilesForTheValidator) {
  const char* dir = std::getenv("CALYRA_XMLLINT_DIR");
  // Without the variable the test counts as skipped, so an ordinary run writes no files here.
  if (!dir) GTEST_SKIP() << "run by the CTest entry foundation_file_xmllint";
  ASSERT_EQ(CVZQ_XmlDocument().Export((fs::path(dir) / "empty.vqz").string(), 0, FALSE, FALSE), 1);

  CFileBase sink;
  // Binary, so that line ends reach the disk as written.
  std::ofstream out(fs::path(dir) / "records.vqz", std::ios::binary);
  sink.SetFile(&out);
  CVZQ_StructToElement writer(&sink);
  T_ELEMS_XML root;
  root.Initialize();
  root.strName = "DBPool";
  root.AddAttr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  CXmlElements tree(&sink);
  tree.SetElements(root);
  S_Section_D sect;
  sect.Initialize();
  // The ampersand and the angle brackets must come out escaped, or the validator rejects the file.
  sect.SName = "C1 & <400x400>";
  S_Material_D matl;
  matl.Initialize();
  matl.Name = "철근콘크리트";
  vzq::S_ProjectInfo_D project;
  // This syllable is not among the 2350 of KS X 1001, so it needs more than the basic euc-kr set.
  project.ProjectName = "똠";
  // The keys run from 1 to 21 over the calls without a repeat; the project, unit flag and
  // parameter pairs take none. A pair given {} shows that a record left at its defaults still
  // makes valid XML.
  tree.AddChild(writer.MakeSectionPair(1, sect));
  tree.AddChild(writer.MakeDesignMaterialPair(2, matl));
  tree.AddChild(writer.MakeThicknessPair(3, {}));
  tree.AddChild(writer.MakeNodePair(4, {}));
  tree.AddChild(writer.MakeGridLinePair(5, {}));
  tree.AddChild(writer.MakeDummyPointPair(6, {}));
  tree.AddChild(writer.MakeDummyLinePair(7, {}));
  tree.AddChild(writer.MakeProjectInfoPair(project));
  tree.AddChild(writer.MakeUnitFlagPair({}));
  tree.AddChild(writer.MakeParameterPair({}));
  tree.AddChild(writer.MakeKeyRefElement("S_Node_K", 8));
  vzq::S_Beam_D beam;
  beam.PNodeK = {1, 2};
  beam.Curve = 1;
  vzq::S_Wall_D wall;
  wall.PNodeK = {1, 2, 3, 4};
  wall.Curve = 1;
  vzq::S_LoadCase_D loadCase;
  loadCase.Name = "고정하중 & <D>";
  vzq::S_LoadGroup_D group;
  // One entry, so that the file shows the list's inner elements and not just an empty list.
  group.LoadRateList = {{0, 1, 1.2}};
  vzq::S_WallLoad_D wallLoad;
  // Ratios and forces belong together by position: -1.0 at 0.0 and -2.0 at 1.0. Both lists need
  // the same length.
  wallLoad.DistanceRatio = {0.0, 1.0};
  wallLoad.Force = {-1.0, -2.0};
  vzq::S_CSWallLoad_D stageLoad;
  stageLoad.DistanceRatio = wallLoad.DistanceRatio;
  stageLoad.Force = wallLoad.Force;
  vzq::S_RcDesignColumn_D design;
  design.MainBarGrade = "SD400";
  tree.AddChild(writer.MakeBeamPair(9, beam));
  tree.AddChild(writer.MakeColumnPair(10, {}));
  tree.AddChild(writer.MakeWallPair(11, wall));
  tree.AddChild(writer.MakeCurvInfoPair(12, {}));
  tree.AddChild(writer.MakeLoadCasePair(13, loadCase));
  tree.AddChild(writer.MakeLoadGroupPair(14, group));
  tree.AddChild(writer.MakeColumnLoadPair(15, {}));
  tree.AddChild(writer.MakeCSColumnLoadPair(16, {}));
  tree.AddChild(writer.MakeWallLoadPair(17, wallLoad));
  tree.AddChild(writer.MakeCSWallLoadPair(18, stageLoad));
  tree.AddChild(writer.MakeRcDesignColumnPair(19, design));
  tree.AddChild(writer.MakeRcDesignBracePair(20, design));
  tree.AddChild(writer.MakeRcDesignWallPair(21, {}));
  // XML allows the declaration only at the very start, so it goes to the sink before the tree
  // writes its elements.
  ASSERT_TRUE(sink.Write_String(CHQV_XmlDocument::GetDeclaration()));
  ASSERT_NE(tree.WriteElements(), 0);
}

}  // namespace
