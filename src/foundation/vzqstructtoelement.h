// The record writer of the foundation exchange file: turns one filled record into its "Pair"
// element (docs/exchange-files.md, "The foundation file"). A "Pair" holds "Key" ("xsi:type" the
// key type, one leaf "Value" with the key) and "Value" ("xsi:type" the record type) with the
// record's leaves in order, then its nested elements in order.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/base/types.h"
#include "platform/base/xmlelements.h"
#include "src/neutral/hqvmaterialsection.h"
#include "src/neutral/hqvstructtoelement.h"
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

 private:
  CFileBase* m_pFile;
  // The section's ends, stiffness and design elements are written as in the neutral file.
  CHQV_StructToElement m_neutral;
};
