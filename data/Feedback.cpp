/*
 * Resolves an identifier and a code to display text in steps: the entry by identifier, its variant
 * by code, then the text by index. The searches are linear and the first match wins, so a later
 * duplicate is never reached. A miss at any step ends in an empty string and a warning.
 */
#include "data/Feedback.h"

#include "engine/core/Log.h"

namespace lg = engine::log;

namespace {
FeedbackParam FindParam(const std::vector<FeedbackParam>& list, int code) {
  for (const auto& p : list)
    if (p.code == code) return p;
  // The empty variant has code 0 and no texts, so a failed search for code 7 is logged as code 0.
  return {};
}
}  // namespace

std::string FeedbackParam::GetFeedback(int translateId) const {
  if (translateId < 0 || static_cast<size_t>(translateId) >= feedback.size()) {
    lg::Warning(lg::Cat("message code ", code, " has no text ", translateId));
    return {};
  }
  return feedback[translateId];
}

FeedbackParam FeedbackProperty::GetParam(int code) const {
  return FindParam(feedbackList, code);
}
std::string FeedbackProperty::GetFeedback(int code, int translateId) const {
  return GetParam(code).GetFeedback(translateId);
}

FeedbackParam FeedbackObject::GetParam(int code) const {
  return FindParam(feedbackList, code);
}
std::string FeedbackObject::GetFeedback(int code, int translateId) const {
  return GetParam(code).GetFeedback(translateId);
}

const FeedbackProperty* FeedbackListObject::GetData(int id) const {
  for (const auto& p : data)
    if (p.id == id) return &p;
  lg::Warning(lg::Cat("message catalogue has no entry ", id));
  return nullptr;
}

std::string Feedback::GetFeedback(const FeedbackData& feedbackData, int translateId) const {
  // The first override with this identifier decides alone: if it lacks the code, the result is
  // empty and `data` is not consulted.
  for (const auto& o : optionalFeedbacks)
    if (o.id == feedbackData.id) return o.GetFeedback(feedbackData.code, translateId);
  for (const auto& p : data)
    if (p.id == feedbackData.id) return p.GetFeedback(feedbackData.code, translateId);
  lg::Warning(lg::Cat("message catalogue has no entry ", feedbackData.id));
  return {};
}
