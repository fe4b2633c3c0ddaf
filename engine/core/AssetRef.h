#pragma once
// A reference from one data asset to another, as an editor stores it. In JSON it is the
// other asset's resource path ("Outfits/Pieces/Hair") or the asset itself as an object
// (assets built in code, tests); null or a missing key is no reference.
//
// A path is loaded when the reference is read, through the current world's resources, so
// every reference to one path shares one cached asset. A path that cannot be loaded, or one
// that leads back to an asset still being read, is logged naming both ends and leaves the
// reference empty (its path kept), so one missing picture or piece never stops the asset
// that refers to it from loading.

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace detail {
// The resources of the current world; null when no world exists.
Resources* CurrentResources();
// The paths being read now, outermost first.
std::vector<std::string>& AssetsBeingRead();
}  // namespace detail

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}  // NOLINT: built in code
  template <class U>
  requires std::is_convertible_v<U*, T*> AssetRef(std::shared_ptr<U> asset)  // NOLINT
      : asset_(std::move(asset)) {}
  AssetRef(std::string path, std::shared_ptr<T> asset)
      : path_(std::move(path)), asset_(std::move(asset)) {}

  // The resource path; empty for an asset given inline.
  const std::string& path() const { return path_; }
  T* Get() const { return asset_.get(); }
  const std::shared_ptr<T>& shared() const { return asset_; }
  T* operator->() const { return asset_.get(); }
  T& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }

  // Called by the reader in Json.h (a template, so this header needs only JsonFwd.h).
  template <class J = json::Json>
  void ReadJson(const J& j, json::ReadContext& ctx) {
    path_.clear();
    asset_.reset();
    if (j.is_null()) return;
    if (j.is_object()) {
      json::Mapping<J>::Read(j, asset_, ctx);
      return;
    }
    if (!j.is_string()) return ctx.Fail("expected a resource path or an object");
    path_ = j.template get<std::string>();
    if (path_.empty()) return;
    Resources* resources = detail::CurrentResources();
    if (!resources) return ctx.Fail("no world to load '" + path_ + "' from");
    auto& reading = detail::AssetsBeingRead();
    if (std::find(reading.begin(), reading.end(), path_) != reading.end()) {
      log::Error(log::Cat(ctx.source, ": '", path_, "' refers back to itself; left empty"));
      return;
    }
    reading.push_back(path_);
    asset_ = resources->Load<T>(path_);
    reading.pop_back();
    if (!asset_)
      log::Error(log::Cat(ctx.source, " at ", ctx.PathText(), ": asset '", path_,
                          "' cannot be loaded; left empty"));
  }

  template <class J = json::Json>
  void WriteJson(J& j) const {
    if (!path_.empty())
      j = path_;
    else if (asset_)
      json::Mapping<J>::Write(j, asset_);
    else
      j = nullptr;
  }

 private:
  std::string path_;
  std::shared_ptr<T> asset_;
};

}  // namespace engine
