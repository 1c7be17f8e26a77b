#pragma once
// The personal centre's one registration: the me page and what it opens (profile, settings,
// password, my lists, drafts box, feedback).
void registerPersonalModule();
