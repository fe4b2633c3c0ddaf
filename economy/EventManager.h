#pragma once
// The events the player has accepted, saved as JSON under "eventData". A registration or its
// removal joins the preference store's open group and reaches the list held here once it has
// landed.

#include <memory>
#include <string>
#include <vector>

#include "data/Configuration.h"
#include "economy/money/Landing.h"
#include "engine/core/Component.h"

struct EventData {
  std::string Id;
  EventData() = default;
  explicit EventData(std::string id) : Id(std::move(id)) {}
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
  }
};

class EventManager : public engine::Component {
 public:
  std::vector<EventData> data;
  std::shared_ptr<const ConfiguracaoPelquin> configuration;

  virtual void Init();
  // Reads the registrations and drops (and saves the drop of) those the configuration no
  // longer lists; an unreadable value is logged and rewritten as no registrations.
  void Load();
  // Appends p's id (saved) unless it is there already; false when it could not be saved.
  bool Register(const BaseEventProperty& p);
  // Removes p's entry (saved) when there is one; false when it could not be saved.
  bool DeRegister(const BaseEventProperty& p);
  // Removes the entry at e's address, without saving.
  void DeRegister(const EventData& e);
  const EventData* Contains(const BaseEventProperty& p) const { return Contains(p.id); }
  const EventData* Contains(const std::string& eventId) const;
  // The first event of the list with e's id, or null.
  static const BaseEventProperty* Contains(
      const EventData& e, const std::vector<std::shared_ptr<BaseEventProperty>>& list);
  bool Save();

 private:
  const std::vector<EventData>& Accepted() const { return landing_.Current(data); }
  bool Change(std::vector<EventData> next);
  Landing<std::vector<EventData>> landing_;
};
