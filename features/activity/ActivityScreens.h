#pragma once
// The activity feature's one registration: its screens (the branch and the department publish
// forms). It stores nothing on the device.
void registerActivityModule();
