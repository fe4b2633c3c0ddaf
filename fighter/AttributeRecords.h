#pragma once
// The attribute totals of a fighter's current form and an unused bonus record.

#include <algorithm>

// Computed by the set-up on every form change: the power of the fighter's specials and the
// defence used when it is hit.
struct AttributesTotal {
  float totalDamage = 0;
  float totalDefense = 0;
  float totalKi = 0;
  float totalKiBlastDamage = 0;
};

// Bonus values, with their beast counterparts; nothing in a match creates or reads one.
struct AttributesAdicional {
  float adicionalDamage = 0, adicionalDefense = 0, adicionalKi = 0, adicionalKiBlast = 0,
        adicionalSpeed = 0, adicionalEspecialSpeed = 0;
  float adicionalDamageBeast = 0, adicionalDefenseBeast = 0, adicionalEnergyBeast = 0,
        adicionalKiBlastBeast = 0, adicionalSpeedBeast = 0, adicionalEspecialSpeedBeast = 0;

  AttributesAdicional() = default;
  AttributesAdicional(float damage, float defense, float ki, float kiBlast, float speed,
                      float especialSpeed)
      : adicionalDamage(damage),
        adicionalDefense(defense),
        adicionalKi(ki),
        adicionalKiBlast(kiBlast),
        adicionalSpeed(speed),
        adicionalEspecialSpeed(especialSpeed) {}

  float AdicionalDamageBeast() const { return adicionalDamageBeast; }
  float AdicionalDefenseBeast() const { return adicionalDefenseBeast; }
  float AdicionalEnergyBeast() const { return adicionalEnergyBeast; }
  float AdicionalKiBlastBeast() const { return adicionalKiBlastBeast; }
  float AdicionalSpeedBeast() const { return adicionalSpeedBeast; }
  float AdicionalEspecialSpeedBeast() const { return adicionalEspecialSpeedBeast; }

  // Caps damage, defence, ki and ki-blast at 2; the excess moves to the beast value.
  void UpdateProperties() {
    auto cap = [](float& value, float& beast) {
      beast += std::max(value - 2.f, 0.f);
      value = std::min(value, 2.f);
    };
    cap(adicionalDamage, adicionalDamageBeast);
    cap(adicionalDefense, adicionalDefenseBeast);
    cap(adicionalKi, adicionalEnergyBeast);
    cap(adicionalKiBlast, adicionalKiBlastBeast);
  }
};
