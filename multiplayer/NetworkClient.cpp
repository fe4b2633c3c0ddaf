#include "multiplayer/NetworkClient.h"
