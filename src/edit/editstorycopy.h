// Story copy (SCO) and what the commands that read story names share with it.
#pragma once

#include <string>
#include <vector>

class CCommandHelper;

namespace edit {

// The story names of an answer, separated by commas or blanks.
std::vector<std::string> SplitStoryNames(const std::string& text);
// Switches the selection keywords off for a step that reads names ("AL" may name a story);
// the command's end, however it ends, switches them back to what they were.
void SuspendSelectKeywords(CCommandHelper& h);

}  // namespace edit
