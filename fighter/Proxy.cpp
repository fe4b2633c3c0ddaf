/*
 * Drives the melee hit box; isDamage follows the request even when the box is gone.
 */
#include "fighter/Proxy.h"

#include "engine/core/GameObject.h"

void Proxy::ShowDamage(bool isShow) {
  isDamage = isShow;
  if (engine::GameObject* box = damageObj.Get()) box->SetActive(isShow);
}

void Proxy::ConfigureCombatLayer(int layer) {
  if (engine::GameObject* box = damageObj.Get()) box->SetLayer(layer);
}
