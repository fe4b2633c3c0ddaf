/*
 * Builds animator controllers and their clips from JSON text. The plain structs mirror the JSON;
 * FromJson reads them, makes the clips first and then either swaps those into a copy of a base
 * controller or assembles states, parameters and transitions. States must come before transitions,
 * which refer to them by index. Faulty parts are mostly logged and left out or replaced, while
 * unreadable text or a missing base yields null.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// One key of a track: from time on, the track shows the sprite at index in the named sheet. As in
// the structs below, Fields pairs each JSON key with its member.
struct FrameData {
  float time = 0;
  std::string sprite;
  int index = 0;
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("sprite", sprite);
    v("index", index);
  }
};
struct TrackData {
  // Path of the object whose renderer is driven, seen from the animator's; empty means the
  // animator's own object.
  std::string path;
  std::vector<FrameData> frames;
  template <class V>
  void Fields(V& v) {
    v("path", path);
    v("frames", frames);
  }
};
struct ClipData {
  std::string name;
  bool loop = false;
  float length = 0;
  // Used only to work out a length when the clip gives none.
  float frameRate = 12;
  std::vector<TrackData> tracks;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("loop", loop);
    v("length", length);
    v("frameRate", frameRate);
    v("tracks", tracks);
  }
};
struct ConditionData {
  std::string parameter;
  std::string mode = "Equals";
  int value = 0;
  template <class V>
  void Fields(V& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("value", value);
  }
};
struct TransitionData {
  // The name of a state, or "Any" for a transition that may start from every state.
  std::string from;
  std::string to;
  std::string trigger;
  std::vector<ConditionData> conditions;
  // Negative means the transition does not wait for the clip.
  float exitTime = -1;
  bool canTransitionToSelf = true;
  template <class V>
  void Fields(V& v) {
    v("from", from);
    v("to", to);
    v("trigger", trigger);
    v("conditions", conditions);
    v("exitTime", exitTime);
    v("canTransitionToSelf", canTransitionToSelf);
  }
};
struct StateData {
  std::string name;
  std::string clip;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("clip", clip);
  }
};
struct ParameterData {
  std::string name;
  std::string type = "Int";
  int value = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("type", type);
    v("value", value);
  }
};
// With controller set, only clips is used; the states, parameters and transitions come from the
// base.
struct ControllerData {
  std::string controller;  // set in an override: the base
  std::string defaultState;
  std::vector<ParameterData> parameters;
  std::vector<StateData> states;
  std::vector<ClipData> clips;
  std::vector<TransitionData> transitions;
  template <class V>
  void Fields(V& v) {
    v("controller", controller);
    v("defaultState", defaultState);
    v("parameters", parameters);
    v("states", states);
    v("clips", clips);
    v("transitions", transitions);
  }
};

// Keeps NaN and infinity out of times, which are later sorted, divided and compared.
float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

// Turns clip data into a clip with frames in time order and a length above zero, as Animator
// divides by the length and stops at the first later frame.
std::shared_ptr<const AnimationClip> MakeClip(const ClipData& d, Resources& resources) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = d.name;
  clip->loop = d.loop;
  // A rate of zero or less also becomes 12, so the division below is always defined.
  float rate = Finite(d.frameRate, 12) > 0 ? Finite(d.frameRate, 12) : 12;
  float last = 0;
  for (const TrackData& t : d.tracks) {
    AnimationClip::Track track;
    track.path = t.path;
    for (const FrameData& f : t.frames) {
      AnimationClip::Frame frame;
      frame.time = std::max(0.f, Finite(f.time, 0));
      // A frame without a sheet name keeps a null sprite, which blanks the renderer while it is
      // shown.
      if (!f.sprite.empty()) {
        auto sheet = resources.Load<SpriteSheet>(f.sprite);
        frame.sprite = sheet ? sheet->At(f.index) : nullptr;
        if (!frame.sprite) {
          log::Warning(log::Cat("clip '", d.name, "': sprite ", f.index, " of '", f.sprite,
                                "' does not exist; drawing a placeholder"));
          // The placeholder is named after what was asked for, such as "hero#3", and the clip
          // keeps its timing.
          frame.sprite = MakePlaceholderSprite(f.sprite + "#" + std::to_string(f.index));
        }
      }
      last = std::max(last, frame.time);
      track.frames.push_back(std::move(frame));
    }
    // The stable sort leaves frames of equal time in file order, so the last of them is the one
    // sampled.
    std::stable_sort(track.frames.begin(), track.frames.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    clip->tracks.push_back(std::move(track));
  }
  float length = Finite(d.length, 0);
  // Without a length the last frame is held for one frame period: a last time of 0.25 at rate 12
  // gives about 0.333. A clip with no frames lasts 1/12 at that rate.
  clip->length = length > 0 ? length : last + 1.f / rate;
  return clip;
}

std::optional<AnimatorController::Mode> ModeOf(std::string_view m) {
  using Mode = AnimatorController::Mode;
  if (m == "Equals") return Mode::Equals;
  if (m == "NotEqual") return Mode::NotEqual;
  if (m == "Greater") return Mode::Greater;
  if (m == "Less") return Mode::Less;
  return std::nullopt;
}

// Guards against an override whose base chain loops back to itself.
int overrideDepth = 0;

}  // namespace

// Returns the first state of that name, so a later duplicate cannot be reached by name, or -1 when
// there is none.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return int(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Override(
    const AnimatorController& base, const std::vector<std::shared_ptr<const AnimationClip>>& clips,
    std::string name) {
  // Works on a copy, so the base, which others may share, keeps its own clips. States, transitions
  // and defaults carry over unchanged.
  auto c = std::make_shared<AnimatorController>(base);
  c->name_ = std::move(name);
  for (auto& s : c->states_)
    for (auto& clip : clips)
      if (s.clip && clip && s.clip->name == clip->name) s.clip = clip;
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                 Resources& resources,
                                                                 std::string name,
                                                                 std::string* error) {
  ControllerData d;
  if (!json::FromText(text, d, error, name)) return nullptr;
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  for (const ClipData& c : d.clips) clips.push_back(MakeClip(c, resources));

  if (!d.controller.empty()) {
    // Loading a base can bring the loader back into FromJson, one level deeper each time.
    // Controllers A and B that name each other as base would never end, so a tenth nested override
    // is refused.
    if (overrideDepth > 8) {
      if (error) *error = name + ": the chain of base controllers loops";
      return nullptr;
    }
    ++overrideDepth;
    auto base = resources.Load<AnimatorController>(d.controller);
    // Restored before the result is tested, so a failed load does not leave the count raised for
    // later ones.
    --overrideDepth;
    if (!base) {
      if (error) *error = name + ": base controller '" + d.controller + "' cannot be loaded";
      return nullptr;
    }
    return Override(*base, clips, std::move(name));
  }

  auto c = std::make_shared<AnimatorController>();
  c->name_ = std::move(name);
  for (const StateData& s : d.states) {
    State state{s.name, nullptr};
    // There is no early exit, so the last of several clips with the same name is taken.
    for (auto& clip : clips)
      if (clip->name == s.clip) state.clip = clip;
    if (!state.clip && !s.clip.empty())
      log::Warning(log::Cat(c->name_, ": state '", s.name, "' plays unknown clip '", s.clip, "'"));
    // A state with an unknown clip is still added, which keeps transitions to it working; it just
    // shows nothing new.
    c->states_.push_back(std::move(state));
  }
  for (const ParameterData& p : d.parameters)
    if (p.type == "Int") c->intDefaults_[p.name] = p.value;
  for (const TransitionData& t : d.transitions) {
    Transition tr;
    tr.from = t.from == "Any" ? -1 : c->FindState(t.from);
    tr.to = c->FindState(t.to);
    // FindState also returns -1 for an unknown name, so the text must be checked to tell that
    // apart from "Any". Letting it through would make a misspelt state match every state.
    if ((tr.from < 0 && t.from != "Any") || tr.to < 0) {
      log::Warning(log::Cat(c->name_, ": transition '", t.from, "' -> '", t.to,
                            "' names an unknown state; ignored"));
      continue;
    }
    tr.trigger = t.trigger;
    tr.exitTime = Finite(t.exitTime, -1);
    tr.canTransitionToSelf = t.canTransitionToSelf;
    bool ok = true;
    for (const ConditionData& cd : t.conditions) {
      auto mode = ModeOf(cd.mode);
      // One bad condition drops the whole transition, since without that condition it would fire
      // more often than written.
      if (!mode || cd.parameter.empty()) {
        log::Warning(log::Cat(c->name_, ": condition on '", cd.parameter, "' with mode '", cd.mode,
                              "' is not understood; transition ignored"));
        ok = false;
        break;
      }
      tr.conditions.push_back({cd.parameter, *mode, cd.value});
    }
    if (ok) c->transitions_.push_back(std::move(tr));
  }
  if (!d.defaultState.empty()) {
    int i = c->FindState(d.defaultState);
    if (i < 0)
      log::Warning(log::Cat(c->name_, ": default state '", d.defaultState, "' does not exist"));
    // An unknown name gives -1, which is raised to 0, the first state.
    c->defaultState_ = std::max(0, i);
  }
  return c;
}

void RegisterAnimationLoaders(Resources& resources) {
  // Base controllers requested by FromJson are loaded through this function too, each logging its
  // own failure before the override that needed it reports one.
  resources.RegisterLoader<AnimatorController>(
      [](Resources& r, std::string_view path) -> std::shared_ptr<AnimatorController> {
        auto text = r.LoadText(path, ".json");
        if (!text) {
          log::Warning(log::Cat("animator controller '", path, "' not found"));
          return nullptr;
        }
        std::string error;
        auto c = AnimatorController::FromJson(*text, r, std::string(path), &error);
        if (!c) log::Error(error);
        return c;
      });
}

}  // namespace engine
