#include "features/interaction/VQMutuallyViewController.h"

void VQMutuallyViewController::viewDidLoad() { VQBaseViewController::viewDidLoad(); }
