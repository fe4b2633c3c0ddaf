#pragma once
// The named sorting layers of a world, drawn in the order they were added. Each has a small
// integer id; "Default" (id 0) always exists and comes first.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  SortingLayers();

  // Adds a layer after the existing ones; false (and a log line) when the name or the id is
  // taken or the name is empty.
  bool Add(std::string name, int id);
  // The id of a layer name; -1 when there is none.
  int NameToID(std::string_view name) const;
  // The name of a layer id; empty when there is none.
  std::string IDToName(int id) const;
  bool IsValid(int id) const { return Rank(id) >= 0; }
  // The drawing position of a layer id (0 first); -1 for an unknown id.
  int Rank(int id) const;

 private:
  struct Layer {
    std::string name;
    int id;
  };
  std::vector<Layer> layers_;
};

}  // namespace engine
