// Numbers typed as text: one number, two numbers, or a list of distances. Numbers are read in
// the C locale; they are separated by commas or blanks, and in a list "n@d" stands for n
// times d.
#pragma once

#include <string>
#include <vector>

class CStrParser {
 public:
  // The whole text as one finite number (a leading '+' allowed); FALSE otherwise.
  static bool GetFloatNumber(const std::string& text, double& value);
  // The text, blanks around it aside, as one whole number (a leading '+' allowed); FALSE
  // otherwise.
  static bool GetINumber(const std::string& text, int& value);
  // Exactly two numbers; FALSE otherwise.
  static bool Get2FloatNumber(const std::string& text, double& a, double& b);
  // One number or more, "n@d" repeated (n a whole number from 1); FALSE for anything else or
  // nothing. The list is replaced.
  static bool GetUEDistance(const std::string& text, std::vector<double>& values);
};
