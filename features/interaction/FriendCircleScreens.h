#pragma once
// The screens of the friend circle that the feed and the interaction tab open, in one include for
// their openers, and their registration. Storyboard "VQFriendCircle", identifiers equal to the class
// names.
#include "features/interaction/VQFriendCircleAcceptListViewController.h"
#include "features/interaction/VQFriendCircleLikedPeopleViewController.h"
#include "features/interaction/VQFriendCircleLocationMapViewController.h"
#include "features/interaction/VQFriendCircleLocationViewController.h"
#include "features/interaction/VQFriendCirclePostDetailViewController.h"
#include "features/interaction/VQFriendCirclePublishPostViewController.h"
#include "features/interaction/VQFriendCirclePublishSolutionViewController.h"
#include "features/interaction/VQFriendCircleRecentMessageViewController.h"
#include "features/interaction/VQFriendCircleTimeLineViewController.h"

void registerFriendCircleScreens();
