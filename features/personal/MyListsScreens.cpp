#include "features/personal/PersonalRegistration.h"

void registerMyListsScreens() {}
