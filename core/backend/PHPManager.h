#pragma once
// The form-post backend client: posts a form's fields (URL-encoded, in list order) or GETs an
// address, and hands the reply body to the callback as text. A missing reply, a status other
// than 2xx or a refused request gives an empty text, which every caller reads as failure.
//
// A request belongs to the component that starts it (the caller itself, or StaticPHP for the
// score upload that must outlive the arena): once that component is destroyed the request is
// abandoned and its callback never runs. A relative address is taken under the backend's base
// address; once logged in, posts carry the REST login's bearer key so the backend knows whose
// request it is.

#include <functional>
#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "engine/core/Component.h"
#include "engine/http/HttpRequest.h"

class PHPManager : public engine::Component {
 public:
  using Callback = std::function<void(const std::string& text)>;
  using ReplyCallback = std::function<void(const engine::HttpResult& reply)>;
  using Transport = std::function<void(engine::HttpRequest, engine::Ref<engine::Object> owner,
                                       std::function<void(const engine::HttpResult&)>)>;

  // POST of the fields on behalf of owner.
  void downloadInfo(engine::Component& owner, const std::string& url,
                    const std::vector<FormParam>& fields, Callback callback);
  // GET of the address on behalf of owner.
  void downloadInfo(engine::Component& owner, const std::string& url, Callback callback);
  // The same GET, handing over the whole reply, so the caller tells a failed request from an
  // empty answer.
  void GetReply(engine::Component& owner, const std::string& url, ReplyCallback callback);
  // GET and POST of a form to url, on this component.
  void RequestInfo(const std::string& url, Callback callback);
  void RequestInfo(const std::string& url, const PHPForm& form, Callback callback);
  void Execute(const std::string& url, Callback callback) { RequestInfo(url, std::move(callback)); }
  void Execute(const std::string& url, const PHPForm& form, Callback callback) {
    RequestInfo(url, form, std::move(callback));
  }
  // Sends a form whose field update failed: no request, the callback gets the failure text.
  void Refuse(engine::Component& owner, const std::string& why, Callback callback);

  // The form body of the fields, in order.
  static std::string GetForm(const PHPForm& form);
  // The full address of url: itself when absolute, else under the backend's base address.
  static std::string Resolve(const std::string& url);
  // The text a reply gives its callback.
  static std::string ReplyText(const engine::HttpResult& result);

  static PHPManager* Find();
  void SetTransport(Transport transport) { transport_ = std::move(transport); }

 private:
  void Send(engine::Component& owner, engine::HttpRequest request, Callback callback);
  void SendRaw(engine::Component& owner, engine::HttpRequest request, ReplyCallback callback);
  Transport transport_;
};

// The sender kept on the persistent locator, for requests that outlive their scene.
class StaticPHP : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  // Posts the fields and ignores the reply.
  void SetScore(const std::string& url, const std::vector<FormParam>& fields);
};
