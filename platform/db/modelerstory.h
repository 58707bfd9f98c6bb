// Copying nodes and members to other stories.
//
// Runs inside an open step (CModelerCore::Run); CModeler2 opens it.
#pragma once

#include "platform/base/types.h"

class CModelerCore;
struct T_CL_STORY_COPY_D;

class CModelerStory {
 public:
  explicit CModelerStory(CModelerCore& core) : m_core(core) {}

  // Copies the record's nodes and members, with their records, to every story whose plan is
  // among the target plans (an object's own story skipped): same x, y and height offsets, a
  // member's nodes of other stories kept at the same number of stories from it. A copied node
  // lands on the node already at its place; a member already there with the same type and
  // nodes is not copied again. The record's ints and options are not read. 0 when there is
  // nothing to copy or no target story.
  int CopyStory(const T_CL_STORY_COPY_D& rec);

 private:
  CModelerCore& m_core;
};
