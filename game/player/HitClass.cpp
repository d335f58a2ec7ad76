#include "game/player/HitClass.h"

int32_t attackHitClass(const std::string& source) { return source == "super" ? kHitClassSuper : kHitClassDefault; }
