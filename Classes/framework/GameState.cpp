#include "GameState.h"

// Screens keep every behaviour inline; this file only anchors the class in the library.
