#pragma once
// NetworkView: the component that owns a network channel. The server addresses calls,
// state samples and destruction to a view by its id.
//
// Two kinds of views: scene views, whose fixed id is set in code when the scene is built
// (the lobby channels), and views of objects built by network instantiation, whose ids and
// owner come from the server. Calls made on a view go to the server only; calls from the
// server are dispatched by name to the handler registered on the receiving view.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/NetValue.h"
#include "engine/net/NetworkStream.h"

namespace engine {

class NetworkService;
class NetworkView;

// What the library adds to a received call, instantiation or state sample.
struct MessageInfo {
  double timestamp = 0;  // server time of the message, seconds
  int sender = 0;        // network player id the message is attributed to; 0 the server
  NetworkView* view = nullptr;
};

// A component whose state a view sends: written on the owner's copy, read on the others.
class NetworkObserved {
 public:
  virtual ~NetworkObserved() = default;
  virtual void OnSerializeNetworkView(NetworkStream& stream, const MessageInfo& info) = 0;
};

// A component of an instantiated object that reads the instantiation's initial data.
class NetworkInstantiated {
 public:
  virtual ~NetworkInstantiated() = default;
  virtual void OnNetworkInstantiate(NetReader& initialData, const MessageInfo& info) = 0;
  // The server destroys the object: called before anything of it is marked, so that what
  // the object only carries (a pooled object placed under it) can leave it whole.
  virtual void OnNetworkDestroy() {}
};

class NetworkView : public Component {
 public:
  using Handler = std::function<void(const NetValues& args, const MessageInfo& info)>;

  NetworkView() = default;
  // A scene view with a fixed id.
  explicit NetworkView(int sceneViewId) : viewId_(sceneViewId) {}

  int viewId() const { return viewId_; }
  // False until the view has an id (a view made outside network instantiation has none).
  bool idAssigned() const { return viewId_ > 0; }
  // This client owns the object (the owner's copy).
  bool isMine() const { return isMine_; }
  // The network player id of the owner; 0 for scene views (the server's).
  int ownerId() const { return ownerId_; }

  // Sets the fixed id of a scene view.
  void SetViewId(int id);

  // Registers the handler of a call name with its argument types. The function takes the
  // arguments as const references, optionally followed by a const MessageInfo&.
  //   view->RegisterRpc<std::string>("OnSyncAnimation", [](const std::string& a) { ... });
  template <class... Ts, class F>
  void RegisterRpc(std::string name, F fn) {
    RegisterRpc(std::move(name), {NetTypeOf<Ts>()...},
                [fn = std::move(fn)](const NetValues& args, const MessageInfo& info) {
                  Invoke<Ts...>(fn, args, info, std::index_sequence_for<Ts...>{});
                });
  }
  void RegisterRpc(std::string name, std::vector<NetType> types, Handler handler);
  void UnregisterRpc(std::string_view name);

  // Sends a call to the server on this view; false (and a log line) when it cannot go.
  bool RPC(std::string_view name, NetValues args = {});
  template <class... A>
  requires(sizeof...(A) > 0 && (!std::is_same_v<std::decay_t<A>, NetValues> &&
                                ...)) bool RPC(std::string_view name, A&&... args) {
    return RPC(name, NetValues{NetValue(std::forward<A>(args))...});
  }

  // The component whose state this view synchronises (it must be a NetworkObserved); null
  // stops the synchronisation. Removing the component stops it as well.
  void Observe(Component* component);
  NetworkObserved* observed() const;

  // Runs the handler of a received call; an unknown name or wrong arguments are logged and
  // dropped.
  void ReceiveCall(const std::string& name, const NetValues& args, const MessageInfo& info);

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class NetworkService;
  struct Entry {
    std::vector<NetType> types;
    Handler handler;
  };
  template <class... Ts, class F, size_t... I>
  static void Invoke(F& fn, const NetValues& args, const MessageInfo& info,
                     std::index_sequence<I...>) {
    if constexpr (std::is_invocable_v<F&, const Ts&..., const MessageInfo&>)
      fn(std::get<Ts>(args[I])..., info);
    else
      fn(std::get<Ts>(args[I])...);
  }
  NetworkService* service() const;

  int viewId_ = 0;
  bool isMine_ = false;
  int ownerId_ = 0;
  bool awake_ = false;
  bool registered_ = false;
  std::map<std::string, Entry, std::less<>> handlers_;
  Ref<Component> observed_;
  // State synchronisation bookkeeping.
  uint32_t sentSequence_ = 0;
  uint32_t receivedSequence_ = 0;
  bool receivedAny_ = false;
};

}  // namespace engine
