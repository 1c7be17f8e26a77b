#pragma once
// The study feature's one registration: its screens (the study-material home). It stores nothing
// on the device yet.
void registerStudyModule();
