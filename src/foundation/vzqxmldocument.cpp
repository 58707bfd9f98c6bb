/*
 * Turns the converter's records into one XML tree and writes that tree to disk. Export stores the
 * options, runs the converter, has BuildRootElement assemble the two databases, and hands the
 * finished tree to the file writer. Each database is a sequence of tables, and for each record a
 * table asks the converter to fill a struct and CVZQ_StructToElement to turn it into a node. The
 * nodes are made on the document's file object, which therefore has to exist before them.
 */
#include "vzqxmldocument.h"

#include <exception>

#include "platform/base/filebase.h"
#include "platform/base/numformat.h"
#include "platform/base/xmlelements.h"
#include "src/neutral/hqvxmldocument.h"
#include "vzqdbconverter.h"
#include "vzqstructtoelement.h"

// This pointer does not own the document. The destructor sets it to null without looking at which
// document it names, so two documents must not be alive at the same time.
CVZQ_XmlDocument* g_pExportXmlDocument = nullptr;
BOOL g_bExportStiffness = FALSE;

// Reduces any non-zero option to TRUE, so callers may compare the answer with TRUE.
BOOL IsStiffnessExport() { return g_bExportStiffness ? TRUE : FALSE; }

CVZQ_XmlDocument::CVZQ_XmlDocument() : CVZQ_XmlDocument(nullptr, nullptr) {}

// The file object comes first because the root node is given its address. The document is
// published only after the converter exists, so a converter's constructor cannot reach this
// document through the global pointer.
CVZQ_XmlDocument::CVZQ_XmlDocument(std::unique_ptr<CFileBase> pFile, std::unique_ptr<CVZQ_DBConverter> pConverter) {
  m_pFile = pFile ? std::move(pFile) : std::make_unique<CFileBase>();
  m_pRootElements = std::make_unique<CXmlElements>(m_pFile.get());
  m_pConverter = pConverter ? std::move(pConverter) : std::make_unique<CVZQ_DBConverter>();
  g_pExportXmlDocument = this;
  g_bExportStiffness = FALSE;
  m_nStoryKey = 0;
  m_bConstructionStage = FALSE;
}

// The tree goes before the file object it was made on. The global pointer is cleared last and so
// still names this document while the converter is destroyed.
CVZQ_XmlDocument::~CVZQ_XmlDocument() {
  m_pRootElements.reset();
  m_pFile.reset();
  m_pConverter.reset();
  g_pExportXmlDocument = nullptr;
}

std::unique_ptr<CXmlElements> CVZQ_XmlDocument::MakeKeyElement(const std::string& strText) const {
  return MakeXmlKeyElement(m_pFile.get(), strText);
}

std::unique_ptr<CXmlElements> CVZQ_XmlDocument::MakeValueElement(const std::string& strType, int nVersion) const {
  return MakeXmlValueElement(m_pFile.get(), strType, nVersion);
}

namespace {

// One table pair: "Pair" holding a group node with the "Key" (the kind followed by "Table") and
// the "Value" (type "T_" and the kind) holding "Pairs" with the records fill adds.
template <class FILL>
void AddVzqTable(const CVZQ_XmlDocument& doc, CXmlElements* pDBPairs, const std::string& strKind, FILL fill) {
  // For the kind "Node" the key is "NodeTable" and the value type "T_Node". The nodes are attached
  // from the inside out, as each move hands a finished node to its parent and leaves the local
  // pointer empty.
  CFileBase* pFile = doc.GetFile();
  auto pPair = MakeXmlNamedNode(pFile, "Pair");
  auto pGroup = std::make_unique<CXmlElements>(pFile);
  pGroup->AddChild(doc.MakeKeyElement(strKind + "Table"));
  auto pValue = doc.MakeValueElement("T_" + strKind, CVZQ_XmlDocument::kVersion);
  auto pPairs = MakeXmlNamedNode(pFile, "Pairs");
  // Has to run before pPairs is moved away. If it adds nothing, the table is still written, with
  // an empty "Pairs".
  fill(*pPairs);
  pValue->AddChild(std::move(pPairs));
  pGroup->AddChild(std::move(pValue));
  pPair->AddChild(std::move(pGroup));
  pDBPairs->AddChild(std::move(pPair));
}

// A table of one record, written whatever its filler answers.
template <class REC, class FILLER, class WRITER>
void AddSingleTable(const CVZQ_XmlDocument& doc, CXmlElements* pDBPairs, const std::string& strKind, FILLER filler,
                    WRITER writer) {
  // Capturing by reference is sound here because AddVzqTable calls the function before it returns
  // and does not keep it.
  AddVzqTable(doc, pDBPairs, strKind, [&](CXmlElements& pairs) {
    REC rec;
    rec.Initialize();
    // The answer is dropped on purpose of the table's form: a filler that sets nothing leaves the
    // record as Initialize made it, and that record is written.
    filler(rec);
    pairs.AddChild(writer(rec));
  });
}

// A table of one record a key of (a copy of) the list whose filler answered non-zero. A filler
// may change the key it is given (the load records' numbers), and the writer takes it so.
template <class REC, class FILLER, class WRITER>
void AddListTable(const CVZQ_XmlDocument& doc, CXmlElements* pDBPairs, const std::string& strKind,
                  const std::vector<UINT>& list, FILLER filler, WRITER writer) {
  AddVzqTable(doc, pDBPairs, strKind, [&](CXmlElements& pairs) {
    // The filler works on the converter that holds this list; walking a copy keeps the loop valid
    // even if the list changes meanwhile.
    const std::vector<UINT> keys = list;
    for (UINT nListKey : keys) {
      UINT nKey = nListKey;
      REC rec;
      rec.Initialize();
      // A zero answer skips this key only. With the keys 3, 5 and 8 and a zero for 5, the table
      // holds two records.
      if (filler(nKey, rec)) pairs.AddChild(writer(nKey, rec));
    }
  });
}

}  // namespace

// Adds the "Key" first, then the "Value" with all tables. It has no failing return; trouble inside
// a table can only leave as an exception, which Export catches.
int CVZQ_XmlDocument::BuildModelDB(CXmlElements* pGroup) {
  pGroup->AddChild(MakeKeyElement("ModelDB"));
  auto pValue = MakeValueElement("ModelDB", kVersion);
  const CVZQ_StructToElement writer(m_pFile.get());
  auto pPairs = MakeXmlNamedNode(m_pFile.get(), "Pairs");
  CVZQ_DBConverter& c = *m_pConverter;
  CXmlElements* p = pPairs.get();

// The kind is pasted into every name: UnitFlag gives vzq::S_UnitFlag_D, FillUnitFlag,
// MakeUnitFlagPair and the table "UnitFlagTable". The macro uses the locals c, p and writer, so it
// works only inside this function.
#define VZQ_SINGLE_TABLE(Kind)                                                                      \
  AddSingleTable<vzq::S_##Kind##_D>(                                                               \
      *this, p, #Kind, [&c](vzq::S_##Kind##_D& r) { return c.Fill##Kind(r); },                     \
      [&writer](const vzq::S_##Kind##_D& r) { return writer.Make##Kind##Pair(r); })
// The record type is a parameter of its own because it does not always follow from the kind:
// DesignMaterial takes S_Material_D. The list is given as the bare name of a converter member.
#define VZQ_LIST_TABLE(Kind, Rec, list)                                                             \
  AddListTable<Rec>(                                                                               \
      *this, p, #Kind, c.list, [&c](UINT& k, Rec& r) { return c.Fill##Kind(k, r); },               \
      [&writer](UINT k, const Rec& r) { return writer.Make##Kind##Pair(k, r); })
  VZQ_SINGLE_TABLE(ProjectInfo);
  VZQ_SINGLE_TABLE(UnitFlag);
  VZQ_LIST_TABLE(Section, S_Section_D, m_arrSectKey);
  VZQ_LIST_TABLE(Thickness, vzq::S_Thickness_D, m_arrThikKey);
  VZQ_LIST_TABLE(DesignMaterial, S_Material_D, m_arrMatlKey);
  VZQ_LIST_TABLE(Node, vzq::S_Node_D, m_arrNodeKey);
  VZQ_LIST_TABLE(Beam, vzq::S_Beam_D, m_arrBeamKey);
  VZQ_LIST_TABLE(Column, vzq::S_Column_D, m_arrColumnKey);
  VZQ_LIST_TABLE(Wall, vzq::S_Wall_D, m_arrWallKey);
  // The load fillers turn the key into the record's number, which the writer then writes.
  VZQ_LIST_TABLE(LoadCase, vzq::S_LoadCase_D, m_arrLoadCaseKey);
  VZQ_LIST_TABLE(ColumnLoad, vzq::S_ColumnLoad_D, m_arrColumnLoadKey);
  VZQ_LIST_TABLE(WallLoad, vzq::S_WallLoad_D, m_arrWallLoadKey);
  VZQ_LIST_TABLE(CSColumnLoad, vzq::S_CSColumnLoad_D, m_arrCSColumnLoadKey);
  VZQ_LIST_TABLE(CSWallLoad, vzq::S_CSWallLoad_D, m_arrCSWallLoadKey);
  VZQ_LIST_TABLE(LoadGroup, vzq::S_LoadGroup_D, m_arrLoadGroupKey);
  VZQ_SINGLE_TABLE(Parameter);
  VZQ_LIST_TABLE(GridLine, vzq::S_GridLine_D, m_arrGridLineKey);
  VZQ_LIST_TABLE(DummyPoint, vzq::S_DummyPoint_D, m_arrDummyPointKey);
  VZQ_LIST_TABLE(CurvInfo, vzq::S_CurvInfo_D, m_arrCurvInfoKey);
  VZQ_LIST_TABLE(DummyLine, vzq::S_DummyLine_D, m_arrDummyLineKey);
#undef VZQ_LIST_TABLE
#undef VZQ_SINGLE_TABLE

  pValue->AddChild(std::move(pPairs));
  pGroup->AddChild(std::move(pValue));
  return 1;
}

// Written out without the macros, since the record and function names carry "RcDesign" while the
// table kinds do not, and the column writer needs the extra FALSE. The names "ColumnTable" and
// "WallTable" also occur in the ModelDB; only the enclosing database key separates them.
int CVZQ_XmlDocument::BuildDesignDB(CXmlElements* pGroup) {
  pGroup->AddChild(MakeKeyElement("DesignDB"));
  auto pValue = MakeValueElement("DesignDB", kVersion);
  const CVZQ_StructToElement writer(m_pFile.get());
  auto pPairs = MakeXmlNamedNode(m_pFile.get(), "Pairs");
  CVZQ_DBConverter& c = *m_pConverter;
  AddListTable<vzq::S_RcDesignColumn_D>(
      *this, pPairs.get(), "Column", c.m_arrRcColumnKey,
      [&c](UINT& k, vzq::S_RcDesignColumn_D& r) { return c.FillRcDesignColumn(k, r); },
      [&writer](UINT k, const vzq::S_RcDesignColumn_D& r) { return writer.MakeRcDesignColumnPair(k, r, FALSE); });
  // The braces walk the columns' list with a filler that fills nothing: the table stays empty.
  AddListTable<vzq::S_RcDesignBrace_D>(
      *this, pPairs.get(), "Brace", c.m_arrRcColumnKey,
      [&c](UINT& k, vzq::S_RcDesignBrace_D& r) { return c.FillRcDesignBrace(k, r); },
      [&writer](UINT k, const vzq::S_RcDesignBrace_D& r) { return writer.MakeRcDesignBracePair(k, r); });
  // Walks the same key list as the ModelDB's walls; those whose filler answers zero have no design
  // record.
  AddListTable<vzq::S_RcDesignWall_D>(
      *this, pPairs.get(), "Wall", c.m_arrWallKey,
      [&c](UINT& k, vzq::S_RcDesignWall_D& r) { return c.FillRcDesignWall(k, r); },
      [&writer](UINT k, const vzq::S_RcDesignWall_D& r) { return writer.MakeRcDesignWallPair(k, r); });
  pValue->AddChild(std::move(pPairs));
  pGroup->AddChild(std::move(pValue));
  return 1;
}

// Must run once for a document, as a second run would attach another "Pairs" to the same root.
int CVZQ_XmlDocument::BuildRootElement() {
  T_ELEMS_XML root;
  root.Initialize();
  root.strName = "DBPool";
  root.AddAttr("name", "velor Vodoreri ZQK File");
  root.AddAttr("xmlns:xsd", "http://www.w3.org/2001/XMLSchema");
  root.AddAttr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  m_pRootElements->SetElements(root);

  auto pPairs = MakeXmlNamedNode(m_pFile.get(), "Pairs");
  auto pModelPair = MakeXmlNamedNode(m_pFile.get(), "Pair");
  auto pModelGroup = std::make_unique<CXmlElements>(m_pFile.get());
  if (!BuildModelDB(pModelGroup.get())) return 0;
  pModelPair->AddChild(std::move(pModelGroup));
  pPairs->AddChild(std::move(pModelPair));

  auto pDesignPair = MakeXmlNamedNode(m_pFile.get(), "Pair");
  auto pDesignGroup = std::make_unique<CXmlElements>(m_pFile.get());
  if (!BuildDesignDB(pDesignGroup.get())) return 0;
  pDesignPair->AddChild(std::move(pDesignGroup));
  pPairs->AddChild(std::move(pDesignPair));
  // Attached only when both databases are built. After an early return the root has its attributes
  // but no children, and the unattached nodes free themselves.
  m_pRootElements->AddChild(std::move(pPairs));
  return 1;
}

int CVZQ_XmlDocument::Export(const std::string& path, UINT storyKey, BOOL constructionStage, BOOL stiffness) {
  // The options are stored before Convert runs, because the converter reads them through the
  // published document and the global flag.
  g_bExportStiffness = stiffness;
  m_pFile->Set_FileName(path);
  m_nStoryKey = storyKey;
  m_bConstructionStage = constructionStage;

  // The conversion and the whole tree first: nothing touches the disk before they are complete.
  try {
    if (!m_pConverter->Convert()) return 0;
    if (!m_pConverter->RefreshDocument()) return 0;
    if (!BuildRootElement()) return 0;
  } catch (...) {
    // Catches every exception type from the conversion as well as the tree building, so the caller
    // sees only a 0.
    CHQV_XmlDocument::ReportBuildError(std::current_exception());
    return 0;
  }
  // The writing of the neutral file: a temporary file that replaces the target only when it is
  // complete.
  return CHQV_XmlDocument::WriteTreeToFile(*m_pFile, *m_pRootElements, path) ? 1 : 0;
}
