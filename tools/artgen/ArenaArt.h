#pragma once
// The arena's placeholder art: the effects the fighter plays (dust, guard, hit sparks,
// explosions, the aura's dust and spark), the specials' bodies, with a controller per animated
// piece and the effect lists that name them.

namespace artgen {

void ArenaArt();

}  // namespace artgen
