/*
 * Holds the accepted event ids in memory and, as one JSON text, in the preference store. Loading
 * parses that text and prunes ids the configuration does not list, so the configuration must be
 * set before Init: with none, each loaded entry is dropped. Register and the property form of
 * DeRegister edit a copy of the accepted list and pass it to Change, while Load works on data
 * directly and writes it with Save.
 */
#include "economy/EventManager.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

void EventManager::Init() {
  Load();
}

void EventManager::Load() {
  std::string text = engine::World::Current().prefs().GetString("eventData");
  if (text.empty()) return;
  std::vector<EventData> loaded;
  std::string error;
  // Parsing goes into a separate list, so a failed read puts no half-read entries in data.
  if (!engine::json::FromText(text, loaded, &error, "saved eventData")) {
    lg::Error(error + "; no event registrations are kept");
    data.clear();
    Save();
    return;
  }
  data = std::move(loaded);
  static const std::vector<std::shared_ptr<BaseEventProperty>> kNone;
  const auto& listed = configuration ? configuration->EventData : kNone;
  // Going from the back keeps the indexes still to come valid: with three entries, erasing index 1
  // moves entry 2 down, but that one was already checked.
  for (size_t i = data.size(); i-- > 0;)
    if (!Contains(data[i], listed)) {
      lg::Info("the accepted event \"" + data[i].Id + "\" is no longer configured; dropped");
      DeRegister(data[i]);
      Save();
    }
}

bool EventManager::Change(std::vector<EventData> next) {
  return landing_.Save(data, std::move(next),
                       [](engine::PreferenceStore& prefs, const std::vector<EventData>& accepted) {
                         return prefs.SetString("eventData", engine::json::ToText(accepted));
                       });
}

bool EventManager::Register(const BaseEventProperty& p) {
  if (Contains(p.id)) return true;
  std::vector<EventData> next = Accepted();
  next.emplace_back(p.id);
  return Change(std::move(next));
}

bool EventManager::DeRegister(const BaseEventProperty& p) {
  std::vector<EventData> next = Accepted();
  auto it =
      std::find_if(next.begin(), next.end(), [&](const EventData& e) { return e.Id == p.id; });
  if (it == next.end()) return true;
  next.erase(it);
  return Change(std::move(next));
}

void EventManager::DeRegister(const EventData& e) {
  // Comparing addresses removes just this entry, even when another has the same id.
  std::erase_if(data, [&](const EventData& entry) { return &entry == &e; });
}

const BaseEventProperty* EventManager::Contains(
    const EventData& e, const std::vector<std::shared_ptr<BaseEventProperty>>& list) {
  for (const auto& p : list)
    if (p && p->id == e.Id) return p.get();
  return nullptr;
}

const EventData* EventManager::Contains(const std::string& eventId) const {
  for (const auto& e : Accepted())
    if (e.Id == eventId) return &e;
  return nullptr;
}

bool EventManager::Save() {
  return engine::World::Current().prefs().SetString("eventData", engine::json::ToText(data));
}
