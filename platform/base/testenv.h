// Test-environment switches and product information.
//
// Switches are kept in "testenv.json" in the program's configuration folder (an object of
// name -> text); tests set them in memory with CTestEnvMgr::Set.
#pragma once

#include <filesystem>
#include <string>

class CTestEnvMgr {
 public:
  // TRUE when the switch's text is "yes" (case-insensitive).
  static bool IsTestEnvYes(const std::string& name);
  // TRUE when the switch's text equals value (case-insensitive).
  static bool IsTestEnvST(const std::string& name, const std::string& value);

  // Sets a switch for this process (empty value removes it); wins over the file.
  static void Set(const std::string& name, const std::string& value);
  // Forgets the in-process values and the cached file.
  static void Reset();
};

class CProduct {
 public:
  // The switch's text, empty when not set.
  static std::string GetTestEnvValue(const std::string& name);
  // The folder of the running program, ending in '/'.
  static std::string GetProgramPath();
  // The full path of the running program.
  static std::filesystem::path GetProgramFile();
  // Tests may point the program folder elsewhere (empty restores the real one).
  static void SetProgramPathForTest(const std::filesystem::path& folder);
  // The program's configuration folder: $XDG_CONFIG_HOME/calyra, else ~/.config/calyra.
  static std::filesystem::path GetConfigFolder();
};
