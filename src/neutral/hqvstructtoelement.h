// The record writer of the building neutral file: turns one filled record into its "Pair"
// element (docs/exchange-files.md, "Records"). The record writers of the tables are built on
// the frame and the makers here. The definitions are split by record family: the frame and the
// makers here, the model records in hqvstructtoelementmodel.cpp, the groups in
// hqvstructtoelementgroup.cpp, the material and section in hqvstructtoelementsection.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "hqvdesignrecords.h"
#include "hqvgrouprecords.h"
#include "hqvmaterialsection.h"
#include "hqvmodelrecords.h"
#include "hqvrebar.h"
#include "hqvrecordlayout.h"
#include "platform/base/numformat.h"
#include "platform/base/types.h"
#include "platform/base/xmlelements.h"

class CDBDoc;
class CMDBCtrl;
class CClassStor;
class CFileBase;

class CHQV_StructToElement {
 public:
  // pFile (borrowed) is the sink every element is created on; the current document, its
  // database control and the model's story table are taken now.
  explicit CHQV_StructToElement(CFileBase* pFile);
  virtual ~CHQV_StructToElement();
  CHQV_StructToElement(const CHQV_StructToElement&) = delete;
  CHQV_StructToElement& operator=(const CHQV_StructToElement&) = delete;

  CFileBase* GetFile() const { return m_pFile; }
  CDBDoc* GetDocument() const { return m_pDoc; }
  CClassStor* GetClassStor() const { return m_pClassStor; }

  // The record frame. The element of a record's "Value": name "Value", "xsi:type" = "S_" kind
  // "_D", no text; the writer adds the record's field elements to it.
  static T_ELEMS_XML MakeValueElems(const std::string& strKind);
  // The "Pair" of a record: "Key" ("xsi:type" = "S_" kind "_K", one field element "Value" with
  // the key in "%d"), then pValue (whose element MakeValueElems began).
  std::unique_ptr<CXmlElements> MakeRecordPair(const std::string& strKind, UINT nKey,
                                               std::unique_ptr<CXmlElements> pValue) const;
  // The "Pair" of a record whose layout row gives its elements: "Key" as MakeRecordPair with
  // strKeyKind and the key text, "Value" of strValueKind holding the cells in order (field
  // elements as leaves, nested elements and lists as children).
  std::unique_ptr<CXmlElements> MakeLayoutPair(const std::string& strKeyKind, const std::string& strKeyText,
                                               const std::string& strValueKind,
                                               const std::vector<T_HQV_CELL>& cells) const;
  template <class R>
  std::unique_ptr<CXmlElements> MakeLayoutPair(const std::string& strKind, UINT nKey, const R& rec,
                                               std::span<const T_HQV_COLUMN<R>> row) const {
    return MakeLayoutPair(strKind, FormatD(static_cast<std::uint32_t>(nKey)), strKind, ReadHqvCells(rec, row));
  }

  // The ModelDB records. Each returns the record's new "Pair", which the caller takes.
  std::unique_ptr<CXmlElements> BuildingInfoToElement(const S_BuildingInfo_D& rec) const;  // "Key" 1
  // "Key" holds the story's place in the story order (CClassStor::GetSeq), not the key; 0
  // without a model.
  std::unique_ptr<CXmlElements> StoryToElement(S_Story_K nKey, const S_Story_D& rec) const;
  std::unique_ptr<CXmlElements> NodeToElement(S_Node_K nKey, const S_Node_D& rec) const;
  std::unique_ptr<CXmlElements> ElementToElement(S_Element_K nKey, const S_Element_D& rec) const;
  std::unique_ptr<CXmlElements> BeamToElement(S_Beam_K nKey, const S_Beam_D& rec) const;
  std::unique_ptr<CXmlElements> ColumnToElement(S_Column_K nKey, const S_Column_D& rec) const;
  std::unique_ptr<CXmlElements> BraceToElement(S_Brace_K nKey, const S_Brace_D& rec) const;
  std::unique_ptr<CXmlElements> WallToElement(S_Wall_K nKey, const S_Wall_D& rec) const;
  std::unique_ptr<CXmlElements> SlabToElement(S_Slab_K nKey, const S_Slab_D& rec) const;
  std::unique_ptr<CXmlElements> StairToElement(S_Stair_K nKey, const S_Stair_D& rec) const;
  std::unique_ptr<CXmlElements> SlabOpenToElement(S_SlabOpen_K nKey, const S_SlabOpen_D& rec) const;
  std::unique_ptr<CXmlElements> IsoFootToElement(S_IsoFoot_K nKey, const S_IsoFoot_D& rec) const;
  std::unique_ptr<CXmlElements> MatFootToElement(S_MatFoot_K nKey, const S_MatFoot_D& rec) const;
  std::unique_ptr<CXmlElements> LineFootToElement(S_LineFoot_K nKey, const S_LineFoot_D& rec) const;
  std::unique_ptr<CXmlElements> PileFootToElement(S_PileFoot_K nKey, const S_PileFoot_D& rec) const;
  std::unique_ptr<CXmlElements> PedestalToElement(S_Pedestal_K nKey, const S_Pedestal_D& rec) const;
  // The six texts only: the reals, the flag and the last two texts are not written.
  std::unique_ptr<CXmlElements> MaterialToElement(S_Material_K nKey, const S_Material_D& rec) const;
  std::unique_ptr<CXmlElements> SectionToElement(S_Section_K nKey, const S_Section_D& rec) const;

  // The DesignDB group records: "Key" of type "S_Group_K" or "S_SubGroup_K".
  std::unique_ptr<CXmlElements> BeamGroupToElement(S_Group_K nKey, const S_BeamGroup_D& rec) const;
  std::unique_ptr<CXmlElements> ColumnGroupToElement(S_Group_K nKey, const S_ColumnGroup_D& rec) const;
  std::unique_ptr<CXmlElements> BraceGroupToElement(S_Group_K nKey, const S_BraceGroup_D& rec) const;
  std::unique_ptr<CXmlElements> SlabGroupToElement(S_Group_K nKey, const S_SlabGroup_D& rec) const;
  std::unique_ptr<CXmlElements> WallGroupToElement(S_Group_K nKey, const S_WallGroup_D& rec) const;
  std::unique_ptr<CXmlElements> StairGroupToElement(S_Group_K nKey, const S_StairGroup_D& rec) const;
  std::unique_ptr<CXmlElements> IsoFootGroupToElement(S_Group_K nKey, const S_IsoFootGroup_D& rec) const;
  std::unique_ptr<CXmlElements> LineFootGroupToElement(S_Group_K nKey, const S_LineFootGroup_D& rec) const;
  std::unique_ptr<CXmlElements> PileFootGroupToElement(S_Group_K nKey, const S_PileFootGroup_D& rec) const;
  std::unique_ptr<CXmlElements> BeamSubGroupToElement(S_SubGroup_K nKey, const S_BeamSubGroup_D& rec) const;
  std::unique_ptr<CXmlElements> ColumnSubGroupToElement(S_SubGroup_K nKey, const S_ColumnSubGroup_D& rec) const;
  std::unique_ptr<CXmlElements> BraceSubGroupToElement(S_SubGroup_K nKey, const S_BraceSubGroup_D& rec) const;
  std::unique_ptr<CXmlElements> SlabSubGroupToElement(S_SubGroup_K nKey, const S_SlabSubGroup_D& rec) const;
  std::unique_ptr<CXmlElements> WallSubGroupToElement(S_SubGroup_K nKey, const S_WallSubGroup_D& rec) const;

  // The DesignDB design records: "Key" of type "S_" kind "_K" with the key, "Value" of type
  // "S_" kind "_D" with the field elements, then the nested elements (hqvstructtoelementdesign.cpp).
  std::unique_ptr<CXmlElements> DesignCodeToElement(UINT nKey, const S_DesignCode_D& rec) const;
  std::unique_ptr<CXmlElements> RcDesignBeamToElement(UINT nKey, const S_RcDesignBeam_D& rec) const;
  // bBrace: the kind "RcDesignBrace" in place of "RcDesignColumn".
  std::unique_ptr<CXmlElements> RcDesignColumnToElement(UINT nKey, const S_RcDesignColumn_D& rec,
                                                        bool bBrace = false) const;
  std::unique_ptr<CXmlElements> RcDesignBraceToElement(UINT nKey, const S_RcDesignColumn_D& rec) const {
    return RcDesignColumnToElement(nKey, rec, true);
  }
  // "EndRebar" is always an empty bar: the wall record holds none.
  std::unique_ptr<CXmlElements> RcDesignWallToElement(UINT nKey, const S_RcDesignWall_D& rec) const;
  std::unique_ptr<CXmlElements> RcDesignFlatSlabToElement(UINT nKey, const S_RcDesignFlatSlab_D& rec) const;
  std::unique_ptr<CXmlElements> RcDesignMatFootToElement(UINT nKey, const S_RcDesignFlatSlab_D& rec) const;
  std::unique_ptr<CXmlElements> RcDesignFlatSlabPartToElement(UINT nKey, const S_RcDesignFlatSlabPart_D& rec) const;
  std::unique_ptr<CXmlElements> RcDesignMatFootPartToElement(UINT nKey, const S_RcDesignFlatSlabPart_D& rec) const;
  std::unique_ptr<CXmlElements> RcDesignIsoFootToElement(UINT nKey, const S_RcDesignIsoFoot_D& rec) const;
  std::unique_ptr<CXmlElements> RcDesignLineFootToElement(UINT nKey, const S_RcDesignIsoFoot_D& rec) const;
  std::unique_ptr<CXmlElements> RcDesignPileFootToElement(UINT nKey, const S_RcDesignIsoFoot_D& rec) const;
  std::unique_ptr<CXmlElements> RcDesignRahmenSlabToElement(UINT nKey, const S_RcDesignRahmenSlab_D& rec) const;
  std::unique_ptr<CXmlElements> RcDesignStairToElement(UINT nKey, const S_RcDesignRahmenSlab_D& rec) const;

  // Field elements (leaves), the value as the format of its kind.
  static void AddTextField(T_ELEMS_XML& elems, const std::string& strName, const std::string& strText);
  static void AddIntField(T_ELEMS_XML& elems, const std::string& strName, int nValue);
  static void AddUIntField(T_ELEMS_XML& elems, const std::string& strName, UINT nValue);
  static void AddDoubleField(T_ELEMS_XML& elems, const std::string& strName, double dValue);
  // A yes/no: "true" when nonzero, else "false".
  static void AddBoolField(T_ELEMS_XML& elems, const std::string& strName, int bValue);
  static const char* BoolText(int bValue) { return bValue ? "true" : "false"; }

  // Nested elements: a node with a name and a text (empty: none).
  std::unique_ptr<CXmlElements> MakeElement(const std::string& strName, const std::string& strText = {}) const;
  // "unsignedInt" with the value in "%d"; "double" with the value in "%g".
  std::unique_ptr<CXmlElements> MakeUIntElement(UINT nValue) const;
  std::unique_ptr<CXmlElements> MakeDoubleElement(double dValue) const;
  // A list: a node named after it with one item a value, in order; empty without values.
  std::unique_ptr<CXmlElements> MakeUIntListElement(const std::string& strName, const std::vector<UINT>& values) const;
  std::unique_ptr<CXmlElements> MakeDoubleListElement(const std::string& strName,
                                                      const std::vector<double>& values) const;

  // Rebar groups, appended to pParent in this order: "RebarName", "Number"; "RebarName",
  // "Space"; "RebarName", "Number", "Space" (both of the last two).
  void AddRebarNumberElements(const S_REBAR_NUMBERTYPE_D& rebar, CXmlElements* pParent) const;
  void AddRebarSpaceElements(const S_REBAR_SPACETYPE_D& rebar, CXmlElements* pParent) const;
  void AddRebarElements(const S_REBAR_NUMSPACETYPE_D& rebar, CXmlElements* pParent) const;
  void AddStirrupElements(const S_REBAR_STIRRUPTYPE_D& rebar, CXmlElements* pParent) const;

  // The end, stiffness and design elements of a section, which the foundation exchange file
  // writes alike.
  std::unique_ptr<CXmlElements> MakeSectionEndElement(const std::string& strName, const S_SectionEnd_D& end) const;
  std::unique_ptr<CXmlElements> MakeStiffnessElement(const S_SectionStiffness_D& stiff) const;
  std::unique_ptr<CXmlElements> MakeDesignElement(const std::array<double, S_Section_D::kDesignCount>& design) const;
  // A nested element holding one "double" field element a value.
  std::unique_ptr<CXmlElements> MakeDoubleGroupElement(const std::string& strName,
                                                       std::span<const double> values) const;

 private:
  // The design writers' shared pieces.
  std::unique_ptr<CXmlElements> MakeValueNode(const T_ELEMS_XML& elems) const;
  std::unique_ptr<CXmlElements> FlatSlabToElement(const char* szKind, const char* szKeyName, UINT nKey,
                                                  const S_RcDesignFlatSlab_D& rec) const;
  std::unique_ptr<CXmlElements> FlatSlabPartToElement(const char* szKind, UINT nKey,
                                                      const S_RcDesignFlatSlabPart_D& rec) const;
  std::unique_ptr<CXmlElements> FootToElement(const char* szKind, const char* szName1, const char* szName2, UINT nKey,
                                              const S_RcDesignIsoFoot_D& rec) const;
  std::unique_ptr<CXmlElements> RahmenSlabToElement(const char* szKind, UINT nKey,
                                                    const S_RcDesignRahmenSlab_D& rec) const;

  CFileBase* m_pFile;
  CDBDoc* m_pDoc;
  CMDBCtrl* m_pMDBCtrl;
  CClassStor* m_pClassStor;
};
