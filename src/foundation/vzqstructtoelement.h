// The record writer of the foundation exchange file: turns one filled record into its "Pair"
// element (docs/exchange-files.md, "The foundation file"). A "Pair" holds "Key" ("xsi:type" the
// key type, one leaf "Value" with the key) and "Value" ("xsi:type" the record type) with the
// record's leaves in order, then its nested elements in order.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/xmlelements.h"
#include "src/neutral/hqvmaterialsection.h"
#include "src/neutral/hqvstructtoelement.h"
#include "vzqdesignrecords.h"
#include "vzqloadrecords.h"
#include "vzqmemberrecords.h"
#include "vzqmodelrecords.h"

class CFileBase;

class CVZQ_StructToElement {
 public:
  // pFile (borrowed) is the sink every element is created on.
  explicit CVZQ_StructToElement(CFileBase* pFile);
  virtual ~CVZQ_StructToElement();
  CVZQ_StructToElement(const CVZQ_StructToElement&) = delete;
  CVZQ_StructToElement& operator=(const CVZQ_StructToElement&) = delete;

  CFileBase* GetFile() const { return m_pFile; }

  // A key reference: a node named after the key type holding one leaf "Value", the key in "%d".
  std::unique_ptr<CXmlElements> MakeKeyRefElement(const std::string& strKeyType, UINT nKey) const;
  // The "Pair" of a record: "Key" of strKeyType with the key's leaf "Value", then pValue.
  std::unique_ptr<CXmlElements> MakePair(const std::string& strKeyType, UINT nKey,
                                         std::unique_ptr<CXmlElements> pValue) const;
  // The element of a record's "Value": "xsi:type" = strRecordType; the writer adds its leaves.
  static T_ELEMS_XML MakeValueElems(const std::string& strRecordType);
  // A node of the element (a copy).
  std::unique_ptr<CXmlElements> MakeNode(const T_ELEMS_XML& elems) const;

  // Leaves: integers "%d" of the 32 bits, reals "%g", texts as stored.
  static void AddIntLeaf(T_ELEMS_XML& elems, const std::string& strName, int nValue);
  static void AddDoubleLeaf(T_ELEMS_XML& elems, const std::string& strName, double dValue);
  static void AddTextLeaf(T_ELEMS_XML& elems, const std::string& strName, const std::string& strText);
  // A nested node named strName with one leaf "double" a value.
  std::unique_ptr<CXmlElements> MakeDoubleRunElement(const std::string& strName, std::span<const double> values) const;

  // How a record names another record. A load names its member and its load case by a leaf
  // holding the key ("%d"); a member points to its nodes, section, thickness and material
  // through key references: a node named after the field holding one key reference, or one a
  // key of a list, in order (empty for an empty list).
  static void AddKeyLeaf(T_ELEMS_XML& elems, const std::string& strName, UINT nKey);
  std::unique_ptr<CXmlElements> MakeKeyRefField(const std::string& strField, const std::string& strKeyType,
                                                UINT nKey) const;
  std::unique_ptr<CXmlElements> MakeKeyRefListField(const std::string& strField, const std::string& strKeyType,
                                                    const std::vector<UINT>& keys) const;

  // The model records. Each returns the record's new "Pair", which the caller takes.
  std::unique_ptr<CXmlElements> MakeSectionPair(UINT nKey, const S_Section_D& rec) const;
  // Written as "S_DesignMaterial_K" and "S_DesignMaterial_D".
  std::unique_ptr<CXmlElements> MakeDesignMaterialPair(UINT nKey, const S_Material_D& rec) const;
  std::unique_ptr<CXmlElements> MakeThicknessPair(UINT nKey, const vzq::S_Thickness_D& rec) const;
  std::unique_ptr<CXmlElements> MakeNodePair(UINT nKey, const vzq::S_Node_D& rec) const;
  std::unique_ptr<CXmlElements> MakeGridLinePair(UINT nKey, const vzq::S_GridLine_D& rec) const;
  std::unique_ptr<CXmlElements> MakeDummyPointPair(UINT nKey, const vzq::S_DummyPoint_D& rec) const;
  std::unique_ptr<CXmlElements> MakeDummyLinePair(UINT nKey, const vzq::S_DummyLine_D& rec) const;
  // The single records: their "Key" always holds 1.
  std::unique_ptr<CXmlElements> MakeProjectInfoPair(const vzq::S_ProjectInfo_D& rec) const;
  std::unique_ptr<CXmlElements> MakeUnitFlagPair(const vzq::S_UnitFlag_D& rec) const;
  std::unique_ptr<CXmlElements> MakeParameterPair(const vzq::S_Parameter_D& rec) const;

  // The members. A curved beam or wall ("Curve" non-zero, written 1) adds its arc's centre and
  // radius; a straight one writes neither, whatever the record holds.
  std::unique_ptr<CXmlElements> MakeBeamPair(vzq::S_Beam_K nKey, const vzq::S_Beam_D& rec) const;
  std::unique_ptr<CXmlElements> MakeColumnPair(vzq::S_Column_K nKey, const vzq::S_Column_D& rec) const;
  std::unique_ptr<CXmlElements> MakeWallPair(vzq::S_Wall_K nKey, const vzq::S_Wall_D& rec) const;
  std::unique_ptr<CXmlElements> MakeCurvInfoPair(vzq::S_CurvInfo_K nKey, const vzq::S_CurvInfo_D& rec) const;

  // The loads. A wall load writes one "Forces" a distribution point that has both its place and
  // its force, then an empty "ForceList".
  std::unique_ptr<CXmlElements> MakeLoadCasePair(vzq::S_LoadCase_K nKey, const vzq::S_LoadCase_D& rec) const;
  std::unique_ptr<CXmlElements> MakeLoadGroupPair(vzq::S_LoadGroup_K nKey, const vzq::S_LoadGroup_D& rec) const;
  std::unique_ptr<CXmlElements> MakeColumnLoadPair(vzq::S_ColumnLoad_K nKey, const vzq::S_ColumnLoad_D& rec) const;
  std::unique_ptr<CXmlElements> MakeCSColumnLoadPair(vzq::S_CSColumnLoad_K nKey,
                                                     const vzq::S_CSColumnLoad_D& rec) const;
  std::unique_ptr<CXmlElements> MakeWallLoadPair(vzq::S_WallLoad_K nKey, const vzq::S_WallLoad_D& rec) const;
  std::unique_ptr<CXmlElements> MakeCSWallLoadPair(vzq::S_CSWallLoad_K nKey, const vzq::S_CSWallLoad_D& rec) const;

  // The concrete designs, keyed by their member: "S_Column_K" and "S_RcDesignColumn_D", or with
  // bBrace "S_Brace_K" and "S_RcDesignBrace_D" (nothing else differs); "S_Wall_K" and
  // "S_RcDesignWall_D".
  std::unique_ptr<CXmlElements> MakeRcDesignColumnPair(UINT nKey, const vzq::S_RcDesignColumn_D& rec,
                                                       BOOL bBrace = FALSE) const;
  std::unique_ptr<CXmlElements> MakeRcDesignBracePair(UINT nKey, const vzq::S_RcDesignBrace_D& rec) const;
  std::unique_ptr<CXmlElements> MakeRcDesignWallPair(UINT nKey, const vzq::S_RcDesignWall_D& rec) const;

 private:
  CFileBase* m_pFile;
  // The section's ends, stiffness and design elements are written as in the neutral file.
  CHQV_StructToElement m_neutral;
};
