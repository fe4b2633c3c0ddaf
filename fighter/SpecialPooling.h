#pragma once
// The arena's pool of special-attack objects. (A first form: it holds none yet.)

#include "engine/core/Component.h"

class SpecialPooling : public engine::Component {};
