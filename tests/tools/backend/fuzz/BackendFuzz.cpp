// libFuzzer target for what the web backend reads of a request before anything else: the
// URL-encoded form, the nickname, tag and decimal checks of its fields, the JSON of a reply
// that echoes them, and the one-time sign-in code's verification. Any input must be read or
// refused without a fault, every check must keep its own rule, and no code verifies unless
// the key signed it.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/backend/Replies.h"
#include "tools/signin/ServerAuthCode.h"

namespace {

constexpr std::string_view kKey = "fuzz-key-0123456789abcdef";
constexpr int64_t kNow = 1'800'000'000;

bool NameCharacter(char c, bool punctuation) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (punctuation && (c == '_' || c == '.'));
}

void CheckField(const std::string& value) {
  if (backend::CheckNickname(value) == 0) {
    if (value.size() < 3 || value.size() > 16) std::abort();
    for (char c : value)
      if (!NameCharacter(c, true)) std::abort();
  }
  if (backend::CheckTag(value) == 0) {
    if (value.size() < 2 || value.size() > 4) std::abort();
    for (char c : value)
      if (!NameCharacter(c, false)) std::abort();
  }
  if (auto n = backend::ParseDecimal(value)) {
    // Nine digits at most, with an optional "-": every accepted value fits.
    if (value.empty() || value.size() > 10 || *n > 999'999'999 || *n < -999'999'999) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  backend::Json echo = backend::Json::object();
  for (const auto& [name, value] : backend::ParseForm(text)) {
    CheckField(name);
    CheckField(value);
    echo[name] = value;
  }
  (void)backend::Dump(echo);  // text that is not UTF-8 is replaced, never thrown over

  // No input is a genuine code, and no change to a genuine one keeps it genuine.
  if (signin::ServerAuthCode::Verify(kKey, text, kNow).status ==
      signin::ServerAuthCodeStatus::Valid)
    std::abort();
  static const std::string genuine =
      signin::ServerAuthCode::Mint(kKey, "player_1", "desk-1", kNow, 300);
  if (size >= 2) {
    std::string changed = genuine;
    changed[data[0] % changed.size()] ^= char(data[1] | 1);
    if (signin::ServerAuthCode::Verify(kKey, changed, kNow).status ==
        signin::ServerAuthCodeStatus::Valid)
      std::abort();
  }
  return 0;
}
