// What the member-type commands share with the pressure command.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CCommandHelper;
class DB_CDataBase;

// The text with its "%d" replaced by the member number.
std::string FormatMembNo(const std::string& text, UINT nNo);
// TRUE when the ground-load (soil and water pressure) option of the model is on.
BOOL IsGroundLoadOn(DB_CDataBase* pDB);
// The step machine of BR (175), CR (183), HS (196), RF (200), TR (182), TP (202) and CCW (203)
// on the interpreter's key array.
int RunMembTypeCommand(CCommandHelper& h, UINT nID, const std::string* text, std::vector<UINT>& keys);
