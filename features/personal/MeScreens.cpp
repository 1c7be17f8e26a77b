#include "features/personal/PersonalRegistration.h"

void registerMeScreens() {}
