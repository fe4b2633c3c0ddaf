/*
 * Turns each request into a curl transfer, or into a queued refusal when a check fails, and hands
 * the outcome to its callback from a later poll. Start parses the address, checks headers and
 * body, then sets up an easy handle whose callbacks gather the reply in a heap-allocated Transfer.
 * Poll collects refusals, drops transfers whose owner is gone, lets curl work and calls back last.
 * The map owns each Transfer, but the curl handles inside are freed by hand: in Remove, in the
 * destructor, or in Start when curl does not take the transfer.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

void GlobalInit() {
  // The static local runs curl's global set-up once, with the first client, however many clients
  // follow.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsCleanHeader(const HttpHeader& h) {
  if (h.name.empty()) return false;
  for (char c : h.name) {
    auto u = static_cast<unsigned char>(c);
    // Refuses controls, spaces and non-ASCII bytes, plus the two characters curl reads as the end
    // of a name: "Name: value", or "Name;" for an empty value.
    if (u <= ' ' || u >= 127 || c == ':' || c == ';') return false;
  }
  // A CR or LF would end the header line early, and a NUL would cut the C string that curl
  // receives.
  for (char c : h.value)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

struct ParsedUrl {
  std::string scheme, host, shown;  // shown: scheme, host, port and path, no query
};

std::optional<ParsedUrl> ParseUrl(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  std::optional<ParsedUrl> out;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host[0] != '\0') {
      out = ParsedUrl{scheme, host, {}};
      std::transform(out->scheme.begin(), out->scheme.end(), out->scheme.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      // Both stay null if curl has no such part; the port is reported only when the address spells
      // it out.
      char* port = nullptr;
      char* path = nullptr;
      curl_url_get(u, CURLUPART_PORT, &port, 0);
      curl_url_get(u, CURLUPART_PATH, &path, 0);
      out->shown = out->scheme + "://" + out->host + (port ? std::string(":") + port : "") +
                   (path ? path : "");
      curl_free(port);
      curl_free(path);
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return out;
}

}  // namespace

struct HttpClient::Transfer {
  int id = 0;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  // Curl keeps a pointer to these bytes instead of a copy, so they must stay unchanged until the
  // easy handle is cleaned up.
  std::string requestBody;
  std::string shownUrl;
  // The owner is consulted only when this is set, so a request sent without one is not taken for
  // an abandoned one.
  bool hasOwner = false;
  Ref<Object> owner;
  HttpCallback callback;
  HttpResult result;
  bool tooLarge = false;

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    // A reply of exactly 8,388,608 bytes still passes. With 8,388,000 stored, a chunk of 16,384
    // would exceed that, so nothing of the chunk is kept and Poll reports the flag's own error
    // text instead of curl's write error.
    if (t->result.body.size() + n > kMaxReplyBytes) {
      t->tooLarge = true;
      return 0;  // aborts the transfer
    }
    t->result.body.append(data, n);
    return n;
  }

  // Curl calls this once per header line, status lines and the blank last line included; lines
  // without a colon add nothing.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
      t->result.headers.clear();  // an interim reply (100 Continue) came before this one
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
      // Headers past the 200th are dropped without failing the transfer.
      if (t->result.headers.size() < 200)
        t->result.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
    }
    return n;
  }
};

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
  if (!multi_) log::Error("http: could not start the transfer engine; every request will fail");
}

// Curl wants each easy handle taken out of the multi handle before either is cleaned up. With no
// multi handle the map is empty, since Start refuses everything.
HttpClient::~HttpClient() {
  for (auto& [id, t] : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headerList);
  }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

int HttpClient::Send(HttpRequest request, HttpCallback callback) {
  return Start(std::move(request), false, nullptr, std::move(callback));
}

int HttpClient::Send(HttpRequest request, Ref<Object> owner, HttpCallback callback) {
  return Start(std::move(request), true, std::move(owner), std::move(callback));
}

// Queues the refusal instead of calling back here, so a callback does not run inside Send and the
// caller has the id first.
void HttpClient::Refuse(bool hasOwner, Ref<Object> owner, HttpCallback callback, std::string why) {
  log::Warning("http: request refused: " + why);
  HttpResult r;
  r.outcome = HttpOutcome::Refused;
  r.error = std::move(why);
  refused_.push_back({hasOwner, std::move(owner), std::move(callback), std::move(r)});
}

int HttpClient::Start(HttpRequest request, bool hasOwner, Ref<Object> owner,
                      HttpCallback callback) {
  // A refused request uses up an id too, so the returned id does not tell whether anything was
  // sent.
  const int id = nextId_++;
  auto url = ParseUrl(request.url);
  if (!url || (url->scheme != "http" && url->scheme != "https")) {
    Refuse(hasOwner, owner, std::move(callback), "not an http or https address");
    return id;
  }
  const bool loopback = IsLoopbackHost(url->host);
  bool hasAuthorization = false;
  for (const auto& h : request.headers) {
    if (!IsCleanHeader(h)) {
      Refuse(hasOwner, owner, std::move(callback), "malformed header for " + url->shown);
      return id;
    }
    if (EqualsNoCase(h.name, "Authorization")) hasAuthorization = true;
  }
  if (hasAuthorization && url->scheme == "http" && !loopback) {
    Refuse(hasOwner, owner, std::move(callback),
           "a bearer token goes only over https or to a loopback address, not to " + url->shown);
    return id;
  }
  if (request.form && request.body) {
    Refuse(hasOwner, owner, std::move(callback), "both a form and a body for " + url->shown);
    return id;
  }
  if (request.method == HttpMethod::Get && (request.form || request.body)) {
    Refuse(hasOwner, owner, std::move(callback), "a GET carries no body: " + url->shown);
    return id;
  }
  // A null multi handle, left by a failed constructor, ends in the refusal below.
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    Refuse(hasOwner, owner, std::move(callback), "no transfer handle for " + url->shown);
    return id;
  }

  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->easy = easy;
  t->shownUrl = url->shown;
  t->hasOwner = hasOwner;
  t->owner = std::move(owner);
  t->callback = std::move(callback);

  bool hasContentType = false;
  for (const auto& h : request.headers) {
    const bool isContentType = EqualsNoCase(h.name, "Content-Type");
    // Skipped because the form's own content type is appended after the loop; keeping both would
    // send the header twice.
    if (request.form && isContentType) continue;
    hasContentType = hasContentType || isContentType;
    // Curl takes "Name:" with nothing after it as an order to leave that header out; "Name;" sends
    // it with an empty value.
    std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
    t->headerList = curl_slist_append(t->headerList, line.c_str());
  }
  if (request.form) {
    t->headerList =
        curl_slist_append(t->headerList, "Content-Type: application/x-www-form-urlencoded");
    t->requestBody = EncodeForm(*request.form);
  } else if (request.body) {
    t->requestBody = std::move(*request.body);
  }
  // Without a form, a POST claims no content type but the caller's own.
  if (!request.form && !hasContentType && request.method == HttpMethod::Post)
    t->headerList = curl_slist_append(t->headerList, "Content-Type:");
  // Removes the "Expect: 100-continue" curl may add to larger posts, which would hold the body
  // back while waiting for an interim reply.
  t->headerList = curl_slist_append(t->headerList, "Expect:");

  // Zero is replaced because curl would read a total time-out of 0 as no limit at all.
  const long connectMs = request.connectTimeoutMs > 0 ? request.connectTimeoutMs : 10000;
  const long totalMs = request.totalTimeoutMs > 0 ? request.totalTimeoutMs : 30000;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect arrives as an ordinary reply with its 3xx status. The authorization check above
  // covered this address only, not one a redirect would lead to.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs);
  if (loopback) curl_easy_setopt(easy, CURLOPT_PROXY, "");  // loopback never goes via a proxy
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headerList);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  // The raw pointers given to curl stay valid when the unique_ptr moves into the map, as the
  // Transfer itself does not move.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  if (request.method == HttpMethod::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->requestBody.data());
    // The explicit size lets a body contain NUL bytes; without it curl would measure the data as a
    // C string.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(t->requestBody.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }

  // The Transfer has not entered the map yet, so its handle and list are released here, and its
  // owner and callback move on to the refusal.
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    curl_slist_free_all(t->headerList);
    Refuse(t->hasOwner, t->owner, std::move(t->callback), "could not start " + t->shownUrl);
    return id;
  }
  transfers_.emplace(id, std::move(t));
  return id;
}

// Leaves the map entry to the caller. The header list goes last because the easy handle refers to
// it until cleaned up.
void HttpClient::Remove(Transfer& t) {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  curl_slist_free_all(t.headerList);
  t.easy = nullptr;
  t.headerList = nullptr;
}

void HttpClient::Poll() {
  struct Done {
    bool hasOwner;
    Ref<Object> owner;
    HttpCallback callback;
    HttpResult result;
  };
  // Callbacks wait in this local list until both members have been walked, so a callback may call
  // Send; a refusal it causes is delivered by the next Poll.
  std::vector<Done> done;
  for (auto& r : refused_)
    done.push_back({r.hasOwner, std::move(r.owner), std::move(r.callback), std::move(r.result)});
  refused_.clear();

  // A transfer whose owner is gone is abandoned before it costs any more work.
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    if (it->second->hasOwner && it->second->owner.IsGoneOrDestroying()) {
      Remove(*it->second);
      it = transfers_.erase(it);
    } else {
      ++it;
    }
  }

  if (multi_ && !transfers_.empty()) {
    int running = 0;
    // Does what can be done now and returns; finished transfers are found through the messages
    // below, not through the running count.
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (!t) continue;
      // Copied out now because the message is no longer valid once Remove takes the handle out of
      // the multi handle.
      const CURLcode code = msg->data.result;
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      // Any status counts as a reply, 404 and 500 included. A transfer that got a 200 and then
      // timed out takes the other branch: status 0, with the partial body and headers cleared.
      if (code == CURLE_OK && status > 0) {
        t->result.outcome = HttpOutcome::Replied;
        t->result.status = status;
      } else {
        t->result.outcome = HttpOutcome::NoReply;
        t->result.status = 0;
        t->result.body.clear();
        t->result.headers.clear();
        t->result.error = t->tooLarge ? "reply too large" : curl_easy_strerror(code);
        log::Warning("http: no reply from " + t->shownUrl + ": " + t->result.error);
      }
      Remove(*t);
      // Extracting keeps the Transfer alive until the end of this pass, so its fields can still be
      // moved out; erasing would free it first.
      auto node = transfers_.extract(t->id);
      done.push_back(
          {t->hasOwner, std::move(t->owner), std::move(t->callback), std::move(t->result)});
    }
  }

  for (auto& d : done) {
    // Checked again because an earlier callback in this loop may have destroyed the owner, and
    // refusals have not been checked before.
    if (d.hasOwner && d.owner.IsGoneOrDestroying()) continue;
    if (d.callback) d.callback(d.result);
  }
}

}  // namespace engine
