/*
 * Defines the shared reference that Awake fills and Get reads.
 */
#include "economy/LojaComponents.h"

engine::Ref<LojaComponents> LojaComponents::instance;
