// The material list of the program's dialogs, the same kind of control as the section list:
// the model's materials by name in key order, narrowed to one material type when one is set.
#pragma once

#include "platform/ui/cobxsect.h"

class CCobxMatl : public CCobxSect {
 public:
  // Material types: 0 every material, 1 concrete, 2 steel.
  static constexpr int kMatlAll = 0;
  static constexpr int kMatlSteel = 2;

  using CCobxSect::CCobxSect;

  void SetMatlType(int nType) { m_nMatlType = nType; }
  int GetMatlType() const { return m_nMatlType; }
  // The kind letter of a material record that belongs to the type ("" for every kind).
  static const char* GetKindOfType(int nType);

 protected:
  void Load(const DB_CDataBase* pDB, std::vector<std::pair<UINT, std::string>>& items) const override;

 private:
  int m_nMatlType = kMatlAll;
};
