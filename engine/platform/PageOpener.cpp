/*
 * Checks an address and passes it to a launcher, by default a double fork that keeps the program
 * out of this process's children. OpenURL forwards only what IsWebAddress accepts, and its result
 * is the launcher's word.
 */
#include "engine/platform/PageOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "engine/core/Log.h"

namespace engine {

PageOpener::PageOpener(World&) : launcher_(&PageOpener::SpawnDetached) {}

bool PageOpener::IsWebAddress(std::string_view url) {
  std::string lower;
  for (char c : url.substr(0, 8))
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t scheme = 0;
  if (lower.starts_with("https://"))
    scheme = 8;
  else if (lower.starts_with("http://"))
    scheme = 7;
  else
    return false;
  if (url.size() <= scheme || url[scheme] == '/') return false;  // no host
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool PageOpener::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    log::Warning(log::Cat("refused to open '", url.substr(0, 80), "': not an http(s) address"));
    return false;
  }
  if (!launcher_ || !launcher_({"xdg-open", std::string(url)})) {
    log::Error("could not start xdg-open");
    return false;
  }
  return true;
}

bool PageOpener::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow argv's strings, and execvp needs the null that ends the list.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The intermediate child starts the program in a grandchild and leaves at once, so the
    // program is adopted by init and never becomes our zombie.
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(args[0], args.data());
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait, which is then repeated.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
