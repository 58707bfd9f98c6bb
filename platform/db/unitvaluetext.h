// The text of a value in an edit with a unit: how a held value is shown and how a typed text is
// read. Unit type 0 is a plain number; unit type 2 is a length, held in the current length
// unit and shown and typed in the model length unit. Other unit types are plain numbers.
// Numbers are written and read in the C locale.
#pragma once

#include <string>

#include "platform/base/types.h"

class CUnitValueText {
 public:
  static constexpr int kUnitNone = 0;
  static constexpr int kUnitLength = 2;

  // The held value as the edit shows it.
  static std::string Format(int nUnitType, double dValue);
  // The typed text (blanks around it allowed) as a held value; FALSE when it is not one number.
  static BOOL Parse(int nUnitType, const std::string& text, double& dValue);
  // A whole number, blanks around it allowed; FALSE for anything else.
  static BOOL ParseInt(const std::string& text, int& nValue);
  // The unit shown beside the edit: the model length unit for a length, else empty.
  static std::string GetUnitText(int nUnitType);
};
