/*
 * Turns a row request into a list of option pointers, and a clicked option back into an
 * enumeration value on UserProperties. Each Configure method finds its sub-list in the database,
 * and Show hands it to the UI together with the OnSelect method that fits it. A click comes back
 * through that method, where Chosen checks the id before it is written. A missing database or
 * sub-list gives an empty row.
 */
#include "characters/customise/CharacterConfigurationManager.h"

#include "characters/customise/UserProperties.h"
#include "engine/core/Log.h"

namespace lg = engine::log;

const RaceConfiguration* CharacterConfigurationManager::Human() const {
  // Null without a database or when it holds no Human race; callers turn that into an empty row.
  return database ? database->GetRace(UserRace::Human) : nullptr;
}

void CharacterConfigurationManager::ConfigureButtons(const std::vector<const Option*>& data,
                                                     std::function<void(const Option&)> onClick) {
  if (_ui) _ui->ConfigureUIButtons(data, std::move(onClick));
}

// Gathers pointers to the records in place, without copying them, and binds choose, a pointer to
// one of the OnSelect methods, as the click handler. Null options leave data empty, which makes
// the UI clear the buttons in use.
template <class T>
void CharacterConfigurationManager::Show(
    const std::vector<T>* options, void (CharacterConfigurationManager::*choose)(const Option&)) {
  std::vector<const Option*> data;
  if (options)
    for (const T& o : *options) data.push_back(&o);
  engine::Ref<CharacterConfigurationManager> self(this);
  // The buttons hold bare pointers into the database's vectors; this copy, held by the handler,
  // keeps them valid even if database is assigned anew while the row is shown.
  std::shared_ptr<const CustomizationDatabase> keep = database;  // the options stay alive
  ConfigureButtons(data, [self, keep, choose](const Option& option) {
    if (self) (self.Get()->*choose)(option);
  });
}

void CharacterConfigurationManager::ConfigurePersonalitySelection() {
  const RaceConfiguration* race = Human();
  Show(race ? &race->personalityData : nullptr,
       &CharacterConfigurationManager::OnSelectPersonality);
}

void CharacterConfigurationManager::ConfigureVariationSelection() {
  const RaceConfiguration* race = Human();
  // Two steps down: the configuration for fakeTransformationType, then the variations for
  // fakePersonality inside it. With the defaults that is Type1, then Good; a miss at either step
  // shows an empty row.
  const PersonalityConfiguration* configuration =
      race ? race->GetPersonalityConfiguration(fakeTransformationType) : nullptr;
  const PersonalityVariation* variation =
      configuration ? RaceConfiguration::GetPersonalityVariation(*configuration, fakePersonality)
                    : nullptr;
  Show(variation ? &variation->data : nullptr, &CharacterConfigurationManager::OnSelectVariation);
}

void CharacterConfigurationManager::ConfigureTransformationTypeSelection() {
  const RaceConfiguration* race = Human();
  Show(race ? &race->personalityConfiguration : nullptr,
       &CharacterConfigurationManager::OnSelectTransformationType);
}

void CharacterConfigurationManager::ConfigureRaceSelection() {
  // Starts from the whole database, not from the human race, so it lists races that the other rows
  // never draw on.
  Show(database ? &database->raceDatabase : nullptr, &CharacterConfigurationManager::OnSelectRace);
}

void CharacterConfigurationManager::ConfigureBodyTypeSelection() {
  const RaceConfiguration* race = Human();
  Show(race ? &race->bodyData : nullptr, &CharacterConfigurationManager::OnSelectBodyType);
}

void CharacterConfigurationManager::ConfigureGenderTypeSelection() {
  const RaceConfiguration* race = Human();
  // Genders hang under a body, so the row lists those of fakeBody, Young unless changed.
  const BodyConfiguration* body = race ? race->GetBody(fakeBody) : nullptr;
  Show(body ? &body->genderData : nullptr, &CharacterConfigurationManager::OnSelectGenderType);
}

namespace {
// The option's id as a value of E; a number outside E (a damaged customisation file) is
// refused with one line.
template <class E>
bool Chosen(const ICharacterConfigurationOption& o, const char* what, E& out) {
  // Tested before the cast, so that out never receives a value outside E. On refusal out stays
  // untouched, which is why the callers return before reading their uninitialised v.
  if (!IsUserValue<E>(o.Id())) {
    lg::Warning(lg::Cat("avatar: option '", o.Name(0), "' names ", what, " ", o.Id(),
                        ", which does not exist; the choice is refused"));
    return false;
  }
  out = E(o.Id());
  return true;
}
}  // namespace

void CharacterConfigurationManager::OnSelectPersonality(const Option& o) {
  UserPersonalityType v;
  if (!Chosen(o, "personality", v)) return;
  if (userProperties) userProperties->UpdatePersonality(v);
  lg::Info("personality: " + o.Name(0));
}

void CharacterConfigurationManager::OnSelectVariation(const Option& o) {
  UserPersonalityVariationType v;
  if (!Chosen(o, "personality variation", v)) return;
  if (userProperties) userProperties->UpdatePersonalityVariation(v);
  lg::Info("personality variation: " + o.Name(0));
}

void CharacterConfigurationManager::OnSelectTransformationType(const Option& o) {
  UserTransformationType v;
  if (!Chosen(o, "transformation type", v)) return;
  if (userProperties) userProperties->UpdateTransformationType(v);
  lg::Info("transformation type: " + o.Name(0));
}

void CharacterConfigurationManager::OnSelectRace(const Option& o) {
  UserRace v;
  if (!Chosen(o, "race", v)) return;
  if (userProperties) userProperties->UpdateRace(v);
  lg::Info("race: " + o.Name(0));
}

void CharacterConfigurationManager::OnSelectBodyType(const Option& o) {
  UserBodyType v;
  if (!Chosen(o, "body", v)) return;
  if (userProperties) userProperties->UpdateBody(v);
  lg::Info("body: " + o.Name(0));
}

void CharacterConfigurationManager::OnSelectGenderType(const Option& o) {
  UserGenderType v;
  if (!Chosen(o, "gender", v)) return;
  if (userProperties) userProperties->UpdateGender(v);
  lg::Info("gender: " + o.Name(0));
}
