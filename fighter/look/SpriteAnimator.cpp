/*
 * Finds frame sets by type and shows them on sprite renderers. SpriteAnimator.Play sets the chosen
 * idle set on each component, then starts Playing, which steps the looping components together on
 * one shared timer. Components keep plain pointers into the animation object, so that object must
 * outlive them and its lists must not change while they play.
 */
#include "fighter/look/SpriteAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// Here index is a position in the list, whereas AnimationComponent::GetAnimation matches it
// against each id.
const CustomAnimation* CustomAnimationData::GetData(int index) const {
  return index >= 0 && size_t(index) < data.size() ? &data[size_t(index)] : nullptr;
}

int CustomAnimationObject::GetDataCount(AnimationType type) const {
  const size_t i = size_t(type);
  return i < data.size() ? int(data[i].data.size()) : 0;
}

const CustomAnimation* CustomAnimationObject::GetAnimation(AnimationType type, int index) const {
  const size_t i = size_t(type);
  return i < data.size() ? data[i].GetData(index) : nullptr;
}

const CustomAnimation* AnimationComponent::GetAnimation(AnimationType kind, int index) const {
  if (!animationObject) return nullptr;
  const size_t i = size_t(kind);
  if (i >= animationObject->data.size()) return nullptr;
  for (const CustomAnimation& a : animationObject->data[i].data)
    if (a.id == index) return &a;
  return nullptr;
}

void AnimationComponent::Configure(const CustomAnimation* animation) {
  currentAnimation = animation;
  // Without an animation the previous loop setting stays.
  if (animation) loop = animation->loop;
}

void AnimationComponent::SetAnimation(AnimationType kind, int index) {
  // Reset before drawing, so the new set starts at its first frame. If no set matches, the sprite
  // already shown stays.
  currentFrame = 0;
  Configure(GetAnimation(kind, index));
  UpdateRenderer();
}

void AnimationComponent::UpdateRenderer() {
  engine::SpriteRenderer* r = sprRenderer.Get();
  if (!r || !currentAnimation || currentAnimation->frames.empty()) return;
  // Holds the frame within the list: with 4 frames, -1 shows frame 0 and 9 shows frame 3.
  const size_t frame =
      std::min(size_t(std::max(currentFrame, 0)), currentAnimation->frames.size() - 1);
  r->SetSprite(
      gameObject()->world().resources().Load<engine::Sprite>(currentAnimation->frames[frame]));
}

void AnimationComponent::NextFrame() {
  const int count = currentAnimation ? int(currentAnimation->frames.size()) : 0;
  if (count == 0) return;
  if (currentFrame + 1 < count)
    ++currentFrame;
  else if (loop)
    currentFrame = 0;
}

void SpriteAnimator::SetAnimation(AnimationType type, int id) {
  for (const auto& c : rendererList)
    if (AnimationComponent* component = c.Get()) component->SetAnimation(type, id);
}

std::string SpriteAnimator::Tag() const {
  return gameObject()->transform()->root()->gameObject()->name;
}

void SpriteAnimator::Play(int startIndex) {
  SetAnimation(AnimationType::Idle, startIndex);
  playing = true;
  // OnDeath finds the routine by this tag, the root object's name, so the name and the root must
  // not change in between.
  StartRoutine(Playing(this), {}, Tag());
}

void SpriteAnimator::OnDeath() {
  // Stops whatever runs under the tag, not just Playing.
  gameObject()->world().routines().KillByTag(Tag());
}

engine::Routine SpriteAnimator::Playing(engine::Ref<SpriteAnimator> self) {
  constexpr float kFrameDelay = 1.f / 12;
  SpriteAnimator* a = self.Get();
  if (!a) co_return;
  a->playing = true;
  // A speed set before Play is lost; set it once the routine has started.
  a->speedMultiplier = 1;
  float timer = 0;
  // Without loop the routine ends at once and the first frame stays up.
  if (!a->loop) {
    a->playing = false;
    co_return;
  }
  while (true) {
    a = self.Get();
    if (!a) co_return;
    bool advanced = false;
    // Catches up after a slow frame: 0.2 s makes two steps of 1/12 s and carries about 0.033 s
    // over.
    while (timer >= kFrameDelay) {
      timer -= kFrameDelay;
      for (const auto& c : a->rendererList)
        if (AnimationComponent* component = c.Get(); component && component->loop) {
          component->NextFrame();
          component->UpdateRenderer();
        }
      advanced = true;
    }
    // Clearing loop during play takes effect after the next step, not at once.
    if (advanced && !a->loop) {
      a->playing = false;
      co_return;
    }
    timer += a->gameObject()->world().time().deltaTime * a->speedMultiplier;
    co_await engine::NextFrame{};
  }
}
