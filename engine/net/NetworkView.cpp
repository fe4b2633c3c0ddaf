/*
 * Links a game object to its world's NetworkService and passes named calls both ways. Outgoing
 * calls go through RPC to the service, which is looked up through the object each time; received
 * ones are matched by name and argument types before their handler runs. Awake registers the view,
 * and OnDestroy takes it out again.
 */
#include "engine/net/NetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/NetworkService.h"

namespace engine {

NetworkService* NetworkView::service() const {
  if (!gameObject()) return nullptr;
  return &gameObject()->world().Service<NetworkService>();
}

void NetworkView::SetViewId(int id) {
  if (id == viewId_) return;
  // Before Awake only the id is stored; Awake then registers the view under it.
  NetworkService* s = awake_ ? service() : nullptr;
  // Has to come before the id changes, because the service is handed only the view and would
  // otherwise see the new id.
  if (s && registered_) s->Unregister(this);
  viewId_ = id;
  if (s) s->Register(this);
}

void NetworkView::Awake() {
  awake_ = true;
  if (NetworkService* s = service()) s->Register(this);
}

void NetworkView::OnDestroy() {
  if (NetworkService* s = registered_ ? service() : nullptr) s->Unregister(this);
}

void NetworkView::RegisterRpc(std::string name, std::vector<NetType> types, Handler handler) {
  // Registering a name again replaces its earlier types and handler.
  handlers_[std::move(name)] = Entry{std::move(types), std::move(handler)};
}

void NetworkView::UnregisterRpc(std::string_view name) {
  auto it = handlers_.find(name);
  if (it != handlers_.end()) handlers_.erase(it);
}

bool NetworkView::RPC(std::string_view name, NetValues args) {
  NetworkService* s = service();
  if (!s) {
    log::Warning(log::Cat("call '", name, "' from a view outside any object; not sent"));
    return false;
  }
  return s->SendCall(*this, name, std::move(args));
}

void NetworkView::Observe(Component* component) {
  if (component && !dynamic_cast<NetworkObserved*>(component)) {
    log::Error(log::Cat("view ", viewId_, ": the observed component has no serialise callback"));
    // A rejected component also ends the observation of the previous one.
    observed_.Reset();
    return;
  }
  observed_ = component;
}

NetworkObserved* NetworkView::observed() const {
  if (observed_.IsGoneOrDestroying()) return nullptr;
  return dynamic_cast<NetworkObserved*>(observed_.Get());
}

void NetworkView::ReceiveCall(const std::string& name, const NetValues& args,
                              const MessageInfo& info) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) {
    log::Warning(log::Cat("view ", viewId_, ": no handler for the call '", name, "'",
                          DescribeTypes(args), "; dropped"));
    return;
  }
  // Invoke indexes args unchecked and uses std::get, which throws on another type, so count and
  // types must match first.
  if (!TypesMatch(args, it->second.types)) {
    log::Warning(log::Cat("view ", viewId_, ": the call '", name, "' takes ",
                          DescribeTypes(it->second.types), " but came with ", DescribeTypes(args),
                          "; dropped"));
    return;
  }
  // A copy: the handler may register or remove handlers of this view.
  Handler handler = it->second.handler;
  MessageInfo withView = info;
  withView.view = this;
  handler(args, withView);
}

}  // namespace engine
