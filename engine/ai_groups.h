#pragma once
// Forming the computer's groups: every computer unit belongs to the group of
// the task-force slot that made it, and a group starts in the computer's
// home zone. The table itself (Groups, TAiGroup) lives in game_state.h.

// Fills Groups from the computer's unit records (at set-up and after a load).
void BuildAiGroups();
