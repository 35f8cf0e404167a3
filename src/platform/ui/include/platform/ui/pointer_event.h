// The argument of the pointer hooks (Component::onPointerDown, onPointerUp, onPointerClick): the
// input area's pointer change of this frame. Its fields:
//   pointerId  a finger id (>= 0, stable while the finger is down), or for the mouse -1 - button
//              (-1 left, -2 right, -3 middle)
//   phase      Down, Move or Up (a click carries the Up that completed it)
//   position   screen pixels from the bottom-left corner
// Game code that overrides a pointer hook includes this header.
#pragma once

#include "platform/input/pointer.h"
