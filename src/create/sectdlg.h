// The least forms of the modelling dialogs that the creation and section commands open by
// class name: a section ("CCMSectItemDlg", `CModelPropSectListDlg`, "CCMSectFounDlg"), a
// thickness ("CModelPropThikDlg", propthikdlg.h) and a crane ("CCraneGirderDlg",
// cranegirderdlg.h).
//
// Each holds a record, hands it to the one modal function as text fields (the request's
// params, numbers in the C locale), reads the fields the dialog gives back (the result's
// values; a field left out keeps its value), checks them, and on OK adds or changes the record
// in one step and makes it current. The window (src/create/ui) shows the same fields and asks
// the same check before it closes; a test answers the modal function with the fields.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/classsect.h"
#include "src/command/clcmddata.h"

using T_DLG_FIELDS = std::map<std::string, std::string>;

// Fields of a section: "key", "id", "name", "kind" (1 concrete, 2 steel), "shape", "size1" to
// "size4", "membType" and "create" (1: place members with it).
class CSectFormDlg {
 public:
  virtual ~CSectFormDlg() = default;

  // Runs the dialog; IDOK only when the section was stored.
  int DoModal();

  // The section in its fields, and the fields read into a section (FALSE for a number that
  // does not read).
  static T_DLG_FIELDS ToFields(UINT nKey, const T_SECT_D& sect, int bCreate);
  static BOOL FromFields(const T_DLG_FIELDS& fields, UINT& nKey, T_SECT_D& sect, int& bCreate);
  // What is wrong with the fields for a dialog of the class; empty when nothing.
  static std::string Validate(const T_DLG_FIELDS& fields);
  // The shapes the form offers, and the labels of the four size fields for a shape (the sizes
  // a shape does not use are labelled as unused).
  static const std::vector<std::string>& GetShapeList();
  static std::vector<std::string> GetSizeLabels(const std::string& strShape);

  UINT GetKey() const { return m_nKey; }
  const T_SECT_D& GetSect() const { return m_sect; }
  int GetCreateRequest() const { return m_bCreate; }

 protected:
  explicit CSectFormDlg(const char* szClassName) : m_szClassName(szClassName) {}
  // The key the section is stored under: m_nKey when set, else the section of the member type
  // with the same ID, else a new key.
  UINT TargetKey() const;
  // Fields of the dialog beside the section's.
  virtual void AddFields(T_DLG_FIELDS& /*fields*/) const {}

  const char* m_szClassName;
  UINT m_nKey = 0;
  T_SECT_D m_sect;
  int m_bCreate = 0;
};

// One section by its key (SECTITEM, and option N of the creation commands).
class CCMSectItemDlg : public CSectFormDlg {
 public:
  static constexpr const char* kClassName = "CCMSectItemDlg";
  // nItemKind: the member type of a new section (columns when it is no section type).
  explicit CCMSectItemDlg(int nItemKind, void* pParent = nullptr);
  // Edits the section under the key.
  void SetModifyData(UINT nKey, const T_SECT_D& sect);
  // A new section under the key, the key also being its ID.
  void SetSectID(UINT nKey);
  void GetModifyData(T_SECT_D& sect, T_SECT_ITEM_DLG_D& rec) const;

 private:
  int m_nItemKind;
};

// The model's sections (SR): the section is picked by its ID among those of its member type.
class CModelPropSectListDlg : public CSectFormDlg {
 public:
  static constexpr const char* kClassName = "CModelPropSectListDlg";
  CModelPropSectListDlg() : CSectFormDlg(kClassName) {}
  // The pending section and the record; the record's seventh field is the page it opens on.
  void SetTempSect(const T_SECT_D& sect, const T_SECT_ITEM_DLG_D& rec);
  void GetTempSect(T_SECT_D& sect, T_SECT_ITEM_DLG_D& rec) const;

 protected:
  // "page": the page it opens on.
  void AddFields(T_DLG_FIELDS& fields) const override { fields["page"] = std::to_string(m_nPage); }

 private:
  int m_nPage = 0;
};

// A new section of a foundation type (footings, pile caps, line foundations).
class CCMSectFounDlg : public CSectFormDlg {
 public:
  static constexpr const char* kClassName = "CCMSectFounDlg";
  explicit CCMSectFounDlg(int nMembType);
  // Edits the section under the key (a key that is no section keeps the new one).
  void SetModifyData(UINT nKey);
};

// Runs one of the dialogs above, of propthikdlg.h or of cranegirderdlg.h by its class name for
// a member type, as the creation commands' options open them; IDCANCEL for another name.
int RunModelPropDialog(const std::string& strClassName, int nMembType);
// The foundation section, thickness or material dialog for the record under the key, as the
// works tree opens them; a key that is no record opens a new one. IDCANCEL for another name.
int RunModelPropDialogForKey(const std::string& strClassName, UINT nKey, int nMembType);

// Field helpers shared by the forms.
namespace createdlg {
std::string Num(double v);
BOOL ReadNum(const T_DLG_FIELDS& f, const char* key, double& v);
BOOL ReadInt(const T_DLG_FIELDS& f, const char* key, int& v);
std::string Get(const T_DLG_FIELDS& f, const char* key);
// Runs the request: IDOK with the fields merged over the given ones, else IDCANCEL.
int Run(const char* szClassName, T_DLG_FIELDS& fields);
}  // namespace createdlg
