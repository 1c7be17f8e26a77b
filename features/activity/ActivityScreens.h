#pragma once
// The activity feature's one registration: its screens (the branch and the department publish
// forms and their choice screens). It stores nothing on the device.
void registerActivityModule();
