/*
 * Signs the device in by posting its saved secret to the service and keeping the player id that
 * comes back. Callers of Authenticate gather in pending_ and share one request, which
 * OnAuthenticated settles through Finish. Attempts that never reach the network leave asking_
 * false, and the PreFrame hook fails them in Deliver. Server codes need an earlier successful
 * authentication; requests without one go to refused_ and get an empty code from the same hook.
 */
#include "engine/platform/SignIn.h"

#include <openssl/rand.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/http/HttpService.h"

namespace engine {

namespace {

constexpr size_t kSecretBytes = 32;
constexpr size_t kMaxCodeLength = 512;

bool SettingSaysFail() {
  const char* value = std::getenv(SignIn::kFailSetting);
  return value && std::string_view(value) == "1";
}

bool IsLowerHex(std::string_view text, size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// What the service may name a player: 1 to 64 of A-Z, a-z, 0-9, "_" and "-".
bool IsUsableId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '-'))
      return false;
  return true;
}

// Writes each random byte as two hexadecimal digits, high half first, so 0xaf becomes "af" and 32
// bytes give 64 characters. Returns an empty string when the random generator fails, which
// DeviceSecret treats as having no secret.
std::string NewSecret() {
  static constexpr char kHex[] = "0123456789abcdef";
  unsigned char bytes[kSecretBytes];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
  std::string out;
  for (unsigned char b : bytes) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

// The text field of a service's JSON answer; empty when the answer is not a success with it.
std::string Field(const HttpResult& result, const char* name, const char* what) {
  if (!result.replied()) {
    log::Warning(log::Cat("sign-in: no answer to the ", what, ": ", result.error));
    return {};
  }
  if (result.status != 200) {
    log::Warning(
        log::Cat("sign-in: the service refused the ", what, " (status ", result.status, ")"));
    return {};
  }
  json::Json body = json::Parse(result.body);
  if (!body.is_object() || !body.contains(name) || !body[name].is_string()) {
    // Only the size of the body is logged, since an answer may carry a login code.
    log::Warning(log::Cat("sign-in: an unreadable answer to the ", what, " (", result.body.size(),
                          " bytes)"));
    return {};
  }
  return body[name].get<std::string>();
}

}  // namespace

// self_ holds a pointer to this object and is shared with no one; request callbacks keep weak
// references, which expire when the service is destroyed.
SignIn::SignIn(World& world)
    : world_(world), failing_(SettingSaysFail()), self_(std::make_shared<SignIn*>(this)) {
  const char* url = std::getenv(kServiceUrlSetting);
  SetServiceUrl(url && *url ? url : kDefaultServiceUrl);
  hook_ = world_.AddHook(HookPoint::PreFrame, [this] { Deliver(); });
}

SignIn::~SignIn() {
  world_.RemoveHook(hook_);
}

void SignIn::SetServiceUrl(std::string url) {
  // Post appends a bare name such as "authenticate", so a base like "x/signin" must first become
  // "x/signin/".
  if (!url.empty() && url.back() != '/') url.push_back('/');
  serviceUrl_ = std::move(url);
}

void SignIn::Authenticate(Answer answer) {
  activated_ = true;
  // An empty answer is replaced by one that does nothing, so Finish can call each entry without a
  // test and the entry still marks an authentication as pending.
  pending_.push_back(answer ? std::move(answer) : Answer([](bool) {}));
  // A size above 1 with asking_ false means an earlier call this frame was not sent; both then
  // fail together in Deliver.
  if (asking_ || pending_.size() > 1) return;  // the answer on its way is this one's too
  // The answer stays in pending_ with asking_ false, which is what Deliver looks for.
  if (failing_) return log::Info("sign-in: authentication failed (set to fail)");
  std::string secret = DeviceSecret();
  if (secret.empty()) return;  // answered as a failure on the next frame
  asking_ = true;
  std::weak_ptr<SignIn*> self = self_;
  Post("authenticate", secret, [self](const HttpResult& result) {
    if (auto s = self.lock()) (*s)->OnAuthenticated(result);
  });
}

std::string SignIn::DeviceSecret() {
  PreferenceStore& prefs = world_.prefs();
  std::string secret = prefs.GetString(kDeviceSecretKey);
  // A saved secret must have the exact form NewSecret writes, 64 lowercase hexadecimal digits;
  // anything else is replaced.
  if (IsLowerHex(secret, kSecretBytes * 2)) return secret;
  if (!secret.empty())
    log::Warning("sign-in: the saved device secret is unusable; this device starts afresh");
  secret = NewSecret();
  // Never one that is not kept: the service would make a player this device could not
  // sign in as again.
  if (secret.empty() || !prefs.SetString(kDeviceSecretKey, secret)) {
    log::Error("sign-in: the device secret cannot be saved; not signing in");
    return {};
  }
  return secret;
}

void SignIn::Post(const char* path, const std::string& secret,
                  std::function<void(const HttpResult&)> done) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = serviceUrl_ + path;
  request.headers = {{"Authorization", "Bearer " + secret}, {"Accept", "application/json"}};
  request.form = std::vector<FormField>{};
  request.connectTimeoutMs = 5000;
  request.totalTimeoutMs = 10000;
  world_.Service<HttpService>().Send(std::move(request), std::move(done));
}

void SignIn::Deliver() {
  if (!refused_.empty()) {
    std::vector<CodeAnswer> answers;
    // Swapping the list out first lets an answer request another code, which then joins the
    // emptied refused_ and waits for the next frame.
    answers.swap(refused_);
    for (auto& a : answers) a(std::string());
  }
  // Waiting without a request on its way: it was never sent.
  if (!pending_.empty() && !asking_) Finish(false);
}

void SignIn::OnAuthenticated(const HttpResult& result) {
  // Cleared before Finish runs, so an answer that calls Authenticate again can send a new request.
  asking_ = false;
  std::string id = Field(result, "playerId", "authentication");
  if (id.empty()) return Finish(false);
  if (!IsUsableId(id)) {
    log::Warning("sign-in: the service named an unusable player id");
    return Finish(false);
  }
  playerId_ = id;
  // The preference is written only when the id differs from the saved one.
  if (world_.prefs().GetString(kPlayerIdKey) != id) world_.prefs().SetString(kPlayerIdKey, id);
  // SetFailing may have been called while the request was under way, and then even a good answer
  // counts as a failure.
  authenticated_ = !failing_;
  Finish(authenticated_);
}

void SignIn::Finish(bool ok) {
  authenticated_ = ok;
  std::vector<Answer> answers;
  // The answers leave pending_ before they run, so one that retries starts a new round and does
  // not change the list being walked.
  answers.swap(pending_);
  for (auto& a : answers) a(ok);
}

void SignIn::RequestServerAuthCode(CodeAnswer answer) {
  if (!answer) answer = [](const std::string&) {};
  std::string secret = world_.prefs().GetString(kDeviceSecretKey);
  if (!authenticated_ || secret.empty()) {
    refused_.push_back(std::move(answer));
    return;
  }
  std::weak_ptr<SignIn*> self = self_;
  Post("serverAuthCode", secret, [self, answer = std::move(answer)](const HttpResult& result) {
    // Once the service is gone the answer is dropped, because what it captured may be gone too.
    if (!self.lock()) return;
    std::string code = Field(result, "code", "server code request");
    // An overlong code is reported to the caller as an empty one, the same as a refusal.
    if (code.size() > kMaxCodeLength) {
      log::Warning("sign-in: the service's server code is too long");
      code.clear();
    }
    answer(code);
  });
}

}  // namespace engine
