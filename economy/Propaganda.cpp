/*
 * Logs a rewarded request when the key is empty or no video is loaded.
 */
#include "economy/Propaganda.h"

#include "engine/core/Log.h"

void Propaganda::RequestRewarded(std::function<void()>) {
  if (appKey.empty() || !rewardedLoaded) engine::log::Info("no rewarded video available");
}

void Propaganda::RequestBanner(bool, bool) {}
