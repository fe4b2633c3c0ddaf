/*
 * Loads the social screens' data asset and looks up catalogue and reply texts in its tables; a
 * miss is logged and answered with a generic text.
 */
#include "social/screens/SocialScreensData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "ui/UiSupport.h"

std::shared_ptr<const SocialScreensData> LoadSocialData(engine::World& world) {
  if (auto data = world.resources().Load<SocialScreensData>("Config/Social")) return data;
  engine::log::Error("the social screens' data (Config/Social) cannot be read");
  // A default record keeps the result non-null, so callers can read its empty tables without a
  // check.
  return std::make_shared<SocialScreensData>();
}

namespace socialtext {

std::string Catalogue(const FeedbackListObject& catalogue, int id, int code) {
  // The first entry with the code wins; an absent group and an absent code both end at the
  // warning.
  if (const FeedbackProperty* group = catalogue.GetData(id))
    for (const FeedbackParam& p : group->feedbackList)
      if (p.code == code) return CatalogueText(p);
  engine::log::Warning(engine::log::Cat("no catalogue text for (", id, ", ", code, ")"));
  return kGeneric;
}

std::string Interpret(const InterpreterObject& table, const PHPResponse& reply) {
  if (const PHPInterpreter* entry = table.GetData(reply)) return entry->hash;
  engine::log::Warning(engine::log::Cat("no reply text for (", reply.id, ", ", reply.code, ")"));
  return kGeneric;
}

}  // namespace socialtext
