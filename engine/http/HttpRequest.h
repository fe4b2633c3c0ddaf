#pragma once
// What an HTTP request says and what comes back: method, address, ordered headers, a
// URL-encoded form or a raw body, time-outs; the result's outcome, status, headers and body.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpHeader {
  std::string name;
  std::string value;
};

// One field of a URL-encoded form; an empty value is sent as an empty string.
struct FormField {
  std::string name;
  std::string value;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  // Sent in this order. An "Authorization" header goes only over https or to a loopback
  // address; any other address refuses the request.
  std::vector<HttpHeader> headers;
  // A URL-encoded form body (POST only): fields in order, UTF-8 and reserved characters
  // percent-encoded; the form's content type replaces any "Content-Type" header given.
  std::optional<std::vector<FormField>> form;
  // A raw body (POST only), sent byte for byte. At most one of form and body.
  std::optional<std::string> body;
  // Time-outs in milliseconds; a value of zero or less takes the default.
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
};

enum class HttpOutcome {
  Replied,  // a status line arrived; status, headers and body are set
  NoReply,  // connection failed, timed out or was aborted
  Refused,  // the request was not sent (bad address or header, token over plain http ...)
};

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::NoReply;
  long status = 0;
  std::string body;
  std::vector<HttpHeader> headers;
  // Why there is no reply, or why the request was refused.
  std::string error;

  bool replied() const { return outcome == HttpOutcome::Replied; }
  // The first header of that name (compared without case), or none.
  std::optional<std::string> Header(std::string_view name) const;
};

// Percent-encodes every byte but ASCII letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
// name=value pairs joined by "&", in order, both sides percent-encoded.
std::string EncodeForm(const std::vector<FormField>& fields);

// The host is a loopback address: "localhost", 127.0.0.0/8 or ::1 (brackets allowed).
bool IsLoopbackHost(std::string_view host);

}  // namespace engine
