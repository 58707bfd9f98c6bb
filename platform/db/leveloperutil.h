// Operations on story levels.
#pragma once

class CLevelOperUtil {
 public:
  // The level tolerance of the open model in the current length unit (1 mm by default): story
  // ranges, tops at the tracing level, vertical members.
  static double GetLevelTolerance();
};
