// The text model importer: reads a text model (".kxf", lengths in metres) or a model and command
// file (".wyk", millimetres, with its "*COMMAND" lines) into a modelling database as one step.
// The grammars are in docs/text-model.md. A malformed record fails the whole import with one
// line naming the file and the line, and the model stays as it was.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "textmodellexer.h"

class DB_CDataBase;

enum class ETextGrammar { Kxf, Wyk };

class CKxfImport {
 public:
  // Types one line into the command line (an empty line is Enter).
  using CommandSink = std::function<void(const std::string& line)>;

  explicit CKxfImport(DB_CDataBase* pDB, ETextGrammar grammar = ETextGrammar::Kxf);

  // The name that the message lines give the text (its file); "text" by default.
  void SetSourceName(const std::string& name) { m_strSource = name; }
  // Where the "*COMMAND" lines go; without one they are not typed.
  void SetCommandSink(CommandSink fn) { m_sink = std::move(fn); }

  // Reads the text into the database as one undo step (the "*COMMAND" lines typed inside it).
  // FALSE, the database as before and one error line in the message window, for a malformed
  // record or an unknown member type. nFlags is carried for the callers and reads nothing.
  BOOL Execute(const std::string& text, UINT nFlags = 0);
  // The reason of the last failure, as written to the message window.
  const std::string& GetError() const { return m_strError; }

  // The section keywords of a grammar, in the order an export writes them.
  static std::vector<std::string> GetSectionNames(ETextGrammar grammar);

 private:
  struct Fail {
    int nLine;
    std::string reason;
  };
  class Cursor;

  void ReadSection(const T_TEXT_SECTION& sec);
  void ReadStory(Cursor& c);
  void ReadMaterial(Cursor& c);
  void ReadSection(Cursor& c);
  void ReadThickness(Cursor& c);
  void ReadPoint(Cursor& c);
  void ReadMember(Cursor& c);
  void ReadOpeningType(Cursor& c);
  void ReadOpening(Cursor& c);

  UINT StoryByName(const std::string& name);
  // The database key of a file key of a table read so far, or the key itself when the model has it.
  UINT MapKey(UINT nClassID, UINT nFileKey, int nLine, bool bZeroAllowed);
  // A free key for a record of the file: its own when free, else a new one.
  UINT TakeKey(UINT nClassID, UINT nFileKey);
  // Adds a property record of the file, unless the model holds an equal one under its key,
  // which the file's records then name (a new model's default materials, sections, ...).
  template <class TABLE, class REC>
  UINT AddOrReuse(UINT nFileKey, const REC& rec);

  DB_CDataBase* m_pDB;
  ETextGrammar m_grammar;
  std::string m_strSource = "text";
  CommandSink m_sink;
  std::string m_strError;
  CTextUnitScale m_len;
  CTextUnitScale m_press;
  CTextUnitScale m_weight;
  std::map<UINT, std::map<UINT, UINT>> m_keys;  // class id -> file key -> database key
};
