/*
 * Keeps its own running angle, read once in Start, so rotation set elsewhere later is overwritten;
 * 0.02 s adds 2 degrees.
 */
#include "fighter/look/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void Rotate::Start() {
  angle = transform()->eulerAngles();
}

void Rotate::Update() {
  angle.y += 100 * gameObject()->world().time().deltaTime;
  transform()->SetEulerAngles(angle);
}
