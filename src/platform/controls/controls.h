#pragma once
// The on-screen controls kit: a floating movement stick and a look pad,
// built on the UI's pointer events.

#include "platform/controls/drag_pad.h"
#include "platform/controls/floating_joystick.h"
