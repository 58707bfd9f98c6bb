/*
 * Turns the converter's model and design data into one XML tree and writes it to disk. Save has
 * the converter prepare its data, BuildRootElement hangs the two databases under the root, and
 * WriteTreeToFile streams the finished tree. In each database AddHqvTable fills a table by asking
 * the converter for a record and CHQV_StructToElement for its node. The nodes are constructed with
 * the raw pointer of m_pFile, so that object must outlive them; it is given an output stream only
 * while the tree is being written.
 */
#include "hqvxmldocument.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <ostream>

#include "hqvdbconverter.h"
#include "platform/base/filebase.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/numformat.h"
#include "platform/base/safefile.h"
#include "platform/base/xmlelements.h"
#include "platform/db/curunitsaver.h"
#include "platform/db/unitindex.h"
#include "hqvstructtoelement.h"

namespace {

// This message is filled with two texts, the path and then the cause; the one below takes the
// cause alone. The argument lists in the two report functions must match.
constexpr const char* kFileFailedKey = "IDS_NEUTRAL_FILE_WRITE_FAILED_ss";
constexpr const char* kBuildFailedKey = "IDS_NEUTRAL_EXPORT_ERROR_s";

void ReportFileFailure(const std::string& path, int nErrno) {
  // An errno of 0 would make strerror describe success, so EIO stands in for it. The text is
  // copied into a string at once because a later strerror call may overwrite its buffer.
  const std::string cause = std::strerror(nErrno != 0 ? nErrno : EIO);
  AfxMessageBox(SubstituteMsgArgs(CMsgDll::pfuncLoadStr(kFileFailedKey), {path, cause}), MB_OK | MB_ICONERROR);
}

void ReportBuildFailure(const std::string& cause) {
  AfxMessageBox(SubstituteMsgArgs(CMsgDll::pfuncLoadStr(kBuildFailedKey), {cause}), MB_OK | MB_ICONERROR);
}

// An exception_ptr cannot be inspected directly, so the exception is thrown again and caught by
// type. One not derived from std::exception falls through to the fixed text. The pointer must not
// be null, as rethrowing a null one is undefined.
std::string WhatOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // The text is copied into the returned string while the exception is still alive.
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

}  // namespace

// Passing two nulls makes the other constructor create its default file object and converter.
CHQV_XmlDocument::CHQV_XmlDocument() : CHQV_XmlDocument(nullptr, nullptr) {}

// Takes ownership of both arguments; a null one is replaced by a default object, so neither member
// is null afterwards.
CHQV_XmlDocument::CHQV_XmlDocument(std::unique_ptr<CFileBase> pFile, std::unique_ptr<CHQV_DBConverter> pConverter) {
  m_pFile = pFile ? std::move(pFile) : std::make_unique<CFileBase>();
  // The root receives the raw pointer of m_pFile, which is why the file object has to exist first.
  m_pRoot = std::make_unique<CXmlElements>(m_pFile.get());
  m_pConverter = pConverter ? std::move(pConverter) : std::make_unique<CHQV_DBConverter>();
}

// The root goes before the file object because its nodes were constructed with a pointer to it.
CHQV_XmlDocument::~CHQV_XmlDocument() {
  m_pRoot.reset();
  m_pFile.reset();
  m_pConverter.reset();
}

// The parts are formatted one by one and then joined: the version becomes '1.0' with one decimal,
// the encoding 'euc-kr' and standalone 'yes', each with spaces around its equals sign.
std::string CHQV_XmlDocument::GetDeclaration() {
  const std::string version = FormatC("version = '%.1f'", 1.0);
  const std::string encoding = FormatC("encoding = '%s'", "euc-kr");
  const std::string standalone = FormatC("standalone = '%s'", "yes");
  return FormatC("<?xml %s %s %s ?>", version.c_str(), encoding.c_str(), standalone.c_str());
}

std::unique_ptr<CXmlElements> MakeXmlKeyElement(CFileBase* pFile, const std::string& strText) {
  T_ELEMS_XML elems;
  elems.Initialize();
  elems.strName = "Key";
  elems.strText = strText;
  elems.AddAttr("xsi:type", "xsd:string");
  auto p = std::make_unique<CXmlElements>(pFile);
  p->SetElements(elems);
  return p;
}

// The type attribute is added before Version, and the number is turned into text with FormatD. The
// caller adds the contents afterwards as children.
std::unique_ptr<CXmlElements> MakeXmlValueElement(CFileBase* pFile, const std::string& strType, int nVersion) {
  T_ELEMS_XML elems;
  elems.Initialize();
  elems.strName = "Value";
  elems.AddAttr("xsi:type", strType);
  elems.AddAttr("Version", FormatD(static_cast<std::int32_t>(nVersion)));
  auto p = std::make_unique<CXmlElements>(pFile);
  p->SetElements(elems);
  return p;
}

std::unique_ptr<CXmlElements> MakeXmlNamedNode(CFileBase* pFile, const char* name) {
  T_ELEMS_XML elems;
  elems.Initialize();
  elems.strName = name;
  auto p = std::make_unique<CXmlElements>(pFile);
  p->SetElements(elems);
  return p;
}

void BuildXmlDatabase(CFileBase* pFile, CXmlElements* pGroup, const std::string& strName, int nVersion) {
  pGroup->AddChild(MakeXmlKeyElement(pFile, strName));
  auto pValue = MakeXmlValueElement(pFile, strName, nVersion);
  // The tables go into this "Pairs"; none are written yet.
  pValue->AddChild(MakeXmlNamedNode(pFile, "Pairs"));
  pGroup->AddChild(std::move(pValue));
}

std::unique_ptr<CXmlElements> CHQV_XmlDocument::MakeKeyElement(const std::string& strText) const {
  return MakeXmlKeyElement(m_pFile.get(), strText);
}

std::unique_ptr<CXmlElements> CHQV_XmlDocument::MakeValueElement(const std::string& strType, int nVersion) const {
  return MakeXmlValueElement(m_pFile.get(), strType, nVersion);
}

namespace {

// One table pair of a database: "Pair" holding a group node with the "Key" (the kind followed by
// "Table") and the "Value" (type "T_" and the kind) holding "Pairs" with one record pair a key
// whose gatherer answered nonzero, in the order of the keys.
template <class REC, class GATHER, class WRITE>
void AddHqvTable(const CHQV_XmlDocument& doc, CXmlElements* pDBPairs, const std::string& strKind,
                 const std::vector<UINT>& keyList, GATHER gather, WRITE write) {
  CFileBase* pFile = doc.GetFile();
  auto pPair = MakeXmlNamedNode(pFile, "Pair");
  auto pGroup = std::make_unique<CXmlElements>(pFile);
  // For the kind "Node" the key reads "NodeTable" and the value's type is "T_Node".
  pGroup->AddChild(doc.MakeKeyElement(strKind + "Table"));
  auto pValue = doc.MakeValueElement("T_" + strKind, CHQV_XmlDocument::kVersion);
  auto pPairs = MakeXmlNamedNode(pFile, "Pairs");
  // If a gatherer changes the converter's list while the loop runs, neither the iteration nor the
  // set of keys is affected.
  const std::vector<UINT> keys = keyList;  // the table works on its own copy
  for (UINT nKey : keys) {
    // A new record for each key keeps values a gatherer leaves unset from carrying over from the
    // key before.
    REC rec;
    rec.Initialize();
    // A zero answer drops that key alone and the loop goes on. With an empty list, or when no
    // gatherer call succeeds, the table is still written, with an empty "Pairs".
    if (gather(nKey, rec)) pPairs->AddChild(write(nKey, rec));
  }
  // The nodes are joined from the inside out, since each move gives the child away and leaves its
  // pointer empty.
  pValue->AddChild(std::move(pPairs));
  pGroup->AddChild(std::move(pValue));
  pPair->AddChild(std::move(pGroup));
  pDBPairs->AddChild(std::move(pPair));
}

}  // namespace

// Fills the given group with the "ModelDB" key and a value holding one pair a table. The
// converter's key lists must be ready, as they decide which records are asked for.
BOOL CHQV_XmlDocument::BuildModelDB(CXmlElements* pGroup) {
  // The records are filled in millimetres and kilonewtons; the user's units come back on every
  // path out of here, an exception included.
  CCurUnitSaver saver(0);
  // Save has to come before the units are switched; the other way round the switched units would
  // be kept as the user's.
  saver.Save();
  CUnitIndexCtrl::SetUnitIndexCurrent(T_UNIT_INDEX{0, 0, 2, 1, 0}, 0);

  pGroup->AddChild(MakeKeyElement("ModelDB"));
  auto pValue = MakeValueElement("ModelDB", kVersion);
  CHQV_StructToElement writer(m_pFile.get());
  auto pPairs = MakeXmlNamedNode(m_pFile.get(), "Pairs");
  CHQV_DBConverter& c = *m_pConverter;

  {
    // BuildingInfo: one record, key 1, whatever its gatherer answers.
    auto pPair = MakeXmlNamedNode(m_pFile.get(), "Pair");
    auto pTableGroup = std::make_unique<CXmlElements>(m_pFile.get());
    pTableGroup->AddChild(MakeKeyElement("BuildingInfoTable"));
    auto pTableValue = MakeValueElement("T_BuildingInfo", kVersion);
    auto pTablePairs = MakeXmlNamedNode(m_pFile.get(), "Pairs");
    S_BuildingInfo_D info;
    info.Initialize();
    // The answer is ignored, so if nothing is found the record is written as Initialize left it.
    c.GetBuildingInfo(info);
    pTablePairs->AddChild(writer.BuildingInfoToElement(info));
    pTableValue->AddChild(std::move(pTablePairs));
    pTableGroup->AddChild(std::move(pTableValue));
    pPair->AddChild(std::move(pTableGroup));
    pPairs->AddChild(std::move(pPair));
  }
// The kind is pasted into four places: Beam gives the record S_Beam_D, the table name "Beam", the
// gatherer GetBeam and the writer BeamToElement. The list is a separate argument because its name
// does not always follow the kind, as with SlabOpen and m_arrOpeningKey. A new kind needs all of
// these names to exist.
#define HQV_MODEL_TABLE(Kind, list)                                                                             \
  AddHqvTable<S_##Kind##_D>(                                                                                   \
      *this, pPairs.get(), #Kind, c.list, [&c](UINT k, S_##Kind##_D& r) { return c.Get##Kind(k, r); },         \
      [&writer](UINT k, const S_##Kind##_D& r) { return writer.Kind##ToElement(k, r); })
  // The order of these lines is the order of the tables in the file.
  HQV_MODEL_TABLE(Story, m_arrStoryKey);
  HQV_MODEL_TABLE(Node, m_arrNodeKey);
  HQV_MODEL_TABLE(Element, m_arrElemKey);
  HQV_MODEL_TABLE(Beam, m_arrBeamKey);
  HQV_MODEL_TABLE(Column, m_arrColumnKey);
  HQV_MODEL_TABLE(Brace, m_arrBraceKey);
  HQV_MODEL_TABLE(Wall, m_arrWallKey);
  HQV_MODEL_TABLE(Slab, m_arrSlabKey);
  HQV_MODEL_TABLE(Stair, m_arrStairKey);
  HQV_MODEL_TABLE(SlabOpen, m_arrOpeningKey);
  HQV_MODEL_TABLE(IsoFoot, m_arrIsoFootKey);
  HQV_MODEL_TABLE(MatFoot, m_arrMatFootKey);
  HQV_MODEL_TABLE(LineFoot, m_arrLineFootKey);
  HQV_MODEL_TABLE(PileFoot, m_arrPileFootKey);
  HQV_MODEL_TABLE(Pedestal, m_arrPedestalKey);
  HQV_MODEL_TABLE(Section, m_arrSectKey);
  HQV_MODEL_TABLE(Material, m_arrMatlKey);
#undef HQV_MODEL_TABLE

  pValue->AddChild(std::move(pPairs));
  pGroup->AddChild(std::move(pValue));
  saver.Restore();
  return TRUE;
}

// Works like BuildModelDB but takes every table, the single design code record included, through
// AddHqvTable.
BOOL CHQV_XmlDocument::BuildDesignDB(CXmlElements* pGroup) {
  // As the ModelDB: millimetres and kilonewtons while the records are read, the user's units
  // back on every path out.
  CCurUnitSaver saver(0);
  saver.Save();
  CUnitIndexCtrl::SetUnitIndexCurrent(T_UNIT_INDEX{0, 0, 2, 1, 0}, 0);

  pGroup->AddChild(MakeKeyElement("DesignDB"));
  auto pValue = MakeValueElement("DesignDB", kVersion);
  CHQV_StructToElement writer(m_pFile.get());
  auto pPairs = MakeXmlNamedNode(m_pFile.get(), "Pairs");
  CHQV_DBConverter& c = *m_pConverter;

// Here the record, gatherer and writer are named one by one, because kinds share them:
// "RcDesignBrace" uses the column's record type but has its own gatherer and writer. Kind is a
// string already, so it is not pasted into any name.
#define HQV_DESIGN_TABLE(Kind, Rec, list, Gather, Write)                                                   \
  AddHqvTable<Rec>(                                                                                         \
      *this, pPairs.get(), Kind, list, [&c](UINT k, Rec& r) { return c.Gather(k, r); },                      \
      [&writer](UINT k, const Rec& r) { return writer.Write(k, r); })
  HQV_DESIGN_TABLE("BeamGroup", S_BeamGroup_D, c.m_arrBeamGroupKey, GetBeamGroup, BeamGroupToElement);
  HQV_DESIGN_TABLE("ColumnGroup", S_ColumnGroup_D, c.m_arrColumnGroupKey, GetColumnGroup, ColumnGroupToElement);
  HQV_DESIGN_TABLE("WallGroup", S_WallGroup_D, c.m_arrWallGroupKey, GetWallGroup, WallGroupToElement);
  // Slab and brace groups go through GetBeamGroup too, each with its own record type, key list and
  // writer. A change to that gatherer can therefore touch three tables.
  HQV_DESIGN_TABLE("SlabGroup", S_SlabGroup_D, c.m_arrSlabGroupKey, GetBeamGroup, SlabGroupToElement);
  HQV_DESIGN_TABLE("BraceGroup", S_BraceGroup_D, c.m_arrBraceGroupKey, GetBeamGroup, BraceGroupToElement);
  HQV_DESIGN_TABLE("StairGroup", S_StairGroup_D, c.m_arrStairGroupKey, GetStairGroup, StairGroupToElement);
  HQV_DESIGN_TABLE("IsoFootGroup", S_IsoFootGroup_D, c.m_arrIsoFootGroupKey, GetFootGroup, IsoFootGroupToElement);
  HQV_DESIGN_TABLE("LineFootGroup", S_LineFootGroup_D, c.m_arrLineFootGroupKey, GetFootGroup, LineFootGroupToElement);
  HQV_DESIGN_TABLE("PileFootGroup", S_PileFootGroup_D, c.m_arrPileFootGroupKey, GetFootGroup, PileFootGroupToElement);
  HQV_DESIGN_TABLE("BeamSubGroup", S_BeamSubGroup_D, c.m_arrBeamSubGroupKey, GetBeamSubGroup, BeamSubGroupToElement);
  HQV_DESIGN_TABLE("ColumnSubGroup", S_ColumnSubGroup_D, c.m_arrColumnSubGroupKey, GetColumnSubGroup,
                   ColumnSubGroupToElement);
  HQV_DESIGN_TABLE("WallSubGroup", S_WallSubGroup_D, c.m_arrWallSubGroupKey, GetWallSubGroup, WallSubGroupToElement);
  HQV_DESIGN_TABLE("SlabSubGroup", S_SlabSubGroup_D, c.m_arrSlabSubGroupKey, GetSlabSubGroup, SlabSubGroupToElement);
  HQV_DESIGN_TABLE("BraceSubGroup", S_BraceSubGroup_D, c.m_arrBraceSubGroupKey, GetBraceSubGroup,
                   BraceSubGroupToElement);
  HQV_DESIGN_TABLE("RcDesignBeam", S_RcDesignBeam_D, c.m_arrRcBeamGroupKey, GetRcDesignBeam, RcDesignBeamToElement);
  HQV_DESIGN_TABLE("RcDesignColumn", S_RcDesignColumn_D, c.m_arrRcColumnGroupKey, GetRcDesignColumn,
                   RcDesignColumnToElement);
  HQV_DESIGN_TABLE("RcDesignBrace", S_RcDesignColumn_D, c.m_arrRcBraceGroupKey, GetRcDesignBrace,
                   RcDesignBraceToElement);
  HQV_DESIGN_TABLE("RcDesignWall", S_RcDesignWall_D, c.m_arrRcWallGroupKey, GetRcDesignWall, RcDesignWallToElement);
  HQV_DESIGN_TABLE("RcDesignRahmenSlab", S_RcDesignRahmenSlab_D, c.m_arrRahmenSlabGroupKey, GetRcDesignRahmenSlab,
                   RcDesignRahmenSlabToElement);
  HQV_DESIGN_TABLE("RcDesignFlatSlab", S_RcDesignFlatSlab_D, c.m_arrFlatSlabKey, GetRcDesignFlatSlab,
                   RcDesignFlatSlabToElement);
  HQV_DESIGN_TABLE("RcDesignFlatSlabPart", S_RcDesignFlatSlabPart_D, c.m_arrFlatSlabPartKey, GetRcDesignFlatSlabPart,
                   RcDesignFlatSlabPartToElement);
  // Runs over the same keys as the "StairGroup" table above, so one stair group can give a record
  // in each. The isolated, line and pile footing designs reuse their group lists in the same way.
  HQV_DESIGN_TABLE("RcDesignStair", S_RcDesignRahmenSlab_D, c.m_arrStairGroupKey, GetRcDesignStair,
                   RcDesignStairToElement);
  HQV_DESIGN_TABLE("RcDesignIsoFoot", S_RcDesignIsoFoot_D, c.m_arrIsoFootGroupKey, GetRcDesignIsoFoot,
                   RcDesignIsoFootToElement);
  // The mat footing borrows the flat slab's record and gatherer; the key list and the writer are
  // what set it apart. Its parts, in the next table, have a gatherer of their own.
  HQV_DESIGN_TABLE("RcDesignMatFoot", S_RcDesignFlatSlab_D, c.m_arrMatFootDesignKey, GetRcDesignFlatSlab,
                   RcDesignMatFootToElement);
  HQV_DESIGN_TABLE("RcDesignMatFootPart", S_RcDesignFlatSlabPart_D, c.m_arrMatFootPartKey, GetRcDesignMatFootPart,
                   RcDesignMatFootPartToElement);
  HQV_DESIGN_TABLE("RcDesignLineFoot", S_RcDesignIsoFoot_D, c.m_arrLineFootGroupKey, GetRcDesignLineFoot,
                   RcDesignLineFootToElement);
  HQV_DESIGN_TABLE("RcDesignPileFoot", S_RcDesignIsoFoot_D, c.m_arrPileFootGroupKey, GetRcDesignPileFoot,
                   RcDesignPileFootToElement);
  // One record with key 1, but unlike BuildingInfo it is left out when its gatherer answers zero.
  const std::vector<UINT> designCodeKeys{1};
  HQV_DESIGN_TABLE("DesignCode", S_DesignCode_D, designCodeKeys, GetDesignCode, DesignCodeToElement);
#undef HQV_DESIGN_TABLE

  pValue->AddChild(std::move(pPairs));
  pGroup->AddChild(std::move(pValue));
  saver.Restore();
  return TRUE;
}

// Lays out the root "DBPool" with one "Pairs" that holds a pair for the model database and then
// one for the design database.
BOOL CHQV_XmlDocument::BuildRootElement() {
  T_ELEMS_XML root;
  root.Initialize();
  root.strName = "DBPool";
  root.AddAttr("name", "velor Ovra Neutral File");
  root.AddAttr("xmlns:xsd", "http://www.w3.org/2001/XMLSchema");
  root.AddAttr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  m_pRoot->SetElements(root);

  auto pPairs = MakeXmlNamedNode(m_pFile.get(), "Pairs");
  auto pModelPair = MakeXmlNamedNode(m_pFile.get(), "Pair");
  auto pModelGroup = std::make_unique<CXmlElements>(m_pFile.get());
  // On failure the nodes built so far are freed with their local pointers; the root has its name
  // and attributes by then but no databases.
  if (!BuildModelDB(pModelGroup.get())) return FALSE;
  pModelPair->AddChild(std::move(pModelGroup));
  pPairs->AddChild(std::move(pModelPair));

  auto pDesignPair = MakeXmlNamedNode(m_pFile.get(), "Pair");
  auto pDesignGroup = std::make_unique<CXmlElements>(m_pFile.get());
  if (!BuildDesignDB(pDesignGroup.get())) return FALSE;
  pDesignPair->AddChild(std::move(pDesignGroup));
  pPairs->AddChild(std::move(pDesignPair));
  // Attached only when both databases are complete, so the root never gets just one of them.
  m_pRoot->AddChild(std::move(pPairs));
  return TRUE;
}

// Returns TRUE only once the file has been committed. A step that answers FALSE while the data is
// prepared ends the save without a message from here; an exception is reported.
BOOL CHQV_XmlDocument::Save(const std::string& path) {
  m_pFile->Set_FileName(path);

  // The records and the whole tree first: nothing touches the disk before they are complete.
  try {
    // The converter's two steps come before BuildRootElement, which reads its key lists and calls
    // its gatherers.
    if (!m_pConverter->MakeModelData()) return FALSE;
    if (!m_pConverter->MakeDesignData()) return FALSE;
    if (!BuildRootElement()) return FALSE;
  } catch (...) {
    ReportBuildError(std::current_exception());
    return FALSE;
  }
  return WriteTreeToFile(*m_pFile, *m_pRoot, path);
}

void CHQV_XmlDocument::ReportBuildError(const std::exception_ptr& error) { ReportBuildFailure(WhatOf(error)); }

// Writes the declaration and the tree through a CSafeFileWriter and commits at the end. Every
// return before Commit succeeds gives FALSE.
BOOL CHQV_XmlDocument::WriteTreeToFile(CFileBase& fileBase, CXmlElements& root, const std::string& path) {
  CSafeFileWriter file(path);
  if (file.Open(true) != CSafeFileWriter::EStatus::Ok) {
    ReportFileFailure(path, file.GetErrno());
    return FALSE;
  }
  CFdStreamBuf buf(file.GetFd());
  std::ostream os(&buf);
  // The file object now points at a stream on this function's stack, so it must be set back to
  // null on each way out, or it would keep a dangling pointer.
  fileBase.SetFile(&os);
  bool ok;
  try {
    // If the declaration cannot be written, the tree is not tried.
    ok = fileBase.Write_String(GetDeclaration()) && root.WriteElements() != 0;
    // Flushing comes before the check because a refused write may show only when buffered bytes
    // are pushed out; checked earlier, it could be missed and a short file committed.
    os.flush();
    ok = ok && os.good() && !buf.Failed();
  } catch (...) {
    // The temporary file goes with the writer; the target stays as it was.
    fileBase.SetFile(nullptr);
    ReportBuildFailure(WhatOf(std::current_exception()));
    return FALSE;
  }
  fileBase.SetFile(nullptr);
  if (!ok) {
    // A write the system refused is the file's failure; a sink that refused has said why.
    if (buf.Failed()) ReportFileFailure(path, buf.GetErrno());
    return FALSE;
  }
  // Reached only when the whole text was written and flushed without error. A failed commit is
  // reported with the writer's own errno, not the buffer's.
  if (!file.Commit()) {
    ReportFileFailure(path, file.GetErrno());
    return FALSE;
  }
  return TRUE;
}
