/*
 * Stacks overlapping name plates at a fixed interval. Arrange first matches the remembered plates
 * with the fighters present, then works out every lift afresh from the unlifted bounds, and
 * finally writes the positions. The stored base positions and lifts carry over from one run to the
 * next, which keeps plates from drifting.
 */
#include "multiplayer/arena/NamePlateSpacer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/setup/PlayerComponents.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

engine::Rect Lifted(engine::Rect r, float lift) {
  r.y += lift;
  return r;
}

// World units per local unit along y under the label's parent.
float ScaleY(const engine::TextLabel& label) {
  const engine::Transform* parent = label.transform()->parent();
  const float s = parent ? std::fabs(parent->lossyScale().y) : 1.f;
  return s > 1e-4f ? s : 1.f;
}

}  // namespace

void NamePlateSpacer::Update() {
  wait_ -= gameObject()->world().time().deltaTime;
  if (wait_ > 0) return;
  wait_ = kInterval;
  Arrange();
}

void NamePlateSpacer::Arrange() {
  // The plates there are: new fighters join with their template's positions, gone ones leave.
  std::vector<Plate> plates;
  for (PlayerComponents* fighter : gameObject()->world().FindObjectsOfType<PlayerComponents>()) {
    engine::TextLabel* name = fighter->playerNameText.Get();
    if (!name || !name->gameObject()->activeInHierarchy()) continue;
    auto known = std::find_if(plates_.begin(), plates_.end(),
                              [&](const Plate& p) { return p.name.Get() == name; });
    if (known != plates_.end()) {
      // Copied with its old base and lift: reading the position again here would take a lifted
      // place for the base, and the plate would climb with each run.
      plates.push_back(*known);
      continue;
    }
    Plate p;
    p.name = name;
    p.nameBase = name->transform()->localPosition();
    if (engine::SpriteRenderer* mark = fighter->playerRankingSprite.Get()) {
      p.team = mark;
      p.teamBase = mark->transform()->localPosition();
    }
    plates.push_back(p);
  }
  plates_ = std::move(plates);

  // Each plate where its fighter puts it, lowest first; one that covers a plate already placed
  // goes just above it, until it covers none.
  std::vector<engine::Rect> base(plates_.size());
  std::vector<size_t> order(plates_.size());
  for (size_t i = 0; i < plates_.size(); ++i) {
    // WorldBounds includes the lift of the last run, so that is taken off first.
    base[i] = Lifted(plates_[i].name->WorldBounds(), -plates_[i].lift);
    order[i] = i;
  }
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return base[a].y != base[b].y ? base[a].y < base[b].y : base[a].x < base[b].x;
  });
  std::vector<size_t> placed;
  for (size_t i : order) {
    float lift = 0;
    // A lift can push the plate into one tested earlier in the pass, hence the repeats. Each lift
    // clears one placed plate for good, so placed.size() + 1 passes are enough. With a placed
    // plate from y 2.0 to 2.3 and this one at 2.1, the lift is 2.3 + 0.04 - 2.1 = 0.24.
    for (size_t round = 0; round <= placed.size(); ++round) {
      bool moved = false;
      for (size_t j : placed) {
        const engine::Rect other = Lifted(base[j], plates_[j].lift);
        if (!Overlap(Lifted(base[i], lift), other)) continue;
        lift = other.yMax() + kGap - base[i].y;
        moved = true;
      }
      if (!moved) break;
    }
    plates_[i].lift = lift;
    placed.push_back(i);
  }
  for (Plate& p : plates_) {
    // Lifts are world units, positions local: 0.24 under a parent scaled by 0.5 becomes 0.48.
    const float local = p.lift / ScaleY(*p.name);
    p.name->transform()->SetLocalPosition(p.nameBase + engine::Vector3{0, local, 0});
    if (engine::SpriteRenderer* team = p.team.Get())
      team->transform()->SetLocalPosition(p.teamBase + engine::Vector3{0, local, 0});
  }
}
