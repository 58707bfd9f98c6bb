// The record writer of the building neutral file: turns one filled record into its "Pair"
// element (docs/exchange-files.md, "Records"). The record writers of the tables are built on
// the frame and the makers here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hqvrebar.h"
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

 private:
  CFileBase* m_pFile;
  CDBDoc* m_pDoc;
  CMDBCtrl* m_pMDBCtrl;
  CClassStor* m_pClassStor;
};
