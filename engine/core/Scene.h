#pragma once
// Scenes: builder functions registered under a name and a build index. A load switches scenes
// at the end of the current frame (after the calling handler has returned): every object
// that does not survive loads is destroyed, then the new scene is built.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// A background scene load. Its progress climbs to 0.9 while "loading"; then, when activation
// is allowed, the scene switches at the end of that frame and the operation is done.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  int buildIndex_ = -1;
};

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;
  using LoadedListener = std::function<void(const std::string& name, int buildIndex)>;

  explicit SceneManager(World& world) : world_(world) {}

  void Register(std::string name, int buildIndex, Builder builder);
  bool Has(std::string_view name) const;

  // Asks for a switch at the end of this frame; false (and a log line) for an unknown scene.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Switches now (outside a frame: start-up and tests).
  bool LoadImmediately(std::string_view name);

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneBuildIndex() const { return activeIndex_; }

  int AddLoadedListener(LoadedListener listener);
  void RemoveLoadedListener(int id);

  // Called by the world at the end of every frame.
  void ProcessPending();

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    Builder builder;
  };
  const Entry* ByName(std::string_view name) const;
  const Entry* ByIndex(int index) const;
  void Switch(const Entry& e);

  World& world_;
  std::vector<Entry> scenes_;
  std::vector<std::pair<int, LoadedListener>> listeners_;
  int nextListener_ = 1;
  int pending_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
  std::string activeName_;
  int activeIndex_ = -1;
};

}  // namespace engine
