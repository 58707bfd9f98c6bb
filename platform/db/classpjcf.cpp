/*
 * Holds the project texts, numbered from 1 for callers and from 0 in storage.
 */
#include "classpjcf.h"

const std::string& T_PJCF_D::GetText(size_t n) const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string kEmpty;
  return n >= 1 && n <= kTextCount ? strText[n - 1] : kEmpty;
}

void T_PJCF_D::Serialize(CDBArchive& ar) {
  for (std::string& s : strText) ar.Field(s);
}

DB_DEFINE_TABLE(CClassPjcf)
