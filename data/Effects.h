#pragma once
// The record of a visual effect shown in a match (a hit flash, dash dust, an explosion): its
// animation, life time, placement and drawing order. What plays it comes with the fighter.

#include <string>
#include <vector>

#include "data/Values.h"

struct EffectProperty {
  int id = 0;             // for network effects, its position in the network effect list
  std::string animation;  // controller path
  std::vector<std::string> animationData;  // variations (controller paths)
  bool setParent = false;                  // follows its target
  float time = 0;                          // life time, seconds
  Vec2Value offset;
  bool useDirection = false;  // mirrored by the facing
  bool inverseDirection = false;
  std::string soundEffect;  // clip path, played when the effect starts
  int orderInLayer = 6;
  bool useTimer = true;  // an effect that follows its target is disabled after `time`
  std::string sortingLayer;

  // The variation at index; "" outside the list.
  std::string GetAnimationVariation(int index) const {
    return index >= 0 && size_t(index) < animationData.size() ? animationData[size_t(index)]
                                                              : std::string();
  }
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("animation", animation);
    v("animationData", animationData);
    v("setParent", setParent);
    v("time", time);
    v("offset", offset);
    v("useDirection", useDirection);
    v("inverseDirection", inverseDirection);
    v("soundEffect", soundEffect);
    v("orderInLayer", orderInLayer);
    v("useTimer", useTimer);
    v("sortingLayer", sortingLayer);
  }
};
