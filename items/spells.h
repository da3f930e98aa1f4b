#pragma once
// The heal spell of the scrolls and the return spell, cast with keys 1, 2
// and c.

#include "game/continuation.h"
#include "game/game.h"

// Keys "1" and "2" (the key is in last_key).
Next cast_direct(Game& game);
// Key "c": asks for the spell, or lists both.
Next cast_spell(Game& game);
// The return spell itself: back to the start of the first map, at once.
// Mystery tiles cast it too.
Next cast_return(Game& game);
