#pragma once
// The message catalogue: a message is named by an identifier and a code, and the catalogue
// turns the pair into display text. A missing pair gives no text (an empty string).

#include <string>
#include <vector>

struct FeedbackData {
  int id = 0;
  int code = 0;
  FeedbackData() = default;
  FeedbackData(int nId, int nCode) : id(nId), code(nCode) {}
  int Id() const { return id; }
  int Code() const { return code; }
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("code", code);
  }
};

struct FeedbackParam {
  std::string reference;  // an editor label
  int code = 0;
  std::vector<std::string> feedback;  // by text index; readers show index 0
  int Code() const { return code; }
  std::string GetFeedback(int translateId) const;
  template <class V>
  void Fields(V& v) {
    v("reference", reference);
    v("code", code);
    v("feedback", feedback);
  }
};

struct FeedbackProperty {
  std::string reference;
  int id = 0;
  std::vector<FeedbackParam> feedbackList;
  int Id() const { return id; }
  // The first variant with that code, or an empty one.
  FeedbackParam GetParam(int code) const;
  std::string GetFeedback(int code, int translateId) const;
  template <class V>
  void Fields(V& v) {
    v("reference", reference);
    v("id", id);
    v("feedbackList", feedbackList);
  }
};

struct FeedbackObject {
  int id = 0;
  std::vector<FeedbackParam> feedbackList;
  int Id() const { return id; }
  const std::vector<FeedbackParam>& Data() const { return feedbackList; }
  FeedbackParam GetParam(int code) const;
  std::string GetFeedback(int code, int translateId) const;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("feedbackList", feedbackList);
  }
};

struct FeedbackListObject {
  std::vector<FeedbackProperty> data;
  const std::vector<FeedbackProperty>& Data() const { return data; }
  // The first entry with that identifier, or null.
  const FeedbackProperty* GetData(int id) const;
  template <class V>
  void Fields(V& v) {
    v("data", data);
  }
};

// The error dialog's catalogue: overriding entries replace a whole identifier.
struct Feedback {
  std::vector<FeedbackObject> optionalFeedbacks;
  std::vector<FeedbackProperty> data;
  std::string GetFeedback(const FeedbackData& feedbackData, int translateId) const;
  template <class V>
  void Fields(V& v) {
    v("optionalFeedbacks", optionalFeedbacks);
    v("data", data);
  }
};
